// Writer side: an APP13 segment built from the record list. Values without a replacement are
// copied from the image file as they were found.
#include "iptc.h"

#include "exif_memfile.h"
#include "exif_msg.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint8_t photoshop_header[14] = {'P', 'h', 'o', 't', 'o', 's', 'h', 'o', 'p', ' ', '3', '.', '0', 0};
// Offset just past the FF ED marker and the two length bytes; pad_even measures evenness from
// here.
constexpr std::int32_t body_start = 4; // after FF ED and the length; Photoshop padding counts from here

// The image file, opened the first time a value has to be copied from it.
struct image_source {
    const char* name;
    MFILE* file = nullptr;
    // Set only when open() opened the file itself, so the destructor closes files it opened and
    // never one the caller passed in.
    bool owned = false;

    image_source(const char* file_name, MFILE* given) : name(file_name), file(given) {}
    ~image_source()
    {
        if (owned)
            mfclose(file);
    }
    image_source(const image_source&) = delete;
    image_source& operator=(const image_source&) = delete;

    // Returns at once once a file is set, whether given or opened earlier, so the image file is
    // opened at most once per write. Failing that, it prints the errno text and returns
    // EXIF_ERR_OPEN.
    exif_error open()
    {
        if (file != nullptr)
            return EXIF_OK;
        file = mfopen(name, "rb");
        if (file == nullptr) {
            exif_print_error("Error: Can't open image file %s: %s\n", name, std::strerror(errno));
            return EXIF_ERR_OPEN;
        }
        owned = true;
        return EXIF_OK;
    }
};

bool fits(const iptc_block* block, std::int64_t n)
{
    // Compares the free space rather than adding n to length, so a large n cannot overflow; a
    // negative n never fits.
    return n >= 0 && block->capacity - block->length >= n;
}

// Appends all n bytes or none: on failure length stays as it was. With n of 0 nothing is copied,
// so bytes is not read.
exif_error put(iptc_block* block, const void* bytes, std::int64_t n)
{
    if (!fits(block, n))
        return EXIF_ERR_EXIF_TOO_LONG;
    if (n > 0)
        std::memcpy(block->data + block->length, bytes, static_cast<std::size_t>(n));
    block->length += static_cast<std::int32_t>(n);
    return EXIF_OK;
}

exif_error put16(iptc_block* block, std::uint32_t value)
{
    // Big-endian, low 16 bits only: 0x1234 is written as 12 34.
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    return put(block, b, 2);
}

exif_error put32(iptc_block* block, std::uint32_t value)
{
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                               static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    return put(block, b, 4);
}

// Overwrites bytes already written, so at and at + 1 must lie inside the data written so far.
void set16(iptc_block* block, std::int32_t at, std::uint32_t value)
{
    block->data[at] = static_cast<std::uint8_t>(value >> 8);
    block->data[at + 1] = static_cast<std::uint8_t>(value);
}

void set32(iptc_block* block, std::int32_t at, std::uint32_t value)
{
    set16(block, at, value >> 16);
    set16(block, at + 2, value & 0xFFFF);
}

exif_error pad_even(iptc_block* block)
{
    static constexpr std::uint8_t nul = 0;
    // Example: length 19 leaves 15 body bytes, which is odd, so one zero byte makes it 20.
    return (block->length - body_start) % 2 != 0 ? put(block, &nul, 1) : EXIF_OK;
}

// The value of an entry: its replacement, or its bytes as they stand in the image file.
exif_error put_value(iptc_block* block, const iptc_record& entry, image_source& image)
{
    if (entry.new_value != nullptr)
        return put(block, entry.new_value, entry.new_len);
    const std::int32_t want = entry.file_len;
    // Checked before reading, because mfread writes straight into the block's free space.
    if (!fits(block, want))
        return EXIF_ERR_EXIF_TOO_LONG;
    if (want == 0)
        return EXIF_OK;
    if (const exif_error status = image.open(); status != EXIF_OK)
        return status;
    std::size_t got = 0;
    // mfseek takes a 32-bit offset, so a negative or larger offset, like a failed seek, leaves got
    // at 0 and ends in the short-read error.
    if (entry.file_offset >= 0 && entry.file_offset <= std::numeric_limits<std::int32_t>::max() &&
        mfseek(image.file, static_cast<std::int32_t>(entry.file_offset), EXIF_SEEK_SET) == 0)
        got = mfread(block->data + block->length, 1, static_cast<std::size_t>(want), image.file);
    // On a short read length is not advanced, so any bytes already read past it are not part of
    // the block.
    if (static_cast<std::int32_t>(got) != want) {
        exif_print_error("Error: Internal error reading %s: IPTC field read is shorter than expected (%d/%d)\n",
                         image.name, static_cast<std::int32_t>(got), want);
        return EXIF_ERR_TEXT_TOO_SHORT;
    }
    block->length += want;
    return EXIF_OK;
}

std::int32_t value_length(const iptc_record& entry)
{
    return entry.new_value != nullptr ? entry.new_len : entry.file_len;
}

