// Linux entry: the argument bytes as the shell passed them.
#include "picscribe.h"

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    // Listings of many files go to a file or pipe in large blocks; a terminal keeps its lines.
    if (isatty(STDOUT_FILENO) == 0)
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    return lister_main(argc, argv);
}
