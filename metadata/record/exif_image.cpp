// The result record: reset, append, lookup and sort of decoded fields.
#include "exif_image.h"

#include "exif_charset.h"

#include "exif_settings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

// A single global record; none of the functions below touch it, since each takes its exif_image by
// reference.
exif_image exif_image_record;

namespace {
// Placeholder written into both file dates by exif_reset_image until real dates replace it.
constexpr const char* kDateUnknown = "YYYY:MM:DD HH:MM:SS";

// Bytes of `text` that fit in `limit` without splitting a character of the command code page.
std::size_t fitting_length(const char* text, std::size_t limit)
{
    const std::size_t n = std::strlen(text);
    // Text that already fits is kept whole, whatever the code page.
    if (n <= limit)
        return n;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    switch (exif_settings_ptr->cs_command) {
    case 65001: { // UTF-8: never stop before a continuation byte
        std::size_t cut = limit;
        // Steps back while the byte at the cut is a continuation byte, and byte(limit) exists
        // because n > limit. Example, limit 3 over 'a' then E2 82 AC: bytes 3 and 2 are
        // continuations and byte 1 is a lead, so 1 byte is kept.
        while (cut > 0 && (byte(cut) & 0xC0) == 0x80)
            --cut;
        return cut;
    }
    case 932: case 936: case 949: case 950: { // double-byte code pages: walk from the start
        const bool shift_jis = exif_settings_ptr->cs_command == 932;
        std::size_t i = 0;
        // A lead byte can't be told from a trail byte on its own, so the walk counts whole
        // characters from 0, and a two-byte character that would cross the limit is dropped.
        // Example, limit 3 with a lead at 2: 2 + 2 > 3, so 2 bytes are kept.
        while (i < limit) {
            const unsigned char b = byte(i);
            // Code page 932 has two lead ranges; the other three treat 0x81 to 0xFE as lead bytes.
            const bool lead = shift_jis ? (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) : b >= 0x81 && b <= 0xFE;
            const std::size_t width = lead ? 2 : 1;
            if (i + width > limit)
                break;
            i += width;
        }
        return i;
    }
    default:
        // Other code pages are cut at the byte limit itself.
        return limit;
    }
}

// Writes at most limit bytes plus a terminator, so dest needs limit + 1 bytes; a null text copies
// as empty. Returns the length kept.
std::size_t copy_cut(char* dest, const char* text, std::size_t limit)
{
    if (text == nullptr)
        text = "";
    const std::size_t n = fitting_length(text, limit);
    std::memcpy(dest, text, n);
    dest[n] = '\0';
    return n;
}
} // namespace

// Resets the counters, sizes, dates, thumbnail and block info, and sets both byte orders to
// big-endian by default. Field contents are not cleared, only the count. Names too long for the
// buffers give EXIF_ERR_OPEN.
exif_error exif_reset_image(exif_image& image, const char* dir, const char* name)
{
    image.field_count = 0;
    image.maker_id = 0;
    image.big_endian = 1;
    image.maker_note_big_endian = 1;
    image.file_size = 0;
    std::strcpy(image.file_date_mod, kDateUnknown);
    std::strcpy(image.file_date_created, kDateUnknown);
    image.date_parts_stale = 1;
    image.thumb_offset = 0;
    image.thumb_length = 0;
    image.blocks = exif_block_info{};
    image.width = 0;
    image.height = 0;

    return exif_image_set_names(image, dir, name) ? EXIF_OK : EXIF_ERR_OPEN;
}

