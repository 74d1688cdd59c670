#include "exif_crw.h"

#include "exif_alloc.h"
#include "exif_crw_testing.h"
#include "exif_buf.h"
#include "exif_fields.h"
#include "exif_format.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A CRW file reduced to what the trailer words describe: header, camera-data block right after
// the header, thumbnail, then the trailer words; no heap directory anywhere.
struct Crw {
    bool big_endian;
    std::uint32_t header;
    Bytes block;
    Bytes thumbnail;

    explicit Crw(bool be, std::size_t block_size = 0x1600)
        : big_endian(be), header(be ? 0x00100000u : 0x1Au), block(block_size, 0), thumbnail(4, 0xFF)
    {
    }

    void put(Bytes& to, std::size_t at, std::uint32_t v, int n) const
    {
        for (int i = 0; i < n; ++i)
            to[at + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(v >> (8 * (big_endian ? n - 1 - i : i)));
    }
    // Values that do not fit a small block are left out, as the reader leaves out their fields.
    Crw& u16(std::size_t at, std::uint32_t v)
    {
        if (at + 2 <= block.size())
            put(block, at, v, 2);
        return *this;
    }
    Crw& u32(std::size_t at, std::uint32_t v)
    {
        if (at + 4 <= block.size())
            put(block, at, v, 4);
        return *this;
    }
    Crw& text(std::size_t at, const std::string& s)
    {
        if (at + s.size() <= block.size())
            std::memcpy(block.data() + at, s.data(), s.size());
        return *this;
    }

    // Trailer words relative to the header length; defaults describe the block and thumbnail.
    Bytes file(std::int64_t start = -1, std::int64_t end = -1) const
    {
        Bytes f(header, 0);
        const char* sig = big_endian ? "MM" : "II";
        f[0] = static_cast<std::uint8_t>(sig[0]);
        f[1] = static_cast<std::uint8_t>(sig[1]);
        put(f, 2, header, 4);
        std::memcpy(f.data() + 6, "HEAPCCDR", 8);
        f.insert(f.end(), block.begin(), block.end());
        f.insert(f.end(), thumbnail.begin(), thumbnail.end());
        Bytes trailer(22, 0);
        put(trailer, 0, static_cast<std::uint32_t>(thumbnail.size()), 4);
        put(trailer, 4, static_cast<std::uint32_t>(block.size()), 4);
        put(trailer, 14, static_cast<std::uint32_t>(start >= 0 ? start : 0), 4);
        put(trailer, 18, static_cast<std::uint32_t>(end >= 0 ? end : static_cast<std::int64_t>(block.size())), 4);
        f.insert(f.end(), trailer.begin(), trailer.end());
        return f;
    }
};

std::string local_time(std::int32_t seconds)
{
    const std::time_t t = seconds;
    char text[32];
    std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", std::localtime(&t));
    return text;
}

// A block with values at the fixed offsets but no heap directory to say which records hold them.
Crw sample(bool be, std::size_t size = 0x1600)
{
    Crw c(be, size);
    c.u32(0x000, 1000000000u).u16(0x00C, 90).text(0x1D2, "Jane Owner").u16(0x2B0, 96).u16(0x15F4, 2);
    return c;
}

// What the camera data of quindle_test::crw::reference_properties reads as.
const std::map<std::string, std::string>& reference_values()
{
    static const std::map<std::string, std::string> values = {
        {"crw-date", local_time(1000000000)},
        {"crw-rotation", "90 degrees"},
        {"crw-file-format", "CRW file format"},
        {"crw-owner", "Jane Owner"},
        {"crw-vendor", "Canon"},
        {"crw-model", "Canon EOS D60"},
        {"crw-firm-ver", "Firmware Version 1.0.2"},
        {"crw-serial-num", "0560123456"}, // an EOS D60: ten digits, as the body shows it
        {"crw-iso", "ISO 100"},
        {"crw-exp-comp", "-1 EV"},
        {"crw-flash-comp", "-2/3"},
        {"crw-white-point", "Tungsten"},
        {"crw-photo-in-seq", "-3"},
        {"crw-focus-lower", "2.500"},
        {"crw-focus-upper", "Infinity"},
        {"crw-aperture", "f/5.6"},
        {"crw-shutter", "1/8"},
        {"crw-bulb-duration", "3"},
        {"crw-shutter-delay", "1.50"},
        {"crw-flash-mode", "Red-eye reduction"},
        {"crw-drive-mode", "Continuous"},
        {"crw-meter-mode", "12345"},
        {"crw-zoom-upper", "135"},
        {"crw-zoom-lower", "18"},
        {"crw-custom-2", "2"},
        {"crw-custom-3", "0"},
        {"crw-custom-15", "255"},
        {"crw-focal-len-used", "35"},
    };
    return values;
}

class CrwRead : public ::testing::Test, protected quindle_test::crw::Reading {
protected:
    exif_error read(Bytes file, bool be)
    {
        held = std::move(file);
        MFILE* f = mfopen_memfile(held.data(), static_cast<std::int32_t>(held.size()),
                                  static_cast<std::int32_t>(held.size()));
        const std::int32_t before = exif_alloc_counter();
        const exif_error status = exif_read_crw("dir", "x.crw", f, be ? 1 : 0, image.get());
        allocations = exif_alloc_counter() - before;
        mfclose(f);
        return status;
    }

