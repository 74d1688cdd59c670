// Canon notes that editing software moved without rewriting their value offsets: the footer
// that names where the note was written puts the values right; without it, values that plainly
// point outside the note are left out with one warning. Each file is read as memory and as a
// file, and the two readings must agree.
#include "exif_read_twice_testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quindle_test::be32;
using quindle_test::le16;
using quindle_test::le32;
using quindle_test::LeTiff;

constexpr std::uint32_t kWrittenAt = 300;   // where the camera wrote the note
constexpr std::uint32_t kNoteSize = 146;    // directory, values, footer
constexpr std::uint32_t kJpegTiffStart = 12; // FF D8, APP1 marker and length, "Exif\0\0"

std::string footer_naming(std::uint32_t offset) { return std::string("II*\0", 4) + le32(offset); }

// A Canon note whose value offsets say it lies at `values_at`, ending in `footer` (8 bytes or none).
std::string canon_note(std::uint32_t values_at, const std::string& footer)
{
    const std::string dir = LeTiff::directory({
        LeTiff::at(0x0001, 3, 4, values_at + 78),  // settings: macro mode 2, quality 3
        LeTiff::at(0x0003, 3, 4, values_at + 86),
        LeTiff::at(0x0006, 2, 21, values_at + 94), // image type
        LeTiff::at(0x0007, 2, 22, values_at + 116), // firmware
        LeTiff::u32(0x0008, 1000012),               // image number, inline
        LeTiff::u32(0x000C, 0x12345),               // serial number, inline
    });
    std::string note = dir + le16(8) + le16(2) + le16(0) + le16(3) + le16(1) + le16(2) + le16(3) + le16(4) +
                       std::string("IMG:PowerShot X JPEG\0\0", 22) + std::string("Firmware Version 1.00\0", 22);
    note += footer.empty() ? std::string(8, '\0') : footer;
    return note;
}

// IFD0 with Make and Model, the EXIF directory with the note at `note_at`, the rest zeros.
std::string canon_tiff(std::uint32_t note_at, const std::string& note)
{
    LeTiff t;
    t.put(8, LeTiff::directory({LeTiff::at(0x010F, 2, 6, 60), LeTiff::at(0x0110, 2, 18, 70),
                                LeTiff::u32(0x8769, 100)}));
    t.put(60, std::string("Canon\0", 6));
    t.put(70, std::string("Canon PowerShot X\0", 18));
    t.put(100, LeTiff::directory({LeTiff::at(0x927C, 7, kNoteSize, note_at)}));
    t.put(1200, std::string(4, '\0'));
    t.put(note_at, note);
    return t.bytes;
}

enum class Expect { read_right, left_out };

TEST(CanonNotePlacement, FooterPutsValuesRightAndPlainlyMisplacedValuesAreLeftOut)
{
    const struct {
        const char* what;
        std::uint32_t note_at;
        std::uint32_t values_at;
        std::string footer;
        Expect expect;
    } cases[] = {
        {"in place with its footer", kWrittenAt, kWrittenAt, footer_naming(kWrittenAt), Expect::read_right},
        {"in place without a footer", kWrittenAt, kWrittenAt, "", Expect::read_right},
        {"moved back by 128", kWrittenAt - 128, kWrittenAt, footer_naming(kWrittenAt), Expect::read_right},
        {"moved on by 54", kWrittenAt + 54, kWrittenAt, footer_naming(kWrittenAt), Expect::read_right},
        {"moved on by 256", kWrittenAt + 256, kWrittenAt, footer_naming(kWrittenAt), Expect::read_right},
        // Some editors rewrite the offsets but leave the footer as it was.
        {"offsets rewritten, footer stale", kWrittenAt + 256, kWrittenAt + 256, footer_naming(kWrittenAt),
         Expect::read_right},
        {"moved far without a footer", kWrittenAt + 600, kWrittenAt, "", Expect::left_out},
        // A footer in the other byte order is no footer of this note.
        {"moved, footer in the other order", kWrittenAt + 256, kWrittenAt, "MM\0*" + be32(kWrittenAt),
         Expect::left_out},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string jpeg = quindle_test::jpeg_with_exif(canon_tiff(c.note_at, canon_note(c.values_at, c.footer)));
        quindle_test::ReadTwice reader;
        const quindle_test::Reading from_file = reader.file(jpeg);
        const quindle_test::Reading in_memory = reader.memory(jpeg);
        EXPECT_EQ(from_file.fields, in_memory.fields);
        EXPECT_EQ(from_file.err.empty(), in_memory.err.empty());

        // Values kept in the entries are right either way.
        EXPECT_EQ(reader.value(0x0008), "100-0012");
        EXPECT_EQ(reader.value(0x000C), "000109029");
        if (c.expect == Expect::read_right) {
            EXPECT_EQ(in_memory.err, "");
            EXPECT_EQ(reader.value(0x00010001), "Normal");
            EXPECT_EQ(reader.value(0x00030001), "Fine");
            EXPECT_EQ(reader.value(0x0006), "IMG:PowerShot X JPEG");
            EXPECT_EQ(reader.value(0x0007), "Firmware Version 1.00");
            // File positions are where the values lie now.
            EXPECT_EQ(reader.offset(0x0006), kJpegTiffStart + c.note_at + 94);
        } else {
            EXPECT_EQ(in_memory.err,
                      "Warning: (built.jpg) Canon maker note values point outside the note; values left out\n");
            for (const std::int32_t tag : {0x0001, 0x00010001, 0x00030001, 0x0003, 0x0006, 0x0007})
                EXPECT_EQ(reader.value(tag), "<absent>") << std::hex << tag;
        }
    }
}

// /q silences the warning like any other.
TEST(CanonNotePlacement, WarningFollowsTheNoWarningsSetting)
{
    const std::string jpeg = quindle_test::jpeg_with_exif(canon_tiff(kWrittenAt + 600, canon_note(kWrittenAt, "")));
    quindle_test::ReadTwice reader;
    exif_settings_ptr->no_warnings = 1;
    const quindle_test::Reading reading = reader.memory(jpeg);
    EXPECT_EQ(reading.err, "");
    EXPECT_EQ(reader.value(0x0006), "<absent>");
}

} // namespace