bool exif_image_set_names(exif_image& image, const char* dir, const char* name)
{
    // All three names are emptied first, so a rejected name leaves empty strings rather than the
    // previous file's names.
    image.file_name[0] = image.dir_name[0] = image.full_path[0] = '\0';
    if (dir == nullptr)
        dir = "";
    if (name == nullptr)
        name = "";
    const std::size_t dir_len = std::strlen(dir);
    const std::size_t name_len = std::strlen(name);
    const std::size_t room = EXIF_PATH_MAX - 1;
    // With no directory the full path is the bare name; otherwise one separator is added. Each
    // part and the joined path must fit in EXIF_PATH_MAX - 1 bytes so the terminator has room.
    const std::size_t path_len = dir_len == 0 ? name_len : dir_len + 1 + name_len;
    if (dir_len > room || name_len > room || path_len > room)
        return false;
    std::memcpy(image.dir_name, dir, dir_len + 1);
    std::memcpy(image.file_name, name, name_len + 1);
    char* p = image.full_path;
    if (dir_len != 0) {
        std::memcpy(p, dir, dir_len);
        p += dir_len;
        *p++ = EXIF_PATH_SEP;
    }
    std::memcpy(p, name, name_len + 1);
    return true;
}

exif_error exif_add_field(exif_image& image, std::uint16_t group, std::uint16_t level, std::uint32_t seq,
                          std::int32_t tag, std::int32_t def_row, const char* name, const char* value,
                          std::int64_t file_offset, std::uint16_t data_type, std::int32_t count,
                          const std::uint8_t raw[4])
{
    // A full table rejects the field and leaves the image unchanged.
    if (image.field_count >= EXIF_MAX_FIELDS)
        return EXIF_ERR_TOO_MANY_FIELDS;
    exif_field& f = image.fields[image.field_count];
    f.group = group;
    f.level = level;
    f.seq = seq;
    f.index = static_cast<std::uint16_t>(image.field_count);
    f.tag = tag;
    f.def_row = def_row;
    f.file_offset = file_offset;
    f.data_type = data_type;
    f.count = count;
    // Without raw bytes the four raw bytes are zeroed, not left over from an earlier field in this
    // slot.
    if (raw != nullptr)
        std::memcpy(f.raw, raw, sizeof f.raw);
    else
        std::memset(f.raw, 0, sizeof f.raw);
    copy_cut(f.name, name, EXIF_FIELD_NAME_MAX);
    // The name and value are cut on character boundaries of the command code page.
    const std::size_t length = copy_cut(f.value, value, EXIF_FIELD_VALUE_MAX);
    // File text came masked from its converter; what the outputs join after a value (another
    // value, in a template or a name) must not complete a control with its last character.
    if (length > 0 && static_cast<unsigned char>(f.value[length - 1]) >= 0x80)
        charset_close_open_end(f.value, static_cast<std::int32_t>(length), exif_settings_ptr->cs_command);
    ++image.field_count;
    return EXIF_OK;
}

const char* exif_find_value_by_tag(const exif_image& image, std::int32_t tag)
{
    // Only the low 16 bits of the wanted tag are kept, so 0x00010110 finds a field stored as
    // 0x0110, while stored tags are compared whole. The loop also stops at EXIF_MAX_FIELDS.
    const std::int32_t wanted = tag & 0xFFFF;
    for (std::uint32_t i = 0; i < image.field_count && i < EXIF_MAX_FIELDS; ++i) {
        if (image.fields[i].tag == wanted)
            return image.fields[i].value;
    }
    return nullptr;
}

// Compares unsigned by group, level, seq, the tag's low half and then its high half, and returns
// -1, 0 or 1.
int exif_compare_entries(const exif_field& a, const exif_field& b)
{
    const auto cmp = [](std::uint32_t x, std::uint32_t y) { return x < y ? -1 : (x > y ? 1 : 0); };
    const auto ta = static_cast<std::uint32_t>(a.tag);
    const auto tb = static_cast<std::uint32_t>(b.tag);
    if (int c = cmp(a.group, b.group))
        return c;
    if (int c = cmp(a.level, b.level))
        return c;
    if (int c = cmp(a.seq, b.seq))
        return c;
    if (int c = cmp(ta & 0xFFFFu, tb & 0xFFFFu))
        return c;
    return cmp(ta >> 16, tb >> 16);
}