    Bytes held;
    std::int32_t allocations = 0;
};

// A code whose speed or fraction would reach a billion is no speed: it shows as the signed code,
// never as inf, hundreds of digits or a saturated fraction.
TEST(CrwShutter, SteppedValues)
{
    const struct {
        std::int16_t value;
        const char* text;
    } cases[] = {
        {-208, "Bulb"}, {0, "1.0"}, {32, "0.5"}, {96, "1/8"}, {-32, "2.0"}, {63, "0.3"}, {64, "1/4"},
        {-320, "1024.0"}, {-1, "1.0"}, {-209, "92.5"},
        {956, "1/984625600"}, {957, "957"}, {0x03E0, "992"}, {0x7FFF, "32767"},
        {-956, "984625594.0"}, {-957, "-957"}, {-4040, "-4040"}, {-32767, "-32767"}, {-32768, "-32768"},
    };
    for (const auto& c : cases) {
        char out[EXIF_VALUE_TEXT_SIZE];
        exif_crw_format_shutter(c.value, out);
        EXPECT_STREQ(out, c.text) << c.value;
    }
}

// Canon's 1/32-EV codes: a remainder of 12 or 20 is a third or two thirds of a stop, any other
// remainder that many 32nds; codes beyond any camera's range are shown as they are.
TEST(CrwEvCodes, IsoApertureAndCompensation)
{
    const struct {
        std::int16_t code;
        double ev;
        const char* iso;
        const char* aperture;
        const char* comp;
    } cases[] = {
        {0, 0.0, "ISO 3", "f/1.0", "0 EV"},
        {160, 5.0, "ISO 100", "f/5.7", "+5 EV"},
        {99, 3.09375, "ISO 27", "f/2.9", "+3.09 EV"},
        {116, 3.0 + 2.0 / 3.0, "ISO 40", "f/3.6", "+3 2/3 EV"},
        {20, 2.0 / 3.0, "ISO 5", "f/1.3", "+2/3 EV"},
        {-20, -2.0 / 3.0, "ISO 2", "f/0.8", "-2/3 EV"},
        {12, 1.0 / 3.0, "ISO 4", "f/1.1", "+1/3 EV"},
        {-44, -(1.0 + 1.0 / 3.0), "ISO 1", "f/0.6", "-1 1/3 EV"},
        {48, 1.5, "ISO 9", "f/1.7", "+1 1/2 EV"},
        {-1, -1.0 / 32, "ISO 3", "f/1.0", "-0.03 EV"},
        {31, 31.0 / 32, "ISO 6", "f/1.4", "+0.97 EV"},
        {64, 2.0, "ISO 13", "f/2.0", "+2 EV"}, // ISO 12.5: halves round up
        {172, 5.0 + 1.0 / 3.0, "ISO 126", "f/6.3", "+5 1/3 EV"},
        {192, 6.0, "ISO 200", "f/8.0", "+6 EV"},
        {224, 7.0, "ISO 400", "f/11", "+7 EV"},
        {288, 9.0, "ISO 1600", "f/23", "+9 EV"},
        {576, 18.0, "ISO 819200", "f/512", "+18 EV"},
        {-64, -2.0, "ISO 1", "f/0.5", "-2 EV"},
        {-96, -3.0, "-96", "-96", "-3 EV"},
        {640, 20.0, "ISO 3276800", "640", "+20 EV"},
        {704, 22.0, "704", "704", "+22 EV"},
        {32767, 1023.0 + 31.0 / 32, "32767", "32767", "+1023.97 EV"},
        {-32768, -1024.0, "-32768", "-32768", "-1024 EV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_DOUBLE_EQ(exif_crw_ev(c.code), c.ev);
        char out[EXIF_VALUE_TEXT_SIZE];
        exif_crw_format_iso(c.code, out);
        EXPECT_STREQ(out, c.iso);
        exif_crw_format_aperture(c.code, out);
        EXPECT_STREQ(out, c.aperture);
        exif_crw_format_ev(c.code, out);
        EXPECT_STREQ(out, c.comp);
        // the same stops without the unit, for a field whose name gives it
        exif_crw_format_ev(c.code, out, false);
        EXPECT_EQ(std::string(out) + " EV", c.comp);
    }
}

TEST(CrwTable, CanonRawRowsFollowEachOther)
{
    const auto defs = exif_field_defs();
    std::size_t first = 0;
    while (first < defs.size() && defs[first].group != EXIF_GROUP_CANON_RAW)
        ++first;
    ASSERT_LT(first, defs.size());
    std::size_t n = 0;
    while (first + n < defs.size() && defs[first + n].group == EXIF_GROUP_CANON_RAW)
        ++n;
    EXPECT_EQ(n, 48u);
    for (std::size_t i = first + n; i < defs.size(); ++i)
        EXPECT_NE(defs[i].group, EXIF_GROUP_CANON_RAW) << i;
}

// Every record where the fixed offsets expect it, but for the time stamp, which cannot share
// offset 0 with the image info: it alone is read from its own record, a right value that
// draws no warning. No record is known to hold the orientation, so it is left out quietly.
TEST_F(CrwRead, EveryFieldInBothByteOrders)
{
    std::map<std::string, std::string> seen[2];
    for (int be = 0; be < 2; ++be) {
        SCOPED_TRACE(be ? "MM" : "II");
        start();
        quindle_test::MessageCapture capture;
        const quindle_test::crw::Writer w(be != 0);
        ASSERT_EQ(read(camera_file(w, quindle_test::crw::reference_properties(w)), be != 0), EXIF_OK);
        EXPECT_EQ(capture.err(), "");
        ASSERT_EQ(image->field_count, 47u);
        for (std::uint32_t i = 0; i < image->field_count; ++i) {
            const exif_field& f = image->fields[i];
            const exif_field_def& def = exif_field_def_at(f.def_row);
            EXPECT_EQ(f.group, EXIF_GROUP_CANON_RAW);
            EXPECT_EQ(f.level, 1);
            EXPECT_EQ(f.seq, 0u);
            EXPECT_EQ(f.tag, def.tag);
            EXPECT_STRNE(def.nickname, "crw-orient");
            // in a big-endian file the rotation is the second half of its 32-bit value, and the
            // bulb duration's 16-bit element the second half of a 32-bit one
            const std::map<std::int32_t, std::int64_t> moved = {
                {0xF0000, 0x1C}, {0xF000C, be ? 0xE : 0xC}, {0xF02B4, be ? 0x2B2 : 0x2B4}};
            const auto m = moved.find(def.tag);
            EXPECT_EQ(f.file_offset, m != moved.end() ? m->second : def.tag & 0xFFFF) << def.nickname;
            EXPECT_EQ(f.data_type, def.data_type);
            EXPECT_EQ(f.count, def.count);
            EXPECT_STREQ(f.name, def.description);
            if (i > 0) { // table order
                EXPECT_GT(f.def_row, image->fields[i - 1].def_row);
            }
        }
        // the thumbnail words name the embedded JPEG: 16 bytes of raw data after the header
        EXPECT_EQ(image->thumb_offset, 26 + 16);
        EXPECT_EQ(image->thumb_length, 4);
        seen[be] = by_nickname();
    }
    EXPECT_EQ(seen[0], seen[1]);
    for (const auto& [name, value] : reference_values())
        EXPECT_EQ(seen[0][name], value) << name;
}

TEST_F(CrwRead, RawValuesGiveThePlainRendering)
{
    exif_settings_ptr->raw_values = 1;
    const quindle_test::crw::Writer w(false);
    quindle_test::MessageCapture capture;
    ASSERT_EQ(read(camera_file(w, quindle_test::crw::reference_properties(w)), false), EXIF_OK);
    const auto m = by_nickname();
    EXPECT_EQ(m.at("crw-shutter"), "96");
    EXPECT_EQ(m.at("crw-iso"), "160");
    EXPECT_EQ(m.at("crw-aperture"), "160");
    EXPECT_EQ(m.at("crw-flash-comp"), "-20");
    EXPECT_EQ(m.at("crw-date"), "1000000000");
    EXPECT_EQ(m.at("crw-focus-upper"), "-1");
    EXPECT_EQ(m.at("crw-serial-num"), "560123456"); // an EOS body's number as stored
    EXPECT_EQ(m.at("crw-creative-mode"), "0");
}

// The serial number of an EOS body as the body shows it (the split form on the EOS D30, ten
// digits on the others); any other camera's as stored, a signed number.
TEST_F(CrwRead, SerialNumberOfAnEosBodyAsTheBodyShowsIt)
{
    const struct {
        const char* model;
        std::uint32_t number;
        const char* shown;
    } cases[] = {
        {"Canon EOS D30", 0x00123039, "001212345"},
        {"Canon EOS D30", 0xFFFFFFFF, "FFFF65535"},
        {"Canon EOS D60", 560123456, "0560123456"},
        {"Canon EOS DIGITAL REBEL", 5, "0000000005"},
        {"Canon EOS 10D", 0xFFFFFFFF, "4294967295"},
        {"Canon EOS D300", 0x00123039, "0001191993"}, // not a D30
        {"Canon PowerShot S40", 560123456, "560123456"},
        {"Canon PowerShot S40", 0xFFFFFFFF, "-1"},
        {"Canon EOSX", 5, "5"},
        {"", 5, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        start();
        const quindle_test::crw::Writer w(true);
        auto props = quindle_test::crw::reference_properties(w);
        auto& identity = props[3];
        identity.kids[1].data = quindle_test::crw::Writer::text(std::string("Canon\0", 6) + c.model, 32);
        identity.kids[2].kids[1].data = w.num(c.number, 4);
        ASSERT_EQ(read(camera_file(w, props), true), EXIF_OK);
        EXPECT_EQ(by_nickname().at("crw-serial-num"), c.shown);
    }
}

// Creative Mode is the camera-settings word of the exposure mode, named as the Canon note's
// Exposure Mode names it.
TEST_F(CrwRead, CreativeModeIsTheExposureMode)
{
    const struct {
        std::uint16_t code;
        const char* shown;
    } cases[] = {
        {0, "Easy shooting"}, {1, "Program"}, {2, "Tv-priority"}, {3, "Av-priority"},
        {4, "Manual"},        {5, "A-DEP"},   {6, "6"},           {0xFFFF, "65535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        start();
        const quindle_test::crw::Writer w(false);
        auto props = quindle_test::crw::reference_properties(w);
        w.put(props[4].kids[1].data, 0x28, c.code, 2);
        ASSERT_EQ(read(camera_file(w, props), false), EXIF_OK);
        EXPECT_EQ(by_nickname().at("crw-creative-mode"), c.shown);
    }
    EXPECT_EQ(exif_field_def_at(exif_find_field_def(EXIF_GROUP_CANON_RAW, 0xF02E2, true)).values.names,
              exif_field_def_at(exif_find_field_def(EXIF_GROUP_CANON, 0x140001, true)).values.names);
}

// The zoom range and the focal length used are written in the camera's focal-plane units, which
// the settings record gives right after the range: shown in millimetres where the file gives
// units, as written where it does not.
TEST_F(CrwRead, ZoomRangeAndFocalLengthInMillimetres)
{
    const struct {
        const char* what;
        std::size_t settings_size; // the record's length word says the same
        std::uint32_t upper;
        std::uint32_t lower;
        std::uint32_t used;
        std::uint32_t units;
        bool raw;
        const char* upper_text;
        const char* lower_text;
        const char* used_text;
    } cases[] = {
        {"32 units per mm, in a shorter record", 0x50, 682, 227, 227, 32, false, "21.3125", "7.09375", "7.09375"},
        {"one unit per mm", 0x5C, 55, 18, 24, 1, false, "55", "18", "24"},
        {"ten units per mm", 0x5C, 555, 180, 245, 10, false, "55.5", "18", "24.5"},
        {"no units", 0x5C, 55, 18, 24, 0, false, "55", "18", "24"},
        {"negative units", 0x5C, 55, 18, 24, 0xFFE0, false, "55", "18", "24"},
        {"a negative length", 0x5C, 55, 18, 0xFFE0, 32, false, "1.71875", "0.5625", "-1"},
        {"a record that ends before its units", 0x32, 682, 227, 227, 32, false, "682", "227", "227"},
        {"raw values", 0x5C, 682, 227, 227, 32, true, "682", "227", "227"},
    };
    for (bool be : {false, true}) {
        const quindle_test::crw::Writer w(be);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(be ? "MM: " : "II: ") + c.what);
            start();
            exif_settings_ptr->raw_values = c.raw ? 1 : 0;
            auto props = quindle_test::crw::reference_properties(w);
            Bytes& settings = props[4].kids[1].data;
            w.put(settings, 0x2E, c.upper, 2);
            w.put(settings, 0x30, c.lower, 2);
            w.put(settings, 0x32, c.units, 2);
            w.put(props[4].kids[3].data, 2, c.used, 2);
            settings.resize(c.settings_size);
            w.put(settings, 0, static_cast<std::uint32_t>(c.settings_size), 2);
            quindle_test::MessageCapture capture;
            ASSERT_EQ(read(camera_file(w, props), be), EXIF_OK);
            EXPECT_EQ(capture.err(), "");
            const auto m = by_nickname();
            EXPECT_EQ(m.at("crw-zoom-upper"), c.upper_text);
            EXPECT_EQ(m.at("crw-zoom-lower"), c.lower_text);
            EXPECT_EQ(m.at("crw-focal-len-used"), c.used_text);
            EXPECT_EQ(m.count("crw-param-tone"), c.settings_size >= 0x56 ? 1u : 0u); // its last field
        }
    }
}

TEST_F(CrwRead, OnlyTheRecordsPresentGiveFields)
{
    const struct {
        const char* what;
        std::size_t keep; // first records of the properties
        std::vector<std::string> fields;
    } cases[] = {
        {"image info and time stamp", 2, {"crw-date", "crw-rotation"}},
        {"image info", 1, {"crw-rotation"}},
        {"nothing", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        quindle_test::MessageCapture capture;
        const quindle_test::crw::Writer w(false);
        auto props = quindle_test::crw::reference_properties(w);
        props.erase(props.begin() + static_cast<std::ptrdiff_t>(c.keep), props.end());
        ASSERT_EQ(read(camera_file(w, props), false), EXIF_OK);
        std::vector<std::string> names;
        for (const auto& [name, value] : by_nickname())
            names.push_back(name);
        EXPECT_EQ(names, c.fields);
        EXPECT_EQ(capture.err(), ""); // records the file lacks are no fault of its layout
    }
}

// Values at the fixed offsets mean nothing without the directory that names their records.
TEST_F(CrwRead, NoHeapDirectoryGivesNoFields)
{
    quindle_test::MessageCapture capture;
    ASSERT_EQ(read(sample(false).file(), false), EXIF_OK);
    EXPECT_EQ(image->field_count, 0u);
    EXPECT_EQ(capture.err(), "");
    EXPECT_EQ(image->thumb_length, 4);
}

// An empty block (or one that ends before it starts) is a damaged file, said with the file's name; no allocation is tried.
const std::string kEmptyBlock =
    std::string("Error: file dir") + EXIF_PATH_SEP + "x.crw: Canon Raw info block is empty: the file is damaged\n";

TEST_F(CrwRead, BadBlockWordsGiveTheirStatus)
{
    const Crw c(false, 0x100);
    const auto length = static_cast<std::int64_t>(c.file().size());
    const struct {
        const char* what;
        std::int64_t start;
        std::int64_t end;
        exif_error status;
        const char* err;
        std::int32_t allocations;
    } cases[] = {
        {"empty block", 0x40, 0x40, EXIF_ERR_NO_META, kEmptyBlock.c_str(), 0},
        {"end before start", 0x40, 0x20, EXIF_ERR_NO_META, kEmptyBlock.c_str(), 0},
        {"end beyond the file", 0, length, EXIF_ERR_END_OF_BUFFER, "", 0},
        {"both words at the 32-bit limit", 0xFFFFFFFF, 0xFFFFFFFF, EXIF_ERR_NO_META, kEmptyBlock.c_str(), 0},
        {"a 4 GB block", 0, 0xFFFFFFFF, EXIF_ERR_END_OF_BUFFER, "", 0},
        {"start beyond the file", 0xFFFFFF00, 0xFFFFFFFF, EXIF_ERR_END_OF_BUFFER, "", 0},
    };
    for (const auto& c2 : cases) {
        SCOPED_TRACE(c2.what);
        start();
        quindle_test::MessageCapture capture;
        EXPECT_EQ(read(c.file(c2.start, c2.end), false), c2.status);
        EXPECT_EQ(capture.err(), c2.err);
        EXPECT_EQ(allocations, c2.allocations);
        EXPECT_EQ(image->field_count, 0u);
        EXPECT_EQ(image->thumb_offset, 0);
    }
}

TEST_F(CrwRead, ShortFilesFailWithoutAllocating)
{
    const struct {
        const char* what;
        std::string bytes;
        exif_error status;
        const char* err;
    } cases[] = {
        // the trailer words come from "HEAPCCDR": far beyond the file
        {"the signature alone", std::string("II\x1A\0\0\0HEAPCCDR", 14), EXIF_ERR_END_OF_BUFFER, ""},
        {"shorter than the trailer", std::string("II\x1A\0\0\0", 6), EXIF_ERR_SEEK,
         "Error: Can't seek to Canon Raw Meta data start offset: "},
        {"no header length", std::string("II\x1A", 3), EXIF_ERR_END_OF_BUFFER, ""},
        {"two bytes", std::string("II", 2), EXIF_ERR_SEEK, "Error: Can't seek to Canon Raw header len offset: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        quindle_test::MessageCapture capture;
        EXPECT_EQ(read(Bytes(c.bytes.begin(), c.bytes.end()), false), c.status);
        EXPECT_EQ(allocations, 0);
        if (*c.err != '\0') {
            EXPECT_NE(capture.err().find(c.err), std::string::npos) << capture.err();
        } else {
            EXPECT_EQ(capture.err(), "");
        }
    }
}

TEST_F(CrwRead, ThumbnailFailureLeavesTheLocationAlone)
{
    std::int64_t position = 77;
    std::int64_t length = 88;
    Bytes file(20, 0);
    MFILE* f = mfopen_memfile(file.data(), 20, 20);
    quindle_test::MessageCapture capture;
    exif_crw_thumbnail_pos(f, 0, &position, &length);
    mfclose(f);
    EXPECT_EQ(position, 77);
    EXPECT_EQ(length, 88);
    EXPECT_NE(capture.err().find("Error: Can't seek to Canon Raw Meta thumb size offset: "), std::string::npos);

    // words at the 32-bit limit add up in 64 bits
    Crw c(false, 0x20);
    Bytes big = c.file();
    for (std::size_t i = big.size() - 22; i < big.size() - 14; ++i)
        big[i] = 0xFF;
    f = mfopen_memfile(big.data(), static_cast<std::int32_t>(big.size()), static_cast<std::int32_t>(big.size()));
    exif_crw_thumbnail_pos(f, 0, &position, &length);
    mfclose(f);
    EXPECT_EQ(position, 0xFFFFFFFFll + 0x1A);
    EXPECT_EQ(length, 0xFFFFFFFFll);
}

TEST_F(CrwRead, AFullRecordDropsFieldsSilently)
{
    const std::uint8_t raw[4] = {};
    for (std::uint32_t i = 0; i + 3 < EXIF_MAX_FIELDS; ++i)
        exif_add_field(*image, 0, 0, 0, 1, 0, "x", "y", 0, 2, 1, raw);
    quindle_test::MessageCapture capture;
    const quindle_test::crw::Writer w(false);
    EXPECT_EQ(read(camera_file(w, quindle_test::crw::reference_properties(w)), false), EXIF_OK);
    EXPECT_EQ(image->field_count, EXIF_MAX_FIELDS);
    EXPECT_STREQ(image->fields[EXIF_MAX_FIELDS - 3].name, "Date/Time Taken");
    EXPECT_EQ(capture.err(), ""); // the full record drops fields without a word
    EXPECT_EQ(image->thumb_length, 4);
}

TEST_F(CrwRead, HostileTrailerWordsNeverAllocateBeyondTheFile)
{
    // a small file whose trailer words take many combinations of extreme values
    const std::uint32_t words[] = {0, 1, 0x1A, 0x7FFFFFFF, 0x80000000, 0xFFFFFFE6, 0xFFFFFFFF, 0x40};
    quindle_test::MessageCapture capture;
    for (std::uint32_t h : words)
        for (std::uint32_t s : words)
            for (std::uint32_t e : words) {
                Crw c(false, 0x40);
                c.header = 0x1A;
                Bytes f = c.file();
                c.put(f, 2, h, 4);
                c.put(f, f.size() - 8, s, 4);
                c.put(f, f.size() - 4, e, 4);
                start();
                const exif_error status = read(f, false);
                const std::int64_t start = std::int64_t{s} + h;
                const std::int64_t end = std::int64_t{e} + h;
                if (status == EXIF_OK) {
                    ASSERT_LE(end, static_cast<std::int64_t>(f.size()));
                    ASSERT_LT(start, end);
                } else {
                    ASSERT_TRUE(status == EXIF_ERR_NO_MEMORY || status == EXIF_ERR_NO_META ||
                                status == EXIF_ERR_END_OF_BUFFER)
                        << status;
                    ASSERT_LE(allocations, 0);
                }
            }
}

Bytes read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST_F(CrwRead, TruncatedFilesStayInside)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiftool_CanonRaw.crw");
    const quindle_test::crw::Writer w(false);
    const std::vector<Bytes> files{camera_file(w, quindle_test::crw::reference_properties(w)), read_file(path)};
    quindle_test::MessageCapture capture;
    for (const Bytes& whole : files)
        for (std::size_t cut = 1; cut <= whole.size(); ++cut) {
            start();
            const exif_error status = read(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)), false);
            ASSERT_TRUE(status == EXIF_OK || status == EXIF_ERR_NO_MEMORY || status == EXIF_ERR_NO_META ||
                        status == EXIF_ERR_END_OF_BUFFER || status == EXIF_ERR_SEEK)
                << cut << ": " << status;
            ASSERT_LE(image->field_count, 47u);
        }
}

// EOS 300D sample: its root directory sits at 6220, so the trailer words do not name the
// properties heap and no record is where the fixed layout expects it. Every value comes from
// its own record and agrees with the peer reader's, without a warning; what no record holds
// is left out.
TEST_F(CrwRead, CameraSampleGivesEachValueFromItsRecord)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiftool_CanonRaw.crw");
    quindle_test::MessageCapture capture;
    ASSERT_EQ(read(read_file(path), false), EXIF_OK);
    EXPECT_EQ(capture.err(), "");
    const auto m = by_nickname();
    EXPECT_EQ(m.at("crw-date"), local_time(0x3FAFCD4E));
    EXPECT_EQ(m.at("crw-rotation"), "0 degrees");
    EXPECT_EQ(m.at("crw-file-format"), "EOS DIGITAL REBEL CMOS RAW");
    EXPECT_EQ(m.at("crw-owner"), "Phil Harvey");
    EXPECT_EQ(m.at("crw-vendor"), "Canon");
    EXPECT_EQ(m.at("crw-model"), "Canon EOS DIGITAL REBEL");
    EXPECT_EQ(m.at("crw-firm-ver"), "Firmware Version 1.1.1");
    EXPECT_EQ(m.at("crw-serial-num"), "0560018150"); // kept in its directory entry; as the body shows it
    EXPECT_EQ(m.at("crw-creative-mode"), "Program");
    EXPECT_EQ(m.at("crw-focal-len-used"), "24");    // kept in its directory entry
    EXPECT_EQ(m.at("crw-shutter"), "1/64");
    // the peer's base ISO, f-number and flash compensation
    EXPECT_EQ(m.at("crw-iso"), "ISO 100");
    EXPECT_EQ(m.at("crw-aperture"), "f/3.6");
    EXPECT_EQ(m.at("crw-flash-comp"), "+2/3");
    EXPECT_EQ(m.at("crw-aeb-value"), "0");
    EXPECT_EQ(m.at("crw-exp-comp"), "0 EV");
    EXPECT_EQ(m.at("crw-drive-mode"), "Continuous");
    EXPECT_EQ(m.at("crw-meter-mode"), "Evaluative");
    // the peer's distances and an 18-55 mm lens, its focal units 1 per mm
    EXPECT_EQ(m.at("crw-focus-upper"), "1.420");
    EXPECT_EQ(m.at("crw-focus-lower"), "1.190");
    EXPECT_EQ(m.at("crw-zoom-upper"), "55");
    EXPECT_EQ(m.at("crw-zoom-lower"), "18");
    EXPECT_EQ(m.count("crw-custom-2"), 0u); // no custom functions record
    EXPECT_EQ(m.count("crw-orient"), 0u);
    EXPECT_EQ(image->field_count, 33u);
    EXPECT_EQ(image->thumb_offset, 26);
    EXPECT_EQ(image->thumb_length, 0);
}

