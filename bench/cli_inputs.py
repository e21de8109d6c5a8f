#!/usr/bin/env python3
"""Input files for comparing two builds of lumo-convert byte for byte.

Writes into DIR (default: cli-inputs):
  uid.txt, zk20.txt, ik2.txt, ik3.txt  COUNT random transponders (default 1,000,000), one number a
                                       line, each in the form its --from reads; a few in lower case
                                       or with blanks, and some IK2/IK3 numbers beyond the largest UID
  awkward.txt                          lines that go wrong or nearly so, in every form: blanks, tabs,
                                       lower case, CR, over-long, invalid characters, bytes beyond
                                       ASCII, ZK-20 pairs above 15, numbers without UID
  awkward-bom.txt                      the same behind a UTF-8 byte-order mark, without a final LF
Usage: bench/cli_inputs.py [DIR] [COUNT]
"""
import os
import random
import sys

ZK_PAIR = [int(f"{n:04b}"[::-1], 2) for n in range(16)]
MAX_UID = (1 << 40) - 1


def zk20(uid):
    digits = f"{uid:010X}"
    out = []
    for i in range(0, 10, 2):
        out.append(f"{ZK_PAIR[int(digits[i + 1], 16)]:02d}")
        out.append(f"{ZK_PAIR[int(digits[i], 16)]:02d}")
    return "".join(out)


def mirrored(uid):
    v = 0
    for i in range(5):
        byte = (uid >> (8 * (4 - i))) & 0xFF
        v = (v << 8) | int(f"{byte:08b}"[::-1], 2)
    return v


def number_of(form, uid):
    if form == "uid":
        return f"{uid:010X}"
    if form == "zk20":
        return zk20(uid)
    if form == "ik2":
        return f"{uid:013d}"
    return f"{mirrored(uid):013d}"


def random_lines(form, count, rnd):
    for _ in range(count):
        uid = rnd.getrandbits(40)
        text = number_of(form, uid)
        roll = rnd.random()
        if form in ("ik2", "ik3") and roll < 0.01:
            text = f"{rnd.randrange(MAX_UID + 1, 10**13):013d}"  # beyond the largest UID
        elif roll < 0.03:
            text = text.lower()
        elif roll < 0.04:
            cut = rnd.randrange(1, len(text))
            text = text[:cut] + " " + text[cut:]
        yield text


def awkward_lines():
    samples = ["0123456789", "08001204100214060901", "0004886718345", "0553054824081"]
    lines = ["", " ", "\t", "\r", "   \t  "]
    for s in samples + ["00ffa1b2c3", "FFFFFFFFFF", "0000000000", "1099511627775", "1099511627776",
                        "9999999999999", "0000000000000", "15151515151515151515"]:
        lines += [s, s.lower(), " " + s + " ", "\t" + s, s + "\r", s[:4] + " " + s[4:], s[:-1], s + "0",
                  s[:-1] + "G", s[:-1] + "x", s[:-1] + "-", s[:-1] + "\xe9", s + "\x00", "+" + s[1:]]
    lines += ["08001204100214060916", "99001204100214060901", "0800120410021406090 ", "0 8 0 0 1 2 0 4 1 0 0 2 1 4 0 6 0 9 0 1",
              "0x0123456789", "01234567\\9", "\"0123456789\"", "012345678" + "\u00e4", "\u00ff" * 3,
              "0" * 254, "0" * 255, "0" * 256, "1" * 300, "0123456789" + " " * 5000,
              "0123456789" + "9" * 5000, " " * 5000 + "0123456789", "a" * 4095, "b" * 4096, "c" * 4097,
              "0004886718345 0553054824081", "0123456789\x0b", "\f0123456789"]
    return lines


def write(path, lines, head="", last_newline=True):
    with open(path, "wb") as f:
        data = "\n".join(lines) + ("\n" if last_newline else "")
        f.write(head.encode("latin-1") if head else b"")
        f.write(data.encode("utf-8", "surrogateescape"))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "cli-inputs"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
    os.makedirs(out, exist_ok=True)
    for seed, form in enumerate(("uid", "zk20", "ik2", "ik3")):
        rnd = random.Random(41 + seed)
        write(os.path.join(out, form + ".txt"), random_lines(form, count, rnd))
    lines = awkward_lines()
    write(os.path.join(out, "awkward.txt"), lines)
    write(os.path.join(out, "awkward-bom.txt"), lines[5:] + [" 0123456789"], head="\xef\xbb\xbf", last_newline=False)


if __name__ == "__main__":
    main()
