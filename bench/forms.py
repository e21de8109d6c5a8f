#!/usr/bin/env python3
"""The thirteen forms of each UID on standard input, as lumo-convert --format csv prints them.

The yardstick for lumo-convert's speed: the same formulas written plainly in a script. It reads
clean input only (ten hex digits a line) and checks nothing.
"""
import sys

HEADER = ("UID;COM Lock;Honeywell ZK - 20;Honeywell ZK - 16;Honeywell IK2 - 13;Honeywell IK2 - 10;"
          "Honeywell IK3 - 13;Honeywell IS - 13;Telenot X-Wert - 9;Dorma XS-Wert - 10;Acticon - 9;"
          "ELV Time Master - 7;U+Z Wert")
ZK_PAIR = ["%02d" % int(format(n, "04b")[::-1], 2) for n in range(16)]
REVERSED = [int(format(b, "08b")[::-1], 2) for b in range(256)]


def fit(text, width):
    return text[-width:].rjust(width, "0")


def forms(uid):
    uid = uid.upper()
    value = int(uid, 16)
    b = [(value >> (8 * (4 - i))) & 0xFF for i in range(5)]
    zk20 = "".join(ZK_PAIR[int(uid[i + 1], 16)] + ZK_PAIR[int(uid[i], 16)] for i in range(0, 10, 2))
    ik3 = 0
    for byte in b:
        ik3 = (ik3 << 8) | REVERSED[byte]
    dorma = 0
    for byte in reversed(b[1:]):
        dorma = (dorma << 8) | REVERSED[((byte & 0x0F) << 4) | (byte >> 4)]
    low32 = value & 0xFFFFFFFF
    elv = value & 0x3FFFFFF
    return ";".join((uid, uid[2:], zk20, zk20[4:], fit(str(value), 13), fit(str(value), 10),
                     fit(str(ik3), 13), fit(str(ik3), 13), fit(str(low32), 9), fit(str(dorma), 10),
                     fit(str(low32), 9), fit(str(elv), 7), fit("%X" % ik3, 8)))


def main():
    out = sys.stdout
    out.write(HEADER + "\n")
    out.writelines(forms(line.strip()) + "\n" for line in sys.stdin if line.strip())


if __name__ == "__main__":
    main()
