#include "cli/cli.h"

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Text mode would turn every LF into CR LF and end the input at a Ctrl-Z: the output and
    // the messages are the same bytes on every system, and input lines may end in either.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // The C streams are not used: unsynchronised iostreams read and write in large blocks.
    std::ios::sync_with_stdio(false);
    return lumo::cli::run(argc, argv, std::cin, std::cout, std::cerr);
}
