// Where a maker note's values lie, and in which byte order its directory was written: the
// rules for notes that editing software moved or re-saved without rewriting them.
#include "exif_note_placement.h"

#include "exif_fields.h"
#include "exif_msg.h"
#include "exif_ifd_entry.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace {

constexpr std::uint32_t kMaxEntries = EXIF_WALK_MAX_ENTRIES;
constexpr std::int64_t kMaxDirectoryBytes = 2 + 12 * kMaxEntries + 4;
constexpr std::int32_t kTagMakerNote = 0x927C;

// Software that moves a Canon note without rewriting its value offsets leaves an 8-byte footer
// near the note's end: "II*\0" or "MM\0*" (the note's byte order), then the offset the note was
// written at. It ends the note, or stands at an even position before a few bytes of padding
// (2 on an EOS 20D file).
constexpr std::int64_t kFooterReach = 16; // the footer lies within the note's last bytes

struct canon_footer_at {
    std::int64_t at = -1;       // where the footer starts; -1: no footer
    std::int64_t original = 0;  // the offset it names
};

canon_footer_at canon_footer(const exif_buf* buffer, std::int64_t note_offset, std::int64_t note_end,
                             exif_work_block& block)
{
    static constexpr std::uint8_t little[4] = {'I', 'I', 0x2A, 0};
    static constexpr std::uint8_t big[4] = {'M', 'M', 0, 0x2A};
    canon_footer_at found;
    for (std::int64_t pos = note_end - 8; pos >= 0 && pos >= note_end - kFooterReach; --pos) {
        // The note's last 8 bytes are always tried, whatever the note's length.
        if (pos != note_end - 8 && (pos < note_offset || (pos - note_offset) % 2 != 0))
            continue;
        exif_buf at = *buffer;
        if (exif_walk_seek_whole(&at, pos, 8, block) != EXIF_OK)
            continue;
        const std::uint8_t* p = exif_buf_peek(&at, 8);
        if (p == nullptr || std::memcmp(p, at.big_endian ? big : little, 4) != 0)
            continue;
        exif_buf_skip(&at, 4);
        found.at = pos;
        found.original = exif_buf_get32(&at);
        return found;
    }
    return found;
}

// The out-of-entry values of a note (those longer than 4 bytes), and what its own layout says
// of where they belong: cameras write them right after the directory's next-directory word,
// and the camera-settings array (tag 0x0001) opens with its own length in bytes.
struct note_values {
    struct span {
        std::int64_t at;
        std::int64_t size;
    };
    std::int64_t note_offset = 0;
    std::int64_t note_end = 0;
    std::int64_t entries_end = 0;   // after the directory's last entry
    std::int64_t directory_end = 0; // after its next-directory word
    std::int32_t count = 0;
    span values[kMaxEntries];
    std::int32_t beyond_file = 0;       // ending past the end of the file
    std::int64_t last_end = -1;         // where the last-ending value ends
    std::int64_t lowest = INT64_MAX;    // where the lowest value starts
    std::int64_t settings_at = -1;      // the camera-settings array, when its value lies elsewhere
    std::int64_t settings_bytes = 0;

    std::int32_t inside(std::int64_t shift) const
    {
        std::int32_t n = 0;
        for (std::int32_t i = 0; i < count; ++i)
            n += values[i].at + shift >= note_offset && values[i].at + shift + values[i].size <= note_end ? 1 : 0;
        return n;
    }
};

constexpr std::int32_t kTagCanonSettings = 0x0001;
constexpr std::int64_t kMaxValueGap = 16; // bytes between a note's directory and its first value

