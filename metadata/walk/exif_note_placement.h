// Where a maker note's values lie, and in which byte order its directory was written.
//
// Editing software moves maker notes without rewriting their value offsets, and re-saves
// files in the other byte order with the note copied unchanged. These rules find such notes
// and where their values are.
#pragma once

#include "exif_buf.h"
#include "exif_walk_window.h"

#include <cstdint>

struct exif_maker;

// Size of the maker note whose chain is about to be walked: the count of its entry. The chain
// is walked on a copy of the entry's buffer standing on the value field; 0 when the bytes
// before the cursor are not that entry.
std::int64_t exif_maker_note_size(const exif_buf* entry_value, std::int64_t note_offset);

// How to read the values of a Canon note: as they stand; moved by its footer's difference or
// by what its own layout proves; or, when neither puts them right, left out.
struct exif_note_placement {
    std::int64_t shift = 0; // added to the base for the note's values; its directory stays put
    bool leave_out = false;
};

exif_note_placement exif_place_canon_note(const exif_buf* buffer, std::int64_t note_offset, std::int64_t note_size,
                                          std::int64_t file_size, std::uint16_t level, exif_work_block& block);

// Whether a directory that the walker can read starts at TIFF offset `offset`: a sane entry
// count, and entries of known data types as far as the window holds them.
bool exif_plausible_directory(exif_buf probe, std::int64_t offset);

void exif_swap_byte_order(exif_buf* buf);

// Editors that re-save a file in the other byte order often copy its maker note unchanged, in
// the order its camera wrote. A note whose maker's row keeps the order in force, and whose
// directory cannot be read in it but can in the other, is read in the other.
bool exif_note_in_other_order(const exif_buf* buffer, const exif_maker& maker, std::int64_t note_offset);
