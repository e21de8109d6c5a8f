#include "cli/output.h"

#include "conversion/fields.h"

#include <algorithm>
#include <array>

namespace lumo::cli {

namespace {
constexpr std::size_t bufferSize = 1 << 16;

// JSON keys of fields 4 to 16, in field order.
constexpr std::array<std::string_view, FieldUz - FieldUid + 1> fieldKeys{
    "uid", "comlock", "zk20", "zk16", "ik2_13", "ik2_10", "ik3_13", "is13", "xwert", "dorma", "acticon", "elv", "uz"};

struct ExtendedColumn {
    std::string_view key;
    std::string_view caption;
    Text ExtendedForms::*value;
};
constexpr std::array<ExtendedColumn, 7> extendedColumns{{
    {"mirrored", "Mirrored UID", &ExtendedForms::mirrored},
    {"dez8", "DEZ 8", &ExtendedForms::dez8},
    {"dez10", "DEZ 10", &ExtendedForms::dez10},
    {"dez5_5", "DEZ 5.5", &ExtendedForms::dez5_5},
    {"dez3_5a", "DEZ 3.5A", &ExtendedForms::dez3_5a},
    {"dez3_5b", "DEZ 3.5B", &ExtendedForms::dez3_5b},
    {"dez3_5c", "DEZ 3.5C", &ExtendedForms::dez3_5c},
}};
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
    for (int field = FieldUid; field <= FieldUz; ++field)
        result.push_back({fieldKeys[static_cast<std::size_t>(field - FieldUid)], toAscii(ColumnCaption(field))});
    if (extended)
        for (const auto& c : extendedColumns)
            result.push_back({c.key, std::string(c.caption)});
    return result;
}

FormWriter::FormWriter(std::ostream& out, Format format, char separator, bool extended)
    : out_(out), format_(format), separator_(separator), columns_(columns(extended)), buffer_(bufferSize, '\0')
{
    // What a row holds beside its values: a bound for the room a row is written into.
    rowOverhead_ = 8;
    for (const Column& c : columns_)
        rowOverhead_ += format_ == Format::Text ? c.caption.size() + 3 : format_ == Format::Json ? c.key.size() + 8 : 1;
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

void FormWriter::write(const TransponderForms& forms, const ExtendedForms& more)
{
    if (!begun_) begin();
    const std::size_t count = columns_.size();
    constexpr std::size_t fieldForms = FieldUz - FieldUid + 1;
    auto valueAt = [&](std::size_t i) -> const Text& {
        return i < fieldForms ? forms[static_cast<int>(i) + FieldUid] : more.*extendedColumns[i - fieldForms].value;
    };
    std::size_t bound = rowOverhead_;
    for (std::size_t i = 0; i < count; ++i)
        bound += valueAt(i).size();

    char* const start = room(bound);
    char* p = start;
    auto put = [&p](std::string_view s) { p = std::copy(s.begin(), s.end(), p); };
    // The forms are hex and decimal digits and ".": plain ASCII.
    auto putValue = [&p](const Text& v) {
        for (char16_t c : v)
            *p++ = static_cast<char>(c);
    };

    switch (format_) {
    case Format::Text:
        if (any_) *p++ = '\n';
        for (std::size_t i = 0; i < count; ++i) {
            put(columns_[i].caption);
            put(": ");
            putValue(valueAt(i));
            *p++ = '\n';
        }
        break;
    case Format::Csv:
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) *p++ = separator_;
            putValue(valueAt(i));
        }
        *p++ = '\n';
        break;
    case Format::Json:
        put(any_ ? ",\n  {" : "\n  {");
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) put(", ");
            *p++ = '"';
            put(columns_[i].key);
            put("\": \"");
            putValue(valueAt(i));
            *p++ = '"';
        }
        *p++ = '}';
        break;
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
