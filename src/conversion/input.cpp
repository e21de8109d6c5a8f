#include "conversion/input.h"

#include "conversion/bitformats.h"
#include "conversion/fields.h"
#include "conversion/ik2.h"
#include "conversion/primitives.h"
#include "conversion/zk.h"

#include <algorithm>
#include <utility>

namespace lumo {

int InputField(InputForm form)
{
    switch (form) {
    case InputForm::Uid:
        return FieldUid;
    case InputForm::Zk20:
        return FieldZk20;
    case InputForm::Ik213:
        return FieldIk213;
    case InputForm::Ik313:
        break;
    }
    return FieldIk313;
}

InputReading ReadTransponderInput(InputForm form, TextView text)
{
    InputReading reading;
    // Blank removal works on short texts only; anything longer cannot be a number of any form.
    if (text.size() > ShortTextLength) {
        reading.problem = InputProblem::WrongLength;
        return reading;
    }
    Text cleaned = CleanInput(text);
    const bool hex = form == InputForm::Uid;
    if (!std::all_of(cleaned.begin(), cleaned.end(), hex ? isHexDigit : isDecimalDigit)) {
        reading.problem = InputProblem::InvalidCharacter;
        return reading;
    }
    if (cleaned.size() != static_cast<std::size_t>(FieldWidth(InputField(form)))) {
        reading.problem = InputProblem::WrongLength;
        return reading;
    }

    switch (form) {
    case InputForm::Uid:
        reading.uid = std::move(cleaned);
        break;
    case InputForm::Zk20:
        reading.uid = Zk20ToUid(cleaned);
        if (reading.uid.find(u'x') != Text::npos) {
            reading.uid.clear();
            reading.problem = InputProblem::InvalidZkPair;
        }
        break;
    case InputForm::Ik213:
    case InputForm::Ik313:
        // Thirteen decimal digits always parse, so neither reader reaches its error box.
        if (auto uid = form == InputForm::Ik213 ? Ik2ToUid(cleaned) : Ik3ToUid(cleaned))
            reading.uid = std::move(*uid);
        else
            reading.problem = InputProblem::NoUid;
        break;
    }
    return reading;
}

} // namespace lumo
