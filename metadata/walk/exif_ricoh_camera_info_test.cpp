// The camera-information block of Ricoh notes (tag 0x2001): its values are read where they are,
// whether their offsets count from the block's start (Caplio RR1) or from the TIFF header
// (Caplio Pro G3), and its tags are named by its own rows only.
#include "exif_ricoh_camera_info.h"

#include "exif_buf.h"
#include "exif_fields.h"
#include "exif_image.h"
#include "exif_ifd_testing.h"
#include "exif_jpeg_testing.h"
#include "exif_read.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quindle_test::directory;
using quindle_test::Ent;
using quindle_test::Order;

const std::string kBlockText("[Ricoh Camera Info]\0", 20);

// How the camera-information block of a test note is written.
enum class Form {
    block_start, // offsets from the block's start, no next-directory word (Caplio RR1)
    tiff_header, // offsets from the TIFF header (Caplio Pro G3)
    tiff_header_cut, // as tiff_header, but the 0x2001 entry's count leaves the last value outside
    tiff_header_padded, // as tiff_header, with so much padding that block-start counts land inside too
};

// The RR1's camera information as its peer reads it.
std::vector<Ent> rr1_entries(const Order& o)
{
    return {o.shorts(0x0001, {532, 314}),
            o.long1(0x0002, 42),
            Order::text(0x0004, "2001:10:23 00:00:00"),
            Order::text(0x0005, "0000:00:00 00:00:00"),
            o.shorts(0x0006, {12, 0}),
            o.rational(0x000A, 64, 855),
            o.rational(0x000B, 13, 33)};
}

// A JPEG of a Ricoh camera: IFD0 (Make, Model, EXIF pointer), the EXIF directory (maker note,
// colour space), then the note: its header, a directory (type, firmware, serial number, the
// 0x2001 entry) and the camera-information block.
std::string ricoh_jpeg(const Order& o, Form form, const std::vector<Ent>& info)
{
    const auto ifd0 = [&](std::uint32_t exif_at) {
        return directory(o, {Order::text(0x010F, "RICOH      "), Order::text(0x0110, "Caplio RR1"),
                             o.long1(0x8769, exif_at)},
                         8);
    };
    const auto exif_at = static_cast<std::uint32_t>(8 + ifd0(0).size());
    const auto exif = [&](std::uint32_t note_at, std::uint32_t size) {
        return directory(o, {{0x927C, 7, size, o.u32(note_at)}, {0xA001, 3, 1, o.u16(1)}}, exif_at);
    };
    const auto note_at = static_cast<std::uint32_t>(exif_at + exif(0, 0).size());
    const auto note_dir = [&](std::uint32_t block_at, std::uint32_t block_size) {
        return directory(o,
                         {Order::text(0x0001, "Rdc"), Order::text(0x0002, "Rev0104"),
                          {0x0005, 7, 16, "0000000012207000"}, {0x2001, 7, block_size, o.u32(block_at)}},
                         note_at + 8);
    };
    const auto block_at = static_cast<std::uint32_t>(note_at + 8 + note_dir(0, 0).size());
    std::string block = kBlockText;
    if (form == Form::block_start)
        block += directory(o, info, block_at + 20, {.next_word = false, .origin = block_at});
    else
        block += directory(o, info, block_at + 20);
    auto block_size = static_cast<std::uint32_t>(block.size());
    if (form == Form::tiff_header_cut)
        block_size -= 2;
    if (form == Form::tiff_header_padded) {
        block += std::string(block_at, '\0');
        block_size = static_cast<std::uint32_t>(block.size());
    }
    const std::string note = std::string("Ricoh\xAA\0\0", 8) + note_dir(block_at, block_size) + block;
    const std::string tiff = (o.big ? std::string("MM\0*", 4) : std::string("II*\0", 4)) + o.u32(8) + ifd0(exif_at) +
                             exif(note_at, static_cast<std::uint32_t>(note.size())) + note;
    quindle_test::Jpeg jpeg;
    jpeg.segment(0xFFE1, std::string("Exif\0\0", 6) + tiff);
    jpeg.scan();
    return jpeg.bytes + quindle_test::be16(0xFFD9);
}

