#include "cli/output.h"

#include "conversion/fields.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>

namespace lumo::cli {

namespace {
constexpr std::size_t bufferSize = 1 << 20;

struct ExtendedColumn {
    std::string_view key;
    std::string_view caption;
    bool extended; // in ExtendedForms; else in TransponderForms
    std::size_t offset;
    std::size_t width;
};
constexpr std::array<ExtendedColumn, 7> extendedColumns{{
    {"mirrored", "Mirrored UID", false, offsetof(TransponderForms, mirrored), sizeof TransponderForms::mirrored},
    {"dez8", "DEZ 8", true, offsetof(ExtendedForms, dez8), sizeof ExtendedForms::dez8},
    {"dez10", "DEZ 10", false, offsetof(TransponderForms, dez10), sizeof TransponderForms::dez10},
    {"dez5_5", "DEZ 5.5", true, offsetof(ExtendedForms, dez5_5), sizeof ExtendedForms::dez5_5},
    {"dez3_5a", "DEZ 3.5A", true, offsetof(ExtendedForms, dez3_5a), sizeof ExtendedForms::dez3_5a},
    {"dez3_5b", "DEZ 3.5B", true, offsetof(ExtendedForms, dez3_5b), sizeof ExtendedForms::dez3_5b},
    {"dez3_5c", "DEZ 3.5C", true, offsetof(ExtendedForms, dez3_5c), sizeof ExtendedForms::dez3_5c},
}};
// Copies 4 to 32 bytes as two fixed-size pieces that may overlap: no call, no loop, for the
// widths of every form and caption. Other lengths take the plain way.
inline char* copyShort(char* to, const char* from, std::size_t n)
{
    if (n < 4 || n > 32) {
        std::memcpy(to, from, n);
    } else if (n >= 16) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    }
    return to + n;
}

// Fields 4 to 16 of a csv row, each followed by the separator: fixed offsets and widths, so that
// each value is a copy of known size.
template <std::size_t... I> char* putFieldsCsv(char* p, const char* forms, char separator, std::index_sequence<I...>)
{
    ((std::memcpy(p, forms + FieldSlices[I].offset, FieldSlices[I].width), p += FieldSlices[I].width, *p++ = separator),
     ...);
    return p;
}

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
        result.push_back({FieldOf(field).json, toAscii(ColumnCaption(field)), {}, false, slice.offset, slice.width});
    }
    if (extended)
        for (const auto& c : extendedColumns)
            result.push_back({c.key, std::string(c.caption), {}, c.extended, c.offset, c.width});
    return result;
}

FormWriter::FormWriter(std::ostream& out, Format format, char separator, bool extended)
    : out_(out), format_(format), separator_(separator), columns_(columns(extended)), buffer_(bufferSize, '\0')
{
    // Every row has the same length but for the separator before it: a bound for its room.
    rowBound_ = 8;
    for (Column& c : columns_) {
        // What stands before each value in a row.
        if (format_ == Format::Text) c.prefix = c.caption + ": ";
        // In json the closing quote of the value before and the comma come with the next key.
        if (format_ == Format::Json)
            c.prefix = (&c == &columns_.front() ? "\"" : "\", \"") + std::string(c.key) + "\": \"";
        rowBound_ += c.prefix.size() + c.width + 3;
    }
}

char* FormWriter::room(std::size_t bytes)
{
    if (used_ + bytes > buffer_.size()) {
        handOut();
        if (bytes > buffer_.size()) buffer_.resize(bytes);
    }
    return buffer_.data() + used_;
}

void FormWriter::handOut()
{
    if (used_ > 0) out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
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

void FormWriter::write(const TransponderForms& forms, const ExtendedForms* more)
{
    if (!begun_) begin();
    const char* const base = reinterpret_cast<const char*>(&forms);
    const char* const extendedBase = reinterpret_cast<const char*>(more);
    char* const start = room(rowBound_);
    char* p = start;
    auto put = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    auto putValue = [&](const Column& c) { p = copyShort(p, (c.extended ? extendedBase : base) + c.offset, c.width); };

    switch (format_) {
    case Format::Text:
        if (any_) *p++ = '\n';
        for (const Column& c : columns_) {
            p = copyShort(p, c.prefix.data(), c.prefix.size());
            putValue(c);
            *p++ = '\n';
        }
        break;
    case Format::Csv:
        p = putFieldsCsv(p, base, separator_, std::make_index_sequence<std::size(FieldSlices)>());
        for (std::size_t i = std::size(FieldSlices); i < columns_.size(); ++i) {
            putValue(columns_[i]);
            *p++ = separator_;
        }
        p[-1] = '\n'; // no separator after the last value
        break;
    case Format::Json: {
        put(any_ ? ",\n  {" : "\n  {");
        for (const Column& c : columns_) {
            p = copyShort(p, c.prefix.data(), c.prefix.size());
            putValue(c);
        }
        put("\"}");
        break;
    }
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
