// Where a maker note's values lie, and in which byte order its directory was written.
//
// Editing software moves maker notes without rewriting their value offsets, and re-saves
// files in the other byte order with the note copied unchanged. These rules find such notes
// and where their values are.
#pragma once

#include "exif_buf.h"
#include "exif_walk_window.h"

#include <cstdint>

// Size of the maker note whose chain is about to be walked: the count of its entry. The chain
// is walked on a copy of the entry's buffer standing on the value field; 0 when the bytes
// before the cursor are not that entry.
std::int64_t exif_maker_note_size(const exif_buf* entry_value, std::int64_t note_offset);

// Why a note's values are left out: they lie outside the note, or the note's own settings
// check (the camera-settings array's length word) denies where they stand.
enum class exif_leave_out { none, outside, settings };

struct exif_note_placement {
    std::int64_t shift = 0; // added to the base for the note's values; its directory stays put
    exif_leave_out leave_out = exif_leave_out::none;
};

// How to read the values of a Canon note: as they stand; moved by its footer's difference or
// by what its own layout proves; or, when neither puts them right, left out.
exif_note_placement exif_place_canon_note(const exif_buf* buffer, std::int64_t note_offset, std::int64_t note_size,
                                          std::int64_t file_size, std::uint16_t level, exif_work_block& block);

// A note read in the other byte order than its file's was re-saved by an editor, which often
// moved it as well. Values that do not start right after its directory (0 or 4 bytes after its
// entries, or a camera's gap of up to 16 bytes with every value inside the note) are moved by
// the smallest even gap of up to 16 bytes after the directory's end that puts every value
// inside the note; without one they are read as they stand. The directory is at
// `directory_offset`, after the note's header.
exif_note_placement exif_place_other_order_note(const exif_buf* buffer, std::int64_t note_offset,
                                                std::int64_t directory_offset, std::int64_t note_size,
                                                std::uint16_t level, exif_work_block& block);

// Whether a directory that the walker can read starts at TIFF offset `offset`: a sane entry
// count, and entries of known data types as far as the window holds them.
bool exif_plausible_directory(exif_buf probe, std::int64_t offset);

void exif_swap_byte_order(exif_buf* buf);

// Editors that re-save a file in the other byte order often copy its maker note unchanged, in
// the order its camera wrote, and some notes state an order in their header that their
// directory does not use. A directory that cannot be read in the buffer's order (the one in
// force for the note) but can in the other is read in the other.
bool exif_note_in_other_order(const exif_buf* buffer, std::int64_t directory_offset);

// Whether a readable directory starts there in either byte order.
bool exif_plausible_in_either_order(const exif_buf* buffer, std::int64_t directory_offset);
