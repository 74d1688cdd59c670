// Library calls the lister makes whose library side has not landed yet; each declaration
// moves to the library's own header when it does.
#pragma once

#include "exif_errors.h"

#include <cstdint>

struct exif_image;
struct iptc_record_list;

// Reads `name` (opened as given; `directory` only forms the recorded full path), or the memory
// block when one is given, into the result record and the IPTC list, whose addresses are
// always handed out. Sorts the decoded fields when `sort` is set.
exif_error exif_read_image_file(const char* directory, const char* name, const std::uint8_t* memory_image,
                                std::int32_t memory_size, exif_image** image_out, iptc_record_list** iptc_out,
                                std::uint8_t sort);