// The note at `note_offset` holds its directory at `directory_offset` (after a header, if any).
bool scan_note_values(const exif_buf* buffer, std::int64_t note_offset, std::int64_t directory_offset,
                      std::int64_t note_size, std::int64_t file_size, exif_work_block& block, note_values* out)
{
    exif_buf dir = *buffer;
    if (exif_walk_seek_whole(&dir, directory_offset, kMaxDirectoryBytes, block) != EXIF_OK ||
        exif_buf_peek(&dir, 2) == nullptr)
        return false;
    const std::uint16_t entries = exif_buf_get16(&dir);
    if (entries > kMaxEntries)
        return false;
    out->note_offset = note_offset;
    out->note_end = note_offset + note_size;
    out->entries_end = directory_offset + 2 + 12 * std::int64_t{entries};
    out->directory_end = out->entries_end + 4;
    for (std::uint32_t i = 0; i < entries && exif_buf_peek(&dir, 12) != nullptr; ++i) {
        const exif_ifd_entry entry = exif_read_ifd_entry_fields(&dir);
        if (!entry.value_elsewhere())
            continue;
        const std::int64_t value = entry.value;
        const std::int64_t size = entry.size();
        out->values[out->count++] = {value, size};
        out->last_end = std::max(out->last_end, value + size);
        out->lowest = std::min(out->lowest, value);
        if (entry.tag == kTagCanonSettings && entry.type == EXIF_TYPE_SHORT && out->settings_at < 0) {
            out->settings_at = value;
            out->settings_bytes = size;
        }
        if (file_size >= 0 && exif_buf_file_offset_of(&dir, value) + size > file_size)
            ++out->beyond_file;
    }
    return true;
}

// What the camera-settings array says of the values moved by `shift`: nothing when the note
// has no such array or it cannot be read there.
enum class settings_check { none, passes, fails };

settings_check check_settings(const exif_buf* buffer, const note_values& values, std::int64_t shift,
                              exif_work_block& block)
{
    if (values.settings_at < 0)
        return settings_check::none;
    exif_buf at = *buffer;
    at.base += shift;
    if (exif_walk_seek_whole(&at, values.settings_at, 2, block) != EXIF_OK || exif_buf_peek(&at, 2) == nullptr)
        return settings_check::none;
    return exif_buf_get16(&at) == values.settings_bytes ? settings_check::passes : settings_check::fails;
}

// Whether the directory at `directory_offset` can still be read once the base moves by `shift`.
bool directory_reachable(const exif_buf* buffer, std::int64_t directory_offset, std::int64_t shift,
                         exif_work_block& block)
{
    exif_buf at = *buffer;
    at.base += shift;
    return exif_walk_seek_whole(&at, directory_offset - shift, 2, block) == EXIF_OK && exif_buf_peek(&at, 2) != nullptr;
}

// Cameras put a note's values right after its directory, or a few bytes later (2 on an EOS
// 20D): the shift for the smallest even gap that puts every value inside the note and that
// `accepts` takes; none when no gap does.
template <class Accepts>
std::optional<std::int64_t> shift_by_gap(const note_values& values, Accepts accepts)
{
    for (std::int64_t gap = 0; gap <= kMaxValueGap; gap += 2) {
        const std::int64_t shift = values.directory_end + gap - values.lowest;
        if (values.inside(shift) == values.count && accepts(shift))
            return shift;
    }
    return std::nullopt;
}

exif_note_placement moved_by(std::int64_t shift, std::uint16_t level)
{
    exif_trace(level, "Maker note moved by %lld bytes since it was written: value offsets adjusted.\n",
               static_cast<long long>(shift));
    exif_note_placement place;
    place.shift = shift;
    return place;
}

} // namespace

// Size of the maker note whose chain is about to be walked: the count of its entry. The chain
// is walked on a copy of the entry's buffer standing on the value field; 0 when the bytes
// before the cursor are not that entry.
std::int64_t exif_maker_note_size(const exif_buf* entry_value, std::int64_t note_offset)
{
    exif_buf at = *entry_value;
    if (exif_buf_set_pos(&at, exif_buf_pos(&at) - 8) != EXIF_OK || exif_buf_peek(&at, 12) == nullptr)
        return 0;
    const exif_ifd_entry entry = exif_read_ifd_entry_fields(&at);
    return entry.tag == kTagMakerNote && entry.value == note_offset ? entry.count : 0;
}

