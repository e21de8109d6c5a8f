#pragma once

#include "conversion/text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace lumo {

// The sixteen fields of one entry, numbered 1 to 16: running number, personnel number,
// name, the UID and its twelve other forms. Column in the entry table = field number - 1.
inline constexpr int FieldCount = 16;

// Field numbers with a role of their own.
enum Field : int {
    FieldLfdnr = 1,
    FieldPersonalnummer = 2,
    FieldName = 3,
    FieldUid = 4,
    FieldComLock = 5,
    FieldZk20 = 6,
    FieldZk16 = 7,
    FieldIk213 = 8,
    FieldIk210 = 9,
    FieldIk313 = 10,
    FieldIs13 = 11,
    FieldXWert = 12,
    FieldDorma = 13,
    FieldActicon = 14,
    FieldElv = 15,
    FieldUz = 16,
};

// The four forms in which a transponder number is typed: the window's input modes, in the order
// of its choice "Eingabe erfolgt in :" (the item index is the enum's value).
enum class InputForm { Uid, Zk20, Ik213, Ik313 };
inline constexpr int InputFormCount = 4;

// What a field is, wherever it shows: the window's row, the table's column, the list file, the
// settings file and lumo-convert's output.
struct FieldInfo {
    int number;
    TextView caption;                 // of the field's label, its column header and lumo-convert's column
    std::int32_t width;               // exact width of the value in the table and the list file, and the
                                      // most characters its edit accepts; 0 means free length
    std::u16string_view tick;         // key of its "in Datei" box in section "InListe" of the settings file
    std::string_view json;            // lumo-convert's JSON key; empty for the fields that are no form
    std::optional<InputForm> typedIn; // the input mode whose number is typed into this field
    bool tickedByDesign;              // goes into the list file unless the settings say otherwise
};

// Index = field number - 1. The "in Datei" keys do not follow the field numbers and there is no
// wert4: the mapping is part of the settings file's format.
inline constexpr std::array<FieldInfo, FieldCount> Fields{{
    {FieldLfdnr, u"Lfdnr.", 0, u"wert1", "", std::nullopt, true},
    {FieldPersonalnummer, u"Personalnummer", 0, u"wert2", "", std::nullopt, false},
    {FieldName, u"Name des Mitarbeiters", 0, u"wert3", "", std::nullopt, false},
    {FieldUid, u"UID", 10, u"wert5", "uid", InputForm::Uid, true},
    {FieldComLock, u"COM Lock", 8, u"wert6", "comlock", std::nullopt, false},
    {FieldZk20, u"Honeywell ZK - 20", 20, u"wert7", "zk20", InputForm::Zk20, false},
    {FieldZk16, u"Honeywell ZK - 16", 16, u"wert8", "zk16", std::nullopt, false},
    {FieldIk213, u"Honeywell IK2 - 13", 13, u"wert16", "ik2_13", InputForm::Ik213, false},
    {FieldIk210, u"Honeywell IK2 - 10", 10, u"wert9", "ik2_10", std::nullopt, false},
    {FieldIk313, u"Honeywell IK3 - 13", 13, u"wert11", "ik3_13", InputForm::Ik313, false},
    {FieldIs13, u"Honeywell IS - 13", 13, u"wert12", "is13", std::nullopt, false},
    {FieldXWert, u"Telenot X-Wert - 9", 9, u"wert10", "xwert", std::nullopt, false},
    {FieldDorma, u"Dorma XS-Wert - 10", 10, u"wert13", "dorma", std::nullopt, false},
    {FieldActicon, u"Acticon - 9", 9, u"wert14", "acticon", std::nullopt, false},
    {FieldElv, u"ELV Time Master - 7", 7, u"wert15", "elv", std::nullopt, false},
    {FieldUz, u"U+Z Wert", 8, u"wert17", "uz", std::nullopt, false},
}};

[[noreturn]] void throwNoField();

// The field's entry; throws std::out_of_range outside 1 to 16.
constexpr const FieldInfo& FieldOf(int field)
{
    if (field < 1 || field > FieldCount) throwNoField();
    return Fields[static_cast<std::size_t>(field - 1)];
}

// Exact width of the field's value in the table and the list file, and the most characters
// its edit accepts; 0 means free length. Throws std::out_of_range outside 1 to 16.
constexpr std::int32_t FieldWidth(int field)
{
    return FieldOf(field).width;
}

// Caption of the field's label and of its column header. Throws std::out_of_range outside 1 to 16.
constexpr TextView ColumnCaption(int field)
{
    return FieldOf(field).caption;
}

// The field a form is typed into (FieldUid, FieldZk20, FieldIk213 or FieldIk313).
constexpr int InputField(InputForm form)
{
    for (const FieldInfo& f : Fields)
        if (f.typedIn == form) return f.number;
    return 0; // every form has its field, which fields.cpp checks
}

// The input mode typed into the field; none for a field that is only shown.
constexpr std::optional<InputForm> InputFormOfField(int field)
{
    return field >= 1 && field <= FieldCount ? Fields[static_cast<std::size_t>(field - 1)].typedIn : std::nullopt;
}

// The number n of the field's "in Datei" key "wertn".
constexpr int TickKeyNumber(const FieldInfo& f)
{
    int n = 0;
    for (const char16_t c : f.tick.substr(4))
        n = n * 10 + (c - u'0');
    return n;
}

// The fields in the order in which the settings file holds their "in Datei" keys: by key number.
inline constexpr std::array<int, FieldCount> FieldsInTickKeyOrder = [] {
    std::array<int, FieldCount> order{};
    for (int i = 0; i < FieldCount; ++i)
        order[static_cast<std::size_t>(i)] = i + 1;
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && TickKeyNumber(FieldOf(order[j])) < TickKeyNumber(FieldOf(order[j - 1])); --j)
            std::swap(order[j], order[j - 1]);
    return order;
}();

// The "in Datei" boxes as the design ticks them, index = field number - 1.
inline constexpr std::array<bool, FieldCount> TickedByDesign = [] {
    std::array<bool, FieldCount> ticked{};
    for (std::size_t i = 0; i < ticked.size(); ++i)
        ticked[i] = Fields[i].tickedByDesign;
    return ticked;
}();

} // namespace lumo
