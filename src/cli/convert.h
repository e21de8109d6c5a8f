#pragma once

#include "cli/output.h"
#include "conversion/fields.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::cli {

// The program's name, which begins each of its messages.
inline constexpr std::string_view program = "lumo-convert";

// What the command line asks lumo-convert to do.
struct Conversion {
    InputForm form = InputForm::Uid;
    Format format = Format::Text;
    char separator = ';'; // of the csv output
    bool extended = false;
};

// Converts the numbers, or where there are none one number per line of `in`, into every form
// and writes them to `out`; one message per bad number to `err`. Returns the exit status: 0 when
// every number converted, 1 when any failed or the output could not be written.
int convert(const Conversion& conversion, const std::vector<std::string>& numbers, std::istream& in, std::ostream& out,
            std::ostream& err);

} // namespace lumo::cli