exif_error write_datasets(const iptc_record_list* list, std::int32_t first, iptc_block* block,
                          image_source& image, std::int32_t* next)
{
    std::int32_t i = first;
    exif_error status = EXIF_OK;
    // Takes consecutive IIM records from first and stops at another resource id, the list end or
    // the first error. After an error, *next is one past the failing record.
    for (; i < list->count && list->records[i].res_id == IPTC_RES_IIM && status == EXIF_OK; ++i) {
        const iptc_record& entry = list->records[i];
        const std::int32_t length = value_length(entry);
        // The dataset length field is two bytes, so a longer value fails before anything of this
        // record is written.
        if (length > 0xFFFF)
            status = EXIF_ERR_EXIF_TOO_LONG;
        const std::uint8_t header[3] = {0x1C, static_cast<std::uint8_t>(entry.record), entry.dataset};
        if (status == EXIF_OK)
            status = put(block, header, 3);
        if (status == EXIF_OK)
            status = put16(block, static_cast<std::uint32_t>(length));
        if (status == EXIF_OK)
            status = put_value(block, entry, image);
    }
    *next = i;
    return status;
}

// Writes one resource: signature, id, name length byte, name, padding to even, a four-byte size
// and the data. An IIM resource takes in every IIM record that follows; *i ends past the records
// used.
exif_error write_resource(const iptc_record_list* list, std::int32_t* i, iptc_block* block, image_source& image)
{
    const iptc_record& entry = list->records[*i];
    // Only the low byte of the name length is kept.
    const std::uint8_t name_len = static_cast<std::uint8_t>(entry.res_name_len);
    exif_error status = put(block, "8BIM", 4);
    if (status == EXIF_OK)
        status = put16(block, entry.res_id);
    if (status == EXIF_OK)
        status = put(block, &name_len, 1);
    if (status == EXIF_OK)
        status = put(block, entry.res_name, name_len);
    if (status == EXIF_OK)
        status = pad_even(block);
    // The size is not known yet: a zero placeholder goes here and set32 fills it in once the data
    // is written.
    const std::int32_t size_at = block->length;
    if (status == EXIF_OK)
        status = put32(block, 0);
    if (status != EXIF_OK)
        return status;
    const std::int32_t data_at = block->length;
    if (entry.res_id == IPTC_RES_IIM) {
        status = write_datasets(list, *i, block, image, i);
    } else {
        status = put_value(block, entry, image);
        ++*i;
    }
    if (status != EXIF_OK)
        return status;
    // The size counts the data only. For example, 7 data bytes give a size of 7, and the pad byte
    // that follows is not counted.
    set32(block, size_at, static_cast<std::uint32_t>(block->length - data_at));
    return pad_even(block);
}

} // namespace

void iptc_block_init(iptc_block* block, std::uint8_t* data, std::int32_t capacity)
{
    block->data = data;
    // Clamped to 0 through IPTC_BLOCK_MAX; a negative capacity leaves no room.
    block->capacity = capacity < 0 ? 0 : std::min(capacity, IPTC_BLOCK_MAX);
    block->length = 0;
}

exif_error iptc_write_datasets(const iptc_record_list* list, std::int32_t first, iptc_block* block,
                               MFILE* image, std::int32_t* next)
{
    // A given file stays the caller's; with none, the file is opened by name on first need and
    // closed on return.
    image_source source(list->file_name, image);
    return write_datasets(list, first, block, source, next);
}

exif_error iptc_write_photoshop_block(const iptc_record_list* list, iptc_block* block)
{
    static constexpr std::uint8_t marker[2] = {0xFF, 0xED};
    image_source image(list->file_name, nullptr);
    // The segment is rebuilt from the start on each call.
    block->length = 0;
    exif_error status = put(block, marker, 2);
    if (status == EXIF_OK)
        status = put16(block, 0);
    if (status == EXIF_OK)
        status = put(block, photoshop_header, sizeof photoshop_header);
    for (std::int32_t i = 0; i < list->count && status == EXIF_OK;)
        status = write_resource(list, &i, block, image);
    if (status != EXIF_OK) {
        // No partial segment is left behind: an error empties the block.
        block->length = 0;
        return status;
    }
    // The segment length counts itself but not the marker.
    set16(block, 2, static_cast<std::uint32_t>(block->length - 2));
    return EXIF_OK;
}

void iptc_dump_fields(const iptc_record_list* list)
{
    exif_trace(0, "IPTC field dump\n");
    exif_trace(0, "idx\tfield\tseq\tfile\n");
    for (std::int32_t i = 0; i < list->count; ++i) {
        const iptc_record& entry = list->records[i];
        // Prints 0 in the seq column after the index and the file offset in octal. entry.row
        // indexes iptc_field_defs directly.
        exif_trace(0, "%d\t0x%x-%d:%d\t%d/%d\t0%llo+%d\t%25s : %s\n", entry.row, entry.res_id, entry.record,
                   entry.dataset, entry.index, 0, static_cast<unsigned long long>(entry.file_offset), entry.file_len,
                   iptc_field_defs[entry.row].label, entry.value != nullptr ? entry.value : "");
    }
}
