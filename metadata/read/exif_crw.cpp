#include "exif_crw.h"

#include "exif_alloc.h"
#include "exif_buf.h"
#include "exif_date.h"
#include "exif_file.h"
#include "exif_format.h"
#include "exif_format_maker.h"
#include "exif_format_maker_text.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_msg.h"
#include "exif_settings.h"
#include "exif_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Block offsets of the fields rendered here rather than by the common formatters.
constexpr std::int32_t offset_date = 0x000;
constexpr std::int32_t offset_model = 0x1F8;
constexpr std::int32_t offset_serial = 0x236;
constexpr std::int32_t offset_focus_upper = 0x2AA;
constexpr std::int32_t offset_focus_lower = 0x2AC;
constexpr std::int32_t offset_shutter = 0x2B0;
constexpr std::int32_t offset_shutter_delay = 0x2BE;
constexpr std::int32_t offset_custom_first = 0xF1C;
constexpr std::int32_t offset_custom_last = 0xF36;
constexpr std::int32_t offset_zoom_upper = 0x2E8;
constexpr std::int32_t offset_zoom_lower = 0x2EA;
constexpr std::int32_t offset_focal_used = 0x152E;
// The camera settings' focal-plane units per mm, in which the zoom range and the focal length
// used are written.
constexpr std::int32_t offset_focal_units = 0x2EC;

// Fields in Canon's 1/32-EV codes, and how each is shown. The aperture and EV rows keep value
// lists of whole stops; a code they do not name is worked out. A row whose name gives the unit
// (flash compensation, AE bracket value) shows the stops alone.
enum class ev_kind : std::uint8_t { iso, aperture, ev, stops };
struct ev_field {
    std::int32_t offset;
    ev_kind kind;
};
constexpr ev_field ev_fields[] = {
    {0x288, ev_kind::iso}, {0x2AE, ev_kind::aperture}, {0x290, ev_kind::ev}, {0x2A2, ev_kind::stops},
    {0x2A6, ev_kind::stops},
};

const ev_field* ev_field_at(std::int32_t offset)
{
    for (const ev_field& f : ev_fields)
        if (f.offset == offset)
            return &f;
    return nullptr;
}

// 2 to the power of a code's EV plus `shift`: whole stops exactly, so that a value on a whole
// stop rounds the same way wherever the program runs.
double two_to_ev(std::int16_t code, int shift)
{
    const double ev = exif_crw_ev(code);
    const double whole = std::trunc(ev);
    return std::ldexp(std::exp2(ev - whole), static_cast<int>(whole) + shift);
}

constexpr std::int16_t shutter_bulb = -208;
constexpr std::uint16_t focus_infinity = 0xFFFF;

// The longest value of a Canon Raw field: its 32-byte texts.
constexpr std::int64_t crw_text_size = 32;

// What a refused seek left behind: a memory handle keeps its error number in the handle.
const char* seek_error_text(MFILE* file)
{
    const int code = file->fp == nullptr && file->error != 0 ? file->error : errno;
    return std::strerror(code);
}

// Moves to `offset` from the start (whence SET) or from the end; false after the message.
bool seek(MFILE* file, std::int32_t offset, int whence, const char* what)
{
    errno = 0;
    if (mfseek(file, offset, whence) == 0)
        return true;
    exif_print_error("Error: Can't seek to Canon Raw %s offset: %s\n", what, seek_error_text(file));
    return false;
}

// The 32-bit word at a position; the seek's 10 (after its message) or the read's status.
exif_error word_at(MFILE* file, std::int32_t offset, int whence, const char* what, std::uint8_t big_endian,
                   std::uint32_t* out)
{
    if (!seek(file, offset, whence, what))
        return EXIF_ERR_SEEK;
    return exif_file_get32(file, out, big_endian);
}

// The camera's Model, read before the serial number (its row comes first); nullptr when the file
// has none.
const char* crw_model(const exif_image& image)
{
    for (std::uint32_t i = 0; i < image.field_count && i < EXIF_MAX_FIELDS; ++i) {
        const exif_field& f = image.fields[i];
        if (f.group == EXIF_GROUP_CANON_RAW && f.tag == (EXIF_CRW_KEY_BASE | offset_model))
            return f.value;
    }
    return nullptr;
}

