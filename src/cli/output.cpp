#include "cli/output.h"

#include "conversion/fields.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <stdexcept>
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
// Fields 4 to 16 of a csv row, then the extended forms where asked, each followed by the
// separator: fixed offsets and widths, so that each value is a copy of known size.
template <std::size_t... I> char* putFieldsCsv(char* p, const char* forms, char separator, std::index_sequence<I...>)
{
    ((std::memcpy(p, forms + FieldSlices[I].offset, FieldSlices[I].width), p += FieldSlices[I].width, *p++ = separator),
     ...);
    return p;
}
template <std::size_t... I>
char* putExtendedCsv(char* p, const char* forms, const char* more, char separator, std::index_sequence<I...>)
{
    ((std::memcpy(p, (extendedColumns[I].extended ? more : forms) + extendedColumns[I].offset,
                  extendedColumns[I].width),
      p += extendedColumns[I].width, *p++ = separator),
     ...);
    return p;
}

// Which pair of fixed-size pieces copies a value of that width: 4, 8 or 16 bytes each.
constexpr std::size_t pieceClass(std::size_t width)
{
    return width < 8 ? 0 : width < 16 ? 1 : 2;
}

// The values into their holes, each as two pieces of Piece bytes that overlap in the middle: no
// call and no loop per value.
template <std::size_t Piece, typename Hole> void fill(char* body, const char* forms, const std::vector<Hole>& holes)
{
    for (const Hole& h : holes) {
        std::memcpy(body + h.to, forms + h.from, Piece);
        std::memcpy(body + h.to + h.width - Piece, forms + h.from + h.width - Piece, Piece);
    }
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
        result.push_back({FieldOf(field).json, toAscii(ColumnCaption(field)), false, slice.offset, slice.width});
    }
    if (extended)
        for (const auto& c : extendedColumns)
            result.push_back({c.key, std::string(c.caption), c.extended, c.offset, c.width});
    return result;
}

FormWriter::FormWriter(std::ostream& out, Format format, char separator, bool extended)
    : out_(out), format_(format), separator_(separator), columns_(columns(extended)), buffer_(bufferSize, '\0')
{
    // A csv row is the values and a separator after each; text and json rows follow the pattern.
    rowBound_ = 0;
    for (const Column& c : columns_)
        rowBound_ += c.width + 1;
    if (format_ == Format::Csv) return;

    // Text: a blank line between two transponders, then "Caption: value" lines. Json: an object
    // per transponder on a line of its own, a comma after the one before.
    pattern_ = format_ == Format::Text ? "\n" : ",\n  {";
    lead_ = 1;
    for (const Column& c : columns_) {
        if (format_ == Format::Text) pattern_ += c.caption + ": ";
        if (format_ == Format::Json)
            pattern_ += (&c == &columns_.front() ? "\"" : ", \"") + std::string(c.key) + "\": \"";
        if (c.width < 4 || c.width > 32) throw std::logic_error("a form of 4 to 32 digits");
        holes_[c.extended][pieceClass(c.width)].push_back({static_cast<std::uint16_t>(pattern_.size() - lead_),
                                                           static_cast<std::uint16_t>(c.offset),
                                                           static_cast<std::uint16_t>(c.width)});
        pattern_.append(c.width, ' ');
        pattern_ += format_ == Format::Text ? "\n" : "\"";
    }
    if (format_ == Format::Json) pattern_ += '}';
    rowBound_ = pattern_.size();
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
    if (format_ == Format::Csv) {
        char* p = putFieldsCsv(start, base, separator_, std::make_index_sequence<std::size(FieldSlices)>());
        if (columns_.size() > std::size(FieldSlices))
            p = putExtendedCsv(p, base, extendedBase, separator_, std::make_index_sequence<extendedColumns.size()>());
        p[-1] = '\n'; // no separator after the last value
        used_ += static_cast<std::size_t>(p - start);
    } else {
        // The first row has no row before it to part from.
        const std::size_t skip = any_ ? 0 : lead_;
        std::memcpy(start, pattern_.data() + skip, pattern_.size() - skip);
        char* const body = start + (lead_ - skip);
        fill<4>(body, base, holes_[0][0]);
        fill<8>(body, base, holes_[0][1]);
        fill<16>(body, base, holes_[0][2]);
        if (extendedBase != nullptr) {
            fill<4>(body, extendedBase, holes_[1][0]);
            fill<8>(body, extendedBase, holes_[1][1]);
            fill<16>(body, extendedBase, holes_[1][2]);
        }
        used_ += pattern_.size() - skip;
    }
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
