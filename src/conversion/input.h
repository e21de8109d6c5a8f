#pragma once

#include "conversion/forms.h"

#include <string_view>

namespace lumo {

// Why a typed number gives no UID.
enum class InputProblem {
    None,
    WrongLength,      // not the form's full width once blanks are removed
    InvalidCharacter, // a character outside the form's digits
    InvalidZkPair,    // a ZK-20 pair outside 00 to 15
    NoUid,            // an IK2-13 or IK3-13 value above 1099511627775
};

// How a blank inside a number counts: skipped, as the UID field and lumo-convert take it, or as a
// character like any other that is no digit, as in the window's decimal input fields.
enum class Blanks { Skipped, Invalid };

struct InputReading {
    InputProblem problem = InputProblem::None;
    // The text has the form's full width (blanks skipped or counted as the rule says), whether
    // its characters are valid or not: the window stays silent until a number is complete.
    bool fullWidth = false;
    UidValue uid = 0; // when there is no problem

    explicit operator bool() const { return problem == InputProblem::None; }
};

// The one reader of typed numbers: the text, byte by byte, to the UID's value. Letters a to z
// count as A to Z. An invalid character is reported before a wrong length; a text of more than
// 255 characters has the wrong length. Bytes beyond ASCII are invalid characters, so a caller
// with wider text passes each character outside Latin-1 as one such byte.
InputReading ReadTransponderInput(InputForm form, std::string_view text, Blanks blanks = Blanks::Skipped);

} // namespace lumo
