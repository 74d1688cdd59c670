// make_samples FOLDER: writes the sample images into a new or empty folder.
#include "make_samples.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "Usage: make_samples FOLDER\n"
                             "Writes a few small sample images into FOLDER, which must be new or empty.\n");
        return 2;
    }
    return make_samples_write(argv[1]);
}
