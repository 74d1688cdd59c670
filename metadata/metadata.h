// The image metadata library as the programs see it: what the lister calls and reads, and
// nothing of the parsers below. Tests that need the inner parts include their headers.
#pragma once

// Status codes and messages, the typed allocator, the settings record, small text helpers.
#include "exif_alloc.h"
#include "exif_errors.h"
#include "exif_msg.h"
#include "exif_settings.h"
#include "exif_text.h"

// Files: the memory file, the file-system layer, names and the created-file list, the
// directory listing, image files opened and created.
#include "exif_dir.h"
#include "exif_file.h"
#include "exif_fs.h"
#include "exif_memfile.h"
#include "exif_names.h"

// Code pages, the settings built from defaults, environment and option, the option scanner,
// field lists and the template language.
#include "exif_charset.h"
#include "exif_getopt.h"
#include "exif_list.h"
#include "exif_settings_init.h"
#include "exif_template.h"
#include "exif_template_values.h"

// The field tables, the IPTC table and record list, the result record.
#include "exif_fields.h"
#include "exif_image.h"
#include "iptc.h"

// Reading an image, copying its thumbnail and audio out, and the metadata-only copy.
#include "exif_exi.h"
#include "exif_jpeg.h"
#include "exif_read.h"
