// Ricoh "RMETA" custom fields from a JPEG APP5 segment: up to five names and five values,
// appended to the result record in the Ricoh custom-field group.
#pragma once

#include "exif_errors.h"

#include <cstdint>

struct exif_buf;
struct exif_image;
struct MFILE;

// Largest APP5 body read; a JPEG segment body is never longer than 65533 bytes.
inline constexpr std::int32_t RMETA_WORK_AREA = 256 * 1024;
// Names (and values) taken from one segment.
inline constexpr std::int32_t RMETA_MAX_TEXTS = 5;

// Reads the `length` body bytes at the handle's position and appends the fields they hold.
// Every problem is a trace line or an error message; the caller goes on with the next segment.
void rmeta_read_app5(const char* directory, const char* file_name, MFILE* file, std::int32_t length,
                     exif_image* image);

// Walks the records from the cursor to the window end; 0, or the 9 of a full record.
exif_error rmeta_parse_fields(exif_buf* buf, exif_image* image);
