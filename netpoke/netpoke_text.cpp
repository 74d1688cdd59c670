// Masking of control characters in texts netpoke did not write itself.
#include "netpoke_text.h"

namespace {

class utf8_page final : public text_page {
public:
    text_char read(std::string_view bytes) const override
    {
        const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        const unsigned char lead = at(0);
        if (lead < 0x80)
            return {1, lead};
        // Length and the range of the second byte (which excludes overlong forms and surrogates).
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return {1, text_no_char};
        }
        if (bytes.size() < length || at(1) < low || at(1) > high)
            return {1, text_no_char};
        for (std::size_t i = 1; i < length; ++i) {
            if ((at(i) & 0xC0) != 0x80)
                return {1, text_no_char};
            code = (code << 6) | (at(i) & 0x3F);
        }
        return {length, code};
    }
};

class latin1_page final : public text_page {
public:
    text_char read(std::string_view bytes) const override
    {
        return {1, static_cast<unsigned char>(bytes[0])};
    }
};

} // namespace

const text_page& text_page_utf8()
{
    static const utf8_page page;
    return page;
}

const text_page& text_page_latin1()
{
    static const latin1_page page;
    return page;
}

bool text_is_masked_control(char32_t code)
{
    if (code == 0 || code == '\t' || code == '\n' || code == '\r')
        return false;
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
}

std::string text_mask_controls(std::string_view text, const text_page& page)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        text_char c = page.read(text);
        if (c.length == 0 || c.length > text.size())
            c = {1, text_no_char};
        // A terminal stops a character at a C0 or DEL byte and acts on that byte: such a byte is
        // never taken as part of a longer character, whatever a page says.
        for (std::size_t i = 1; i < c.length; ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x20 || byte == 0x7F) {
                c = {1, text_no_char};
                break;
            }
        }
        if (text_is_masked_control(c.code))
            out += '?';
        else
            out.append(text.substr(0, c.length));
        text.remove_prefix(c.length);
    }
    return out;
}
