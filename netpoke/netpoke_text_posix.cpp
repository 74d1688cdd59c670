// The locale's code set as the page of the texts netpoke writes on Linux.
#include "netpoke_text_posix.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>

namespace {

// Any other code set, read by the C library in that locale; the process locale stays as it is.
class locale_page final : public text_page {
public:
    explicit locale_page(locale_t locale) : locale_(locale) {}
    ~locale_page() override { freelocale(locale_); }
    locale_page(const locale_page&) = delete;
    locale_page& operator=(const locale_page&) = delete;

    text_char read(std::string_view bytes) const override
    {
        const locale_t before = uselocale(locale_);
        std::mbstate_t state{};
        wchar_t wide = 0;
        const std::size_t n = std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
        uselocale(before);
        if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2))
            return {1, text_no_char};
        if (n == 0)
            return {1, 0};
        return {n, static_cast<char32_t>(wide)};
    }

private:
    locale_t locale_;
};

const text_page* find_locale_page()
{
    const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return &text_page_utf8();
    const char* name = nl_langinfo_l(CODESET, locale);
    if (name == nullptr || *name == '\0' || std::strcmp(name, "UTF-8") == 0 ||
        std::strcmp(name, "ANSI_X3.4-1968") == 0) {
        freelocale(locale);
        return &text_page_utf8();
    }
    static const locale_page page(locale);
    return &page;
}

} // namespace

const text_page& text_page_locale()
{
    static const text_page* const page = find_locale_page();
    return *page;
}
