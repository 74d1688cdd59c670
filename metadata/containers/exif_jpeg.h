// JPEG metadata segments: where they are (APP1, FlashPix APP2 and its audio stream, APP13), the
// TIFF block of a Minolta MRW file, and copying segments and byte ranges between files.
//
// The segments themselves are walked with exif_segment_walk (exif_segments.h).
#pragma once

#include "exif_buf.h"
#include "exif_errors.h"
#include "exif_filetype.h"
#include "exif_image.h" // exif_block_info
#include "exif_memfile.h"
#include "exif_segments.h"

#include <cstdint>

// The 256 KiB block of a copy pass (typed allocator tag "CB").
inline constexpr std::int32_t EXIF_COPY_BLOCK_BYTES = 0x40000;
// An MRW's TTW block header must lie in this many bytes from the file start.
inline constexpr std::int32_t EXIF_MRW_PROBE_BYTES = 2048;

// What an APP13 body begins with.
struct exif_app13_kind {
    bool photoshop;     // "Photoshop 3.0"
    bool resource_next; // and "8BIM" right after the 14-byte header
};
// Reads the start of the body of APP13 segment `s`; the handle is left somewhere in the body.
exif_app13_kind exif_read_app13_kind(MFILE* handle, const exif_segment& s);

// The segment locations that the reader and the block finder both record, one segment at a time.
// APP1: the first. APP2: every FlashPix segment from the first (the length spans them), and the
// start of an audio stream (a later one replaces an earlier one). APP13: the last Photoshop block
// with its further segments (which lack the "8BIM" start), else the last APP13 segment.
class exif_block_recorder {
public:
    explicit exif_block_recorder(exif_block_info& blocks) : blocks_(blocks) {}
    // Takes segment `s`; the handle stands at its body. `kind` counts for APP13 segments only.
    void take(MFILE* handle, const exif_segment& s, const exif_app13_kind& kind);
    // Whether the segment just taken belongs to the located Photoshop block.
    bool in_photoshop_block() const { return in_photoshop_; }
    // Whether an APP13 segment of this kind is the next part of the Photoshop block just taken.
    bool continues_photoshop(const exif_app13_kind& kind) const
    {
        return in_photoshop_ && kind.photoshop && !kind.resource_next;
    }

private:
    exif_block_info& blocks_;
    bool app13_photoshop_ = false; // the located APP13 opens a Photoshop block
    bool in_photoshop_ = false;    // the segment just taken belongs to that block
};

// A segment walk's reads from a file handle: a seek, then up to 4 bytes. It remembers a failed
// seek, so that the caller can tell it from a short read (the handle's error indicator tells a
// failed read from the end of the file).
struct exif_segment_file_reader {
    MFILE* handle;
    bool seek_failed = false;
    int operator()(std::int64_t pos, std::uint8_t* out);
};

// How a walk over a file ended: 0 at the start of scan or a broken chain, else the failed seek
// (10) or read (11, with its message, or 8 at the end of the file). A missing length that the
// caller did not need (`length_needed` false) is no failure.
exif_error exif_segment_walk_end(const exif_segment_file_reader& reader, exif_segment_stop stop, bool length_needed);

// Fills `blocks` (everything but the APP5 pair is cleared first) for a JPEG or MRW file;
// 0, 3 (nothing found), 8 or 11 (a read failed), 10 (a seek failed), 39, or 15 for any other
// type. For MRW the handle is left on the TTW data, where exif_copy takes it from.
exif_error exif_find_blocks(MFILE* handle, exif_file_type type, exif_block_info* blocks);

// Parses the FPXR header of an APP2 segment of length `segment_length`; the handle stands at
// the body. Returns the stream index (0 or more), -2 for a chunk that is not stream data, -1
// for no FPXR segment. The stream offset is the header's; data offset and length stay 0 unless
// the chunk's data is located.
std::int32_t exif_fpxr_parse(MFILE* handle, std::int32_t segment_length, std::int32_t* data_offset_out,
                             std::uint32_t* stream_offset_out, std::int32_t* data_length_out);

// True when `length` is at least 12 and the bytes at `offset` begin "RIFF" ... "WAVE".
bool exif_is_wave_at(MFILE* handle, std::int32_t offset, std::int32_t length);

// Finds the TTW block of an MRW held in `buffer` (window at file offset 0). 0 with the file
// position and length of its data, the cursor on that data; else 3.
exif_error exif_mrw_find_ttw(exif_buf* buffer, std::int64_t* offset_out, std::int64_t* length_out);

// Appends the further chunks (stream offset above 0) of FPXR stream `index`, walking the
// segments from the marker at `start`.
exif_error exif_extract_audio(MFILE* source, MFILE* destination, std::int32_t index, std::int32_t start);

// Writes an APP1 segment at the destination's current position: a JPEG's first APP1 as it is,
// or one built from an MRW's TTW block (handle on the TTW data, as exif_find_blocks leaves it).
exif_error exif_copy(MFILE* source, exif_file_type source_type, const exif_block_info* blocks, MFILE* destination);

// Writes `marker` big-endian, then `length` bytes from `offset` of the source.
exif_error exif_copy_segment(MFILE* source, MFILE* destination, std::uint16_t marker, std::int32_t offset,
                             std::int32_t length);

// Seeks each side whose offset is 0 or more (10 on failure), then copies `count` bytes.
exif_error exif_copy_range(MFILE* source, std::int32_t source_offset, MFILE* destination,
                           std::int32_t destination_offset, std::int32_t count);

// Copies `count` bytes between the current positions; count 0 copies to the end of the source.
exif_error exif_copy_bytes(MFILE* source, MFILE* destination, std::int32_t count);

// One FlashPix APP2 segment and what its FPXR header says (exif_fpxr_parse).
struct exif_fpxr_chunk {
    const exif_segment& segment;
    std::int32_t index;
    std::uint32_t stream_offset;
    std::int32_t data_offset;
    std::int32_t data_length;
};

// Calls visit(chunk) for every FlashPix APP2 segment from the marker at `start` up to the start
// of scan, in file order: the FPXR segments need not lie together. Stops at the first visit that
// does not give 0 and returns its status; otherwise 0, with how the walk ended in *walk_end.
template <typename Visit>
exif_error exif_for_each_fpxr(MFILE* handle, std::int64_t start, Visit visit, exif_error* walk_end)
{
    exif_segment_file_reader reader{handle};
    exif_segment_walk walk([&reader](std::int64_t pos, std::uint8_t* out) { return reader(pos, out); }, start);
    while (walk.next()) {
        const exif_segment& s = walk.segment();
        if (s.marker != EXIF_MARKER_APP2)
            continue;
        exif_fpxr_chunk chunk{s, -1, 0, 0, 0};
        chunk.index = exif_fpxr_parse(handle, s.length, &chunk.data_offset, &chunk.stream_offset, &chunk.data_length);
        if (chunk.index == -1)
            continue;
        if (const exif_error status = visit(chunk); status != EXIF_OK)
            return status;
    }
    *walk_end = exif_segment_walk_end(reader, walk.stop(), true);
    return EXIF_OK;
}
