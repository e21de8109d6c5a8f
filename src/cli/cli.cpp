/*
 * Turns the command line into a Conversion and passes it to convert(). Parsing ends in one of two
 * ways: with an exit status, when help, version or a usage error has already been answered, or
 * with none, when the options are ready to use. The choices stay words until parsing has
 * succeeded; the tables that supply the permitted words then also translate them, so the two
 * cannot drift apart.
 */
#include "cli/cli.h"

#include "cli/convert.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#ifndef LUMO_VERSION
#define LUMO_VERSION "unknown"
#endif

namespace lumo::cli {

namespace {
constexpr std::string_view usage = "Usage: lumo-convert [OPTIONS] [NUMBER ...]\n"
                                   "Try 'lumo-convert --help' for more information.\n";

// A key added to one of these tables is accepted by its option at once; the option's description
// lists the words separately and has to be extended by hand.
const std::map<std::string, InputForm> inputForms{
    {"uid", InputForm::Uid}, {"zk20", InputForm::Zk20}, {"ik2", InputForm::Ik213}, {"ik3", InputForm::Ik313}};
const std::map<std::string, Format> formats{{"text", Format::Text}, {"csv", Format::Csv}, {"json", Format::Json}};
const std::map<std::string, char> separators{{"semicolon", ';'}, {"tab", '\t'}, {"comma", ','}, {"space", ' '}};

// A std::map iterates in key order, so the names come out sorted: comma, semicolon, space, tab.
template <typename T> std::vector<std::string> namesOf(const std::map<std::string, T>& choices)
{
    std::vector<std::string> names;
    for (const auto& choice : choices)
        names.push_back(choice.first);
    return names;
}

// What the command line asks for.
struct Options {
    // These defaults must be keys of the tables above. The membership check runs only on words the
    // user gives, so a misspelt default would get through and make at() throw in run().
    std::string from = "uid";
    std::string format = "text";
    std::string separator = "semicolon";
    bool extended = false;
    std::vector<std::string> numbers;
};

// Reads the command line into `options`; the exit status where the program ends here (help,
// version, a usage error), none where it goes on to convert.
std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& options, std::ostream& out,
                                    std::ostream& err)
{
    CLI::App app{"Converts EM41xx transponder numbers into every form: the UID (ten hex digits), COM Lock, "
                 "Honeywell ZK-20, ZK-16, IK2-13, IK2-10, IK3-13, IS-13, Telenot X-Wert, Dorma XS-Wert, Acticon, "
                 "ELV Time Master and U+Z Wert. Without NUMBER it reads standard input, one number per line.",
                 std::string(program)};
    app.set_version_flag("--version", std::string(program) + " " + LUMO_VERSION, "Print the version and exit");
    // The option is bound to a field that already holds its default, which capture_default_str()
    // copies into the help text. The check compares exactly, so "UID" is a usage error where "uid"
    // is accepted.
    app.add_option("--from", options.from,
                   "Form of the input numbers: uid (10 hex digits), zk20 (20 digits), ik2 (IK2-13, 13 digits) "
                   "or ik3 (IK3-13, 13 digits). Example: --from zk20 08001204100214060901")
        ->check(CLI::IsMember(namesOf(inputForms)))
        ->capture_default_str();
    app.add_option("--format", options.format,
                   "Output: text (Caption: value lines), csv (a header line, one line per number) or json "
                   "(an array of objects). Example: --format csv < uids.txt")
        ->check(CLI::IsMember(namesOf(formats)))
        ->capture_default_str();
    app.add_option("--separator", options.separator,
                   "Separator of the csv output: semicolon, tab, comma or space. Example: --format csv --separator tab")
        ->check(CLI::IsMember(namesOf(separators)))
        ->capture_default_str();
    app.add_flag(
        "--extended", options.extended,
        "Also print the mirrored UID, DEZ 8, DEZ 10, DEZ 5.5 and DEZ 3.5A/B/C. Example: --extended 0123456789");
    // The numbers are kept as strings because leading zeros count and hex digits may occur;
    // 0123456789 read as an integer would lose its first digit.
    app.add_option("NUMBER", options.numbers,
                   "Numbers to convert; blanks inside a number are ignored. Example: 0123456789");
    app.footer("Bad numbers are reported on standard error, one line each, and left out; the others are converted.\n"
               "Exit status: 0 all numbers converted, 1 some failed, 2 usage error.\n\n"
               "Examples:\n"
               "  lumo-convert 0123456789\n"
               "  lumo-convert --from ik2 0004886718345\n"
               "  lumo-convert --format csv --separator tab < uids.txt > forms.csv\n"
               "  lumo-convert --format json --extended 0123456789 1A2B3C4D5E");

    // CLI11 reports help and version by exception too, and both types derive from ParseError.
    // Their handlers must therefore stand before the general one, or --help would end as a usage
    // error with status 2.
    try {
        app.parse(std::max(argc, 0), argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help() << std::flush;
        // The flush comes before this test because a failed write may show only once the buffer is
        // emptied; help that could not be written gives 1.
        return out ? 0 : 1;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n' << std::flush;
        return out ? 0 : 1;
    } catch (const CLI::ParseError& e) {
        // Usage errors go to the error stream alone, so a file or pipe that receives the output
        // gets no message mixed into it.
        err << program << ": " << e.what() << '\n' << usage << std::flush;
        return 2;
    }
    return std::nullopt;
}

} // namespace

int run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err)
{
    Options options;
    // The test asks whether a status is present, not whether it is nonzero: --help yields a
    // present 0 and still ends the program here.
    if (const std::optional<int> status = parseCommandLine(argc, argv, options, out, err)) return *status;
    // at() finds each word, since it is either a checked argument or a default from Options.
    const Conversion conversion{inputForms.at(options.from), formats.at(options.format),
                                separators.at(options.separator), options.extended};
    return convert(conversion, options.numbers, in, out, err);
}

} // namespace lumo::cli
