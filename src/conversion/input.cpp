#include "conversion/input.h"

#include "conversion/digits.h"
#include "conversion/fields.h"

#include <array>
#include <optional>
#include <utility>

namespace lumo {

namespace {
// The longest text that is looked at; anything longer is no number of any form.
constexpr std::size_t longestText = 255;
constexpr std::size_t longestNumber = 20; // ZK-20

using input::decimalValues;
using input::hexValues;
using input::valueOfDigits;

// The hex digit whose bits, reversed, are the ZK pair's value.
std::uint64_t nibbleOfZkPair(unsigned pair)
{
    return digits::bitsReversed(static_cast<std::uint8_t>(pair)) >> 4;
}

// The widths of the four forms' numbers, by form.
constexpr std::array<std::size_t, InputFormCount> inputWidths = [] {
    std::array<std::size_t, InputFormCount> widths{};
    for (int form = 0; form < InputFormCount; ++form)
        widths[static_cast<std::size_t>(form)] =
            static_cast<std::size_t>(FieldWidth(InputField(static_cast<InputForm>(form))));
    return widths;
}();

static_assert(inputWidths[static_cast<std::size_t>(InputForm::Uid)] == 10);
static_assert(inputWidths[static_cast<std::size_t>(InputForm::Ik213)] == 13);
static_assert(inputWidths[static_cast<std::size_t>(InputForm::Ik313)] == 13);

// The reading of a UID, IK2-13 or IK3-13 number whose digits gave `value`.
InputReading withValue(InputForm form, std::uint64_t value, InputReading reading)
{
    if (form == InputForm::Uid) {
        reading.uid = value;
        return reading;
    }
    // Thirteen digits reach beyond the largest UID; such a number names no transponder.
    if (value > MaxUidValue) {
        reading.problem = InputProblem::NoUid;
        return reading;
    }
    if (form == InputForm::Ik313) {
        // The IK3 number is the UID with each byte's bit order reversed; reversing again gives it.
        value = digits::bitsReversedInBytes(value);
    }
    reading.uid = value;
    return reading;
}
} // namespace

InputReading input::readTransponderInput(InputForm form, std::string_view text, Blanks blanks)
{
    InputReading reading;
    if (text.size() > longestText) {
        reading.problem = InputProblem::WrongLength;
        return reading;
    }
    const bool hex = form == InputForm::Uid;
    const auto& values = hex ? hexValues : decimalValues;
    const std::size_t width = inputWidths[static_cast<std::size_t>(form)];

    // The common case, a UID, IK2-13 or IK3-13 number without blanks: every byte a digit, its
    // value taken in the same pass. Anything else takes the way below, which decides.
    if (text.size() == width && form != InputForm::Zk20) {
        const std::optional<std::uint64_t> value =
            hex ? valueOfDigits<10, 16>(text.data(), hexValues) : valueOfDigits<13, 10>(text.data(), decimalValues);
        if (value) {
            reading.fullWidth = true;
            return withValue(form, *value, reading);
        }
    }

    // Every character is looked at, so that an invalid one counts before the length.
    std::array<unsigned char, longestNumber> digit{};
    std::size_t count = 0;
    bool valid = true;
    const bool skipBlanks = blanks == Blanks::Skipped;
    for (const char c : text) {
        if (c == ' ' && skipBlanks) continue;
        const int value = values[static_cast<unsigned char>(c)];
        if (value < 0)
            valid = false;
        else if (count < width)
            digit[count] = static_cast<unsigned char>(value);
        ++count;
    }
    reading.fullWidth = count == width;
    if (!valid) {
        reading.problem = InputProblem::InvalidCharacter;
        return reading;
    }
    if (!reading.fullWidth) {
        reading.problem = InputProblem::WrongLength;
        return reading;
    }

    std::uint64_t value = 0;
    if (form == InputForm::Zk20) {
        // Four digits a byte: the pair of the byte's low hex digit, then that of its high one.
        for (std::size_t i = 0; i < width; i += 4) {
            const unsigned low = digit[i] * 10u + digit[i + 1];
            const unsigned high = digit[i + 2] * 10u + digit[i + 3];
            if (low > 15 || high > 15) {
                reading.problem = InputProblem::InvalidZkPair;
                return reading;
            }
            value = (value << 8) | (nibbleOfZkPair(high) << 4) | nibbleOfZkPair(low);
        }
        reading.uid = value;
        return reading;
    }
    const unsigned base = hex ? 16 : 10;
    for (std::size_t i = 0; i < width; ++i)
        value = value * base + digit[i];
    return withValue(form, value, reading);
}

} // namespace lumo
