// Files the lister writes for an image instead of listing it (thumbnail, FlashPix audio), and
// the SQL output form.
#pragma once

#include "metadata.h"

struct exif_image;

// Copies the embedded thumbnail of the image just read into the file its template names.
// 0, or the status of the step that failed (1 when the name is refused).
exif_error lister_extract_thumbnail(const exif_image* image, exif_created_list* created);
// Copies the FlashPix audio stream of the image just read into the file its template names.
exif_error lister_extract_audio(const exif_image* image);

// One INSERT statement for the image just read (nothing when it has no column at all).
void lister_print_sql_insert(exif_image* image);
// `value` between two `quote` characters, each inner quote character doubled, CR and LF
// replaced by the newline replacement (unless that is the zero byte).
void lister_print_quoted_doubled(const char* value, char quote);