std::string unknown_name(std::int32_t tag)
{
    char name[32];
    std::snprintf(name, sizeof name, "Unknown Field 0x%.4x     ", tag);
    return name;
}

class RicohCameraInfo : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }

    void read(const std::string& bytes, const char* name = "ricoh.jpg")
    {
        held = bytes;
        messages.clear();
        exif_read_image_file("", name, held.data(), static_cast<std::int32_t>(held.size()), &image, &iptc, 1);
        ASSERT_NE(image, nullptr);
    }
    const exif_field* find(std::int32_t group, std::int32_t tag) const
    {
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            if (image->fields[i].group == group && image->fields[i].tag == tag)
                return &image->fields[i];
        return nullptr;
    }
    std::string value(std::int32_t tag, std::int32_t group = EXIF_GROUP_RICOH_CAMERA_INFO) const
    {
        const exif_field* f = find(group, tag);
        return f != nullptr ? f->value : "<absent>";
    }
    std::vector<const exif_field*> camera_info() const
    {
        std::vector<const exif_field*> v;
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            if (image->fields[i].group == EXIF_GROUP_RICOH_CAMERA_INFO)
                v.push_back(&image->fields[i]);
        return v;
    }

    std::string held;
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    quindle_test::MessageCapture messages;
};

// Both ways of counting, in both byte orders, read the same values; a block that does not hold
// every value when counted from its start, or that holds them counted either way, keeps the
// reading from the TIFF header.
TEST_F(RicohCameraInfo, ValuesAreReadWhereTheyAre)
{
    const struct {
        const char* what;
        Form form;
    } forms[] = {
        {"offsets from the block's start", Form::block_start},
        {"offsets from the TIFF header", Form::tiff_header},
        {"a block too short for its last value", Form::tiff_header_cut},
        {"a block that holds the values counted either way", Form::tiff_header_padded},
    };
    for (const bool big : {true, false}) {
        const Order o{big};
        for (const auto& f : forms) {
            SCOPED_TRACE(std::string(f.what) + (big ? ", big-endian" : ", little-endian"));
            read(ricoh_jpeg(o, f.form, rr1_entries(o)));
            EXPECT_EQ(messages.err(), "");
            EXPECT_EQ(value(0x0001), "532 314");
            EXPECT_EQ(value(0x0002), "42");
            EXPECT_EQ(value(0x0004), "2001:10:23 00:00:00");
            EXPECT_EQ(value(0x0005), "0000:00:00 00:00:00");
            EXPECT_EQ(value(0x0006), "12 0");
            EXPECT_EQ(value(0x000A), "0.07");
            EXPECT_EQ(value(0x000B), "0.39");
            // The note's own values stay where they were.
            EXPECT_EQ(value(0x0002, EXIF_GROUP_RICOH), "Rev0104");
            EXPECT_EQ(value(0xA001, EXIF_GROUP_IMAGE), "sRGB");
        }
    }
}

// Values that lie outside the block either way are read from the TIFF header, as before: here
// the camera information points at the note's firmware text.
TEST_F(RicohCameraInfo, ValuesOutsideTheBlockCountFromTheTiffHeader)
{
    const Order be{true};
    std::string bytes = ricoh_jpeg(be, Form::tiff_header, rr1_entries(be));
    const std::size_t tiff = bytes.find("MM\0*", 0, 4);
    const std::size_t firmware = bytes.find("Rev0104");
    const std::size_t info = bytes.find(kBlockText);
    ASSERT_NE(info, std::string::npos);
    // The 0x0004 entry is the third of the camera-information directory; its offset field at 8.
    const std::size_t offset_field = info + 20 + 2 + 2 * 12 + 8;
    ASSERT_EQ(bytes.substr(offset_field - 8, 2), be.u16(0x0004));
    bytes.replace(offset_field, 4, be.u32(static_cast<std::uint32_t>(firmware - tiff)));
    read(bytes);
    EXPECT_EQ(value(0x0004), "Rev0104");
    EXPECT_EQ(value(0x000A), "0.07");
}