TEST_F(CrwRead, DamagedSampleWithEqualWordsIsEmpty)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiv2_issue_843_poc.crw");
    quindle_test::MessageCapture capture;
    EXPECT_EQ(read(read_file(path), false), EXIF_ERR_NO_META);
    EXPECT_EQ(capture.err(), kEmptyBlock);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(image->field_count, 0u);
}

// Random changes to a camera file, in its heaps, their directories and the trailer words.
TEST_F(CrwRead, MutatedFilesStayInside)
{
    for (bool be : {false, true}) {
        const quindle_test::crw::Writer w(be);
        const Bytes whole = camera_file(w, quindle_test::crw::reference_properties(w));
        std::uint32_t seed = 4242;
        const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        quindle_test::MessageCapture capture;
        for (int round = 0; round < 400; ++round) {
            Bytes mutated = whole;
            for (int n = next() % 6 + 1; n > 0; --n) {
                // half the changes fall on the last 22 bytes
                const std::size_t at = next() % 2 == 0 ? mutated.size() - 1 - next() % 22 : next() % mutated.size();
                mutated[at] = static_cast<std::uint8_t>(next() >> 24);
            }
            start();
            const exif_error status = read(mutated, be);
            ASSERT_TRUE(status == EXIF_OK || status == EXIF_ERR_NO_MEMORY || status == EXIF_ERR_NO_META ||
                        status == EXIF_ERR_END_OF_BUFFER)
                << round << ": " << status;
            ASSERT_LE(image->field_count, 47u);
        }
    }
}

} // namespace

// Every 16-bit code of the fields worked out from 1/32-EV steps gives a camera value or the code.
TEST(CrwCodes, EveryCodeGivesAValueOrItself)
{
    char out[EXIF_VALUE_TEXT_SIZE];
    for (int c = INT16_MIN; c <= INT16_MAX; ++c) {
        const auto code = static_cast<std::int16_t>(c);
        exif_crw_format_shutter(code, out);
        if (code != -208) { // "Bulb"
            ASSERT_TRUE(quindle_test::shows_value_or_code(out, c)) << "shutter";
        }
        exif_crw_format_iso(code, out);
        ASSERT_TRUE(quindle_test::shows_value_or_code(out, c)) << "ISO";
        exif_crw_format_aperture(code, out);
        ASSERT_TRUE(quindle_test::shows_value_or_code(out, c)) << "aperture";
        exif_crw_format_ev(code, out);
        ASSERT_TRUE(quindle_test::shows_value_or_code(out, c)) << "EV";
        exif_crw_format_ev(code, out, false);
        ASSERT_TRUE(quindle_test::shows_value_or_code(out, c)) << "EV without its unit";
    }
}
