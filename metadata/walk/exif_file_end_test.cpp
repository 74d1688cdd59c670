// Offsets that lead past the end of a good but shortened file: the value or directory there is
// out of bounds and passed over without a message (never a read failure quoting a stale error
// number). Each file is read as memory and as a file, and the two readings must agree.
#include "exif_read_twice_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using quindle_test::le16;
using quindle_test::le32;
using quindle_test::LeTiff;

// IFD0 with Make "Canon", Model, ImageDescription at `description_at` and the EXIF directory at
// 100; the next-directory word is `next`.
LeTiff camera(std::uint32_t description_at, std::uint32_t next = 0)
{
    LeTiff t;
    t.put(8, LeTiff::directory({LeTiff::at(0x010E, 2, 12, description_at), LeTiff::at(0x010F, 2, 6, 64),
                                LeTiff::at(0x0110, 2, 18, 72), LeTiff::u32(0x8769, 100)},
                               next));
    t.put(64, std::string("Canon\0", 6));
    t.put(72, std::string("Canon PowerShot X\0", 18));
    t.put(100, LeTiff::directory({LeTiff::u32(0xA002, 640)}));
    return t;
}

// A Canon note at 200 whose entry count claims `note_size` bytes, with an array 0x4001 of 582
// shorts at `array_at`, as a camera writes it after the note's other values.
void put_canon_note(LeTiff& t, std::uint32_t note_size, std::uint32_t array_at)
{
    t.put(100, LeTiff::directory({LeTiff::at(0x927C, 7, note_size, 200)}));
    t.put(200, LeTiff::directory({LeTiff::at(0x0006, 2, 21, 300), LeTiff::at(0x0007, 2, 22, 330),
                                  LeTiff::u32(0x0008, 1000012), LeTiff::u32(0x000C, 0x12345),
                                  LeTiff::u32(0x0010, 7), LeTiff::at(0x4001, 3, 582, array_at)}));
    t.put(300, std::string("IMG:PowerShot X JPEG\0", 21));
    t.put(330, std::string("Firmware Version 1.00\0", 22));
}

struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::int32_t> present;
    std::vector<std::int32_t> absent;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    {
        LeTiff t = camera(400);
        t.put(400, std::string("Description\0", 12));
        put_canon_note(t, 3000, 1000); // the file ends before the array
        all.push_back({"JPEG: a Canon note value past the end", quindle_test::jpeg_with_exif(t.bytes, 16),
                       {0x0006, 0x0007, 0x0008, 0x010E},
                       {0x4001}});
    }
    {
        LeTiff t = camera(5000); // the file ends long before
        all.push_back({"TIFF: a value past the end", t.bytes, {0x010F, 0x0110}, {0x010E}});
    }
    {
        // Longer than the first block: this file is read through its stream, not held whole.
        LeTiff t = camera(0x60000);
        t.put(0x4FFFF, std::string(1, 'x'));
        all.push_back({"long TIFF: a value past the end", t.bytes, {0x010F, 0x0110}, {0x010E}});
    }
    {
        LeTiff t = camera(400, 0x3000);
        t.put(400, std::string("Description\0", 12));
        all.push_back({"JPEG: next directory past the end", quindle_test::jpeg_with_exif(t.bytes, 16),
                       {0x010E, 0x010F},
                       {}});
    }
    {
        LeTiff t = camera(400, 0x70000);
        t.put(400, std::string("Description\0", 12));
        t.put(0x4FFFF, std::string(1, 'x'));
        all.push_back({"long TIFF: next directory past the end", t.bytes, {0x010E, 0x010F}, {}});
    }
    {
        // The file ends right after IFD0's last entry: its next-directory word is missing.
        LeTiff t;
        t.put(8, LeTiff::directory({LeTiff::u32(0x0100, 640), LeTiff::u32(0x0101, 480)}));
        t.bytes.resize(8 + 2 + 2 * 12);
        all.push_back({"TIFF: next-directory word cut off", t.bytes, {0x0100, 0x0101}, {}});
    }
    return all;
}

TEST(FileEnd, OffsetsPastTheEndAreOutOfBoundsWithoutAMessage)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        quindle_test::ReadTwice reader;
        const quindle_test::Reading in_memory = reader.memory(c.bytes);
        errno = ENOTTY; // a stale error number must not reach any text
        const quindle_test::Reading from_file = reader.file(c.bytes);
        EXPECT_EQ(from_file.fields, in_memory.fields);
        EXPECT_EQ(from_file.err, "");
        EXPECT_EQ(in_memory.err, "");
        EXPECT_EQ(from_file.fields.substr(0, 9), "status 0\n");
        for (const std::int32_t tag : c.present)
            EXPECT_NE(reader.value(tag), "<absent>") << std::hex << tag;
        for (const std::int32_t tag : c.absent)
            EXPECT_EQ(reader.value(tag), "<absent>") << std::hex << tag;
    }
}

// In the trace, an unreachable value is passed over with a word, and the chain that points past
// the end stops there.
TEST(FileEnd, TraceNamesWhatWasPassedOver)
{
    LeTiff t = camera(5000, 0x9000);
    quindle_test::ReadTwice reader;
    exif_settings_ptr->trace = 1;
    const quindle_test::Reading reading = reader.file(t.bytes);
    EXPECT_EQ(reading.err, "");
    EXPECT_NE(reading.out.find("Pointer to value of field 0x010e (5000) out of bounds"), std::string::npos)
        << reading.out;
    EXPECT_NE(reading.out.find("Pointer to next IFD (36864) out of bounds"), std::string::npos) << reading.out;
}

} // namespace
