// How the maker-note check tells a note's form from its first bytes, row by row of the maker
// table: the forms a Pentax, Nikon or Casio note may take, the Canon entry count, the prefix warning.
#include "exif_walk.h"

#include "exif_buf.h"
#include "exif_fields.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct form_case {
    const char* what;
    exif_maker_id maker;
    std::string note; // the note's first bytes; the rest of the window is zero
    exif_maker_id expected;
    const char* warning;
};

const std::string kPentaxWarning =
    "Warning: Unrecognised Pentax Maker Note format. Maker note will not be interpretted\n";
const std::string kNikonWarning = "Warning: Unrecognised Nikon Maker Note format. Maker note will not be interpretted\n";

std::string bytes(const char* text, std::size_t n) { return std::string(text, n); }

// A little-endian directory of `n` short entries, as far as the test's window holds them.
std::string little_endian_directory(std::uint8_t n)
{
    std::string d = bytes("\0\0", 2);
    d[0] = static_cast<char>(n);
    for (std::uint8_t i = 0; i < n && i < 3; ++i)
        d += bytes("\x01\xC0\x03\0\x01\0\0\0\x07\0\0\0", 12);
    return d;
}

TEST(MakerNoteForms, TheNotesFirstBytesPickTheLayout)
{
    const form_case cases[] = {
        {"pentax plain", EXIF_MAKER_PENTAX, bytes("AOC\0\0\0", 6), EXIF_MAKER_PENTAX, ""},
        {"pentax II", EXIF_MAKER_PENTAX, bytes("AOC\0II", 6), EXIF_MAKER_PENTAX_II, ""},
        {"pentax MM", EXIF_MAKER_PENTAX, bytes("AOC\0MM", 6), EXIF_MAKER_PENTAX_MM, ""},
        {"pentax unknown", EXIF_MAKER_PENTAX, bytes("XYZ\0MM", 6), EXIF_MAKER_GENERIC, kPentaxWarning.c_str()},
        // Only the Make with the trailing blank picks among the forms.
        {"pentax unpadded", EXIF_MAKER_PENTAX_UNPADDED, bytes("AOC\0MM", 6), EXIF_MAKER_PENTAX_UNPADDED,
         "Warning: PENTAX Corporation Maker Note prefix is incorrect.\n"},
        {"nikon type 1", EXIF_MAKER_NIKON, bytes("Nikon\0\1\0", 8), EXIF_MAKER_NIKON_TYPE_1, ""},
        {"nikon type 3", EXIF_MAKER_NIKON_CORPORATION, bytes("Nikon\0\2\0\0\0", 10), EXIF_MAKER_NIKON_TYPE_3, ""},
        {"nikon type 3b", EXIF_MAKER_NIKON_D1, bytes("Nikon\0\2\x10\0\0", 10), EXIF_MAKER_NIKON_TYPE_3B, ""},
        {"nikon unknown", EXIF_MAKER_NIKON_E5000, bytes("Nikon\0\3\0\0\0", 10), EXIF_MAKER_GENERIC,
         kNikonWarning.c_str()},
        {"nikon bare", EXIF_MAKER_NIKON_D1X, bytes("\0\x07\0\x01", 4), EXIF_MAKER_NIKON_D1X, ""},
        {"canon few entries", EXIF_MAKER_CANON, bytes("\0\x05", 2), EXIF_MAKER_GENERIC, ""},
        {"canon enough entries", EXIF_MAKER_CANON, bytes("\0\x06", 2), EXIF_MAKER_CANON, ""},
        // A note in the other byte order than the file's is counted in its own.
        {"canon few entries, other order", EXIF_MAKER_CANON, little_endian_directory(5), EXIF_MAKER_GENERIC, ""},
        {"canon enough entries, other order", EXIF_MAKER_CANON, little_endian_directory(6), EXIF_MAKER_CANON, ""},
        {"casio later layout", EXIF_MAKER_CASIO, bytes("QVC\0\0\0", 6), EXIF_MAKER_CASIO_COMPUTER, ""},
        {"casio later layout, model row", EXIF_MAKER_CASIO_QV8000SX, bytes("QVC\0\0\0", 6), EXIF_MAKER_CASIO_COMPUTER,
         ""},
        {"casio first layout", EXIF_MAKER_CASIO_QV2000UX, bytes("\0\x0b\0\x01", 4), EXIF_MAKER_CASIO_QV2000UX, ""},
        {"casio other version word", EXIF_MAKER_CASIO, bytes("QVC\0\0\1", 6), EXIF_MAKER_CASIO, ""},
        {"casio computer without header", EXIF_MAKER_CASIO_COMPUTER, bytes("\0\x0b\0\x01", 4),
         EXIF_MAKER_CASIO_COMPUTER, "Warning: CASIO COMPUTER CO.,LTD  Maker Note prefix is incorrect.\n"},
        // The other Ricoh header with a directory written in the other byte order is no wrong prefix.
        {"ricoh other header, other order", EXIF_MAKER_RICOH, bytes("RICOH\0\0\0", 8) + little_endian_directory(3),
         EXIF_MAKER_RICOH, ""},
        {"ricoh other header, no directory", EXIF_MAKER_RICOH, bytes("RICOH\0\0\0", 8), EXIF_MAKER_RICOH,
         "Warning: RICOH       Maker Note prefix is incorrect.\n"},
        {"fuji wrong prefix", EXIF_MAKER_FUJIFILM, bytes("FUJI", 4), EXIF_MAKER_FUJIFILM,
         "Warning: FUJIFILM Maker Note prefix is incorrect.\n"},
        {"olympus type 2", EXIF_MAKER_OLYMPUS_CORPORATION, bytes("OLYMP\0\2\0", 8), EXIF_MAKER_OLYMPUS_CORPORATION, ""},
        {"generic", EXIF_MAKER_GENERIC, bytes("AOC\0MM", 6), EXIF_MAKER_GENERIC, ""},
        {"out of the table", 99, bytes("Nikon\0\1\0", 8), 99, ""},
    };
    for (const form_case& c : cases) {
        std::vector<std::uint8_t> data(64, 0);
        std::copy(c.note.begin(), c.note.end(), data.begin() + 16);
        exif_buf buf{};
        exif_buf_init(&buf, nullptr, data.data(), static_cast<std::int32_t>(data.size()), 0);
        buf.big_endian = 1;
        quindle_test::MessageCapture messages;
        exif_maker_id maker = c.maker;
        exif_check_maker_note(&buf, 16, &maker);
        EXPECT_EQ(maker, c.expected) << c.what;
        EXPECT_EQ(messages.err(), c.warning) << c.what;
    }
}

TEST(MakerNoteForms, EveryRowOfTheTableIsALayoutTheWalkerCanUse)
{
    for (std::int32_t i = 0; i < EXIF_MAKER_COUNT; ++i) {
        const exif_maker& m = exif_makers[i];
        EXPECT_EQ(m.has_ifd != 0, m.offset_mode != EXIF_NOTE_NO_IFD) << i;
        EXPECT_EQ(m.prefix_length == 0, m.prefix == nullptr) << i;
        EXPECT_EQ(m.check == EXIF_NOTE_CHECK_FORMS, m.forms != nullptr) << i;
        if (m.forms == nullptr)
            continue;
        ASSERT_GT(m.forms->count, 0) << i;
        for (std::int32_t k = 0; k < m.forms->count; ++k) {
            const exif_maker_id id = m.forms->ids[k];
            ASSERT_TRUE(id >= 0 && id < EXIF_MAKER_COUNT) << i;
            // A form is told by its prefix alone, and picks no further form but itself.
            EXPECT_GT(exif_makers[id].prefix_length, 0) << i << " " << id;
            if (id != i) {
                EXPECT_NE(exif_makers[id].check, EXIF_NOTE_CHECK_FORMS) << i << " " << id;
            }
        }
    }
}

} // namespace
