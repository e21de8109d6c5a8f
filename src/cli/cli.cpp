#include "cli/cli.h"

#include "cli/lines.h"
#include "cli/output.h"
#include "conversion/extended.h"
#include "conversion/forms.h"
#include "conversion/input.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#ifndef LUMO_VERSION
#define LUMO_VERSION "unknown"
#endif

namespace lumo::cli {

namespace {
constexpr std::string_view program = "lumo-convert";
constexpr std::string_view usage = "Usage: lumo-convert [OPTIONS] [NUMBER ...]\n"
                                   "Try 'lumo-convert --help' for more information.\n";

const std::map<std::string, InputForm> inputForms{
    {"uid", InputForm::Uid}, {"zk20", InputForm::Zk20}, {"ik2", InputForm::Ik213}, {"ik3", InputForm::Ik313}};
const std::map<std::string, Format> formats{{"text", Format::Text}, {"csv", Format::Csv}, {"json", Format::Json}};
const std::map<std::string, char> separators{{"semicolon", ';'}, {"tab", '\t'}, {"comma", ','}, {"space", ' '}};

template <typename T> std::vector<std::string> namesOf(const std::map<std::string, T>& choices)
{
    std::vector<std::string> names;
    for (const auto& choice : choices)
        names.push_back(choice.first);
    return names;
}

std::string_view trim(std::string_view text)
{
    constexpr std::string_view blank = " \t\r\f\v";
    auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r' && c != '\n'); };
    if (!text.empty() && !isBlank(text.front()) && !isBlank(text.back())) return text; // the common case
    const auto first = text.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

std::string_view reasonText(InputProblem problem)
{
    switch (problem) {
    case InputProblem::WrongLength:
        return "wrong length";
    case InputProblem::InvalidCharacter:
        return "invalid character";
    case InputProblem::InvalidZkPair:
        return "not a valid ZK-20 pair";
    case InputProblem::NoUid:
        return "no UID for this number";
    case InputProblem::None:
        break;
    }
    return "converted";
}

// Converts one number after another into the writer; reports each bad one on the error stream.
class Converter {
public:
    Converter(InputForm form, bool extended, FormWriter& writer, std::ostream& err)
        : form_(form), extended_(extended), writer_(writer), err_(err)
    {
    }

    // `where` names the number's place in messages ("line 3", "argument 2"). True when it converted.
    bool convert(std::string_view where, std::size_t number, std::string_view text, bool cut)
    {
        InputProblem problem = InputProblem::WrongLength;
        if (!cut) {
            const InputReading reading = ReadTransponderInput(form_, text);
            if (reading) {
                const TransponderForms forms = FormsOfUid(reading.uid);
                if (extended_) {
                    const ExtendedForms more = ExtendedFormsOfUid(reading.uid);
                    writer_.write(forms, &more);
                } else {
                    writer_.write(forms, nullptr);
                }
                return true;
            }
            problem = reading.problem;
        }
        // What is written so far goes first, so that the message stands after the numbers before it.
        writer_.flush();
        std::string message(program);
        message += ": ";
        message += where;
        message += ' ';
        message += std::to_string(number);
        message += ": \"";
        message += printable(text, cut);
        message += "\": ";
        message += reasonText(problem);
        message += '\n';
        err_ << message << std::flush;
        return false;
    }

private:
    InputForm form_;
    bool extended_;
    FormWriter& writer_;
    std::ostream& err_;
};
} // namespace

int run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err)
{
    std::string from = "uid";
    std::string format = "text";
    std::string separator = "semicolon";
    bool extended = false;
    std::vector<std::string> numbers;

    CLI::App app{"Converts EM41xx transponder numbers into every form: the UID (ten hex digits), COM Lock, "
                 "Honeywell ZK-20, ZK-16, IK2-13, IK2-10, IK3-13, IS-13, Telenot X-Wert, Dorma XS-Wert, Acticon, "
                 "ELV Time Master and U+Z Wert. Without NUMBER it reads standard input, one number per line.",
                 std::string(program)};
    app.set_version_flag("--version", std::string(program) + " " + LUMO_VERSION, "Print the version and exit");
    app.add_option("--from", from,
                   "Form of the input numbers: uid (10 hex digits), zk20 (20 digits), ik2 (IK2-13, 13 digits) "
                   "or ik3 (IK3-13, 13 digits). Example: --from zk20 08001204100214060901")
        ->check(CLI::IsMember(namesOf(inputForms)))
        ->capture_default_str();
    app.add_option("--format", format,
                   "Output: text (Caption: value lines), csv (a header line, one line per number) or json "
                   "(an array of objects). Example: --format csv < uids.txt")
        ->check(CLI::IsMember(namesOf(formats)))
        ->capture_default_str();
    app.add_option("--separator", separator,
                   "Separator of the csv output: semicolon, tab, comma or space. Example: --format csv --separator tab")
        ->check(CLI::IsMember(namesOf(separators)))
        ->capture_default_str();
    app.add_flag(
        "--extended", extended,
        "Also print the mirrored UID, DEZ 8, DEZ 10, DEZ 5.5 and DEZ 3.5A/B/C. Example: --extended 0123456789");
    app.add_option("NUMBER", numbers, "Numbers to convert; blanks inside a number are ignored. Example: 0123456789");
    app.footer("Bad numbers are reported on standard error, one line each, and left out; the others are converted.\n"
               "Exit status: 0 all numbers converted, 1 some failed, 2 usage error.\n\n"
               "Examples:\n"
               "  lumo-convert 0123456789\n"
               "  lumo-convert --from ik2 0004886718345\n"
               "  lumo-convert --format csv --separator tab < uids.txt > forms.csv\n"
               "  lumo-convert --format json --extended 0123456789 1A2B3C4D5E");

    try {
        app.parse(std::max(argc, 0), argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help() << std::flush;
        return out ? 0 : 1;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n' << std::flush;
        return out ? 0 : 1;
    } catch (const CLI::ParseError& e) {
        err << program << ": " << e.what() << '\n' << usage << std::flush;
        return 2;
    }

    FormWriter writer(out, formats.at(format), separators.at(separator), extended);
    Converter converter(inputForms.at(from), extended, writer, err);
    bool allConverted = true;

    if (!numbers.empty()) {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            allConverted &= converter.convert("argument", i + 1, trim(numbers[i]), false);
    } else {
        LineReader reader(in);
        Line line;
        std::size_t lineNumber = 0;
        bool first = true;
        while (out && reader.next(line)) {
            ++lineNumber;
            std::string_view text = line.text;
            // A byte-order mark before the first line (editors on Windows write one) is no part of the number.
            if (first && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
            first = false;
            text = trim(text);
            if (text.empty() && !line.cut()) continue;
            allConverted &= converter.convert("line", lineNumber, text, line.cut());
            if (reader.wouldWait()) writer.flush(); // the producer is slow or a person types: show what is done
        }
        if (reader.failed()) {
            writer.flush();
            err << program << ": cannot read the input\n" << std::flush;
            allConverted = false;
        }
    }
    writer.finish();
    if (!out) {
        err << program << ": cannot write the output\n" << std::flush;
        return 1;
    }
    return allConverted ? 0 : 1;
}

} // namespace lumo::cli
