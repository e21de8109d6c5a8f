#include "cli/cli.h"

#include <iostream>

int main(int argc, char** argv)
{
    // The C streams are not used: unsynchronised iostreams read and write in large blocks.
    std::ios::sync_with_stdio(false);
    return lumo::cli::run(argc, argv, std::cin, std::cout, std::cerr);
}
