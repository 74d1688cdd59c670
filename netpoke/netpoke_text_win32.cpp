// Windows code pages as pages of the texts netpoke writes to its console.
#include "netpoke_text_win32.h"

#include <windows.h>

namespace {

class windows_page final : public text_page {
public:
    explicit windows_page(UINT code_page) : code_page_(code_page) {}

    text_char read(std::string_view bytes) const override
    {
        if (code_page_ == CP_UTF8)
            return text_page_utf8().read(bytes);
        // A double-byte character when the first byte leads one and the pair is one of the page.
        if (bytes.size() >= 2 && IsDBCSLeadByteEx(code_page_, static_cast<BYTE>(bytes[0]))) {
            if (const char32_t code = decode(bytes.substr(0, 2), MB_ERR_INVALID_CHARS); code != text_no_char)
                return {2, code};
        }
        return {1, decode(bytes.substr(0, 1), 0)};
    }

private:
    char32_t decode(std::string_view bytes, DWORD flags) const
    {
        wchar_t wide[2] = {};
        const int n = MultiByteToWideChar(code_page_, flags, bytes.data(), static_cast<int>(bytes.size()), wide, 2);
        return n == 1 ? static_cast<char32_t>(wide[0]) : text_no_char;
    }

    UINT code_page_;
};

} // namespace

std::unique_ptr<text_page> text_page_windows(unsigned code_page)
{
    return std::make_unique<windows_page>(code_page);
}
