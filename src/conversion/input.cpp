#include "conversion/input.h"

#include "conversion/digits.h"
#include "conversion/fields.h"

#include <array>

namespace lumo {

namespace {
// The longest text that is looked at; anything longer is no number of any form.
constexpr std::size_t longestText = 255;
constexpr std::size_t longestNumber = 20; // ZK-20

// Value of each byte as a digit of a form, after a to z are upper-cased; -1 for every other byte.
constexpr std::array<signed char, 256> digitValues(bool hex)
{
    std::array<signed char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        int value = -1;
        if (c >= '0' && c <= '9') value = c - '0';
        if (hex && c >= 'A' && c <= 'F') value = c - 'A' + 10;
        if (hex && c >= 'a' && c <= 'f') value = c - 'a' + 10;
        table[static_cast<std::size_t>(c)] = static_cast<signed char>(value);
    }
    return table;
}
constexpr auto hexValues = digitValues(true);
constexpr auto decimalValues = digitValues(false);

// The hex digit whose bits, reversed, are the ZK pair's value.
std::uint64_t nibbleOfZkPair(unsigned pair)
{
    return digits::bitsReversed(static_cast<std::uint8_t>(pair)) >> 4;
}

using Digits = std::array<unsigned char, longestNumber>;

// The typed characters as the form's digits, blanks skipped where the rule says so. Sets whether
// the text has the form's full width, and the problem where a character is no digit or the count
// is wrong; every character is looked at, so that an invalid one counts before the length.
void readDigits(InputForm form, std::size_t width, std::string_view text, Blanks blanks, Digits& digit,
                InputReading& reading)
{
    const auto& values = form == InputForm::Uid ? hexValues : decimalValues;
    if (text.size() == width) {
        // The common case, a number without blanks: every byte a digit, or the slow path decides.
        int any = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const int value = values[static_cast<unsigned char>(text[i])];
            any |= value;
            digit[i] = static_cast<unsigned char>(value);
        }
        reading.fullWidth = any >= 0;
        if (reading.fullWidth) return;
    }
    const bool skipBlanks = blanks == Blanks::Skipped;
    std::size_t count = 0;
    bool valid = true;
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
    if (!valid)
        reading.problem = InputProblem::InvalidCharacter;
    else if (!reading.fullWidth)
        reading.problem = InputProblem::WrongLength;
}

// The UID that the form's full-width digits stand for, or the problem where they stand for none.
void readValue(InputForm form, std::size_t width, const Digits& digit, InputReading& reading)
{
    std::uint64_t value = 0;
    switch (form) {
    case InputForm::Uid:
        for (std::size_t i = 0; i < width; ++i)
            value = (value << 4) | digit[i];
        break;
    case InputForm::Zk20:
        // Four digits a byte: the pair of the byte's low hex digit, then that of its high one.
        for (std::size_t i = 0; i < width; i += 4) {
            const unsigned low = digit[i] * 10u + digit[i + 1];
            const unsigned high = digit[i + 2] * 10u + digit[i + 3];
            if (low > 15 || high > 15) {
                reading.problem = InputProblem::InvalidZkPair;
                return;
            }
            value = (value << 8) | (nibbleOfZkPair(high) << 4) | nibbleOfZkPair(low);
        }
        break;
    case InputForm::Ik213:
    case InputForm::Ik313:
        for (std::size_t i = 0; i < width; ++i)
            value = value * 10 + digit[i];
        // Thirteen digits reach beyond the largest UID; such a number names no transponder.
        if (value > MaxUidValue) {
            reading.problem = InputProblem::NoUid;
            return;
        }
        if (form == InputForm::Ik313) {
            // The IK3 number is the UID with each byte's bit order reversed; reversing again gives it.
            std::uint64_t uid = 0;
            for (int i = 4; i >= 0; --i)
                uid = (uid << 8) | digits::reversedBytes.byte[(value >> (8 * i)) & 0xFF];
            value = uid;
        }
        break;
    }
    reading.uid = value;
}
} // namespace

InputReading ReadTransponderInput(InputForm form, std::string_view text, Blanks blanks)
{
    InputReading reading;
    if (text.size() > longestText) {
        reading.problem = InputProblem::WrongLength;
        return reading;
    }
    // The form's width, which its digits fill.
    const auto width = static_cast<std::size_t>(FieldWidth(InputField(form)));
    Digits digit{};
    readDigits(form, width, text, blanks, digit, reading);
    if (reading) readValue(form, width, digit, reading);
    return reading;
}

} // namespace lumo
