// A JPEG from a Canon camera whose note holds custom functions (0x000F), for the tests of how
// they are shown for each model.
#pragma once

#include "exif_ifd_testing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quindle_test {

// The array's words as the readable output shows them whole: the byte length, then
// function << 8 | setting (function 1 set to 1, 8 to 1, 4 to 0, 13 to 0).
inline constexpr const char* kCanonCustomFunctionWords = "10 257 2049 1024 3328";

// The custom functions as the camera wrote them, or as a damaged file holds them: another count
// in their entry, another first word, bytes behind the note (inside the EXIF block).
struct CanonCustomFunctionsArray {
    std::uint32_t count = 5;
    std::uint32_t length_word = 10;
    std::string after_note;
    // The note's entry states this many bytes fewer than the note holds.
    std::uint32_t note_size_short_by = 0;
};

// IFD0 (Make "Canon", Model, EXIF pointer), the EXIF directory (the note), then the note:
// six entries, as fewer do not make a Canon note.
inline std::string canon_custom_functions_jpeg(const std::string& model, const CanonCustomFunctionsArray& array = {})
{
    const Order le{false};
    const auto ifd0 = [&](std::uint32_t exif_at) {
        return directory(le, {Order::text(0x010F, "Canon"), Order::text(0x0110, model), le.long1(0x8769, exif_at)}, 8);
    };
    const auto exif_at = static_cast<std::uint32_t>(8 + ifd0(0).size());
    const auto exif = [&](std::uint32_t note_at, std::uint32_t note_size) {
        return directory(le, {{0x927C, 7, note_size, le.u32(note_at)}}, exif_at);
    };
    const auto note_at = static_cast<std::uint32_t>(exif_at + exif(0, 0).size());
    const std::vector<Ent> entries = {
        Order::text(0x0006, "IMG:JPEG"), Order::text(0x0007, "Firmware 1.0.2"), le.long1(0x0008, 1000012),
        Order::text(0x0009, "Owner"),    le.long1(0x000C, 0x12345),
        {0x000F, 3, array.count, le.u16(array.length_word) + le.shorts(0x000F, {0x0101, 0x0801, 0x0400, 0x0D00}).value},
    };
    const std::string note = directory(le, entries, note_at);
    const std::string tiff = std::string("II*\0", 4) + le.u32(8) + ifd0(exif_at) +
                             exif(note_at, static_cast<std::uint32_t>(note.size()) - array.note_size_short_by) + note + array.after_note;
    Jpeg jpeg;
    jpeg.segment(0xFFE1, std::string("Exif\0\0", 6) + tiff);
    jpeg.scan();
    return jpeg.bytes + be16(0xFFD9);
}

} // namespace quindle_test
