// Any bytes as lumo-convert's standard input, in each input form: nothing traps, every line is
// either converted or named in exactly one message line, and every converted number's UID
// converts back to the very number that was typed.
//
// Input layout: byte 0 picks the form (bits 0-1), the format (bit 2: csv or json) and the extended
// forms (bit 3); byte 1 is the
// size of the pieces the input arrives in, so that lines spanning reads are exercised; the rest is
// the input.
#include "cli/convert.h"
#include "cli/lines.h"
#include "conversion/extended.h"
#include "conversion/fields.h"
#include "conversion/forms.h"
#include "conversion/input.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

using namespace lumo;

namespace {
void require(bool condition)
{
    if (!condition) std::abort();
}

// Hands the input out in pieces of a fixed size, as a pipe does.
class PieceBuffer : public std::streambuf {
public:
    PieceBuffer(std::string_view data, std::size_t piece) : data_(data), piece_(std::max<std::size_t>(piece, 1)) {}

protected:
    int_type underflow() override
    {
        if (pos_ >= data_.size()) return traits_type::eof();
        const std::size_t n = std::min(piece_, data_.size() - pos_);
        char* begin = const_cast<char*>(data_.data()) + pos_;
        setg(begin, begin, begin + n);
        pos_ += n;
        return traits_type::to_int_type(*begin);
    }

private:
    std::string_view data_;
    std::size_t piece_;
    std::size_t pos_ = 0;
};

std::string_view trim(std::string_view text)
{
    constexpr std::string_view blank = " \t\r\f\v";
    const auto first = text.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

std::vector<std::string_view> split(std::string_view text, char at)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(at, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// The values of one output row: csv fields, or the strings of one JSON object in key order.
std::vector<std::string> rowValues(std::string_view row, bool json)
{
    std::vector<std::string> values;
    if (!json) {
        for (std::string_view v : split(row, ';'))
            values.emplace_back(v);
        return values;
    }
    // {"uid": "0123456789", "comlock": "23456789", ...}: every second quoted string is a value.
    const auto quoted = split(row, '"');
    for (std::size_t i = 3; i < quoted.size(); i += 4)
        values.emplace_back(quoted[i]);
    return values;
}

constexpr std::string_view reasons[] = {"wrong length", "invalid character", "not a valid ZK-20 pair",
                                        "no UID for this number"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const auto form = static_cast<InputForm>(data[0] & 3);
    const bool json = (data[0] & 4) != 0;
    const bool extended = (data[0] & 8) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);

    // The conversion that the command line "--from FORM --format csv|json [--extended]" asks for;
    // the command line itself is the tests' (test_cli), so that each input costs no parsing of it.
    const cli::Conversion conversion{form, json ? cli::Format::Json : cli::Format::Csv, ';', extended};
    PieceBuffer pieces(input, data[1]);
    std::istream in(&pieces);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::convert(conversion, {}, in, out, err);
    const std::string output = out.str();
    const std::string errors = err.str();
    require(status == (errors.empty() ? 0 : 1));

    // Each message is one line that names its line of input: a bad line cannot forge others.
    std::vector<std::size_t> badLines;
    for (std::string_view message : split(errors, '\n')) {
        if (message.empty()) continue;
        constexpr std::string_view head = "lumo-convert: line ";
        require(message.substr(0, head.size()) == head);
        badLines.push_back(std::strtoul(std::string(message.substr(head.size())).c_str(), nullptr, 10));
        require(std::any_of(std::begin(reasons), std::end(reasons), [&](std::string_view reason) {
            return message.size() > reason.size() && message.substr(message.size() - reason.size()) == reason &&
                   message.substr(message.size() - reason.size() - 3, 3) == "\": ";
        }));
    }
    require(std::is_sorted(badLines.begin(), badLines.end()));
    require(std::adjacent_find(badLines.begin(), badLines.end()) == badLines.end());

    // The rows in order: the header of csv and the brackets of json are no rows.
    std::vector<std::string_view> rows;
    for (std::string_view line : split(output, '\n')) {
        if (json) {
            line = trim(line);
            if (line == "[" || line == "]" || line == "[]" || line.empty()) continue;
            if (line.back() == ',') line.remove_suffix(1);
            require(line.front() == '{' && line.back() == '}');
        }
        rows.push_back(line);
    }
    if (!json) {
        require(!rows.empty() && rows.back().empty()); // the output ends with a line break
        rows.pop_back();
        rows.erase(rows.begin()); // the header
    }

    // Walk the input as the tool reads it: every non-blank line is a row or a message, in order.
    std::vector<std::string_view> lines = split(input, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::size_t row = 0;
    std::size_t bad = 0;
    const int field = InputField(form);
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        // The tool keeps the start of a line; a line with text beyond it is too long for any number.
        const std::string_view raw = lines[n - 1];
        const std::size_t lastText = raw.find_last_not_of(" \t\r\f\v");
        const bool inReach = lastText == std::string_view::npos || lastText < cli::LineReader::keptByDefault;
        std::string_view text = raw;
        if (n == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        text = trim(text);
        if (text.empty()) continue;
        const bool plain = inReach && text.size() <= 255 &&
                           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
        if (bad < badLines.size() && badLines[bad] == n) {
            ++bad;
            require(!plain || !ReadTransponderInput(form, text));
            continue;
        }
        // The number as typed without its blanks, a to z upper-cased.
        std::string cleaned;
        for (char c : text)
            if (c != ' ') cleaned += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        require(plain);
        require(row < rows.size());
        const std::vector<std::string> values = rowValues(rows[row++], json);
        constexpr std::size_t fieldForms = FieldUz - FieldUid + 1;
        require(values.size() == fieldForms + (extended ? 7 : 0));
        // The UID gives back the typed number, and all of its forms are what the window shows.
        const InputReading uid = ReadTransponderInput(InputForm::Uid, values[0]);
        require(static_cast<bool>(uid));
        const TransponderForms back = FormsOfUid(uid.uid);
        require(back[field] == cleaned);
        for (int f = FieldUid; f <= FieldUz; ++f)
            require(back[f] == values[static_cast<std::size_t>(f - FieldUid)]);
        if (extended) {
            const ExtendedForms more = ExtendedFormsOfUid(uid.uid);
            const std::string_view parts[] = {
                {back.mirrored, sizeof back.mirrored}, {more.dez8, sizeof more.dez8},
                {back.dez10, sizeof back.dez10},       {more.dez5_5, sizeof more.dez5_5},
                {more.dez3_5a, sizeof more.dez3_5a},   {more.dez3_5b, sizeof more.dez3_5b},
                {more.dez3_5c, sizeof more.dez3_5c}};
            for (std::size_t i = 0; i < 7; ++i)
                require(parts[i] == values[fieldForms + i]);
        }
    }
    require(bad == badLines.size());
    require(row == rows.size());
    return 0;
}
