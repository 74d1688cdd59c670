// Canon .CRW raw files, read the simple way: one block of camera data found through two words
// at the end of the file, fixed fields at fixed offsets in it (the Canon Raw rows of the field
// table), and the embedded thumbnail found through two other words at the end. The heap
// directories say which record covers each offset: a value is taken at its fixed offset only
// from the record that belongs there, else from that record wherever it lies, else left out.
#pragma once

#include "exif_errors.h"
#include "exif_fields.h"

#include <cstdint>

struct exif_buf;
struct exif_image;
struct MFILE;

// Words at the end of the file (L = file length), in the file's byte order; the header
// length H is the 32-bit word at offset 2.
inline constexpr std::int32_t EXIF_CRW_HEADER_LEN_POS = 2;
inline constexpr std::int32_t EXIF_CRW_META_START_FROM_END = -8;
inline constexpr std::int32_t EXIF_CRW_META_END_FROM_END = -4;
inline constexpr std::int32_t EXIF_CRW_THUMB_START_FROM_END = -18;
inline constexpr std::int32_t EXIF_CRW_THUMB_SIZE_FROM_END = -22;

// Reads the fields and the thumbnail location into `image`: 0, or the status of loading the
// camera data block (an empty one said as an error naming the file); one warning when a
// record contradicts the heap that holds it. Fields beyond the end of a record that its own
// length word says is that short are left out quietly. Ends the process
// (-1) only when the field table has no Canon Raw rows.
exif_error exif_read_crw(const char* directory, const char* file_name, MFILE* file, std::uint8_t big_endian,
                         exif_image* image);

// Loads the block into a tracked allocation (tag "CR") that `context` reads, window offset at
// its file position; the caller frees context->data. 0, 8 (a word or the block beyond the
// file), 10 (seek, with a message), 11, 39 (reversed block or no memory, with a message), or
// 56 (empty block, no message).
exif_error exif_crw_load_meta(MFILE* file, std::uint8_t big_endian, exif_buf* context, std::int64_t* block_size);

// Thumbnail position (start + H) and length as the trailer gives them; both unchanged on failure.
void exif_crw_thumbnail_pos(MFILE* file, std::uint8_t big_endian, std::int64_t* position, std::int64_t* length);

// The text of one Canon Raw field whose value is at the context's cursor. The zoom range and the
// focal length used are written in the camera's focal-plane units: given them (above 0), they
// are shown in millimetres.
void exif_crw_format_field(exif_buf* context, const exif_field_def& def, exif_data_type type, std::uint32_t count,
                           const exif_image& image, char* out, std::int32_t focal_units = 0);
// Shutter speed in 1/32 EV steps: "Bulb" for -208, seconds ("2.0") below 1/4 s, else "1/8"; a
// code whose speed or its fraction would reach a billion is shown as the number it is.
void exif_crw_format_shutter(std::int16_t value, char* out);

// Canon's 1/32-EV codes of the shot information, in which a remainder of 12 or 20 (of 32) stands
// for a third or two thirds of a stop: the EV, and the three renderings of the fields so coded.
// A code that gives no camera value (an ISO below 1 or above 10,000,000, an f-number outside
// 0.5 to 1000) is shown as the number it is. Stops are shown with their unit, or bare where the
// field's name gives it ("+2/3").
double exif_crw_ev(std::int16_t code);
void exif_crw_format_iso(std::int16_t code, char* out);      // "ISO 100"
void exif_crw_format_aperture(std::int16_t code, char* out); // "f/2.9", "f/11"
void exif_crw_format_ev(std::int16_t code, char* out,        // "0 EV", "+2/3 EV", "-1 1/3 EV", "+0.09 EV"
                        bool with_unit = true);
