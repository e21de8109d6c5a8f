#include "cli/output.h"

#include "conversion/fields.h"

#include <array>

namespace lumo::cli {

namespace {
constexpr std::size_t bufferLimit = 1 << 16;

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
    : out_(out), format_(format), separator_(separator), columns_(columns(extended))
{
    buffer_.reserve(bufferLimit + 1024);
}

void FormWriter::begin()
{
    begun_ = true;
    if (format_ == Format::Csv) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (i > 0) buffer_ += separator_;
            field(columns_[i].caption);
        }
        buffer_ += '\n';
    } else if (format_ == Format::Json) {
        buffer_ += '[';
    }
}

void FormWriter::value(const Text& text)
{
    // The forms are hex and decimal digits and ".": plain ASCII.
    for (char16_t c : text)
        buffer_ += static_cast<char>(c);
}

void FormWriter::field(std::string_view text)
{
    const bool quote =
        text.find(separator_) != std::string_view::npos || text.find_first_of("\"\r\n") != std::string_view::npos;
    if (!quote) {
        buffer_ += text;
        return;
    }
    buffer_ += '"';
    for (char c : text) {
        if (c == '"') buffer_ += '"';
        buffer_ += c;
    }
    buffer_ += '"';
}

void FormWriter::write(const TransponderForms& forms, const ExtendedForms& more)
{
    if (!begun_) begin();
    const std::size_t count = columns_.size();
    auto valueAt = [&](std::size_t i) -> const Text& {
        const auto field = static_cast<int>(i) + FieldUid;
        return field <= FieldUz ? forms[field] : more.*extendedColumns[i - (FieldUz - FieldUid + 1)].value;
    };

    switch (format_) {
    case Format::Text:
        if (any_) buffer_ += '\n';
        for (std::size_t i = 0; i < count; ++i) {
            buffer_ += columns_[i].caption;
            buffer_ += ": ";
            value(valueAt(i));
            buffer_ += '\n';
        }
        break;
    case Format::Csv:
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) buffer_ += separator_;
            value(valueAt(i));
        }
        buffer_ += '\n';
        break;
    case Format::Json:
        buffer_ += any_ ? ",\n  {" : "\n  {";
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) buffer_ += ", ";
            buffer_ += '"';
            buffer_ += columns_[i].key;
            buffer_ += "\": \"";
            value(valueAt(i));
            buffer_ += '"';
        }
        buffer_ += '}';
        break;
    }
    any_ = true;
    if (buffer_.size() >= bufferLimit) {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
}

void FormWriter::flush()
{
    if (!buffer_.empty()) {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
    out_.flush();
}

void FormWriter::finish()
{
    if (!begun_) begin();
    if (format_ == Format::Json) buffer_ += any_ ? "\n]\n" : "]\n";
    flush();
}

} // namespace lumo::cli
