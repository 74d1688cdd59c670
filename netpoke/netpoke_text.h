// Texts that netpoke did not write itself (the address, port, event and payload that the user or
// a script gave), made safe to show: no byte of them may make a terminal or console act.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What bytes are no character of a code page read as.
inline constexpr char32_t text_no_char = 0xFFFFFFFF;

// One character of a code page: its length in bytes and the character (code point) it stands
// for, or text_no_char with length 1 where the bytes are no character of the page.
struct text_char {
    std::size_t length;
    char32_t code;
};

// A code page as the masking reads it: character by character.
class text_page {
public:
    virtual ~text_page() = default;
    // The character at the start of bytes, which are never empty.
    virtual text_char read(std::string_view bytes) const = 0;
};

// UTF-8, strictly: a byte that begins no well-formed sequence is no character.
const text_page& text_page_utf8();
// ISO 8859-1 (Latin-1): every byte is the character of the same number, 0x80-0x9F the C1 controls.
const text_page& text_page_latin1();

// True for the characters that are written as '?': the C0 controls but tab, line feed and carriage
// return (0x01-0x08, 0x0B, 0x0C, 0x0E-0x1F), DEL (0x7F) and the C1 controls (U+0080-U+009F).
bool text_is_masked_control(char32_t code);

// The one rule for such texts, on every output path: the text walked character by character in
// the page it is written in, each masked control character (one or more bytes) replaced by one
// '?', every other byte kept as it is (bytes that are no character of the page included).
std::string text_mask_controls(std::string_view text, const text_page& page);