std::int64_t file_length(MFILE* file)
{
    if (mfseek(file, 0, EXIF_SEEK_END) != 0)
        return -1;
    return mftell(file);
}

// First Canon Raw row of the field table, found once.
std::int32_t first_crw_row()
{
    static std::int32_t cached = -1;
    if (cached < 0) {
        const auto defs = exif_field_defs();
        for (std::size_t i = 0; i < defs.size() && cached < 0; ++i)
            if (defs[i].group == EXIF_GROUP_CANON_RAW)
                cached = static_cast<std::int32_t>(i);
    }
    return cached;
}

// One record of the file's heaps: its tag without the storage bits, the tag of the heap that
// holds it, and where its data lies in the file.
struct crw_record {
    std::uint16_t id;
    std::uint16_t parent;
    std::int64_t pos;
    std::int64_t size;
    bool heap;
};

// Hard bounds of the heap walk: nesting, and records in all (a few dozen in a camera file).
constexpr int max_heap_depth = 8;
constexpr std::size_t max_records = 1024;
constexpr std::uint16_t storage_mask = 0xC000;
constexpr std::uint16_t stored_in_heap = 0x0000;
constexpr std::uint16_t stored_in_entry = 0x4000; // 8 bytes of data in the entry itself
constexpr std::uint16_t kind_mask = 0x3800;
constexpr std::int64_t entry_size = 10;
constexpr std::int64_t entry_data = 8;

std::uint32_t bytes_value(const std::uint8_t* p, int n, std::uint8_t big_endian)
{
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= static_cast<std::uint32_t>(p[i]) << (8 * (big_endian ? n - 1 - i : i));
    return v;
}

// The records of the heap at [base, base + length) of the file and of the heaps inside it.
// Every directory and record must lie inside its own heap; nothing is followed beyond the bounds.
void walk_heap(MFILE* file, std::uint8_t big_endian, std::int64_t base, std::int64_t length, std::uint16_t parent,
               int depth, std::vector<crw_record>& out)
{
    if (length < 6 || out.size() >= max_records)
        return;
    std::uint32_t dir_word = 0;
    std::uint16_t count = 0;
    if (exif_file_get32_at(file, static_cast<std::int32_t>(base + length - 4), big_endian, &dir_word) != EXIF_OK ||
        dir_word > static_cast<std::uint64_t>(length - 6) ||
        exif_file_get16_at(file, static_cast<std::int32_t>(base + dir_word), big_endian, &count) != EXIF_OK)
        return;
    const std::int64_t first_entry = base + dir_word + 2;
    const std::int64_t room = (base + length - 4 - first_entry) / entry_size;
    const std::int64_t n = std::min<std::int64_t>({count, room, static_cast<std::int64_t>(max_records - out.size())});
    if (n <= 0)
        return;
    std::vector<std::uint8_t> entries(static_cast<std::size_t>(n * entry_size));
    if (exif_file_read_at(file, static_cast<std::int32_t>(entries.size()), static_cast<std::int32_t>(first_entry),
                          entries.data(), nullptr) != EXIF_OK)
        return;
    for (std::int64_t i = 0; i < n && out.size() < max_records; ++i) {
        const std::uint8_t* e = entries.data() + i * entry_size;
        const auto tag = static_cast<std::uint16_t>(bytes_value(e, 2, big_endian));
        const std::int64_t size = bytes_value(e + 2, 4, big_endian);
        const std::int64_t offset = bytes_value(e + 6, 4, big_endian);
        const auto id = static_cast<std::uint16_t>(tag & ~storage_mask);
        if ((tag & storage_mask) == stored_in_entry) {
            out.push_back({id, parent, first_entry + i * entry_size + 2, entry_data, false});
        } else if ((tag & storage_mask) == stored_in_heap && offset <= length && size <= length - offset) {
            const std::uint16_t kind = tag & kind_mask;
            const bool heap = kind == 0x2800 || kind == 0x3000;
            out.push_back({id, parent, base + offset, size, heap});
            if (heap && depth + 1 < max_heap_depth)
                walk_heap(file, big_endian, base + offset, size, id, depth + 1, out);
        }
    }
}