// The camera-information directory numbers its tags afresh: the note's rows name none of them
// (0x0005 is no serial number there, 0x2001 opens nothing), and the note keeps its own.
TEST_F(RicohCameraInfo, TheDirectoryTakesItsOwnRowsOnly)
{
    const Order be{true};
    std::vector<Ent> info = rr1_entries(be);
    info.push_back({0x1001, 7, 4, "abcd"});
    info.push_back(be.long1(0x2001, 8));
    read(ricoh_jpeg(be, Form::tiff_header, info));
    EXPECT_EQ(messages.err(), "");

    const exif_field* serial = find(EXIF_GROUP_RICOH, 0x0005);
    ASSERT_NE(serial, nullptr);
    EXPECT_STREQ(serial->name, "Serial Number");
    for (const std::int32_t tag : {0x0005, 0x1001, 0x2001}) {
        const exif_field* f = find(EXIF_GROUP_RICOH_CAMERA_INFO, tag);
        ASSERT_NE(f, nullptr) << std::hex << tag;
        EXPECT_EQ(f->def_row, EXIF_FIELD_UNKNOWN_ROW) << std::hex << tag;
        EXPECT_EQ(f->name, unknown_name(tag));
    }
    EXPECT_EQ(value(0x2001), "8");
    // No row claims a meaning the values do not hold on the cameras at hand.
    for (const exif_field* f : camera_info()) {
        if (f->def_row == EXIF_FIELD_UNKNOWN_ROW)
            continue;
        char expected[16];
        std::snprintf(expected, sizeof expected, "Ricoh 0x%.4X", static_cast<unsigned>(f->tag));
        EXPECT_STREQ(f->name, expected);
        EXPECT_EQ(exif_field_def_at(f->def_row).group, EXIF_GROUP_RICOH_CAMERA_INFO);
    }
}

// A camera-information block cut anywhere, or with any byte of its directory changed, is read
// without a fault, and no value is taken from outside the file.
TEST_F(RicohCameraInfo, DamagedBlocksAreReadSafely)
{
    const Order be{true};
    const std::string whole = ricoh_jpeg(be, Form::block_start, rr1_entries(be));
    const std::size_t info = whole.find(kBlockText);
    ASSERT_NE(info, std::string::npos);
    // Where a value of more than 4 bytes was read from: it starts inside the file.
    const auto values_inside = [this](std::size_t size) {
        for (const exif_field* f : camera_info()) {
            const bool elsewhere = std::int64_t{exif_type_size(f->data_type)} * f->count > 4;
            if (elsewhere && (f->file_offset < 0 || static_cast<std::size_t>(f->file_offset) >= size))
                return false;
        }
        return true;
    };
    for (std::size_t n = info; n < whole.size(); ++n) {
        read(whole.substr(0, n));
        EXPECT_TRUE(values_inside(n)) << "cut at " << n;
    }
    for (std::size_t at = info + 20; at < info + 20 + 2 + 7 * 12; ++at) {
        for (const unsigned char b : {0x00, 0x01, 0x7F, 0xFF}) {
            std::string bytes = whole;
            bytes[at] = static_cast<char>(b);
            read(bytes);
            EXPECT_TRUE(values_inside(bytes.size())) << "byte " << at << " = " << static_cast<int>(b);
        }
    }
}

