// The image file directory walker and the guard that keeps one file's walks finite.
#pragma once

#include "exif_errors.h"
#include "exif_fields.h" // EXIF_PARENT_* start markers
#include "exif_ifd_entry.h"
#include "exif_read_ctx.h"

#include <cstdint>

struct exif_buf;
struct exif_image;

// Walks the chain of directories starting at TIFF offset `offset` and appends a field per
// entry to the context's record. A walk at depth 0 starts a new file for the guard. 0, or the
// status that ended the walk (9 when the record is full).
exif_error exif_walk_ifd_chain(exif_read_ctx& ctx, exif_buf* buffer, std::uint32_t offset, std::int32_t parent,
                               std::uint16_t level, std::uint32_t seq);
// The same as a read of its own: a fresh context for `image` and the IPTC list.
exif_error exif_read_ifd_chain(exif_buf* buffer, std::uint32_t offset, std::int32_t parent,
                               std::uint16_t level, std::uint32_t seq, exif_image* image);

// Decodes the entry at the cursor and moves past its 12 bytes. *errors_out gets the entry's
// format errors (0 or 1).
exif_error exif_walk_ifd_entry(exif_read_ctx& ctx, exif_buf* buffer, std::int32_t parent, std::uint32_t seq,
                               std::uint16_t level, std::uint32_t* errors_out);
exif_error exif_read_ifd_entry(exif_buf* buffer, std::int32_t parent, std::uint32_t seq, std::uint16_t level,
                               exif_image* image, std::uint32_t* errors_out);

// Recognises the layout of the maker note at `note_offset` and may change *maker_id. `level`
// indents its trace line.
void exif_check_maker_note(exif_buf* buffer, std::uint32_t note_offset, std::int32_t* maker_id,
                           std::uint16_t level = 0);