// The records of the whole file: its heap runs from the header to the end.
std::vector<crw_record> file_records(MFILE* file, std::uint8_t big_endian)
{
    std::vector<crw_record> records;
    std::uint32_t header = 0;
    const std::int64_t length = file_length(file);
    if (length > 0 && exif_file_get32_at(file, EXIF_CRW_HEADER_LEN_POS, big_endian, &header) == EXIF_OK &&
        header < length)
        walk_heap(file, big_endian, header, length - header, 0, 0, records);
    return records;
}

// Where the fixed layout has its fields: the fields from `first` to `last` lie in one record that
// starts at `layout_start` of the block; the heap that holds the record matters only when set.
enum class crw_rule : std::uint8_t {
    plain,
    after_first_zero, // the second of two texts in one record
    low_half,         // a 16-bit view of a 32-bit value: its low half
    short_as_long,    // a 32-bit view of a 16-bit element: whole only when its other half is zero
};
struct crw_span {
    std::uint16_t record;
    std::uint16_t parent;
    std::uint16_t layout_start;
    std::uint16_t first;
    std::uint16_t last;
    crw_rule rule;
    bool sized = false; // the record's first 16-bit word is its length in bytes
};
constexpr crw_span crw_layout[] = {
    {0x180E, 0, 0x000, 0x000, 0x000, crw_rule::plain},            // time stamp: date
    {0x1810, 0, 0x000, 0x00C, 0x00C, crw_rule::low_half},         // image info: rotation
    {0x0805, 0x2804, 0x178, 0x178, 0x178, crw_rule::plain},       // file description
    {0x0810, 0, 0x1D2, 0x1D2, 0x1D2, crw_rule::plain},            // owner name
    {0x080A, 0, 0x1F2, 0x1F2, 0x1F2, crw_rule::plain},            // make
    {0x080A, 0, 0x1F2, 0x1F8, 0x1F8, crw_rule::after_first_zero}, // model
    {0x080B, 0, 0x212, 0x212, 0x212, crw_rule::plain},            // firmware version
    {0x180B, 0, 0x236, 0x236, 0x236, crw_rule::plain},            // serial number
    {0x102A, 0, 0x284, 0x288, 0x2B0, crw_rule::plain, true},         // shot info
    {0x102A, 0, 0x284, 0x2B4, 0x2B4, crw_rule::short_as_long, true}, // shot info: bulb duration
    {0x102D, 0, 0x2BA, 0x2BE, 0x30E, crw_rule::plain, true},         // camera settings
    {0x1033, 0, 0xF18, 0xF1C, 0xF36, crw_rule::plain, true},         // custom functions
    {0x1029, 0, 0x152C, 0x152E, 0x152E, crw_rule::plain},         // focal length
};

const crw_span* span_of(std::int32_t offset)
{
    for (const crw_span& s : crw_layout)
        if (offset >= s.first && offset <= s.last)
            return &s;
    return nullptr;
}

// The camera-data block and the file behind it: bytes come from the block where it holds them.
struct crw_source {
    MFILE* file;
    const exif_buf* block;
    std::int64_t block_start;
    std::int64_t block_size;

    bool read(std::int64_t pos, std::int64_t n, std::uint8_t* out) const
    {
        if (n <= 0)
            return true;
        if (pos >= block_start && pos - block_start <= block_size - n) {
            std::memcpy(out, block->data + block->start + (pos - block_start), static_cast<std::size_t>(n));
            return true;
        }
        return pos >= 0 && pos + n <= INT32_MAX &&
               exif_file_read_at(file, static_cast<std::int32_t>(n), static_cast<std::int32_t>(pos), out, nullptr) ==
                   EXIF_OK;
    }
};

