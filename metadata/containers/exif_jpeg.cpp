/*
 * Locates a JPEG's metadata segments, or an MRW file's TTW block, and copies segments and byte
 * ranges between files. `exif_find_blocks` clears the record and dispatches by type. For JPEG,
 * `exif_segment_walk` reads marker headers through `exif_segment_file_reader`, and each segment
 * goes to `exif_block_recorder::take`, which fills in the APP1, APP2/FPXR audio and APP13
 * positions. For MRW, a probe window is searched for the TTW block, and the handle is left on its
 * data for `exif_copy`. All copying ends in `exif_copy_bytes`, which moves data through one
 * allocated 256 KiB block; failures are printed with `exif_print_error` and returned as
 * `exif_error` codes.
 */
#include "exif_jpeg.h"

#include "exif_alloc.h"
#include "exif_file.h"
#include "exif_msg.h"
#include "exif_names.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

namespace {

// FPXR header at the start of an APP2 body (big-endian):
//   0 "FPXR" 00   5 version (0)   6 chunk type (2 = stream data)   7 stream index (16)
//   9 offset of this chunk's data within its stream (32)   13 data
constexpr std::int32_t kFpxrHeaderBytes = 13;
// Bytes of a segment that are not chunk data: the length field and the FPXR header.
constexpr std::int32_t kFpxrOverhead = 2 + kFpxrHeaderBytes;
// A stream's first chunk opens with a property-set header (little-endian): byte-order mark
// FFFE, format 0, 4 bytes, a 16-byte class id, the section count.
constexpr std::int32_t kPropertySetBytes = 28;

// Compared as 4 raw bytes with `memcmp`: the leading NUL means it cannot be handled as a C string.
constexpr char kTtwName[4] = {'\0', 'T', 'T', 'W'};

// Big-endian: bytes 00 00 01 02 give 0x102 = 258.
std::uint32_t be32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Little-endian, the reverse byte order: bytes 02 01 00 00 give 0x102.
std::uint32_t le32(const std::uint8_t* p)
{
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// Frees with the same tag the block was allocated under, so a `TaggedBlock` releases its memory
// through `exif_mfree` on every return path.
struct BlockFree {
    const char* tag;
    void operator()(void* block) const { exif_mfree(block, tag); }
};
using TaggedBlock = std::unique_ptr<std::uint8_t, BlockFree>;

// The result is empty when allocation fails; each caller tests it before use.
TaggedBlock allocate(std::size_t size, const char* tag, std::int32_t line)
{
    return TaggedBlock(static_cast<std::uint8_t*>(exif_malloc(size, tag, line)), BlockFree{tag});
}

// Reads up to n bytes at the current position; how many arrived.
std::size_t read_some(MFILE* handle, std::uint8_t* out, std::size_t n) { return mfread(out, 1, n, handle); }

// Zero bytes succeed without calling `mfwrite`. After a short write, the error indicator separates
// an I/O error (reported with `errno` text) from plain truncation; both return `EXIF_ERR_WRITE`.
exif_error write_all(MFILE* destination, const void* bytes, std::size_t n)
{
    if (n == 0)
        return EXIF_OK;
    const std::size_t written = mfwrite(bytes, 1, n, destination);
    if (written == n)
        return EXIF_OK;
    if (mferror(destination) != 0)
        exif_print_error("Error: Can't write to file: %s\n", std::strerror(errno));
    else
        exif_print_error("Error: Data truncated in file write\n");
    return EXIF_ERR_WRITE;
}

// A walk that ended short: the read failure (with its message) or the end of the file.
exif_error short_read_status(MFILE* handle)
{
    // A set error indicator means the read failed; otherwise the read stopped at end of file,
    // which the caller gets as `EXIF_ERR_END_OF_BUFFER`.
    if (mferror(handle) != 0) {
        exif_print_error("Error: Can't read file: %s\n", std::strerror(errno));
        return EXIF_ERR_READ;
    }
    return EXIF_ERR_END_OF_BUFFER;
}

} // namespace

exif_error exif_segment_walk_end(const exif_segment_file_reader& reader, exif_segment_stop stop, bool length_needed)
{
    switch (stop) {
    case exif_segment_stop::short_marker:
        // A short marker read is a seek failure if the reader recorded one; otherwise it is a read
        // error or end of file.
        return reader.seek_failed ? EXIF_ERR_SEEK : short_read_status(reader.handle);
    case exif_segment_stop::short_length:
        // A cut-off length field fails the walk only when the caller still needed that segment.
        return length_needed ? short_read_status(reader.handle) : EXIF_OK;
    default:
        return EXIF_OK; // the start of scan, or a broken chain taken as its end
    }
}

namespace {

exif_error find_jpeg_blocks(MFILE* handle, exif_block_info* blocks)
{
    // The handle must first be positioned at the first marker; the walk then starts at
    // `EXIF_FIRST_SEGMENT_POS`.
    const exif_error status = seek_to_first_mark(handle, EXIF_FILE_JPEG);
    if (status != EXIF_OK)
        return status;
    exif_segment_file_reader reader{handle};
    exif_segment_walk walk([&reader](std::int64_t pos, std::uint8_t* out) { return reader(pos, out); },
                           EXIF_FIRST_SEGMENT_POS);

    exif_block_recorder recorder(*blocks);
    // An offset of 0 means that block has not been found.
    const auto all_found = [blocks] {
        return blocks->app1_offset != 0 && blocks->app2_offset != 0 && blocks->app13_offset != 0;
    };
    // Once all three are known, only a continuation of a split Photoshop block is read on.
    const auto done = [&](std::uint16_t marker) {
        // For example, if APP1, APP2 and APP13 are all known and the last segment taken opened a
        // Photoshop block, a following APP13 is still read in case it continues that block.
        return all_found() && !(recorder.in_photoshop_block() && marker == EXIF_MARKER_APP13);
    };
    bool stopped_early = false;
    while (walk.next()) {
        const exif_segment& s = walk.segment();
        if (done(s.marker)) {
            stopped_early = true;
            break;
        }
        exif_app13_kind kind{};
        if (s.marker == EXIF_MARKER_APP13) {
            // The APP13 body is inspected before `take`. Once everything is found, an APP13 that
            // does not continue the block would otherwise replace the recorded one.
            kind = exif_read_app13_kind(handle, s);
            if (all_found() && !recorder.continues_photoshop(kind)) {
                stopped_early = true;
                break;
            }
        }
        // Called for every segment, including ones it ignores, so `in_photoshop_` falls back to
        // false after any other segment. A Photoshop block is therefore only continued by an APP13
        // that comes directly after it.
        recorder.take(handle, s, kind);
    }
    const exif_error end =
        stopped_early ? EXIF_OK : exif_segment_walk_end(reader, walk.stop(), !done(walk.segment().marker));
    // A read or seek error takes precedence over `EXIF_ERR_NO_EXIF`; "nothing found" is reported
    // only after a clean walk.
    if (end == EXIF_OK && blocks->app1_offset == 0 && blocks->app2_offset == 0 && blocks->app13_offset == 0)
        return EXIF_ERR_NO_EXIF;
    return end;
}

exif_error find_mrw_blocks(MFILE* handle, exif_block_info* blocks)
{
    // The TTW header must lie in the first `EXIF_MRW_PROBE_BYTES`, so only that much is read. The
    // block is freed on every return.
    TaggedBlock block = allocate(EXIF_MRW_PROBE_BYTES, "MR", __LINE__);
    if (!block) {
        exif_print_error("Error: Could not allocate memory for Minolta Raw file\n");
        return EXIF_ERR_NO_MEMORY;
    }
    const std::int32_t start = mftell(handle);
    const std::size_t got = read_some(handle, block.get(), EXIF_MRW_PROBE_BYTES);
    // Reading no bytes at all, or `mftell` failing, is treated as a read error.
    if (got == 0 || start < 0) {
        exif_print_error("Can't read Minolta RAW file: %s\n", std::strerror(errno));
        return EXIF_ERR_READ;
    }
    exif_buf buf{};
    // The window's file offset is `start`, so the offsets reported by `exif_buf_offset` are file
    // positions.
    exif_buf_init(&buf, nullptr, block.get(), static_cast<std::int32_t>(got), start);
    buf.big_endian = 1;
    std::int64_t offset = 0;
    std::int64_t length = 0;
    const exif_error status = exif_mrw_find_ttw(&buf, &offset, &length);
    if (status != EXIF_OK)
        return status;
    blocks->app1_offset = static_cast<std::int32_t>(offset);
    // Too long for the record is too long for an APP1 segment as well; exif_copy says so.
    blocks->app1_length = static_cast<std::int32_t>(std::min<std::int64_t>(length, INT32_MAX));
    // Leaves the handle on the TTW data, which is where `exif_copy` reads the MRW data from.
    return exif_file_seek(handle, blocks->app1_offset);
}

} // namespace

exif_error exif_find_blocks(MFILE* handle, exif_file_type type, exif_block_info* blocks)
{
    if (type != EXIF_FILE_JPEG && type != EXIF_FILE_MRW)
        return EXIF_ERR_NOT_RECOGNISED;
    // The APP5 pair is saved and restored around the reset. Every other field starts at zero, so
    // an offset left from an earlier call cannot count as found.
    const std::int32_t app5_offset = blocks->app5_offset;
    const std::int32_t app5_length = blocks->app5_length;
    *blocks = exif_block_info{};
    blocks->app5_offset = app5_offset;
    blocks->app5_length = app5_length;
    return type == EXIF_FILE_JPEG ? find_jpeg_blocks(handle, blocks) : find_mrw_blocks(handle, blocks);
}

exif_app13_kind exif_read_app13_kind(MFILE* handle, const exif_segment& s)
{
    std::uint8_t head[EXIF_PHOTOSHOP_HEADER_BYTES + 4] = {};
    // `s.length` includes the 2-byte length field, so the body holds `s.length - 2` bytes. A short
    // body reads fewer bytes, and the flags then test false.
    const std::size_t want = std::min<std::size_t>(sizeof head, static_cast<std::size_t>(s.length - 2));
    std::size_t got = 0;
    // The body starts at `s.pos + 4`, after the 2-byte marker and the 2-byte length. If the seek
    // fails, `got` stays 0 and both flags are false.
    if (exif_file_seek(handle, static_cast<std::int32_t>(s.pos + 4)) == EXIF_OK)
        got = read_some(handle, head, want);
    exif_app13_kind kind{};
    kind.photoshop = got >= EXIF_PHOTOSHOP_ID_LENGTH && std::memcmp(head, EXIF_PHOTOSHOP_ID, EXIF_PHOTOSHOP_ID_LENGTH) == 0;
    // `resource_next` needs the full header plus 4 more bytes to have been read.
    kind.resource_next = got >= sizeof head && std::memcmp(head + EXIF_PHOTOSHOP_HEADER_BYTES, "8BIM", 4) == 0;
    return kind;
}

void exif_block_recorder::take(MFILE* handle, const exif_segment& s, const exif_app13_kind& kind)
{
    // Offsets are recorded at the length field, and lengths include that field. Writing the marker
    // and then copying `length` bytes from the offset therefore rebuilds the segment, which is how
    // `exif_copy` and `exif_copy_segment` use them.
    const auto length_pos = static_cast<std::int32_t>(s.pos + 2);
    bool photoshop_segment = false;
    switch (s.marker) {
    case EXIF_MARKER_APP1:
        if (blocks_.app1_offset == 0) {
            blocks_.app1_offset = length_pos;
            blocks_.app1_length = s.length;
        }
        break;
    case EXIF_MARKER_APP2: {
        std::int32_t data_offset = 0;
        std::uint32_t stream_offset = 0;
        std::int32_t data_length = 0;
        // Reads from the handle's current position, which `take` requires to be the segment body.
        const std::int32_t index = exif_fpxr_parse(handle, s.length, &data_offset, &stream_offset, &data_length);
        // Audio is recognised only in a stream's first chunk (`stream_offset` 0) whose located
        // data starts RIFF...WAVE. Index -2 is excluded. `audio_next` is the next segment's
        // position, from which `exif_extract_audio` walks the later chunks.
        if (index >= 0 && stream_offset == 0 && exif_is_wave_at(handle, data_offset, data_length)) {
            blocks_.audio_offset = data_offset;
            blocks_.audio_length = data_length;
            blocks_.audio_index = index;
            blocks_.audio_next = static_cast<std::int32_t>(s.next);
        }
        // Index -2 (FPXR, but not stream data) still extends the APP2 span; only -1 (not FPXR) is
        // left out.
        if (index != -1) {
            if (blocks_.app2_offset == 0) {
                blocks_.app2_offset = length_pos;
                blocks_.app2_length = s.length;
            } else {
                // Adds the segment plus its 2-byte marker. For example, a first APP2 of length 100
                // followed by one of length 50 gives 100 + 52 = 152.
                blocks_.app2_length += s.length + 2;
            }
        }
        break;
    }
    case EXIF_MARKER_APP13:
        if (continues_photoshop(kind)) {
            // The rest of a Photoshop block too long for one segment.
            blocks_.app13_length += s.length + 2;
            photoshop_segment = true;
        } else if (kind.photoshop || blocks_.app13_offset == 0 || !app13_photoshop_) {
            // A segment without the header never hides a Photoshop block found before it.
            blocks_.app13_offset = length_pos;
            blocks_.app13_length = s.length;
            app13_photoshop_ = kind.photoshop;
            photoshop_segment = kind.photoshop;
        }
        break;
    default:
        break;
    }
    // Reset on every take, so only the segment just taken decides `continues_photoshop`.
    in_photoshop_ = photoshop_segment;
}

int exif_segment_file_reader::operator()(std::int64_t pos, std::uint8_t* out)
{
    // `exif_file_seek` takes a 32-bit offset, so a larger position is reported as a seek failure.
    // Otherwise the return is the number of bytes read, 0 to 4.
    if (pos > INT32_MAX || exif_file_seek(handle, static_cast<std::int32_t>(pos)) != EXIF_OK) {
        seek_failed = true;
        return 0;
    }
    return static_cast<int>(read_some(handle, out, 4));
}

std::int32_t exif_fpxr_parse(MFILE* handle, std::int32_t segment_length, std::int32_t* data_offset_out,
                             std::uint32_t* stream_offset_out, std::int32_t* data_length_out)
{
    *data_offset_out = 0;
    *stream_offset_out = 0;
    *data_length_out = 0;
    // The header must lie inside the body.
    if (segment_length < kFpxrOverhead)
        return -1;
    // Reads from the current position; on return the handle lies after whatever was read.
    std::uint8_t header[kFpxrHeaderBytes];
    if (read_some(handle, header, sizeof header) != sizeof header)
        return -1;
    if (std::memcmp(header, "FPXR\0", 5) != 0 || header[5] != 0)
        return -1;
    if (header[6] != 2)
        return -2;
    // The stream index is the big-endian 16-bit field at header bytes 7–8.
    const std::int32_t index = (header[7] << 8) | header[8];
    const std::uint32_t stream_offset = be32(header + 9);
    *stream_offset_out = stream_offset;
    // If the position cannot be read, the index is still returned, but the chunk's data is left
    // unlocated.
    const std::int32_t data_at = mftell(handle);
    if (data_at < 0)
        return index;
    // For a later chunk, the data follows the header directly. For example, a segment length of
    // 100 gives data length 100 − 15 = 85.
    if (stream_offset > 0) {
        *data_offset_out = data_at;
        *data_length_out = segment_length - kFpxrOverhead;
        return index;
    }
    // A first chunk too short for its property-set header carries no data we can locate.
    if (segment_length < kFpxrOverhead + kPropertySetBytes)
        return index;
    std::uint8_t property_set[kPropertySetBytes];
    if (read_some(handle, property_set, sizeof property_set) != sizeof property_set)
        return index;
    // The byte-order mark FFFE appears in the file as FE FF, the format is 0, and the section
    // count at byte 24 is at least 1. For example, a segment length of 100 then gives data length
    // 100 − 15 − 28 = 57, starting 28 bytes after the header.
    const bool valid = property_set[0] == 0xFE && property_set[1] == 0xFF && property_set[2] == 0 &&
                       property_set[3] == 0 && le32(property_set + 24) >= 1;
    if (!valid)
        return index;
    *data_offset_out = data_at + kPropertySetBytes;
    *data_length_out = segment_length - kFpxrOverhead - kPropertySetBytes;
    return index;
}

bool exif_is_wave_at(MFILE* handle, std::int32_t offset, std::int32_t length)
{
    if (length < 12)
        return false;
    // The seek is reported as an error, but it still gives only a false result.
    const exif_error status = exif_file_seek(handle, offset);
    if (status != EXIF_OK) {
        exif_print_error("Error: Can't seek to audio file offset: %s\n", exif_strerror(status));
        return false;
    }
    std::uint8_t head[12];
    if (read_some(handle, head, sizeof head) != sizeof head)
        return false;
    return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

exif_error exif_mrw_find_ttw(exif_buf* buffer, std::int64_t* offset_out, std::int64_t* length_out)
{
    // 00 "MRM", the length of the block area (BE32), then blocks from offset 8: a 4-byte name,
    // the data length (BE32) and the data.
    if (exif_buf_set_pos(buffer, 4) != EXIF_OK)
        return EXIF_ERR_NO_EXIF;
    // The area length is the big-endian field at window position 4. For example, 0x100 gives
    // `area_end` 0x104.
    const std::uint8_t* area = exif_buf_peek(buffer, 4);
    if (area == nullptr)
        return EXIF_ERR_NO_EXIF;
    exif_buf_skip(buffer, 4);
    const std::int64_t area_end = std::int64_t{be32(area)} + 4;

    char name[4] = {};
    std::int64_t block_length = 0;
    // Each turn skips the previous block's data and reads the next 8-byte header, until a TTW name
    // turns up or the next block would start at or past `area_end`.
    while (exif_buf_offset(buffer) + block_length < area_end && std::memcmp(name, kTtwName, 4) != 0) {
        const std::int64_t before = exif_buf_offset(buffer);
        // The block header must be inside the window; anything else ends the search.
        if (block_length > exif_buf_remaining(buffer))
            return EXIF_ERR_NO_EXIF;
        exif_buf_skip(buffer, static_cast<std::uint32_t>(block_length));
        const std::uint8_t* header = exif_buf_peek(buffer, 8);
        if (header == nullptr)
            return EXIF_ERR_NO_EXIF;
        std::memcpy(name, header, 4);
        block_length = be32(header + 4);
        exif_buf_skip(buffer, 8);
        // The offset must move forward on every turn; if it does not, the search gives up instead
        // of looping.
        if (exif_buf_offset(buffer) <= before)
            return EXIF_ERR_NO_EXIF;
    }
    // Also reached when the block area ends before any TTW block.
    if (std::memcmp(name, kTtwName, 4) != 0)
        return EXIF_ERR_NO_EXIF;
    *offset_out = exif_buf_offset(buffer);
    *length_out = block_length;
    return EXIF_OK;
}

exif_error exif_extract_audio(MFILE* source, MFILE* destination, std::int32_t index, std::int32_t start)
{
    // Positioned at `start` first: a seek failure returns `EXIF_ERR_SEEK` before any chunk is
    // visited.
    if (exif_file_seek(source, start) != EXIF_OK)
        return EXIF_ERR_SEEK;
    exif_error walk_end = EXIF_OK;
    const exif_error status = exif_for_each_fpxr(
        source, start,
        [&](const exif_fpxr_chunk& chunk) -> exif_error {
            // Count 0 would mean "to the end of the source": an empty chunk adds nothing.
            if (chunk.index != index || chunk.stream_offset == 0 || chunk.data_length <= 0)
                return EXIF_OK;
            // A destination offset of -1 appends at the current position, so the chunks land one
            // after another in file order.
            const exif_error copied = exif_copy_range(source, chunk.data_offset, destination, -1, chunk.data_length);
            if (copied != EXIF_OK)
                exif_print_error("Error: Can't copy audio stream to file: %s\n", std::strerror(errno));
            return copied;
        },
        &walk_end);
    // A copy failure takes precedence; otherwise the result is how the segment walk ended.
    return status != EXIF_OK ? status : walk_end;
}

exif_error exif_copy(MFILE* source, exif_file_type source_type, const exif_block_info* blocks, MFILE* destination)
{
    // Checked before anything is written, so a refused copy leaves the destination as it was.
    if (source_type != EXIF_FILE_JPEG && source_type != EXIF_FILE_MRW) {
        exif_print_error("Internal Error: Unexpected file type %d in exif_copy\n", source_type);
        return EXIF_ERR_INTERNAL;
    }
    // The 2-byte length field plus the 6-byte "Exif" header add 8: a TTW length of 1000 gives
    // 1008. The sum is computed in 64 bits, so a clamped `INT32_MAX` cannot overflow before the
    // 0xFFFF check.
    const std::int64_t mrw_length = std::int64_t{blocks->app1_length} + 8;
    if (source_type == EXIF_FILE_MRW && mrw_length > 0xFFFF) {
        exif_print_error("Error: Minolta EXIF data too long for JPG file.\n");
        return EXIF_ERR_EXIF_TOO_LONG;
    }
    exif_error status = exif_file_put16(destination, EXIF_MARKER_APP1, 1);
    if (status != EXIF_OK)
        return status;
    if (source_type == EXIF_FILE_JPEG)
        return exif_copy_range(source, blocks->app1_offset, destination, -1, blocks->app1_length);

    status = exif_file_put16(destination, static_cast<std::uint16_t>(mrw_length), 1);
    if (status != EXIF_OK)
        return status;
    static constexpr std::uint8_t kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    // The Exif header is written at the destination's current position, right after the length
    // field.
    status = exif_write_block_at(destination, "Exif header", kExifHeader, sizeof kExifHeader, mftell(destination));
    // An empty TTW block copies nothing (count 0 would copy the rest of the file).
    if (status != EXIF_OK || blocks->app1_length <= 0)
        return status;
    // Reads from the source's current position, which must be the TTW data where `find_mrw_blocks`
    // left the handle.
    return exif_copy_bytes(source, destination, blocks->app1_length);
}

exif_error exif_copy_segment(MFILE* source, MFILE* destination, std::uint16_t marker, std::int32_t offset,
                             std::int32_t length)
{
    const exif_error status = exif_file_put16(destination, marker, 1);
    if (status != EXIF_OK)
        return status;
    return exif_copy_range(source, offset, destination, -1, length);
}

exif_error exif_copy_range(MFILE* source, std::int32_t source_offset, MFILE* destination,
                           std::int32_t destination_offset, std::int32_t count)
{
    // A negative offset leaves that side at its current position.
    if (source_offset >= 0 && exif_file_seek(source, source_offset) != EXIF_OK)
        return EXIF_ERR_SEEK;
    if (destination_offset >= 0 && exif_file_seek(destination, destination_offset) != EXIF_OK)
        return EXIF_ERR_SEEK;
    return exif_copy_bytes(source, destination, count);
}

exif_error exif_copy_bytes(MFILE* source, MFILE* destination, std::int32_t count)
{
    // Negative counts are refused; 0 means "copy to the end of the source".
    if (count < 0)
        return EXIF_ERR_END_OF_BUFFER;
    TaggedBlock block = allocate(EXIF_COPY_BLOCK_BYTES, "CB", __LINE__);
    if (!block)
        return EXIF_ERR_NO_MEMORY;
    const bool to_end = count == 0;
    std::int64_t remaining = count;
    while (to_end || remaining > 0) {
        // Fixed-count copies go in pieces: for example, 300 KiB is copied as 256 KiB and then 44
        // KiB.
        const std::size_t want =
            static_cast<std::size_t>(to_end ? EXIF_COPY_BLOCK_BYTES : std::min<std::int64_t>(remaining, EXIF_COPY_BLOCK_BYTES));
        const std::size_t got = read_some(source, block.get(), want);
        if (got < want) {
            if (mferror(source) != 0) {
                exif_print_error("Error: Can't read file: %s\n", std::strerror(errno));
                return EXIF_ERR_READ;
            }
            // A short read with a fixed count returns before the partial piece is written. When
            // copying to the end, the partial piece is written and the loop then stops.
            if (!to_end)
                return EXIF_ERR_END_OF_BUFFER;
        }
        const exif_error status = write_all(destination, block.get(), got);
        if (status != EXIF_OK)
            return status;
        if (got < want)
            break; // the end of the source
        remaining -= static_cast<std::int64_t>(got);
    }
    return EXIF_OK;
}
