// Helpers shared by the value formatters (exif_format.cpp and the maker-note formatters): a
// bounded, locale-free text builder and byte readers.
#pragma once

#include "exif_buf.h"
#include "exif_fields.h"
#include "exif_format.h"

#include <cstdint>
#include <string_view>

namespace maker_fmt {

// Value texts hold at most this many characters plus the terminator.
inline constexpr std::int32_t kTextMax = EXIF_VALUE_TEXT_MAX;
// Values worked out from a code reach at most this magnitude: no camera setting needs more
// digits, and a corrupted code would otherwise print dozens of them.
inline constexpr double kWorkedOutLimit = 1e9;
// Element loops give up once the value has run this far past its window.
inline constexpr std::int32_t kMaxReadErrors = 10;

inline bool too_many_errors(const exif_buf& ctx) { return ctx.error_count > kMaxReadErrors; }

// Builds a value text in place; every append is cut to the room left.
class text_out {
public:
    explicit text_out(char* out) : p_(out) { p_[0] = '\0'; }

    bool full() const { return len_ >= kTextMax; }
    std::int32_t length() const { return len_; }
    void put(std::string_view s);
    // Integer conversions only: they do not depend on the locale.
    void format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // A whole number in decimal, as "%lld" writes it.
    void number(std::int64_t value);
    // "%<width>.<precision>f" with '.' as the decimal point whatever the locale; a value that
    // shows as zero shows no minus sign.
    void fixed(double value, int precision, int width = 0);
    // A value worked out from a camera's code, as fixed() writes it, when a camera can mean it:
    // finite and below kWorkedOutLimit in magnitude. Otherwise nothing is written and the caller
    // shows the code itself.
    bool worked_out(double value, int precision, int width = 0);

private:
    char* p_;
    std::int32_t len_ = 0;
};

// Blanks in text[from..] up to the first other character become '0' (stops at the end).
void zero_fill_from(char* text, std::int32_t from);

// The first `count` bytes at the cursor as a string: up to the first zero byte, the window's end
// and 1999 characters, converted from the EXIF code page. The cursor does not move.
void put_string_bytes(const exif_buf* ctx, std::uint32_t count, char* out);

// One byte at the cursor (moving past it); 0 and one counted error when the window has none.
std::uint8_t get_byte(exif_buf* ctx);

} // namespace maker_fmt