// Where in `r` the field lies; -1 when the record cannot hold it.
std::int64_t place_in(const crw_record& r, const crw_span& span, std::int32_t offset, std::uint8_t big_endian,
                      const crw_source& src)
{
    std::int64_t at = offset - span.layout_start;
    if (span.rule == crw_rule::low_half && big_endian)
        at += 2;
    if (span.rule == crw_rule::short_as_long && big_endian)
        at -= 2;
    if (span.rule == crw_rule::after_first_zero) {
        std::uint8_t text[crw_text_size] = {};
        const std::int64_t n = std::min<std::int64_t>(r.size, sizeof text);
        if (!src.read(r.pos, n, text))
            return -1;
        const void* zero = std::memchr(text, 0, static_cast<std::size_t>(n));
        if (zero == nullptr)
            return -1;
        at = static_cast<const std::uint8_t*>(zero) - text + 1;
    }
    return at >= 0 && at < r.size ? at : -1;
}

// False for a 32-bit view of a 16-bit element whose other half is not zero: the view would
// not be the element's value.
bool whole_value(const crw_span& span, std::uint8_t big_endian, const std::uint8_t* value)
{
    if (span.rule != crw_rule::short_as_long)
        return true;
    const std::uint8_t* other = big_endian ? value : value + 2;
    return other[0] == 0 && other[1] == 0;
}

bool holds(const crw_record& r, const crw_span& span)
{
    return !r.heap && r.id == span.record && (span.parent == 0 || r.parent == span.parent);
}

// An older camera writes shorter records, and says so in their length word: a field that
// starts at or beyond the end of such a record was never written, which is no fault of the file.
bool ends_before(const crw_record& r, const crw_span& span, std::int32_t offset, std::uint8_t big_endian,
                 const crw_source& src)
{
    std::uint8_t word[2] = {};
    return span.sized && offset - span.layout_start >= r.size && r.size >= 2 && src.read(r.pos, 2, word) &&
           bytes_value(word, 2, big_endian) == r.size;
}

// File position of a field's value and how many bytes of its record follow from there: at the
// fixed offset when the record found there is the one the layout expects, else in the first
// record of that tag; false when no record holds it. `contradicted` tells a record that should
// hold the field but cannot from one the file lacks or one written shorter on purpose.
bool locate(const std::vector<crw_record>& records, const crw_span* span, std::int32_t offset, std::int64_t need,
            std::uint8_t big_endian, const crw_source& src, std::int64_t* pos, std::int64_t* avail, bool* moved,
            bool* contradicted, const crw_record** held)
{
    *contradicted = false;
    bool seen = false;
    if (span == nullptr)
        return false;
    if (offset + need <= src.block_size) {
        const std::int64_t fixed = src.block_start + offset;
        for (const crw_record& r : records) {
            if (r.heap || fixed < r.pos || fixed - r.pos >= r.size)
                continue;
            if (holds(r, *span) && place_in(r, *span, offset, big_endian, src) == fixed - r.pos) {
                *pos = fixed;
                *avail = r.pos + r.size - fixed;
                *moved = false;
                *held = &r;
                return true;
            }
            break;
        }
    }
    for (const crw_record& r : records) {
        if (!holds(r, *span))
            continue;
        if (!seen)
            *contradicted = !ends_before(r, *span, offset, big_endian, src);
        seen = true;
        if (const std::int64_t at = place_in(r, *span, offset, big_endian, src); at >= 0) {
            *pos = r.pos + at;
            *avail = r.size - at;
            *moved = *pos != src.block_start + offset;
            *held = &r;
            return true;
        }
    }
    return false;
}

// The camera's focal-plane units per mm, from its settings record; 0 when the file gives none.
std::int32_t focal_units(const std::vector<crw_record>& records, std::uint8_t big_endian, const crw_source& src)
{
    std::int64_t pos = 0;
    std::int64_t avail = 0;
    bool moved = false;
    bool contradicted = false;
    const crw_record* held = nullptr;
    std::uint8_t word[2] = {};
    if (!locate(records, span_of(offset_focal_units), offset_focal_units, 2, big_endian, src, &pos, &avail, &moved,
                &contradicted, &held) ||
        avail < 2 || !src.read(pos, 2, word))
        return 0;
    const auto units = static_cast<std::int16_t>(bytes_value(word, 2, big_endian));
    return units > 0 ? units : 0;
}

} // namespace

