#include "cli/convert.h"

#include "cli/lines.h"
#include "conversion/listline.h"

#include <ostream>
#include <string>

namespace lumo::cli {

namespace {
// Converts one number after another into the writer; reports each bad one on the error stream.
class Converter {
public:
    Converter(InputForm form, FormWriter& writer, std::ostream& err) : form_(form), writer_(writer), err_(err) {}

    // A line (or an argument) read; `where` names its place in messages ("line 3", "argument 2"),
    // `cut` says that more text stood beyond what was kept of it. True when it converted.
    bool convert(std::string_view where, std::size_t number, const ListLine& line, bool cut)
    {
        if (line && !cut) {
            writer_.write(line.reading.uid);
            return true;
        }
        report(where, number, line.text, cut, cut ? InputProblem::WrongLength : line.reading.problem);
        return false;
    }

    InputForm form() const { return form_; }

private:
    void report(std::string_view where, std::size_t number, std::string_view text, bool cut, InputProblem problem)
    {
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
        message += ReasonOf(problem).english;
        message += '\n';
        err_ << message << std::flush;
    }

    InputForm form_;
    FormWriter& writer_;
    std::ostream& err_;
};

// The numbers given as arguments, each as a line of its own. True when all converted.
bool convertArguments(const std::vector<std::string>& numbers, Converter& converter)
{
    bool allConverted = true;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        allConverted &= converter.convert("argument", i + 1, ReadListLine(converter.form(), numbers[i]), false);
    return allConverted;
}

// One number per line of the input; blank lines are skipped. True when all converted.
bool convertLines(std::istream& in, const std::ostream& out, Converter& converter, FormWriter& writer,
                  std::ostream& err)
{
    bool allConverted = true;
    LineReader reader(in);
    Line line;
    std::size_t lineNumber = 0;
    while (out && reader.next(line)) {
        ++lineNumber;
        std::string_view text = line.text;
        // A byte-order mark before the first line (editors on Windows write one) is no part of the number.
        if (lineNumber == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        const ListLine read = ReadListLine(converter.form(), text);
        if (read.empty && !line.cut()) continue;
        allConverted &= converter.convert("line", lineNumber, read, line.cut());
        if (reader.wouldWait()) writer.flush(); // the producer is slow or a person types: show what is done
    }
    if (reader.failed()) {
        writer.flush();
        err << program << ": cannot read the input\n" << std::flush;
        allConverted = false;
    }
    return allConverted;
}
} // namespace

int convert(const Conversion& conversion, const std::vector<std::string>& numbers, std::istream& in, std::ostream& out,
            std::ostream& err)
{
    FormWriter writer(out, conversion.format, conversion.separator, conversion.extended);
    Converter converter(conversion.form, writer, err);
    const bool allConverted =
        numbers.empty() ? convertLines(in, out, converter, writer, err) : convertArguments(numbers, converter);
    writer.finish();
    if (!out) {
        err << program << ": cannot write the output\n" << std::flush;
        return 1;
    }
    return allConverted ? 0 : 1;
}

} // namespace lumo::cli
