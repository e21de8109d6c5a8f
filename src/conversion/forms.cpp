/*
 * Turns a UID value into the stored digits of its forms and hands out each field's digits as a
 * view into them. FormsOfUid works the digits out once as words and stores them member by member,
 * so reading a field afterwards is only a slice lookup. Compile-time checks tie the slice table to
 * the field widths and the member list to the struct's size.
 */
#include "conversion/forms.h"

#include "conversion/fields.h"
#include "conversion/formwords.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace lumo {

namespace {
static_assert(sizeof FieldSlices / sizeof FieldSlices[0] == FieldUz - FieldUid + 1);
constexpr bool slicesHaveFieldWidths()
{
    for (int field = FieldUid; field <= FieldUz; ++field)
        if (FieldSlices[field - FieldUid].width != FieldWidth(field)) return false;
    return true;
}
static_assert(slicesHaveFieldWidths(), "each form is stored with its field's width");

// Every member of TransponderForms, whole.
constexpr FormSlice members[] = {
    {offsetof(TransponderForms, uid), sizeof TransponderForms::uid},
    {offsetof(TransponderForms, zk20), sizeof TransponderForms::zk20},
    {offsetof(TransponderForms, ik213), sizeof TransponderForms::ik213},
    {offsetof(TransponderForms, ik313), sizeof TransponderForms::ik313},
    {offsetof(TransponderForms, mirrored), sizeof TransponderForms::mirrored},
    {offsetof(TransponderForms, dez10), sizeof TransponderForms::dez10},
    {offsetof(TransponderForms, dorma), sizeof TransponderForms::dorma},
    {offsetof(TransponderForms, elv), sizeof TransponderForms::elv},
};
static_assert(sizeof(TransponderForms) == 93, "the members above are all of TransponderForms");
} // namespace

FormSlice FieldSlice(int field)
{
    if (field < FieldUid || field > FieldUz) throw std::out_of_range("no transponder form in this field");
    // Field 4 takes entry 0, field 16 entry 12.
    return FieldSlices[field - FieldUid];
}

std::string_view TransponderForms::operator[](int field) const
{
    const FormSlice slice = FieldSlice(field);
    // The view points into this object and must not outlive it.
    return {reinterpret_cast<const char*>(this) + slice.offset, slice.width};
}

TransponderForms FormsOfUid(UidValue uid)
{
    const FormWords words = FormWordsOfUid(uid);
    // Starts uninitialized; the stores below fill all 93 bytes (10+20+13+13+10+10+10+7).
    TransponderForms f;
    // Each slice has to be a template argument, so an index sequence expands the table instead of
    // a loop.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (PutFormSlice<members[I]>(reinterpret_cast<char*>(&f) + members[I].offset, words), ...);
    }
    (std::make_index_sequence<std::size(members)>());
    return f;
}

} // namespace lumo
