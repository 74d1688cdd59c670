// Stand-in for the code-page module's case-insensitive compares until it lands.
// Delete this file when exif_charset.cpp is on main.
#include <cstdint>

namespace {
int lower(char c)
{
    const auto s = static_cast<signed char>(c);
    return (s >= 'A' && s <= 'Z') ? s - 'A' + 'a' : s;
}
} // namespace

int exif_strnicmp(const char* a, const char* b, std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i) {
        if (a[i] == '\0' || b[i] == '\0')
            return a[i] == b[i] ? 0 : (a[i] == '\0' ? -1 : 1);
        const int x = lower(a[i]);
        const int y = lower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int exif_stricmp(const char* a, const char* b)
{
    return exif_strnicmp(a, b, 0x7FFFFFFF);
}
