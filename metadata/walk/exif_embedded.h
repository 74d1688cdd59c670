// EXIF embedded in a Photoshop block: the walker the reads hand it to, and the entry points
// that read a Photoshop block, APP13 segments or an EPS file with a context of their own.
#pragma once

#include "exif_errors.h"
#include "exif_read_ctx.h"

#include <cstdint>

struct exif_buf;
struct exif_image;
struct iptc_app13_segment;
struct iptc_block_map;
struct MFILE;

// The walker of a context: the chain at the buffer's base, read as IFD0 of the file.
exif_error exif_walk_embedded_exif(exif_read_ctx& ctx, exif_buf* exif);

// These make a context of the result record and the IPTC list.
exif_error iptc_parse_photoshop_block(exif_buf* buf, std::uint8_t mode);
exif_error iptc_parse_photoshop_block_mapped(exif_buf* buf, std::uint8_t mode, const iptc_block_map* map);
exif_error iptc_read_app13(const char* directory, const char* file_name, MFILE* file, std::int32_t length);
exif_error iptc_read_app13_run(const char* directory, const char* file_name, MFILE* file,
                               const iptc_app13_segment* segments, std::int32_t count);
// The same with a context of `image` and the IPTC list.
exif_error eps_read_photoshop(const char* directory, const char* file_name, exif_buf* buf, exif_image* image);
