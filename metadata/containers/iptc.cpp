// The IPTC values of the current file: the record list, its string pool and the table lookups.
#include "iptc.h"

#include "exif_alloc.h"
#include "exif_buf.h"
#include "exif_charset.h"
#include "exif_msg.h"
#include "exif_settings.h"

#include <algorithm>
#include <cstring>
#include <limits>

// The records of the current file; iptc_reset clears it and the lookups below read it.
iptc_record_list iptc_records{};

// Indexed by record number 0 to 9; iptc_record_group_name guards the range.
const char* const iptc_record_names[10] = {
    "Photoshop",
    "IPTC 1: Addressing",
    "IPTC 2: Editorial",
    "IPTC 3: Newsphoto Parameters",
    "IPTC 4",
    "IPTC 5",
    "IPTC 6: Abstract Relationship",
    "IPTC 7: Subfile Size",
    "IPTC 8: Subfile Data",
    "IPTC 9: Post Subfile Descriptor",
};

namespace {

// Key lookups compare at most this many characters.
constexpr std::size_t key_compare_max = 50;

// A converted text takes at most this many bytes per UTF-16 unit in any command code page.
constexpr std::int32_t max_bytes_per_unit = 4;

// The one text handed out for absent or unstored values; it is shared and must stay empty.
char empty_text[1] = {'\0'};

// The pool: a fixed first block, then blocks from the allocator when it runs out. Texts never
// move once stored, so pointers handed out stay valid until the next reset. Each extra block
// starts with a pointer to the one taken before it.
struct string_pool {
    char* block;
    std::int32_t size;
    // Next free byte; each stored text takes its length plus a terminating NUL.
    std::int32_t pos;
    std::int32_t last_start; // start of the last string in this block, -1 when none
    void* extra;             // newest extra block, or null
};

// Static and never freed; a reset returns to it and later texts overwrite what it held.
char pool_first_block[IPTC_POOL_SIZE];
string_pool pool{pool_first_block, IPTC_POOL_SIZE, 0, -1, nullptr};

// Tag passed with every allocation and free of an extra block.
constexpr const char* pool_tag = "IP";

// Follows the chain from the newest block, reading each block's stored predecessor before freeing
// it. The static first block is not in the chain.
void pool_free_extra_blocks()
{
    while (pool.extra != nullptr) {
        void* older = nullptr;
        std::memcpy(&older, pool.extra, sizeof older);
        exif_mfree(pool.extra, pool_tag);
        pool.extra = older;
    }
}

// Makes the current block one with at least n free bytes; false when memory cannot be had.
bool pool_new_block(std::int32_t n)
{
    const std::int32_t size = std::max(IPTC_POOL_SIZE, n);
    void* raw = exif_malloc(sizeof(void*) + static_cast<std::size_t>(size), pool_tag, __LINE__);
    if (raw == nullptr) {
        exif_print_warning("Warning: String pool full, some values may be truncated\n");
        return false;
    }
    std::memcpy(raw, &pool.extra, sizeof pool.extra);
    pool.extra = raw;
    pool.block = static_cast<char*>(raw) + sizeof(void*);
    pool.size = size;
    pool.pos = 0;
    pool.last_start = -1;
    return true;
}

bool row_valid(std::int32_t row) { return row >= 0 && row < IPTC_FIELD_COUNT; }

// A key ending in '*' matches any row key starting with the text before the star, so "*" alone
// matches the first row searched. Any other key must equal the row key within key_compare_max
// characters.
bool key_matches(const char* key, const char* row_key)
{
    const std::size_t n = std::strlen(key);
    if (n > 0 && key[n - 1] == '*')
        return std::strncmp(key, row_key, n - 1) == 0;
    return std::strncmp(key, row_key, key_compare_max) == 0;
}

// A null source stores an empty name. Longer names are cut to IPTC_PATH_MAX - 1 characters, so
// dest needs IPTC_PATH_MAX bytes.
void copy_name(char* dest, const char* src)
{
    if (src == nullptr)
        src = "";
    const std::size_t n = std::min(std::strlen(src), static_cast<std::size_t>(IPTC_PATH_MAX - 1));
    std::memcpy(dest, src, n);
    dest[n] = '\0';
}

// The IPTC code page, or UTF-8 for the texts of a dataset run that names UTF-8 for itself
// (1:90 "ESC % G") when the user did not choose one.
// A run of datasets that declared UTF-8 (ESC % G) is read as UTF-8 unless the user chose a page.
bool reads_as_utf8(const iptc_record_list& list, std::uint16_t res_id)
{
    return list.run_utf8 != 0 && res_id == IPTC_RES_IIM && exif_settings_ptr->cs_iptc_given == 0;
}

// Switches the IPTC code page to UTF-8 for its lifetime when reads_as_utf8 holds, and restores the
// user's page on destruction. The converter therefore sees the run's page only while one value is
// converted. It is not copyable, so the restore happens once.
class value_code_page {
public:
    value_code_page(const iptc_record_list& list, std::uint16_t res_id)
    {
        exif_settings& s = *exif_settings_ptr;
        if (reads_as_utf8(list, res_id)) {
            chosen_ = s.cs_iptc;
            s.cs_iptc = EXIF_CP_UTF8;
            swapped_ = true;
        }
    }
    ~value_code_page()
    {
        if (swapped_)
            exif_settings_ptr->cs_iptc = chosen_;
    }
    value_code_page(const value_code_page&) = delete;
    value_code_page& operator=(const value_code_page&) = delete;

private:
    exif_codepage chosen_ = EXIF_CP_LATIN1;
    bool swapped_ = false;
};

} // namespace

