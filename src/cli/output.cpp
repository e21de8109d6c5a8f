#include "cli/output.h"

#include "conversion/fields.h"
#include "conversion/formwords.h"
#include "conversion/text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace lumo::cli {

namespace {
constexpr std::size_t firstBufferSize = 1 << 12;
constexpr std::size_t bufferSize = 1 << 20;

struct ExtendedColumn {
    std::string_view key;
    TextView caption;
    bool extended; // in ExtendedForms; else in TransponderForms
    std::size_t offset;
    std::size_t width;
};
constexpr std::array<ExtendedColumn, 7> extendedColumns{{
    {"mirrored", u"Mirrored UID", false, offsetof(TransponderForms, mirrored), sizeof TransponderForms::mirrored},
    {"dez8", u"DEZ 8", true, offsetof(ExtendedForms, dez8), sizeof ExtendedForms::dez8},
    {"dez10", u"DEZ 10", false, offsetof(TransponderForms, dez10), sizeof TransponderForms::dez10},
    {"dez5_5", u"DEZ 5.5", true, offsetof(ExtendedForms, dez5_5), sizeof ExtendedForms::dez5_5},
    {"dez3_5a", u"DEZ 3.5A", true, offsetof(ExtendedForms, dez3_5a), sizeof ExtendedForms::dez3_5a},
    {"dez3_5b", u"DEZ 3.5B", true, offsetof(ExtendedForms, dez3_5b), sizeof ExtendedForms::dez3_5b},
    {"dez3_5c", u"DEZ 3.5C", true, offsetof(ExtendedForms, dez3_5c), sizeof ExtendedForms::dez3_5c},
}};
// Fields 4 to 16 of a csv row, then the extended forms where asked, each followed by the
// separator: fixed offsets and widths, each value stored from the words of its form.
template <std::size_t... I>
char* putFieldsCsv(char* p, const FormWords& words, char separator, std::index_sequence<I...>)
{
    ((PutFormSlice<FieldSlices[I]>(p, words), p += FieldSlices[I].width, *p++ = separator), ...);
    return p;
}
template <std::size_t... I>
char* putExtendedCsv(char* p, const FormWords& words, const char* more, char separator, std::index_sequence<I...>)
{
    const auto put = [&]<std::size_t Column>() {
        constexpr ExtendedColumn column = extendedColumns[Column];
        if constexpr (column.extended)
            std::memcpy(p, more + column.offset, column.width);
        else
            PutFormSlice<FormSlice{column.offset, column.width}>(p, words);
        p += column.width;
        *p++ = separator;
    };
    (put.template operator()<I>(), ...);
    return p;
}

// Every printed form in order, fields 4 to 16 and then the extended forms, known when compiling.
constexpr std::size_t fieldColumns = std::size(FieldSlices);
constexpr std::array<ExtendedColumn, fieldColumns + extendedColumns.size()> allColumns = [] {
    std::array<ExtendedColumn, fieldColumns + extendedColumns.size()> all{};
    for (std::size_t i = 0; i < fieldColumns; ++i) {
        const FieldInfo& field = Fields[FieldUid - 1 + i];
        all[i] = {field.json, field.caption, false, FieldSlices[i].offset, FieldSlices[i].width};
    }
    for (std::size_t i = 0; i < extendedColumns.size(); ++i)
        all[fieldColumns + i] = extendedColumns[i];
    return all;
}();

// Lays out a row of text or json: `put` for each character of its own text, `hole` for the value
// of column i. A row starts with the one character that parts it from the row before, which the
// first row leaves out: text puts a blank line between two transponders, json a comma.
template <typename Put, typename Hole> constexpr void layOut(Format format, std::size_t count, Put put, Hole hole)
{
    const auto puts = [&](auto text) {
        for (const auto c : text)
            put(static_cast<char>(c));
    };
    if (format == Format::Text) {
        put('\n');
        for (std::size_t i = 0; i < count; ++i) {
            puts(allColumns[i].caption);
            puts(std::string_view(": "));
            hole(i);
            put('\n');
        }
    } else {
        puts(std::string_view(",\n  {"));
        for (std::size_t i = 0; i < count; ++i) {
            puts(std::string_view(i == 0 ? "\"" : ", \""));
            puts(allColumns[i].key);
            puts(std::string_view("\": \""));
            hole(i);
            put('"');
        }
        put('}');
    }
}

// The row of a format as a pattern with a hole for each value, worked out when compiling.
template <Format F, bool Extended> struct RowPattern {
    static constexpr std::size_t count = fieldColumns + (Extended ? extendedColumns.size() : 0);
    static constexpr std::size_t size = [] {
        std::size_t n = 0;
        layOut(
            F, count, [&](char) { ++n; }, [&](std::size_t i) { n += allColumns[i].width; });
        return n;
    }();
    struct Laid {
        std::array<char, size> text{};
        std::array<std::size_t, count> hole{}; // where each value starts
    };
    static constexpr Laid laid = [] {
        Laid l{};
        std::size_t n = 0;
        layOut(
            F, count, [&](char c) { l.text[n++] = c; },
            [&](std::size_t i) {
                l.hole[i] = n;
                n += allColumns[i].width;
            });
        return l;
    }();

    // The row at `p`, its first character left out for the first row; returns its end.
    template <bool First> static char* put(char* p, const char* forms, const char* more)
    {
        constexpr std::size_t skip = First ? 1 : 0;
        std::memcpy(p, laid.text.data() + skip, size - skip);
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            (std::memcpy(p + laid.hole[I] - skip, (allColumns[I].extended ? more : forms) + allColumns[I].offset,
                         allColumns[I].width),
             ...);
        }
        (std::make_index_sequence<count>());
        return p + size - skip;
    }
    static char* put(char* p, const char* forms, const char* more, bool first)
    {
        return first ? put<true>(p, forms, more) : put<false>(p, forms, more);
    }
};

