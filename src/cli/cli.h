#pragma once

#include <iosfwd>

namespace lumo::cli {

// lumo-convert: converts the numbers given as arguments, or else one number per line of `in`,
// into every form, and writes them to `out`; one message per bad number to `err`.
// Returns the exit status: 0 when every number converted, 1 when any failed, 2 for a usage error.
int run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace lumo::cli
