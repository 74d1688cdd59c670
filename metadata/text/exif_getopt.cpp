#include "exif_getopt.h"

#include "exif_alloc.h"
#include "exif_fs.h"
#include "exif_msg.h"

#include <cstring>

int optind = 1;
char* optarg = nullptr;

namespace {

// Where '/' roots absolute paths, a '/' word longer than two characters is a file, not an option.
constexpr bool kSlashStartsPaths = EXIF_PATH_SEP == '/';

// Whether `c` is an option letter, and whether it takes a value. ':' is never a letter.
bool find_letter(const char* optstring, char c, bool* takes_value)
{
    for (const char* p = optstring; *p != '\0'; ++p) {
        if (*p == ':' || *p != c)
            continue;
        *takes_value = p[1] == ':';
        return true;
    }
    return false;
}

} // namespace

int getopt(int argc, char* const* argv, const char* optstring) EXIF_GETOPT_NOEXCEPT
{
    if (optind >= argc)
        return -1;
    const char* word = argv[optind];
    if (word == nullptr || (word[0] != '/' && word[0] != '-'))
        return -1;
    // A lone "-" or "/" is a file argument (standard input, the root), never an option.
    if (word[1] == '\0')
        return -1;
    if (kSlashStartsPaths) {
        if (word[0] == '/' && word[2] != '\0')
            return -1;
        if (word[0] == '-' && word[1] == '-' && word[2] == '\0') {
            ++optind;
            return -1;
        }
    }
    const char c = word[1]; // one option per word: the rest of the word is ignored
    bool takes_value = false;
    if (find_letter(optstring, c, &takes_value)) {
        if (!takes_value) {
            ++optind;
            return c == '?' ? '/' : c;
        }
        if (optind + 1 >= argc) {
            exif_print_out("Quindle: option requires an argument -- %c\n", c);
            ++optind;
            return '?';
        }
        optarg = argv[optind + 1];
        optind += 2;
        return c;
    }
    if (c == '/') { // "//" and "-/" end the options
        ++optind;
        return -1;
    }
    exif_print_out("Quindle: illegal option -- %c\n", c);
    ++optind;
    return '?';
}

void exif_getopt_reset()
{
    optind = 1;
    optarg = nullptr;
}

void exif_free_argv(char** vector)
{
    if (vector == nullptr)
        return;
    exif_mfree(vector[0], "AV");
    exif_mfree(vector, "AA");
}