// Makes the same page choice as value_code_page without touching the settings.
std::string iptc_quoted(const iptc_record_list& list, std::uint16_t res_id, const char* bytes, std::int64_t length)
{
    return charset_quoted(bytes, length, reads_as_utf8(list, res_id) ? EXIF_CP_UTF8 : exif_settings_ptr->cs_iptc);
}

// Frees every extra block first, while pool.extra still leads to them, then rewinds to the empty
// first block.
void iptc_pool_reset()
{
    pool_free_extra_blocks();
    pool = string_pool{pool_first_block, IPTC_POOL_SIZE, 0, -1, nullptr};
}

// Counts only the current block; a larger request can still succeed through a new block.
std::int32_t iptc_pool_free_space() { return pool.size - pool.pos; }

// Returns where the next text would go without claiming it; the caller writes there, then calls
// iptc_pool_advance with the length. A request that does not fit moves to a new block. Negative
// sizes and failed allocations give null.
char* iptc_pool_reserve(std::int32_t n)
{
    if (n < 0)
        return nullptr;
    if (pool.size - pool.pos < n && !pool_new_block(n))
        return nullptr;
    return pool.block + pool.pos;
}

// Claims a text of n bytes plus its NUL and records it as the last string for append. If size -
// pos <= n, the block is marked full instead and last_start stays. For example, with size 100 and
// pos 90, n = 9 ends exactly at 100, while n = 10 marks the block full.
void iptc_pool_advance(std::int32_t n)
{
    if (n < 0 || pool.size - pool.pos <= n) {
        pool.pos = pool.size;
        return;
    }
    pool.last_start = pool.pos;
    pool.pos += n + 1;
}

// Copies n bytes and a NUL; n of 0 stores an empty string.
const char* iptc_pool_add(const void* bytes, std::int32_t n)
{
    if (n < 0)
        return nullptr;
    char* text = iptc_pool_reserve(n + 1);
    if (text == nullptr)
        return nullptr;
    if (n > 0)
        std::memcpy(text, bytes, static_cast<std::size_t>(n));
    text[n] = '\0';
    iptc_pool_advance(n);
    return text;
}

