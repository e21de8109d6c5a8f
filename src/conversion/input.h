#pragma once

#include "conversion/text.h"

namespace lumo {

// The four forms in which a transponder number is typed: the window's input modes.
enum class InputForm { Uid, Zk20, Ik213, Ik313 };

// Why a typed number gives no UID.
enum class InputProblem {
    None,
    WrongLength,      // not the form's full width once blanks are removed
    InvalidCharacter, // a character outside the form's digits
    InvalidZkPair,    // a ZK-20 pair outside 00 to 15
    NoUid,            // an IK2-13 or IK3-13 value above 1099511627775
};

struct InputReading {
    InputProblem problem = InputProblem::None;
    Text uid; // ten upper-case hex digits when there is no problem

    explicit operator bool() const { return problem == InputProblem::None; }
};

// The field a form is typed into (FieldUid, FieldZk20, FieldIk213 or FieldIk313).
int InputField(InputForm form);

// Reads a typed number of the given form back to its UID. The text is cleaned as the window
// cleans it (blanks removed, a to z upper-cased) and must then have the field's width and
// only the form's digits. Reports nothing through the message boxes.
InputReading ReadTransponderInput(InputForm form, TextView text);

} // namespace lumo