// A csv field, quoted when it holds the separator, a quote or a line break.
std::string csvField(std::string_view text, char separator)
{
    if (text.find(separator) == std::string_view::npos && text.find_first_of("\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}
} // namespace

std::vector<Column> columns(bool extended)
{
    std::vector<Column> result;
    for (int field = FieldUid; field <= FieldUz; ++field) {
        const FormSlice slice = FieldSlice(field);
        result.push_back({FieldOf(field).json, toAscii(ColumnCaption(field)), false, slice.offset, slice.width});
    }
    if (extended)
        for (const auto& c : extendedColumns)
            result.push_back({c.key, toAscii(c.caption), c.extended, c.offset, c.width});
    return result;
}

FormWriter::FormWriter(std::ostream& out, Format format, char separator, bool extended)
    : out_(out), format_(format), separator_(separator), columns_(columns(extended)),
      buffer_(std::make_unique_for_overwrite<char[]>(firstBufferSize)), capacity_(firstBufferSize)
{
    // A csv row is the values and a separator after each; text and json rows follow their pattern.
    switch (format_) {
    case Format::Csv:
        for (const Column& c : columns_)
            rowBound_ += c.width + 1;
        break;
    case Format::Text:
        rowBound_ = extended ? RowPattern<Format::Text, true>::size : RowPattern<Format::Text, false>::size;
        break;
    case Format::Json:
        rowBound_ = extended ? RowPattern<Format::Json, true>::size : RowPattern<Format::Json, false>::size;
        break;
    }
}

char* FormWriter::moreRoom(std::size_t bytes)
{
    handOut();
    // The buffer grows with the output up to its full size: a short output, as each number
    // given as an argument or typed at a terminal makes, takes little memory.
    if (capacity_ < bufferSize || bytes > capacity_) {
        capacity_ = std::max(std::min(2 * capacity_, bufferSize), bytes);
        buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
    return buffer_.get() + used_;
}

void FormWriter::handOut()
{
    if (used_ > 0) out_.write(buffer_.get(), static_cast<std::streamsize>(used_));
    used_ = 0;
}

void FormWriter::begin()
{
    begun_ = true;
    std::string head;
    if (format_ == Format::Csv) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (i > 0) head += separator_;
            head += csvField(columns_[i].caption, separator_);
        }
        head += '\n';
    } else if (format_ == Format::Json) {
        head = "[";
    }
    std::copy(head.begin(), head.end(), room(head.size()));
    used_ += head.size();
}

void FormWriter::write(UidValue uid)
{
    if (!begun_) begin();
    char* const start = room(rowBound_);
    const bool extended = columns_.size() > fieldColumns;
    char* p = start;
    if (format_ == Format::Csv) {
        const FormWords words = FormWordsOfUid(uid);
        p = putFieldsCsv(p, words, separator_, std::make_index_sequence<fieldColumns>());
        if (extended) {
            const ExtendedForms more = ExtendedFormsOfUid(uid);
            p = putExtendedCsv(p, words, reinterpret_cast<const char*>(&more), separator_,
                               std::make_index_sequence<extendedColumns.size()>());
        }
        p[-1] = '\n'; // no separator after the last value
    } else {
        const TransponderForms forms = FormsOfUid(uid);
        const char* const base = reinterpret_cast<const char*>(&forms);
        ExtendedForms more;
        if (extended) more = ExtendedFormsOfUid(uid);
        const char* const extendedBase = reinterpret_cast<const char*>(&more);
        if (format_ == Format::Text)
            p = extended ? RowPattern<Format::Text, true>::put(p, base, extendedBase, !any_)
                         : RowPattern<Format::Text, false>::put(p, base, extendedBase, !any_);
        else
            p = extended ? RowPattern<Format::Json, true>::put(p, base, extendedBase, !any_)
                         : RowPattern<Format::Json, false>::put(p, base, extendedBase, !any_);
    }
    used_ += static_cast<std::size_t>(p - start);
    any_ = true;
}

void FormWriter::flush()
{
    handOut();
    out_.flush();
}

void FormWriter::finish()
{
    if (!begun_) begin();
    if (format_ == Format::Json) {
        const std::string_view tail = any_ ? "\n]\n" : "]\n";
        std::copy(tail.begin(), tail.end(), room(tail.size()));
        used_ += tail.size();
    }
    flush();
}

} // namespace lumo::cli