namespace {

// The order of exif_compare_entries as two numbers, compared without touching the fields.
struct sort_key {
    std::uint64_t high; // group, level, directory
    std::uint32_t low;  // the tag's low half, then its high half
    std::uint16_t index;
};

sort_key key_of(const exif_field& f, std::uint16_t index)
{
    const auto tag = static_cast<std::uint32_t>(f.tag);
    // Group goes in bits 48 to 63, level in 32 to 47 and seq in the low 32 bits. The tag's halves
    // are swapped so that comparing high, then low, matches exif_compare_entries. Example: tag
    // 0x00020110 gives low 0x01100002.
    return {std::uint64_t{f.group} << 48 | std::uint64_t{f.level} << 32 | f.seq, (tag & 0xFFFFu) << 16 | tag >> 16,
            index};
}

// A field moved with only the used part of its value text: the rest of the array is never read.
void move_field(exif_field& to, const exif_field& from)
{
    std::memcpy(&to, &from, offsetof(exif_field, value));
    // strnlen stops one byte short of the array, so even an unterminated value is ended inside it.
    const std::size_t n = strnlen(from.value, sizeof from.value - 1);
    std::memcpy(to.value, from.value, n);
    to.value[n] = '\0';
}

} // namespace

void exif_sort_fields(exif_image& image)
{
    // The sort never goes past the table, even if field_count is larger.
    const std::uint32_t n = std::min(image.field_count, EXIF_MAX_FIELDS);
    // Fields are large (their value text is inline), so the order is found on compact keys and
    // each field then moves once, along the cycles of the permutation.
    std::array<sort_key, EXIF_MAX_FIELDS> keys;
    for (std::uint32_t i = 0; i < n; ++i)
        keys[i] = key_of(image.fields[i], static_cast<std::uint16_t>(i));
    // A stable sort keeps fields with equal keys in their insertion order.
    std::stable_sort(keys.begin(), keys.begin() + n, [](const sort_key& a, const sort_key& b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    });
    std::array<std::uint16_t, EXIF_MAX_FIELDS> order;
    // order[i] is the old position of the field that belongs at i.
    for (std::uint32_t i = 0; i < n; ++i)
        order[i] = keys[i].index;
    exif_field held;
    // For each cycle, the field at start is set aside, each slot takes the field that belongs
    // there, and the set-aside field fills the last slot. Setting order[at] = at makes finished
    // slots skip. Example, order {2,0,1}: hold f0, slot 0 takes f2, slot 2 takes f1, slot 1 takes
    // f0.
    for (std::uint32_t start = 0; start < n; ++start) {
        if (order[start] == start)
            continue;
        move_field(held, image.fields[start]);
        std::uint32_t at = start;
        while (order[at] != start) {
            const std::uint32_t from = order[at];
            move_field(image.fields[at], image.fields[from]);
            order[at] = static_cast<std::uint16_t>(at);
            at = from;
        }
        move_field(image.fields[at], held);
        order[at] = static_cast<std::uint16_t>(at);
    }
}

std::int32_t exif_find_entry_for_def(const exif_image& image, std::int32_t row)
{
    // A row outside the definition table gives -1 instead of an out-of-range lookup.
    if (row < 0 || row >= exif_field_def_count())
        return -1;
    const exif_field_def& d = exif_field_def_at(row);
    // Returns the position of the first field with the definition's group and tag, which is its
    // sorted position after exif_sort_fields.
    for (std::uint32_t i = 0; i < image.field_count && i < EXIF_MAX_FIELDS; ++i) {
        const exif_field& f = image.fields[i];
        if (f.group == d.group && f.tag == d.tag)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int64_t exif_entry_value_offset(const exif_image& image, exif_group group, std::int32_t tag)
{
    for (std::uint32_t i = 0; i < image.field_count && i < EXIF_MAX_FIELDS; ++i) {
        const exif_field& f = image.fields[i];
        if (f.group == group && f.tag == tag)
            return f.file_offset;
    }
    return -1;
}

std::int64_t exif_entry_value_offset_by_tag(const exif_image& image, std::int32_t tag)
{
    // Matches the whole stored tag, high bits included, unlike exif_find_value_by_tag, which masks
    // the wanted tag.
    for (std::uint32_t i = 0; i < image.field_count && i < EXIF_MAX_FIELDS; ++i) {
        if (image.fields[i].tag == tag)
            return image.fields[i].file_offset;
    }
    return -1;
}
