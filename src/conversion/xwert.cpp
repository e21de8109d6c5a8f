/*
 * Reads the last eight hex digits of a ten-character UID as one number and writes it in decimal.
 */
#include "conversion/xwert.h"

#include "conversion/fields.h"
#include "conversion/primitives.h"

#include <stdexcept>

namespace lumo {

std::int64_t PowerOf16(std::uint8_t n)
{
    // 16 to the 15 is 2 to the 60 and fits; one step more would overflow the signed 64 bits.
    if (n > 15) throw std::out_of_range("PowerOf16: exponent above 15");
    std::int64_t power = 1;
    for (int i = 0; i < n; ++i)
        power *= 16;
    return power;
}

Text XWertText(TextView uidField)
{
    Text cleaned;
    const TextView uid = CleanInputView(uidField, cleaned);
    if (uid.size() != static_cast<std::size_t>(FieldWidth(FieldUid))) return {};
    std::int64_t x = 0;
    for (std::size_t p = 3; p <= 10; ++p) {
        const std::int64_t code = uid[p - 1];
        // Holds for 0 to 9 and upper-case A to F: 'A' is 65 and gives 10.
        const std::int64_t digit = code >= 65 ? code - 55 : code - 48;
        x += digit * PowerOf16(static_cast<std::uint8_t>(10 - p));
    }
    return Int64ToDecimal(x);
}

} // namespace lumo