exif_note_placement exif_place_canon_note(const exif_buf* buffer, std::int64_t note_offset, std::int64_t note_size,
                                          std::int64_t file_size, std::uint16_t level, exif_work_block& block)
{
    exif_note_placement place;
    if (note_size <= 0)
        return place;
    note_values values;
    if (!scan_note_values(buffer, note_offset, note_offset, note_size, file_size, block, &values) || values.count == 0)
        return place;
    const std::int32_t inside = values.inside(0);

    if (const canon_footer_at footer = canon_footer(buffer, note_offset, note_offset + note_size, block);
        footer.at >= 0) {
        const std::int64_t shift = note_offset - footer.original;
        // Some editors update the offsets but not the footer: then the values already end at it.
        const bool already_moved = values.last_end == footer.at || values.last_end == footer.at - 1;
        const std::int32_t inside_shifted = values.inside(shift);
        // A footer that puts no value inside the note, loses the directory or is denied by the
        // settings is damaged: the note is then read as one without a footer.
        if (shift != 0 && !already_moved && inside_shifted >= inside && inside_shifted > 0 &&
            directory_reachable(buffer, note_offset, shift, block) &&
            check_settings(buffer, values, shift, block) != settings_check::fails)
            return moved_by(shift, level);
    }

    // A note its settings prove in place is read as it stands; one they deny, or whose values
    // lie outside it, was moved by as much as its lowest value stands off where cameras put it.
    // The smallest gap that the settings prove is taken.
    const settings_check as_is = check_settings(buffer, values, 0, block);
    if (as_is != settings_check::passes && (as_is == settings_check::fails || inside < values.count)) {
        const auto proven = [&](std::int64_t shift) {
            return shift != 0 && check_settings(buffer, values, shift, block) == settings_check::passes &&
                   directory_reachable(buffer, note_offset, shift, block);
        };
        if (const std::optional<std::int64_t> shift = shift_by_gap(values, proven))
            return moved_by(*shift, level);
    }
    // Values the note's own check contradicts are never shown; the warning names values that
    // lie outside the note where there are any, else the check.
    const std::int32_t outside = values.count - inside;
    if (as_is == settings_check::fails ||
        (values.count >= 2 && (outside == values.count || (2 * outside > values.count && values.beyond_file > 0))))
        place.leave_out = outside > 0 ? exif_leave_out::outside : exif_leave_out::settings;
    return place;
}

exif_note_placement exif_place_other_order_note(const exif_buf* buffer, std::int64_t note_offset,
                                                std::int64_t directory_offset, std::int64_t note_size,
                                                std::uint16_t level, exif_work_block& block)
{
    note_values values;
    if (note_size <= 0 || !scan_note_values(buffer, note_offset, directory_offset, note_size, -1, block, &values) ||
        values.count == 0 || values.lowest == values.entries_end || values.lowest == values.directory_end)
        return {};
    // Values that start a few bytes after the directory, all inside the note, are where a camera
    // that leaves a gap put them: nothing proves a move.
    if (values.lowest > values.entries_end && values.lowest <= values.directory_end + kMaxValueGap &&
        values.inside(0) == values.count)
        return {};
    const auto reachable = [&](std::int64_t shift) {
        return directory_reachable(buffer, directory_offset, shift, block);
    };
    const std::optional<std::int64_t> shift = shift_by_gap(values, reachable);
    if (!shift || *shift == 0)
        return {};
    return moved_by(*shift, level);
}

bool exif_plausible_directory(exif_buf probe, std::int64_t offset)
{
    exif_work_block block;
    if (exif_walk_seek_whole(&probe, offset, kMaxDirectoryBytes, block) != EXIF_OK ||
        exif_buf_peek(&probe, 2 + 12) == nullptr)
        return false;
    const std::uint16_t entries = exif_buf_get16(&probe);
    if (entries == 0 || entries > kMaxEntries)
        return false;
    for (std::uint16_t i = 0; i < entries && exif_buf_peek(&probe, 12) != nullptr; ++i) {
        exif_buf_get16(&probe);
        const exif_data_type type = exif_buf_get16(&probe);
        if (type < EXIF_TYPE_BYTE || type > EXIF_TYPE_IFD)
            return false;
        exif_buf_skip(&probe, 8);
    }
    return true;
}

void exif_swap_byte_order(exif_buf* buf) { buf->big_endian = buf->big_endian != 0 ? 0 : 1; }

bool exif_note_in_other_order(const exif_buf* buffer, std::int64_t directory_offset)
{
    exif_buf other = *buffer;
    exif_swap_byte_order(&other);
    return !exif_plausible_directory(*buffer, directory_offset) && exif_plausible_directory(other, directory_offset);
}

bool exif_plausible_in_either_order(const exif_buf* buffer, std::int64_t directory_offset)
{
    exif_buf other = *buffer;
    exif_swap_byte_order(&other);
    return exif_plausible_directory(*buffer, directory_offset) || exif_plausible_directory(other, directory_offset);
}
