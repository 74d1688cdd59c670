#include "exif_format_maker_text.h"

#include "exif_buf.h"
#include "exif_charset.h"
#include "exif_image.h"
#include "exif_msg.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace maker_fmt {

void text_out::put(std::string_view s)
{
    const auto room = static_cast<std::size_t>(kTextMax - len_);
    const auto n = std::min(s.size(), room);
    std::memcpy(p_ + len_, s.data(), n);
    len_ += static_cast<std::int32_t>(n);
    p_[len_] = '\0';
}

void text_out::format(const char* fmt, ...)
{
    char piece[96];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(piece, sizeof piece, fmt, args);
    va_end(args);
    if (n > 0)
        put(std::string_view(piece, std::min(static_cast<std::size_t>(n), sizeof piece - 1)));
}

void text_out::number(std::int64_t value)
{
    char piece[24];
    const auto result = std::to_chars(piece, piece + sizeof piece, value);
    put(std::string_view(piece, static_cast<std::size_t>(result.ptr - piece)));
}

void text_out::fixed(double value, int precision, int width)
{
    // Room for the widest double in fixed notation (about 310 digits) and the decimals.
    char piece[400];
    const auto result = std::to_chars(piece, piece + sizeof piece, value, std::chars_format::fixed, precision);
    const int n = result.ec == std::errc{} ? static_cast<int>(result.ptr - piece) : 0;
    for (int pad = width - n; pad > 0; --pad)
        put(" ");
    put(std::string_view(piece, static_cast<std::size_t>(n)));
}

void zero_fill_from(char* text, std::int32_t from)
{
    if (static_cast<std::size_t>(from) > std::strlen(text))
        return;
    for (char* p = text + from; *p == ' '; ++p)
        *p = '0';
}

void put_string_bytes(const exif_buf* ctx, std::uint32_t count, char* out)
{
    out[0] = '\0';
    const std::int64_t held = std::clamp<std::int64_t>(count, 0, exif_buf_remaining(ctx));
    const std::uint8_t* bytes = held > 0 ? exif_buf_peek(ctx, held) : nullptr;
    if (bytes == nullptr)
        return;
    const void* nul = std::memchr(bytes, 0, static_cast<std::size_t>(held));
    const std::int64_t n = nul != nullptr ? static_cast<const std::uint8_t*>(nul) - bytes : held;
    if (n == 0)
        return;
    charset_exif_to_cmd(reinterpret_cast<const char*>(bytes), static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX)),
                        out, kTextMax + 1);
}

std::uint8_t get_byte(exif_buf* ctx)
{
    std::uint8_t byte = 0;
    if (exif_buf_get_bytes(ctx, &byte, 1) != EXIF_OK)
        ++ctx->error_count;
    return byte;
}

std::vector<std::int32_t> item_rows(exif_group group, std::int32_t tag)
{
    std::vector<std::int32_t> rows;
    const auto defs = exif_field_defs();
    for (std::size_t r = 0; r < defs.size(); ++r) {
        const exif_field_def& def = defs[r];
        const auto key = static_cast<std::uint32_t>(def.tag);
        // Item numbers start at 1: the key with item 0 is the array's own row.
        if (def.group != group || (key & 0xFFFF) != static_cast<std::uint32_t>(tag) || (key >> 16) == 0)
            continue;
        const std::size_t item = key >> 16;
        if (rows.size() <= item)
            rows.resize(item + 1, 0);
        if (rows[item] == 0) // the first row with the key wins, as in the strict lookup
            rows[item] = static_cast<std::int32_t>(r);
    }
    return rows;
}

void trace_item(const item_place& at, std::int32_t row, std::int32_t key, exif_data_type type,
                std::int64_t file_offset, bool padded_key)
{
    const exif_field_def& def = exif_field_def_at(row);
    const auto shown_key = static_cast<unsigned>(key);
    const auto offset = static_cast<long long>(file_offset);
    const auto offset_octal = static_cast<unsigned long long>(file_offset);
    if (padded_key)
        exif_trace(at.level,
                   "IFD Entry: %s %-15s tag=0x%08x, level=%d, seq=%8x, data_type=%s, count=%d, "
                   "file_offset=%lld(0%llo)\n",
                   exif_group_name(at.group), def.nickname, shown_key, static_cast<int>(at.level),
                   static_cast<unsigned>(at.seq), exif_type_abbrev(type), 1, offset, offset_octal);
    else
        exif_trace(at.level,
                   "IFD Entry: %s %-15s tag=0x%8x, level=%d, seq=%8x, data_type=%s, count=%d, "
                   "file_offset=%lld(0%llo)\n",
                   exif_group_name(at.group), def.nickname, shown_key, static_cast<int>(at.level),
                   static_cast<unsigned>(at.seq), exif_type_abbrev(type), 1, offset, offset_octal);
}

void add_item(const item_place& at, std::int32_t row, std::int32_t key, const char* text,
              std::int64_t file_offset, exif_data_type type)
{
    static constexpr std::uint8_t no_raw[4] = {0, 0, 0, 0};
    // A full record refuses the item; the array itself still follows.
    (void)exif_add_field(*at.image, static_cast<std::uint16_t>(at.group), at.level, at.seq, key, row,
                         exif_field_def_at(row).description, text, file_offset, type, 1, no_raw);
}

} // namespace maker_fmt
