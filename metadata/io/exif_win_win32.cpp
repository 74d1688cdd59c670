// Windows side of the platform layer.
#include "exif_win.h"

#include <windows.h>

#include <sys/stat.h>

// ---------------------------------------------------------------------------------------------
// Code pages
// ---------------------------------------------------------------------------------------------

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units are wchar_t on Windows");

// Passes the text straight to MultiByteToWideChar with flags 0. With dst_units 0 the system
// returns the units needed. A negative code page such as UNKNOWN is refused with error 87 before
// the system is asked. Any other failure leaves the system's last error in *error.
std::int32_t exif_win_to_wide(exif_codepage cp, const char* src, std::int32_t src_len, char16_t* dst,
                              std::int32_t dst_units, std::uint32_t* error)
{
    *error = 0;
    if (cp < 0) {
        *error = EXIF_WIN_ERROR_INVALID_PARAMETER;
        return 0;
    }
    // The char16_t buffer is handed over as wchar_t, which the static_assert above allows.
    const int n = MultiByteToWideChar(static_cast<UINT>(cp), 0, src, src_len, reinterpret_cast<LPWSTR>(dst),
                                      dst_units);
    if (n == 0)
        *error = GetLastError();
    return n;
}

// Works as exif_win_to_wide, through WideCharToMultiByte. No default character and no used-default
// flag are passed, so the system picks what unmappable units become.
std::int32_t exif_win_from_wide(exif_codepage cp, const char16_t* src, std::int32_t src_units, char* dst,
                                std::int32_t dst_bytes, std::uint32_t* error)
{
    *error = 0;
    if (cp < 0) {
        *error = EXIF_WIN_ERROR_INVALID_PARAMETER;
        return 0;
    }
    const int n = WideCharToMultiByte(static_cast<UINT>(cp), 0, reinterpret_cast<LPCWSTR>(src), src_units, dst,
                                      dst_bytes, nullptr, nullptr);
    if (n == 0)
        *error = GetLastError();
    return n;
}

namespace {
// Whether every ASCII byte survives the round trip through UTF-16 unchanged.
bool maps_ascii_straight(UINT cp)
{
    // UTF-8 is no single-byte page, but ASCII passes through it unchanged, so it is accepted
    // before GetCPInfo would turn it away for its MaxCharSize.
    if (cp == CP_UTF8)
        return true;
    CPINFO info{};
    if (GetCPInfo(cp, &info) == 0 || info.MaxCharSize != 1)
        return false;
    char bytes[128];
    for (int i = 0; i < 128; ++i)
        bytes[i] = static_cast<char>(i);
    wchar_t units[128];
    // All 128 ASCII bytes go through one call each way. Each direction must yield 128, and each
    // unit must equal its byte: 0x41 becomes U+0041 and then 0x41 again.
    if (MultiByteToWideChar(cp, 0, bytes, 128, units, 128) != 128)
        return false;
    char back[128];
    if (WideCharToMultiByte(cp, 0, units, 128, back, 128, nullptr, nullptr) != 128)
        return false;
    for (int i = 0; i < 128; ++i)
        if (units[i] != static_cast<wchar_t>(i) || back[i] != bytes[i])
            return false;
    return true;
}

// Declared here because exif_win_ascii_straight uses it before its definition below.
exif_codepage resolved(exif_codepage cp);
} // namespace

std::uint8_t exif_win_ascii_straight(exif_codepage cp)
{
    if (cp < 0)
        return 0;
    // The page is resolved first, so that ACP and the number it stands for share one cached
    // answer.
    const auto page = static_cast<UINT>(resolved(cp));
    // Asked for every converted text: the answer for the last few pages is kept.
    struct answer {
        UINT page;
        bool straight;
    };
    // Eight answers are kept, replaced in turn: the ninth page overwrites slot 0. answer_count
    // stops at 8, so the search reads only filled slots.
    static answer answers[8];
    static int answer_count = 0;
    static int next_slot = 0;
    for (int i = 0; i < answer_count; ++i)
        if (answers[i].page == page)
            return answers[i].straight ? 1 : 0;
    const bool straight = maps_ascii_straight(page);
    answers[next_slot] = answer{page, straight};
    next_slot = (next_slot + 1) % 8;
    if (answer_count < 8)
        ++answer_count;
    return straight ? 1 : 0;
}

// The system answers for ACP and OEM itself.
void exif_win_codepages_init() {}

namespace {
// ACP and THREAD_ACP both become GetACP, and OEM becomes GetOEMCP. Any other value, negatives
// included, is returned unchanged.
exif_codepage resolved(exif_codepage cp)
{
    if (cp == EXIF_CP_ACP || cp == EXIF_CP_THREAD_ACP)
        return static_cast<exif_codepage>(GetACP());
    if (cp == EXIF_CP_OEM)
        return static_cast<exif_codepage>(GetOEMCP());
    return cp;
}
} // namespace

std::int32_t exif_win_max_char_size(exif_codepage cp)
{
    if (cp < 0)
        return 0;
    CPINFO info{};
    if (GetCPInfo(static_cast<UINT>(resolved(cp)), &info) == 0)
        return 0;
    return static_cast<std::int32_t>(info.MaxCharSize);
}

// The negative check comes first, so UNKNOWN is never compared with CP_UTF8.
std::uint8_t exif_win_is_utf8(exif_codepage cp) { return cp >= 0 && resolved(cp) == CP_UTF8 ? 1 : 0; }

std::uint8_t exif_win_codepages_differ(exif_codepage a, exif_codepage b)
{
    // Both sides are resolved first: ACP and 65001 compare equal on a system whose ACP is UTF-8.
    // UNKNOWN stays -1 and so equals only itself.
    return resolved(a) != resolved(b) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Console
// ---------------------------------------------------------------------------------------------

std::uint8_t exif_win_stdout_is_console()
{
    struct _stat st {};
    // When _fstat on descriptor 1 fails, standard output is not counted as a console.
    if (_fstat(1, &st) != 0)
        return 0;
    return (st.st_mode & 0xFFFF) == 0x2000 ? 1 : 0;
}
