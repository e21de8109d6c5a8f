/*
 * Converts a UID's hex text to its decimal IK2 numbers and back, each way through a signed 64-bit
 * integer.
 */
#include "conversion/ik2.h"

#include "conversion/fields.h"
#include "conversion/primitives.h"

namespace lumo {

Text UidToIk2(TextView uid)
{
    return Int64ToDecimal(HexToInt64(uid));
}

Ik2Forms UidToIk2Forms(TextView uid)
{
    const std::int64_t value = HexToInt64(uid);
    // FFFFFFFFFF gives 1099511627775 for IK2-13 and its last ten digits, 9511627775, for IK2-10.
    if (value >= 0)
        return {DecimalFitted(static_cast<std::uint64_t>(value), FieldWidth(FieldIk213)),
                DecimalFitted(static_cast<std::uint64_t>(value), FieldWidth(FieldIk210))};
    // More than fifteen hex digits wrap into a negative value whose minus sign may show.
    const Text ik2 = Int64ToDecimal(value);
    return {FitToWidth(ik2, FieldWidth(FieldIk213)), FitToWidth(ik2, FieldWidth(FieldIk210))};
}

std::optional<Text> Ik2ToUid(TextView decimal)
{
    std::int64_t value = 0;
    // 1099511627776 is already refused: it is hex 10000000000, one digit more than the UID field
    // holds.
    if (!DecimalToInt64(decimal, value) || value < 0 || value > static_cast<std::int64_t>(MaxUidValue))
        return std::nullopt;
    return FitToWidth(Int64ToHex(value, 20), FieldWidth(FieldUid));
}

} // namespace lumo