// Extends the last string stored in the current block, or adds a new one when there is none.
// Trailing NULs back to the string's start are dropped first. For example, "ab" at 10 with pos 13
// gives end 12 and kept 2; appending "cd" in a 100-byte block writes at 12, puts the NUL at 14,
// sets pos 15 and returns "abcd" at 10.
const char* iptc_pool_append(const void* bytes, std::int32_t n)
{
    if (n < 0)
        return nullptr;
    if (pool.last_start < 0)
        return iptc_pool_add(bytes, n);
    std::int32_t end = pool.pos;
    while (end > pool.last_start && pool.block[end - 1] == '\0')
        --end;
    const std::int32_t kept = end - pool.last_start;
    // Room is needed for the n bytes and the NUL.
    if (pool.size - end > n) {
        if (n > 0)
            std::memcpy(pool.block + end, bytes, static_cast<std::size_t>(n));
        pool.block[end + n] = '\0';
        pool.pos = end + n + 1;
        return pool.block + pool.last_start;
    }
    // The block is full: the string moves to a new block; its old copy stays as it was.
    const char* old_text = pool.block + pool.last_start;
    // The new block holds the whole string plus the addition, and that copy becomes the last
    // string.
    if (!pool_new_block(kept + n + 1))
        return nullptr;
    std::memcpy(pool.block, old_text, static_cast<std::size_t>(kept));
    if (n > 0)
        std::memcpy(pool.block + kept, bytes, static_cast<std::size_t>(n));
    pool.block[kept + n] = '\0';
    iptc_pool_advance(kept + n);
    return pool.block + pool.last_start;
}

// Clears the counts, then caches the rows of the special resources and of dataset 0 of records 1
// to 3. iptc_find_field_by_id gives 0 for a missing entry, so such a cache then holds row 0.
void iptc_init_field_table()
{
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row)
        iptc_field_defs[row].count = 0;
    iptc_records.url_row = static_cast<std::uint16_t>(iptc_find_field_by_id(IPTC_RES_URL, 0, 255));
    iptc_records.copyright_row = static_cast<std::uint16_t>(iptc_find_field_by_id(IPTC_RES_COPYRIGHT, 0, 255));
    iptc_records.exif_row = static_cast<std::uint16_t>(iptc_find_field_by_id(IPTC_RES_EXIF, 0, 255));
    for (std::uint16_t record = 1; record <= 3; ++record)
        iptc_records.version_rows[record - 1] = static_cast<std::uint16_t>(iptc_find_field_by_id(IPTC_RES_IIM, record, 0));
}

// Must run before a new file's records are added. It clears each row's count and first index, the
// list's counters and run state, and the joined-value cache. It also stores the names and empties
// the pool, after which earlier value pointers no longer hold their texts.
void iptc_reset(const char* directory, const char* file_name)
{
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row) {
        iptc_field_defs[row].count = 0;
        iptc_field_defs[row].first = 0;
    }
    iptc_records.count = 0;
    iptc_records.full_warned = 0;
    iptc_records.run_source = IPTC_SOURCE_OTHER;
    iptc_records.run_utf8 = 0;
    iptc_records.tiff_tag_read = 0;
    std::fill(std::begin(iptc_records.joined), std::end(iptc_records.joined), nullptr);
    copy_name(iptc_records.dir_name, directory);
    copy_name(iptc_records.file_name, file_name);
    iptc_pool_reset();
}

const char* iptc_record_group_name(std::int32_t record)
{
    if (record < 0 || record > 9)
        return "Unknown";
    return iptc_record_names[record];
}

// start_row lets a caller resume after a previous hit, since a '*' key can match several rows.
// Gives -1 when no row matches, the key is null or start_row is negative.
std::int32_t iptc_find_field_by_name_from(const char* key, std::int32_t start_row)
{
    if (key == nullptr || start_row < 0)
        return -1;
    for (std::int32_t row = start_row; row < IPTC_FIELD_COUNT; ++row)
        if (key_matches(key, iptc_field_defs[row].key))
            return row;
    return -1;
}

std::int32_t iptc_find_field(const char* key) { return iptc_find_field_by_name_from(key, 0); }

