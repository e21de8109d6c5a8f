#pragma once

#include "conversion/text.h"

#include <optional>

namespace lumo {

// Honeywell ZK-20: each hex digit of the UID as the two-digit decimal value of its four bits
// in reverse order, the low digit's pair of each byte first. ZK-16 drops the first byte's
// four digits; COM Lock is the UID without its first byte.

// Appends the ZK pair of a hex digit; appends nothing for any other character.
void HexDigitToZkPair(char16_t digit, Text& text);
// The hex digit whose ZK pair is exactly the text, or 'x' when none is.
char16_t ZkPairToHexDigit(TextView pair);

// Cleaned UID of ten characters to its ZK text.
Text UidToZk20(TextView uid);
// Cleaned ZK-20 text of twenty characters to ten characters; an 'x' marks a pair outside 00 to 15.
Text Zk20ToUid(TextView zk20);

struct ZkForms {
    Text comLock; // field 5
    Text zk20;    // field 6
    Text zk16;    // field 7
};

// The UID field's text to COM Lock, ZK-20 and ZK-16; no result unless the cleaned text has
// ten characters.
std::optional<ZkForms> UidToZkForms(TextView uidField);

struct ZkBackward {
    enum class Status {
        NoResult, // the cleaned text has not twenty characters: nothing happens
        Invalid,  // a pair outside 00 to 15: reported with ShowError, nothing written
        Ok,
    };
    Status status = Status::NoResult;
    Text uid;     // field 4; also the input of the IK2 forms
    Text comLock; // field 5
    Text zk16;    // field 7: the last sixteen typed digits
};

// The ZK-20 field's text back to UID, COM Lock and ZK-16.
ZkBackward Zk20ToUidForms(TextView zk20Field);

// "Eingabefeld enthält ungültigen Wert. Dieser kann nicht in UID umgerechnet werden":
// the error for a typed number that belongs to no transponder.
Text InvalidValueMessage();

} // namespace lumo
