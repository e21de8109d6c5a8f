#include "conversion/fields.h"

#include <array>
#include <stdexcept>

namespace lumo {

namespace {
struct FieldInfo {
    std::int32_t width;
    TextView caption;
};

constexpr std::array<FieldInfo, FieldCount> fieldTable{{
    {0, u"Lfdnr."},
    {0, u"Personalnummer"},
    {0, u"Name des Mitarbeiters"},
    {10, u"UID"},
    {8, u"COM Lock"},
    {20, u"Honeywell ZK - 20"},
    {16, u"Honeywell ZK - 16"},
    {13, u"Honeywell IK2 - 13"},
    {10, u"Honeywell IK2 - 10"},
    {13, u"Honeywell IK3 - 13"},
    {13, u"Honeywell IS - 13"},
    {9, u"Telenot X-Wert - 9"},
    {10, u"Dorma XS-Wert - 10"},
    {9, u"Acticon - 9"},
    {7, u"ELV Time Master - 7"},
    {8, u"U+Z Wert"},
}};

const FieldInfo& info(int field)
{
    if (field < 1 || field > FieldCount) throw std::out_of_range("field number outside 1 to 16");
    return fieldTable[static_cast<std::size_t>(field - 1)];
}
} // namespace

std::int32_t FieldWidth(int field)
{
    return info(field).width;
}

TextView ColumnCaption(int field)
{
    return info(field).caption;
}

} // namespace lumo
