#include "exif_ricoh_camera_info.h"

#include "exif_buf.h"
#include "exif_fields.h"
#include "exif_ifd_entry.h"

namespace {

constexpr std::uint16_t kTagCameraInfo = 0x2001;

// Bytes of the block the 0x2001 entry gives; 0 when the bytes before the cursor are not that
// entry.
std::int64_t block_size(const exif_buf* entry_value, std::int64_t block_offset)
{
    exif_buf entry = *entry_value;
    if (exif_buf_set_pos(&entry, exif_buf_pos(&entry) - 8) != EXIF_OK || exif_buf_peek(&entry, 12) == nullptr)
        return 0;
    const std::uint16_t tag = exif_buf_get16(&entry);
    const exif_data_type type = exif_buf_get16(&entry);
    const std::uint32_t count = exif_buf_get32(&entry);
    const std::uint32_t value = exif_buf_get32(&entry);
    if (tag != kTagCameraInfo || value != block_offset)
        return 0;
    return std::int64_t{exif_type_size(type)} * count;
}

} // namespace

std::int64_t exif_ricoh_camera_info_shift(const exif_buf* entry_value, const exif_buf* directory,
                                          std::int64_t block_offset)
{
    const std::int64_t size = block_size(entry_value, block_offset);
    exif_buf at = *directory;
    if (size <= 0 || exif_buf_peek(&at, 2) == nullptr)
        return 0;
    const std::uint16_t entries = exif_buf_get16(&at);
    if (entries == 0 || entries > EXIF_WALK_MAX_ENTRIES)
        return 0;
    // Counted from the block's start, values stand behind the entries and end with the block.
    const std::int64_t values_start = EXIF_RICOH_CAMERA_INFO_HEADER + 2 + std::int64_t{12} * entries;
    const auto lands = [&](std::int64_t from_block_start, std::int64_t n) {
        return from_block_start >= values_start && from_block_start <= size && n <= size - from_block_start;
    };
    std::int32_t values = 0;
    std::int32_t from_header = 0;
    std::int32_t from_block = 0;
    for (std::uint16_t i = 0; i < entries && exif_buf_peek(&at, 12) != nullptr; ++i) {
        const exif_ifd_entry entry = exif_read_ifd_entry_fields(&at);
        // The walker skips entries of unknown types, and short values stand in their entries.
        if (!entry.value_elsewhere())
            continue;
        const std::uint32_t offset = entry.value;
        const std::int64_t n = entry.size();
        ++values;
        if (lands(std::int64_t{offset} - block_offset, n))
            ++from_header;
        if (lands(offset, n))
            ++from_block;
    }
    return values > 0 && from_block == values && from_header < values ? block_offset : 0;
}