exif_error exif_crw_load_meta(MFILE* file, std::uint8_t big_endian, exif_buf* context, std::int64_t* block_size)
{
    std::uint32_t header = 0;
    std::uint32_t start_word = 0;
    std::uint32_t end_word = 0;
    exif_error status = word_at(file, EXIF_CRW_HEADER_LEN_POS, EXIF_SEEK_SET, "header len", big_endian, &header);
    if (status == EXIF_OK)
        status = word_at(file, EXIF_CRW_META_START_FROM_END, EXIF_SEEK_END, "Meta data start", big_endian,
                         &start_word);
    if (status == EXIF_OK)
        status = word_at(file, EXIF_CRW_META_END_FROM_END, EXIF_SEEK_END, "Meta data end", big_endian, &end_word);
    if (status != EXIF_OK)
        return status;

    // Three unsigned words: their sums cannot wrap in 64 bits.
    const std::int64_t start = static_cast<std::int64_t>(start_word) + header;
    const std::int64_t end = static_cast<std::int64_t>(end_word) + header;
    const std::int64_t size = end - start;
    const std::int64_t length = file_length(file);
    // Nothing to allocate for an empty block, or one that ends before it starts: the file is
    // damaged, which the caller says.
    if (size <= 0)
        return EXIF_ERR_NO_META;
    // A block that is not wholly in the file reads short: no allocation, no message.
    if (length < 0 || end > length)
        return EXIF_ERR_END_OF_BUFFER;
    auto* block = static_cast<std::uint8_t*>(exif_malloc(static_cast<std::size_t>(size), "CR", __LINE__));
    if (block == nullptr) {
        exif_print_error("Error: Can't allocate memory for Canon Raw info block\n");
        return EXIF_ERR_NO_MEMORY;
    }
    std::int32_t got = 0;
    status = exif_file_read_at(file, static_cast<std::int32_t>(size), static_cast<std::int32_t>(start), block, &got);
    if (status == EXIF_OK && got < size)
        status = EXIF_ERR_READ;
    if (status != EXIF_OK) {
        exif_mfree(block, "CR");
        return status;
    }
    // The block is a copy of file bytes; nothing beyond it is ever reloaded.
    exif_buf_init(context, nullptr, block, static_cast<std::int32_t>(size), start);
    context->big_endian = big_endian;
    context->file_type = EXIF_FILE_CRW;
    *block_size = size;
    return EXIF_OK;
}

void exif_crw_thumbnail_pos(MFILE* file, std::uint8_t big_endian, std::int64_t* position, std::int64_t* length)
{
    std::uint32_t header = 0;
    std::uint32_t start = 0;
    std::uint32_t size = 0;
    if (word_at(file, EXIF_CRW_HEADER_LEN_POS, EXIF_SEEK_SET, "header len", big_endian, &header) != EXIF_OK ||
        word_at(file, EXIF_CRW_THUMB_START_FROM_END, EXIF_SEEK_END, "Meta thumb start", big_endian, &start) !=
            EXIF_OK ||
        word_at(file, EXIF_CRW_THUMB_SIZE_FROM_END, EXIF_SEEK_END, "Meta thumb size", big_endian, &size) != EXIF_OK)
        return;
    *position = static_cast<std::int64_t>(start) + header;
    *length = size;
}

void exif_crw_format_shutter(std::int16_t value, char* out)
{
    maker_fmt::text_out text(out);
    if (value == shutter_bulb) {
        text.put("Bulb");
        return;
    }
    const double p = std::pow(2.0, value / 32.0);
    bool shown = false;
    if (value >= 64) { // from 1/4 s on, a fraction of a second
        text.put("1/");
        shown = text.worked_out(exif_round(p), 0);
    } else {
        shown = text.worked_out(1.0 / p, 1);
    }
    // A speed no camera has (beyond a billion seconds or its fraction) shows as the code.
    if (!shown)
        maker_fmt::text_out(out).number(value);
}

double exif_crw_ev(std::int16_t code)
{
    const int magnitude = std::abs(static_cast<int>(code));
    const int rest = magnitude % 32;
    double fraction = rest / 32.0;
    if (rest == 12)
        fraction = 1.0 / 3.0;
    else if (rest == 20)
        fraction = 2.0 / 3.0;
    const double ev = magnitude / 32 + fraction;
    return code < 0 ? -ev : ev;
}

