// Linux: the arguments are the bytes the shell passed; they are copied, never decoded and
// encoded again, so a file name in any encoding still opens. Re-conversions are identities.
#include "exif_getopt.h"

#include "exif_getopt_internal.h"

namespace {

char** copy_vector(std::int32_t argc, const char* const* from, std::int32_t line)
{
    char** to = exif_argv_alloc<char>(argc, exif_argv_units(argc, from), line);
    exif_argv_fill_copies(argc, from, to);
    return to;
}

} // namespace

void exif_argv_from_wide(std::int32_t argc, exif_main_char* const* wide, char*** narrow)
{
    if (*narrow == nullptr)
        *narrow = copy_vector(argc, wide, __LINE__);
}

void exif_argv_to_wide(std::int32_t argc, char* const* narrow, exif_main_char*** wide)
{
    *wide = copy_vector(argc, narrow, __LINE__);
}

void exif_normalise_wide_argv(std::int32_t argc, exif_main_char* const* wide, exif_main_char*** out)
{
    *out = copy_vector(argc, wide, __LINE__);
}

void exif_convert_argv(std::int32_t /*argc*/, char** ansi, char*** converted)
{
    if (*converted != nullptr && *converted != ansi)
        exif_free_argv(*converted);
    *converted = ansi;
}
