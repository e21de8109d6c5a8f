#pragma once

#include "conversion/fields.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumo {

// A transponder number: the 40 bits of its UID, the first hex digit pair being the top byte.
using UidValue = std::uint64_t;

// Largest value a UID can hold: hex FFFFFFFFFF.
inline constexpr UidValue MaxUidValue = (UidValue{1} << 40) - 1;

// Every form of one transponder, each a fixed number of ASCII digits without a terminating NUL.
// A form that is the same number as another, or the last digits of another, is not stored twice:
// COM Lock is the end of the UID, ZK-16 of ZK-20, IK2-10 of IK2-13, the U+Z Wert of the mirrored
// UID, X-Wert and Acticon of DEZ 10, and IS-13 is IK3-13.
struct TransponderForms {
    char uid[10];      // upper-case hex
    char zk20[20];     // each hex digit's bits reversed, as two decimal digits, low digit of a byte first
    char ik213[13];    // the value in decimal
    char ik313[13];    // the mirrored UID in decimal
    char mirrored[10]; // the UID with each byte's bit order reversed, upper-case hex
    char dez10[10];    // the lower 32 bits in decimal
    char dorma[10];    // bytes 5 to 2, each hex digit's bits reversed, in decimal
    char elv[7];       // the lower 26 bits in decimal, last seven digits

    // The value of field 4 to 16 (FieldUid to FieldUz) as the window shows it.
    std::string_view operator[](int field) const;
};

// Where the value of field 4 to 16 lies in TransponderForms: the offset of its first digit and
// its width. The same for every transponder, so a writer can look it up once.
struct FormSlice {
    std::uint16_t offset;
    std::uint16_t width;
};
inline constexpr FormSlice FieldSlices[] = {
    {offsetof(TransponderForms, uid), 10},         // 4 UID
    {offsetof(TransponderForms, uid) + 2, 8},      // 5 COM Lock: the UID without its first byte
    {offsetof(TransponderForms, zk20), 20},        // 6 ZK-20
    {offsetof(TransponderForms, zk20) + 4, 16},    // 7 ZK-16: ZK-20 without the first byte's four digits
    {offsetof(TransponderForms, ik213), 13},       // 8 IK2-13
    {offsetof(TransponderForms, ik213) + 3, 10},   // 9 IK2-10: its last ten digits
    {offsetof(TransponderForms, ik313), 13},       // 10 IK3-13
    {offsetof(TransponderForms, ik313), 13},       // 11 IS-13: the same number
    {offsetof(TransponderForms, dez10) + 1, 9},    // 12 X-Wert: the lower 32 bits, last nine digits
    {offsetof(TransponderForms, dorma), 10},       // 13 Dorma XS-Wert
    {offsetof(TransponderForms, dez10) + 1, 9},    // 14 Acticon: COM Lock's value, the X-Wert again
    {offsetof(TransponderForms, elv), 7},          // 15 ELV Time Master
    {offsetof(TransponderForms, mirrored) + 2, 8}, // 16 U+Z Wert: the IK3 number's last eight hex digits
};
// The slice of field 4 to 16 (FieldUid to FieldUz); throws std::out_of_range for other numbers.
FormSlice FieldSlice(int field);

// Every form of a UID value of 0 to MaxUidValue (higher bits are ignored).
TransponderForms FormsOfUid(UidValue uid);

} // namespace lumo