// Exact match on all three ids. No match gives 0, the same as a match in the first row.
std::int32_t iptc_find_field_by_id(std::uint16_t res_id, std::uint16_t record, std::uint8_t dataset)
{
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row) {
        const iptc_field_def& def = iptc_field_defs[row];
        if (def.res_id == res_id && def.record == record && def.dataset == dataset)
            return row;
    }
    return 0;
}

// A full list warns once per file and refuses the record. An out-of-range row is filed under row
// 0, and a row already at its max_count drops the value yet reports success. A row's first
// occurrence sets its first to this record's index.
exif_error iptc_add_record(iptc_record_list* list, std::int32_t row, std::uint16_t res_id,
                           std::uint16_t record, std::uint8_t dataset, const char* value,
                           std::int32_t value_len, const char* res_name, std::int32_t res_name_len,
                           std::int64_t file_offset, std::int32_t file_len)
{
    if (list->count >= IPTC_MAX_RECORDS) {
        if (!list->full_warned)
            exif_print_warning("Warning: Too many IPTC fields in %s, further values ignored\n", list->file_name);
        list->full_warned = 1;
        return EXIF_ERR_TOO_MANY_IPTC;
    }
    if (!row_valid(row))
        row = 0;
    iptc_field_def& def = iptc_field_defs[row];
    if (def.count >= def.max_count)
        return EXIF_OK;
    if (def.count == 0)
        def.first = list->count;
    ++def.count;

    iptc_record& entry = list->records[list->count];
    entry.row = static_cast<std::uint16_t>(row);
    entry.res_id = res_id;
    entry.record = record;
    entry.dataset = dataset;
    entry.index = list->count;
    entry.new_value = nullptr;
    entry.new_len = 0;
    entry.file_offset = file_offset;
    entry.file_len = std::max(file_len, 0);
    entry.source = list->run_source;
    // The resource name is cut to fit entry.res_name with its NUL.
    const std::int32_t name_len = std::clamp(res_name_len, 0, static_cast<std::int32_t>(sizeof entry.res_name) - 1);
    if (name_len > 0)
        std::memcpy(entry.res_name, res_name, static_cast<std::size_t>(name_len));
    entry.res_name[name_len] = '\0';
    entry.res_name_len = static_cast<std::uint16_t>(name_len);

    // Room for the longest conversion the value can give, so the converter never has to cut it.
    if (value == nullptr || value_len < 0)
        value_len = 0;
    // For example, a 10-byte value reserves max(10, 40) + 1 = 41 bytes. Beyond IPTC_VALUE_MAX only
    // that many units are scaled, but the room is never less than the raw length plus one.
    const std::int32_t units = std::min(value_len, IPTC_VALUE_MAX);
    const std::int32_t room = std::max(value_len, units * max_bytes_per_unit) + 1;
    // The value stays empty, but the record is still counted, if the pool cannot supply room.
    entry.value = empty_text;
    entry.value_len = 0;
    if (char* text = iptc_pool_reserve(room)) {
        const value_code_page code_page(*list, res_id);
        const std::int32_t stored = charset_iptc_to_cmd(value_len > 0 ? value : "", value_len, text, room);
        // The NUL goes at stored - 1, clamped to 0..room - 1, so the text ends inside its
        // reservation even for a count of 0 or one too large.
        text[std::clamp(stored - 1, 0, room - 1)] = '\0';
        // The converter masked the value; no text joined after it may complete a control.
        const std::int32_t len = charset_close_open_end(text, static_cast<std::int32_t>(std::strlen(text)),
                                                        exif_settings_ptr->cs_command);
        // Only the final length is claimed; the rest of the reservation is left free for the next
        // text.
        iptc_pool_advance(len);
        entry.value = text;
        entry.value_len = len;
    }
    ++list->count;
    return EXIF_OK;
}