void exif_crw_format_iso(std::int16_t code, char* out)
{
    // ISO 100 at 5 EV
    const double iso = std::floor(100.0 * two_to_ev(code, -5) + 0.5);
    if (iso >= 1.0 && iso <= 10000000.0)
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "ISO %ld", static_cast<long>(iso));
    else
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%d", code);
}

void exif_crw_format_aperture(std::int16_t code, char* out)
{
    // The EV is that of the f-number squared.
    const double f = std::sqrt(two_to_ev(code, 0));
    if (f < 0.5 || f >= 1000.0) {
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%d", code);
        return;
    }
    // One decimal below f/10, whole numbers from there, as the f-stops are named.
    const auto tenths = static_cast<long>(std::floor(f * 10.0 + 0.5));
    if (tenths < 100)
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "f/%ld.%ld", tenths / 10, tenths % 10);
    else
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "f/%ld", static_cast<long>(std::floor(f + 0.5)));
}

void exif_crw_format_ev(std::int16_t code, char* out, bool with_unit)
{
    const int magnitude = std::abs(static_cast<int>(code));
    const int whole = magnitude / 32;
    const int rest = magnitude % 32;
    const char sign = code < 0 ? '-' : '+';
    const char* fraction = rest == 12 ? "1/3" : rest == 20 ? "2/3" : rest == 16 ? "1/2" : nullptr;
    const char* unit = with_unit ? " EV" : "";
    if (magnitude == 0)
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "0%s", unit);
    else if (rest == 0)
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%c%d%s", sign, whole, unit);
    else if (fraction != nullptr && whole == 0)
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%c%s%s", sign, fraction, unit);
    else if (fraction != nullptr)
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%c%d %s%s", sign, whole, fraction, unit);
    else {
        // hundredths of a stop, halves rounded up
        const int hundredths = (magnitude * 100 + 16) / 32;
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%c%d.%02d%s", sign, hundredths / 100, hundredths % 100, unit);
    }
}

void exif_crw_format_field(exif_buf* context, const exif_field_def& def, exif_data_type type, std::uint32_t count,
                           const exif_image& image, char* out, std::int32_t focal_units)
{
    out[0] = '\0';
    if (exif_settings_ptr->raw_values) {
        exif_format_raw_value(context, type, count, out);
        return;
    }
    const std::int32_t offset = def.tag & 0xFFFF;
    if (const ev_field* coded = ev_field_at(offset)) {
        const auto code = static_cast<std::int16_t>(exif_buf_get16(context));
        const char* name = nullptr;
        if (!def.values.empty() && exif_name_from_value(def.values, image.maker_id, code, &name))
            std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%s", name);
        else if (coded->kind == ev_kind::iso)
            exif_crw_format_iso(code, out);
        else if (coded->kind == ev_kind::aperture)
            exif_crw_format_aperture(code, out);
        else
            exif_crw_format_ev(code, out, coded->kind == ev_kind::ev);
        return;
    }
    if (!def.values.empty()) {
        exif_format_enum_value(context, def.values, type, 1, image.maker_id, out);
        return;
    }
    if (offset == offset_date) {
        const std::int64_t seconds = static_cast<std::int32_t>(exif_buf_get32(context));
        exif_format_time(&seconds, out);
    } else if (offset == offset_focus_lower || offset == offset_focus_upper) {
        const std::uint16_t v = exif_buf_get16(context);
        if (v == focus_infinity)
            std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "Infinity");
        else
            std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%.3f", v * 0.01);
    } else if (offset == offset_shutter) {
        exif_crw_format_shutter(static_cast<std::int16_t>(exif_buf_get16(context)), out);
    } else if (offset == offset_shutter_delay) {
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%.2f", exif_buf_get16(context) * 0.1);
    } else if ((offset == offset_zoom_upper || offset == offset_zoom_lower || offset == offset_focal_used) &&
               focal_units > 0) {
        const auto v = static_cast<std::int16_t>(exif_buf_get16(context));
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%g", static_cast<double>(v) / focal_units);
    } else if (offset == offset_serial) {
        // An EOS body's number as the body shows it; any other camera's as it is stored.
        if (!exif_format_canon_raw_body_number(context, crw_model(image), out))
            exif_format_typed_value(context, type, count, out);
    } else if (offset >= offset_custom_first && offset <= offset_custom_last) {
        std::snprintf(out, EXIF_VALUE_TEXT_SIZE, "%hu", static_cast<unsigned short>(exif_buf_get16(context) & 0xFF));
    } else {
        exif_format_typed_value(context, type, count, out);
    }
}

