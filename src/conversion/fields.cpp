#include "conversion/fields.h"

#include <stdexcept>

namespace lumo {

void throwNoField()
{
    throw std::out_of_range("field number outside 1 to 16");
}

namespace {
// The table as the files and the window rely on it.
constexpr bool numberedInOrder()
{
    for (int i = 0; i < FieldCount; ++i)
        if (Fields[static_cast<std::size_t>(i)].number != i + 1) return false;
    return true;
}
static_assert(numberedInOrder(), "Fields is indexed by field number - 1");

static_assert(static_cast<int>(InputForm::Ik313) + 1 == InputFormCount);

constexpr bool eachInputFormTypedInOneField()
{
    for (int form = 0; form < InputFormCount; ++form) {
        int fields = 0;
        for (const FieldInfo& f : Fields)
            if (f.typedIn == static_cast<InputForm>(form)) ++fields;
        if (fields != 1) return false;
    }
    return true;
}
static_assert(eachInputFormTypedInOneField());

constexpr bool tickKeysDistinct()
{
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        if (!Fields[i].tick.starts_with(u"wert") || TickKeyNumber(Fields[i]) <= 0) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (TickKeyNumber(Fields[i]) == TickKeyNumber(Fields[j])) return false;
    }
    return true;
}
static_assert(tickKeysDistinct(), "each \"in Datei\" box has a key of its own");

// A field is a transponder form exactly when it has a width and a JSON key.
constexpr bool formsHaveWidthAndKey()
{
    for (const FieldInfo& f : Fields)
        if ((f.number >= FieldUid) != (f.width > 0) || (f.width > 0) == f.json.empty()) return false;
    return true;
}
static_assert(formsHaveWidthAndKey());
} // namespace

} // namespace lumo
