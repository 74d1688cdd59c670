// The metadata-only JPEG (".exi"): a JPEG's or MRW's EXIF, FlashPix and Photoshop/IPTC segments
// between a start-of-image and a start-of-scan marker, so that any JPEG marker walk reads it.
// Also the run's input files, which no extracted file may ever replace.
#pragma once

#include "exif_errors.h"
#include "exif_filetype.h"
#include "exif_image.h" // exif_block_info
#include "exif_names.h"

#include <cstdint>

// ---- The run's inputs -----------------------------------------------------------------------

// Records the file a path names (following links) as an input of this run. A path that cannot
// be examined names no file that could be overwritten, and is passed over.
void exif_input_add(const char* path);
// Forgets every input (a new run, or a test).
void exif_input_clear();
// 1 when the path names a file recorded as an input.
std::uint8_t exif_input_has(const char* path);

// Whether an extraction may write `name` while it reads `source`: 0, or 1 with *reason set to
// the text to show ("is a symbolic link, not written", "not a regular file", "would overwrite an
// input file"). A name that does not exist yet is always free.
std::int32_t exif_output_refused(const char* name, const char* source, const char** reason);

// ---- The .exi file ---------------------------------------------------------------------------

// Writes the .exi of `source` under the name expanded from the settings' exi template, and
// records that name in `created`. `display` names the source in messages. `located`: where the
// read of a JPEG source found its segments (null: they are looked for). 0 or the status of the
// step that failed (1 when the name is refused).
exif_error exif_extract_exi_file(const char* source, const char* display, exif_created_list* created,
                                 const exif_block_info* located = nullptr);

// The same bytes in a new block (tag "EF", freed by the caller with exif_mfree) of
// *length_out bytes; no file is created. On failure *block_out is null.
exif_error exif_extract_exi_memory(const char* source, const char* display, std::uint8_t** block_out,
                                   std::int32_t* length_out);