// Index of the first record of that row. No record gives 0, the same as a match at the first
// record.
std::int32_t iptc_find_record(std::int32_t row)
{
    for (std::int32_t i = 0; i < iptc_records.count; ++i)
        if (iptc_records.records[i].row == row)
            return i;
    return 0;
}

// Drops every record of one source, keeping the others in order and renumbering their index. When
// any are dropped, the per-row counts and first indexes are rebuilt from the survivors. Joined
// values are cleared because they may hold removed texts.
void iptc_remove_records(iptc_record_list* list, std::uint8_t source)
{
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < list->count; ++i) {
        if (list->records[i].source == source)
            continue;
        if (kept != i)
            list->records[kept] = list->records[i];
        list->records[kept].index = static_cast<std::uint16_t>(kept);
        ++kept;
    }
    if (kept == list->count)
        return;
    list->count = static_cast<std::uint16_t>(kept);
    // The table's counts follow the list, as iptc_add_record keeps them.
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row) {
        iptc_field_defs[row].count = 0;
        iptc_field_defs[row].first = 0;
    }
    for (std::int32_t i = 0; i < kept; ++i) {
        iptc_field_def& def = iptc_field_defs[row_valid(list->records[i].row) ? list->records[i].row : 0];
        if (def.count == 0)
            def.first = static_cast<std::uint16_t>(i);
        ++def.count;
    }
    std::fill(std::begin(list->joined), std::end(list->joined), nullptr);
}

// One occurrence gives its own text. Several give one joined text, built once and cached in joined
// until a reset or removal. Absent rows and failures give the empty text.
const char* iptc_get_value(std::int32_t row)
{
    if (!row_valid(row))
        return empty_text;
    const iptc_field_def& def = iptc_field_defs[row];
    if (def.count == 0)
        return empty_text;
    const iptc_record_list& list = iptc_records;
    if (def.count == 1) {
        for (std::int32_t i = 0; i < list.count; ++i)
            if (list.records[i].row == row)
                return list.records[i].value != nullptr ? list.records[i].value : empty_text;
        return empty_text;
    }
    if (list.joined[row] != nullptr)
        return list.joined[row];

    // Every occurrence, in list order, joined by the repeat separator and a blank.
    std::int64_t total = 0;
    std::int32_t pieces = 0;
    for (std::int32_t i = 0; i < list.count; ++i) {
        if (list.records[i].row != row)
            continue;
        total += list.records[i].value_len + (pieces > 0 ? 2 : 0);
        ++pieces;
    }
    // A total past the int32 range cannot be reserved, so the value comes back empty.
    if (total >= std::numeric_limits<std::int32_t>::max())
        return empty_text;
    char* text = iptc_pool_reserve(static_cast<std::int32_t>(total + 1));
    if (text == nullptr)
        return empty_text;
    std::int32_t len = 0;
    bool first_piece = true;
    for (std::int32_t i = 0; i < list.count; ++i) {
        const iptc_record& entry = list.records[i];
        if (entry.row != row)
            continue;
        if (!first_piece) {
            text[len++] = exif_settings_ptr->repeat_separator;
            text[len++] = ' ';
        }
        first_piece = false;
        if (entry.value_len > 0)
            std::memcpy(text + len, entry.value, static_cast<std::size_t>(entry.value_len));
        len += entry.value_len;
    }
    text[len] = '\0';
    iptc_pool_advance(len);
    iptc_records.joined[row] = text;
    return text;
}

void iptc_align_even(exif_buf* buf, std::uint8_t write_nul)
{
    // pos is relative to the window. When asked, and the cursor is inside the window, a 0 is
    // written at it. An odd position then moves up one, never past the window end: pos 7 with the
    // window ending at 20 gives 8, but a window ending at 7 leaves it at 7.
    const std::int64_t pos = exif_buf_pos(buf);
    const std::int64_t window = pos + exif_buf_remaining(buf);
    if (write_nul && pos < window)
        buf->data[buf->start + pos] = 0;
    if (pos % 2 != 0)
        exif_buf_set_pos(buf, std::min(pos + 1, window));
}