// The shift itself: none without a directory to look at or an entry that gives the block.
TEST(RicohCameraInfoShift, NeedsTheEntryAndTheDirectory)
{
    const Order be{true};
    const std::uint32_t block_at = 100;
    std::string entry = be.u16(0x2001) + be.u16(7) + be.u32(200) + be.u32(block_at);
    std::string dir = directory(be, rr1_entries(be), block_at + 20, {.next_word = false, .origin = block_at});
    const auto shift = [&](const std::string& e, const std::string& d, std::int64_t at) {
        std::string e_bytes = e;
        std::string d_bytes = d;
        exif_buf eb{};
        exif_buf db{};
        exif_buf_init(&eb, nullptr, reinterpret_cast<std::uint8_t*>(e_bytes.data()),
                      static_cast<std::int32_t>(e_bytes.size()), 0);
        exif_buf_init(&db, nullptr, reinterpret_cast<std::uint8_t*>(d_bytes.data()),
                      static_cast<std::int32_t>(d_bytes.size()), 0);
        eb.big_endian = db.big_endian = 1;
        exif_buf_skip(&eb, 8);
        return exif_ricoh_camera_info_shift(&eb, &db, at);
    };
    EXPECT_EQ(shift(entry, dir, block_at), block_at);
    EXPECT_EQ(shift(entry, dir, block_at + 2), 0) << "another entry's block";
    EXPECT_EQ(shift(be.u16(0x2002) + entry.substr(2), dir, block_at), 0) << "another tag";
    EXPECT_EQ(shift(entry, "", block_at), 0) << "no directory";
    EXPECT_EQ(shift(entry, be.u16(0) + dir.substr(2), block_at), 0) << "no entries";
    EXPECT_EQ(shift(entry, be.u16(201) + dir.substr(2), block_at), 0) << "too many entries";
    EXPECT_EQ(shift(entry.substr(0, 4) + be.u32(0) + entry.substr(8), dir, block_at), 0) << "an empty block";
    // Values only in their entries tell nothing.
    EXPECT_EQ(shift(entry, directory(be, {be.long1(0x0002, 42)}, block_at + 20, {.next_word = false, .origin = block_at}), block_at), 0);
}

// --- The real files ---------------------------------------------------------------------------

std::string read_text(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The peer's value of "Group:Tag": a JSON string (quoted set) or number; empty when absent.
std::string ref_value(const std::string& json, const std::string& key, bool* quoted)
{
    const std::string name = "\"" + key + "\": ";
    const std::size_t at = json.find(name);
    if (at == std::string::npos)
        return {};
    const std::size_t p = at + name.size();
    *quoted = json[p] == '"';
    if (*quoted)
        return json.substr(p + 1, json.find('"', p + 1) - p - 1);
    return json.substr(p, json.find_first_of(",\n}", p) - p);
}

std::string digits(const std::string& s)
{
    std::string d;
    for (const char c : s)
        if (std::isdigit(static_cast<unsigned char>(c)) != 0)
            d += c;
    return d;
}

// Every camera-information value of both cameras equals the peer's: dates by their digits,
// rationals to two decimals, numbers and lists of numbers as they are.
TEST_F(RicohCameraInfo, RealFilesAgreeWithThePeer)
{
    for (const char* file : {"exiftool_Ricoh.jpg", "exiftool_Ricoh2.jpg"}) {
        SCOPED_TRACE(file);
        QUINDLE_REQUIRE_FIXTURE(path, file);
        const std::filesystem::path reading =
            quindle_test::fixtures_dir() / "ref" / (std::string(file) + ".exiftool.json");
        QUINDLE_ASSERT_FIXTURE(reading);
        const std::string json = read_text(reading);
        std::ifstream in(path, std::ios::binary);
        read(std::string(std::istreambuf_iterator<char>(in), {}), file);
        int compared = 0;
        for (const exif_field* f : camera_info()) {
            char key[64];
            std::snprintf(key, sizeof key, "Ricoh:Ricoh_Subdir_0x%.4x", static_cast<unsigned>(f->tag));
            std::string peer_key = key;
            if (f->tag == 0x0004 || f->tag == 0x0005)
                peer_key = f->tag == 0x0004 ? "Ricoh:ManufactureDate1" : "Ricoh:ManufactureDate2";
            bool quoted = false;
            const std::string want = ref_value(json, peer_key, &quoted);
            ASSERT_FALSE(want.empty()) << peer_key;
            SCOPED_TRACE(peer_key);
            if (f->tag == 0x0004 || f->tag == 0x0005) {
                EXPECT_EQ(digits(f->value), digits(want));
            } else if (!quoted) {
                EXPECT_NEAR(std::strtod(f->value, nullptr), std::strtod(want.c_str(), nullptr), 0.005);
            } else if (want.find_first_not_of("0123456789 ") == std::string::npos) {
                EXPECT_EQ(f->value, want);
            } else {
                continue; // bytes the peer shows as text
            }
            ++compared;
        }
        EXPECT_GE(compared, 11);
    }
}

} // namespace