exif_error exif_read_crw(const char*, const char*, MFILE* file, std::uint8_t big_endian, exif_image* image)
{
    exif_buf context;
    std::int64_t size = 0;
    const exif_error status = exif_crw_load_meta(file, big_endian, &context, &size);
    if (status == EXIF_ERR_NO_META)
        exif_print_error("Error: file %s: Canon Raw info block is empty: the file is damaged\n", image->full_path);
    if (status != EXIF_OK)
        return status;

    const std::int32_t first = first_crw_row();
    if (first < 0) {
        exif_print_error("Internal Error: Can't find Canon Raw field definitions\n");
        exif_flush_messages();
        std::exit(-1);
    }
    // Cameras differ in the order of their records: each value is checked against the record
    // that really holds it, so a layout other than the expected one gives no wrong values.
    const std::vector<crw_record> records = file_records(file, big_endian);
    const crw_source src{file, &context, context.window_offset, size};
    const std::int32_t units = focal_units(records, big_endian, src);
    bool misplaced = false;
    const auto defs = exif_field_defs();
    for (std::size_t row = static_cast<std::size_t>(first); row < defs.size() && defs[row].group == EXIF_GROUP_CANON_RAW;
         ++row) {
        const exif_field_def& def = defs[row];
        const std::int32_t offset = def.tag & 0xFFFF;
        const std::int64_t need = static_cast<std::int64_t>(exif_type_size(def.data_type)) * def.count;
        std::int64_t pos = 0;
        std::int64_t avail = 0;
        bool moved = false;
        std::uint8_t value[crw_text_size] = {};
        const bool text = def.data_type == EXIF_TYPE_STRING;
        const crw_span* span = span_of(offset);
        // A field whose record the file lacks, or lies beyond a record written shorter, was not
        // written by the camera: it is left out quietly. Values found in their own records
        // elsewhere are right values too.
        bool contradicted = false;
        const crw_record* held = nullptr;
        if (need > static_cast<std::int64_t>(sizeof value) ||
            !locate(records, span, offset, need, big_endian, src, &pos, &avail, &moved, &contradicted, &held)) {
            misplaced = misplaced || contradicted;
            continue;
        }
        // A text ends with its record; any other value must lie wholly inside it.
        if (!text && avail < need) {
            misplaced = misplaced || !ends_before(*held, *span, offset, big_endian, src);
            continue;
        }
        if (!src.read(pos, std::min(need, avail), value) || !whole_value(*span, big_endian, value)) {
            misplaced = true;
            continue;
        }
        exif_buf at;
        exif_buf_init(&at, nullptr, value, static_cast<std::int32_t>(need), pos);
        at.big_endian = big_endian;
        at.file_type = EXIF_FILE_CRW;
        std::uint8_t raw[4] = {};
        std::memcpy(raw, value, static_cast<std::size_t>(std::min<std::int64_t>(need, 4)));
        char out[EXIF_VALUE_TEXT_SIZE];
        exif_crw_format_field(&at, def, def.data_type, static_cast<std::uint32_t>(def.count), *image, out, units);
        exif_add_field(*image, EXIF_GROUP_CANON_RAW, 1, 0, def.tag, static_cast<std::int32_t>(row), def.description,
                       out, pos - src.block_start, def.data_type, def.count, raw);
    }
    if (misplaced)
        exif_print_warning("Warning: Canon Raw file %s is not laid out as expected: fields whose records "
                           "are too short to hold them were left out\n",
                           image->full_path);
    exif_crw_thumbnail_pos(file, big_endian, &image->thumb_offset, &image->thumb_length);
    exif_mfree(context.data, "CR");
    return EXIF_OK;
}
