// The maker-note formatters on real camera files: the walker reads each sample, then every
// maker-note and GPS entry is formatted again from its bytes in the file and compared with
// what the peer reader found there.
#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_embedded.h"
#include "exif_format.h"
#include "exif_image.h"
#include "exif_settings.h"
#include "exif_testing.h"
#include "exif_setting_arrays.h"
#include "exif_walk.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds the file bytes and the walker's buffer between load() and reformat(). image gets the
// walked entries, and items gets the fields made when setting arrays are expanded again, so the
// two never mix.
class MakerFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // The settings and empty records, for the next file.
    void start()
    {
        quindle_test::reset_settings();
        image = std::make_unique<exif_image>();
        items = std::make_unique<exif_image>();
    }
    void TearDown() override { quindle_test::reset_settings(); }

    // Reads the file and walks its TIFF data (a JPEG's APP1 "Exif" body, or the file itself).
    ::testing::AssertionResult load(const std::filesystem::path& path)
    {
        // A missing file gives an empty vector; the tests require the fixture before calling load.
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        exif_reset_image(*image, "", path.filename().string().c_str());
        exif_reset_image(*items, "", path.filename().string().c_str());
        std::size_t tiff = 0;
        // A JPEG begins with FF D8; anything else is taken to be TIFF data from byte 0.
        if (file.size() > 2 && file[0] == 0xFF && file[1] == 0xD8) {
            tiff = find_exif(file);
            // 0 means no Exif segment was found, since a JPEG's TIFF data can never start at byte
            // 0.
            if (tiff == 0)
                return ::testing::AssertionFailure() << "no Exif APP1";
        }
        // TIFF data starting with 'M' is big-endian, otherwise little-endian. A file too short for
        // a header is read as little-endian.
        big_endian = file.size() > tiff + 8 && file[tiff] == 'M';
        exif_buf_init(&buf, nullptr, file.data(), static_cast<std::int32_t>(file.size()), 0);
        buf.big_endian = big_endian ? 1 : 0;
        buf.file_type = tiff == 0 ? EXIF_FILE_TIFF : EXIF_FILE_JPEG;
        exif_buf_set_pos(&buf, static_cast<std::int64_t>(tiff));
        // IFD offsets in TIFF count from the header, which is why the base is set at the header's
        // position.
        exif_buf_set_base(&buf);
        // Skips the byte-order mark and the 16-bit magic number to reach the first IFD's offset.
        exif_buf_skip(&buf, 4);
        const std::uint32_t first = exif_buf_get32(&buf);
        // Captures and discards the walker's messages while it reads the whole IFD chain into
        // image.
        quindle_test::MessageCapture quiet;
        exif_read_ifd_chain(&buf, first, EXIF_PARENT_IFD0, 0, 0, image.get());
        return ::testing::AssertionSuccess();
    }

    static std::size_t find_exif(const std::vector<std::uint8_t>& f)
    {
        // at + 10 < size keeps all six identifier bytes inside the file before they are compared.
        for (std::size_t at = 2; at + 10 < f.size();) {
            if (f[at] != 0xFF)
                return 0;
            const std::size_t length = static_cast<std::size_t>(f[at + 2]) << 8 | f[at + 3];
            if (f[at + 1] == 0xE1 && std::equal(f.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                                f.begin() + static_cast<std::ptrdiff_t>(at + 10), "Exif\0\0"))
                return at + 10;
            at += 2 + length;
        }
        return 0;
    }

    // Formats the walked entry again as the walker does for maker-note and GPS groups; Canon and
    // Minolta items go to `items`.
    std::string reformat(const exif_field& f)
    {
        // Works on a copy so the shared buffer's position and error count stay as load() left them
        // for the next entry.
        exif_buf ctx;
        exif_buf_copy(&buf, &ctx);
        ctx.error_count = 0;
        // file_offset points at the entry's value bytes.
        exif_buf_set_pos(&ctx, f.file_offset);
        // GPS values follow the file's byte order, while maker notes follow the note's own order.
        ctx.big_endian = f.group == EXIF_GROUP_GPS ? (big_endian ? 1 : 0) : (note_big_endian() ? 1 : 0);
        // Entries of groups without a maker formatter keep the value the walker gave.
        if (exif_formatter_for_group(f.group) != exif_formatter::maker)
            return f.value;
        char text[2000];
        // The item fields get the same maker id as the walked image.
        items->maker_id = image->maker_id;
        const auto type = static_cast<exif_data_type>(f.data_type);
        const auto count = static_cast<std::uint32_t>(f.count);
        // As in the walker, an array entry is first expanded into items and then rendered as text
        // from the same buffer.
        if (exif_maker_setting_array(f.group, f.tag)) {
            exif_read_ctx read(items.get(), &iptc_records, exif_walk_embedded_exif);
            exif_expand_setting_array(read, &ctx, f.group, f.tag, count, f.level, f.seq);
        }
        exif_format_maker_value(&ctx, f.group, f.tag, type, count, image->maker_id, text);
        return text;
    }

    // Every entry of the formatters' groups, by nickname, as the walker would give it with them.
    std::map<std::string, std::string> reformat_all()
    {
        std::map<std::string, std::string> out;
        for (std::uint32_t i = 0; i < image->field_count; ++i) {
            const exif_field& f = image->fields[i];
            const exif_field_def& def = exif_field_def_at(f.def_row);
            // Left out are entries with no definition row (row 0), rows with a value list, and
            // entries whose type or count differs from the row. All other entries are keyed by
            // nickname, so a repeated nickname keeps the last entry.
            if (f.def_row == 0 || !def.values.empty() || !exif_type_matches(f.data_type, def) ||
                (def.count != 0 && def.count != f.count))
                continue;
            out[def.nickname] = reformat(f);
        }
        // Items come after the walked entries, so an item replaces a walked entry with the same
        // nickname.
        for (std::uint32_t i = 0; i < items->field_count; ++i)
            out[exif_field_def_at(items->fields[i].def_row).nickname] = items->fields[i].value;
        return out;
    }

    // The maker note's byte order as the walker sets it.
    bool note_big_endian() const
    {
        // Notes with their own header store their byte order in the image. Otherwise the maker
        // table fixes the order or says to follow the file.
        const exif_maker& m = exif_makers[image->maker_id];
        if (m.offset_mode == EXIF_NOTE_OWN_HEADER)
            return image->maker_note_big_endian != 0;
        return m.byte_order == EXIF_NOTE_BIG_ENDIAN || (m.byte_order == EXIF_NOTE_ORDER_AS_FILE && big_endian);
    }

    std::vector<std::uint8_t> file;
    exif_buf buf{};
    bool big_endian = false;
    std::unique_ptr<exif_image> image;
    std::unique_ptr<exif_image> items;
};

// The peer's numeric readings (-n) of one sample.
class PeerReading {
public:
    explicit PeerReading(const std::string& image_name)
    {
        // Reads ref/<name>.exiftool.json under the fixtures directory; loaded() reports whether
        // any text came in.
        const auto path = quindle_test::fixtures_dir() / "ref" / (image_name + ".exiftool.json");
        quindle_test::expect_fixture(path);
        std::ifstream in(path);
        text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool loaded() const { return !text_.empty(); }

    // The value of "Group:Name" as its JSON text (strings without their quotes); empty when absent.
    std::string get(const std::string& key) const
    {
        // A plain text search for the first occurrence of the quoted key and colon, with no JSON
        // parsing.
        const std::string quoted = "\"" + key + "\": ";
        const auto at = text_.find(quoted);
        if (at == std::string::npos)
            return "";
        auto from = at + quoted.size();
        // A string value runs to the next quote character.
        if (text_[from] == '"') {
            const auto end = text_.find('"', from + 1);
            return text_.substr(from + 1, end - from - 1);
        }
        // Other values run to the next comma, newline or closing brace, so "Canon:FileNumber":
        // 1181861, gives 1181861.
        const auto end = text_.find_first_of(",\n}", from);
        return text_.substr(from, end - from);
    }
    // std::stod throws on an empty string, so an absent key fails the test with an exception.
    double number(const std::string& key) const { return std::stod(get(key)); }

private:
    std::string text_;
};

// "dd mm ss.sss" or "dd mm.mmm" as decimal degrees.
double degrees(const std::string& text)
{
    std::vector<double> parts;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t used = 0;
        // std::stod skips leading blanks and reports how many characters it used, so the numbers
        // are read one after another.
        parts.push_back(std::stod(text.substr(at), &used));
        at += used;
    }
    double value = 0, scale = 1;
    // Each part counts 1/60 of the one before: "43 28 2.814" gives 43 + 28/60 + 2.814/3600 ≈
    // 43.46745, and "54 59.380" gives 54 + 59.38/60 ≈ 54.98967.
    for (const double p : parts) {
        value += p / scale;
        scale *= 60;
    }
    return value;
}

// "hh:mm:ss" (blank- or zero-padded, maybe with fractions) in hours.
double hours(std::string text)
{
    // Colons become blanks so that degrees() can read the text: " 9:54:28" gives 9 + 54/60 +
    // 28/3600 ≈ 9.90778 hours.
    std::replace(text.begin(), text.end(), ':', ' ');
    return degrees(text);
}

// One line of the table of deliberate differences from the peer.
struct Difference {
    const char* ours;
    const char* peer;
    // Printed with the failing check, so the message tells why the two values differ.
    const char* reason;
};

TEST_F(MakerFixture, CanonSettingsAgreeWithThePeer)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiftool_Canon.jpg");
    const PeerReading peer("exiftool_Canon.jpg");
    ASSERT_TRUE(peer.loaded());
    // In raw mode the items are the stored numbers, which the peer's numeric reading shows too.
    exif_settings_ptr->raw_values = 1;
    ASSERT_TRUE(load(path));
    // The sample must be recognised as maker id 1, or the Canon rows would not apply.
    ASSERT_EQ(image->maker_id, 1);
    const auto ours = reformat_all();
    const std::pair<const char*, const char*> same[] = {
        {"cn-macro-mode", "MacroMode"},     {"cn-self-timer", "SelfTimer"},
        {"cn-quality", "Quality"},          {"cn-flash-mode", "CanonFlashMode"},
        {"cn-drive-mode", "ContinuousDrive"}, {"cn-focus-mode", "FocusMode"},
        {"cn-image-size", "CanonImageSize"}, {"cn-easy-shoot", "EasyMode"},
        {"cn-contrast", "Contrast"},        {"cn-saturation", "Saturation"},
        {"cn-sharpness", "Sharpness"},      {"cn-meter-mode", "MeteringMode"},
        {"cn-focus-type", "FocusRange"},    {"cn-exp-mode", "CanonExposureMode"},
        {"cn-focal-len-long", "MaxFocalLength"}, {"cn-focal-len-short", "MinFocalLength"},
        {"cn-focal-units", "FocalUnits"},   {"cn-flash-activity", "FlashActivity"},
        {"cn-flash", "FlashBits"},          {"cn-white-bal", "WhiteBalance"},
        {"cn-burst-seq", "SequenceNumber"},
    };
    // The peer's key is its tag name under the Canon group.
    for (const auto& [nickname, tag] : same) {
        ASSERT_TRUE(ours.count(nickname)) << nickname;
        EXPECT_EQ(ours.at(nickname), peer.get(std::string("Canon:") + tag)) << nickname;
    }
    // The peer reads the 16-bit elements signed.
    EXPECT_EQ(std::stol(ours.at("cn-digi-zoom")), peer.number("Canon:DigitalZoom") + 65536);

    // Second pass with interpretation on. load() resets both records, so nothing from the raw pass
    // remains.
    exif_settings_ptr->raw_values = 0;
    ASSERT_TRUE(load(path));
    const auto shown = reformat_all();
    const auto file_number = static_cast<std::uint32_t>(peer.number("Canon:FileNumber"));
    char expected[32];
    // Splits the peer's plain number with / 10000 and % 10000, so 1181861 gives 118-1861.
    std::snprintf(expected, sizeof expected, "%03u-%04u", file_number / 10000, file_number % 10000);
    EXPECT_EQ(shown.at("cn-image-num"), expected);
    EXPECT_EQ(shown.at("cn-image-num"), "118-1861");
    // An EOS Digital Rebel's body number is one decimal number of ten digits.
    const auto serial = static_cast<std::uint32_t>(peer.number("Canon:SerialNumber"));
    // The ten-digit form pads with zeros: 560018150 gives 0560018150.
    std::snprintf(expected, sizeof expected, "%010u", serial);
    EXPECT_EQ(shown.at("cn-body-num"), expected);
    EXPECT_EQ(shown.at("cn-body-num"), "0560018150");
    EXPECT_EQ(shown.at("cn-self-timer"), "Off");
    EXPECT_EQ(shown.at("cn-flash"), "None");
    EXPECT_EQ(shown.at("cn-focus-mode"), "Manual focus");
}

TEST_F(MakerFixture, CanonImageNumberOfAPowerShot)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiv2_canon-powershot-s40.jpg");
    const PeerReading peer("exiv2_canon-powershot-s40.jpg");
    ASSERT_TRUE(load(path));
    const auto shown = reformat_all();
    const auto file_number = static_cast<std::uint32_t>(peer.number("Canon:FileNumber"));
    // 1171771 splits into 117 and 1771.
    EXPECT_EQ(file_number, 1171771u);
    EXPECT_EQ(shown.at("cn-image-num"), "117-1771");
}

TEST_F(MakerFixture, MinoltaSettingsAgreeWithThePeer)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiftool_Minolta.jpg");
    const PeerReading peer("exiftool_Minolta.jpg");
    ASSERT_TRUE(peer.loaded());
    // Raw mode gives the stored numbers, which are what the peer's numeric reading holds.
    exif_settings_ptr->raw_values = 1;
    ASSERT_TRUE(load(path));
    ASSERT_EQ(image->maker_id, 22); // DiMAGE 7i: element 51 is item 53
    const auto raw = reformat_all();
    const std::pair<const char*, const char*> same[] = {
        {"mns2-exp-mode", "ExposureMode"},   {"mns2-flash-mode", "FlashMode"},
        {"mns2-white-bal", "WhiteBalance"},  {"mns2-image-dim", "MinoltaImageSize"},
        {"mns2-image-qual", "MinoltaQuality"}, {"mns2-drive-mode", "DriveMode"},
        {"mns2-meter-mode", "MeteringMode"}, {"mns2-macro-mode", "MacroMode"},
        {"mns2-digital-zoom", "DigitalZoom"}, {"mns2-bracket-step", "BracketStep"},
        {"mns2-interval-num", "IntervalNumber"}, {"mns2-flashFired", "FlashFired"},
        {"mns2-file-num-mem", "FileNumberMemory"}, {"mns2-last-file-num", "LastFileNumber"},
        {"mns2-sharpness", "Sharpness"},     {"mns2-subj-prog", "SubjectProgram"},
        {"mns2-iso-setting", "ISOSetting"},  {"mns2-model", "MinoltaModelID"},
        {"mns2-interval-mode", "IntervalMode"}, {"mns2-folder-setting", "FolderName"},
        {"mns2-color-mode", "ColorMode"},
        {"mns2-bw-filter", "BWFilter"},      {"mns2-internal-flash", "InternalFlash"},
        {"mns2-spot-focus-x", "SpotFocusPointX"}, {"mns2-spot-focus-y", "SpotFocusPointY"},
        {"mns2-wide-focus-zone", "WideFocusZone"}, {"mns2-focus-mode", "FocusMode"},
        {"mns2-focus-area", "FocusArea"},    {"mns2-dec-setting", "DECPosition"},
    };
    for (const auto& [nickname, tag] : same) {
        ASSERT_TRUE(raw.count(nickname)) << nickname;
        EXPECT_EQ(raw.at(nickname), peer.get(std::string("Minolta:") + tag)) << nickname;
    }

    exif_settings_ptr->raw_values = 0;
    ASSERT_TRUE(load(path));
    const auto shown = reformat_all();
    // The peer writes the date with colons, this code with slashes.
    std::string date = peer.get("Minolta:MinoltaDate");
    std::replace(date.begin(), date.end(), ':', '/');
    EXPECT_EQ(shown.at("mns2-date"), date);
    EXPECT_EQ(shown.at("mns2-date"), "2002/06/01");
    EXPECT_EQ(shown.at("mns2-time"), peer.get("Minolta:MinoltaTime"));
    // The tolerance is half the last digit either side prints: three decimals here, so 0.0005.
    EXPECT_NEAR(std::stod(shown.at("mns2-focal-len")), peer.number("Minolta:FocalLength"), 0.0005);
    EXPECT_EQ(shown.at("mns2-focal-len"), "41.367");
    EXPECT_NEAR(std::stod(shown.at("mns2-max-aper")), peer.number("Minolta:MaxAperture"), 0.05);
    EXPECT_EQ(shown.at("mns2-max-aper"), "3.4");
    // Stored with an offset of 3.
    for (const auto& [nickname, tag] : {std::pair{"mns2-saturation", "Saturation"}, std::pair{"mns2-Contrast", "Contrast"},
                                        std::pair{"mns2-color-filter", "ColorFilter"}}) {
        // Raw keeps the stored number, the peer's value plus 3, so a peer 0 is raw 3; the
        // interpreted text equals the peer's value.
        EXPECT_EQ(raw.at(nickname), std::to_string(std::stol(peer.get(std::string("Minolta:") + tag)) + 3)) << nickname;
        EXPECT_EQ(shown.at(nickname), peer.get(std::string("Minolta:") + tag)) << nickname;
    }
    EXPECT_NEAR(std::stod(shown.at("mns2-focus-dist")), peer.number("Minolta:FocusDistance"), 0.0005);
    EXPECT_NEAR(std::stod(shown.at("mns2-apex-bright")), peer.number("Minolta:Brightness"), 0.005);
    // The colour balance is shown as 2 to the power of the stored value / 256; the peer shows
    // the linear value / 256.
    const Difference balance{"2.82", "1.496", "colour balance shown as a power of two"};
    // 2.82 is about 2 to the power 1.496. The log2 checks below apply the same relation to all
    // three channels within 0.005.
    EXPECT_EQ(shown.at("mns2-white-bal-red"), balance.ours) << balance.reason;
    for (const auto& [nickname, tag] : {std::pair{"mns2-white-bal-red", "ColorBalanceRed"},
                                        std::pair{"mns2-white-bal-green", "ColorBalanceGreen"},
                                        std::pair{"mns2-white-bal-blue", "ColorBalanceBlue"}})
        EXPECT_NEAR(std::log2(std::stod(shown.at(nickname))), peer.number(std::string("Minolta:") + tag), 0.005)
            << nickname;
    // Item 52 does not exist on this model: element 51 is the data imprint, item 53.
    EXPECT_EQ(shown.count("mns2-embedded-profile"), 0u);
    EXPECT_EQ(shown.at("mns2-data-imprint"), "None");
}

TEST_F(MakerFixture, GpsPositionsAgreeWithThePeer)
{
    // Each sample pins the text shown and, through degrees(), its agreement with the peer to
    // within 1e-5 degree.
    const struct {
        const char* file;
        const char* latitude;
        const char* longitude;
        const char* time;
    } samples[] = {
        {"exifsamples_DSCN0010.jpg", "43 28 2.814", "011 53 06.46", "14:27: 7"},
        {"exiftool_GPS.jpg", "54 59.380", "001 54.85", "14:58:24"},
        {"exiftool_Ricoh2.jpg", "42 02 4.470", "000 30 27.01", "10:47:24"},
        {"exiv2_FurnaceCreekInn.jpg", "36 26 54", "116 51 18", " 9:54:28"},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.file);
        QUINDLE_REQUIRE_FIXTURE(path, s.file);
        const PeerReading peer(s.file);
        ASSERT_TRUE(peer.loaded());
        start();
        ASSERT_TRUE(load(path));
        const auto shown = reformat_all();
        EXPECT_EQ(shown.at("gps-latitude"), s.latitude);
        EXPECT_EQ(shown.at("gps-longitude"), s.longitude);
        EXPECT_NEAR(degrees(shown.at("gps-latitude")), peer.number("GPS:GPSLatitude"), 1e-5);
        EXPECT_NEAR(degrees(shown.at("gps-longitude")), peer.number("GPS:GPSLongitude"), 1e-5);
        // The time keeps its blanks; the peer pads with zeros and shows fractions.
        EXPECT_EQ(shown.at("gps-time"), s.time);
        // 0.5/3600 hours is half a second, which covers the peer's fractions.
        EXPECT_NEAR(hours(shown.at("gps-time")), hours(peer.get("GPS:GPSTimeStamp")), 0.5 / 3600);
        // Checked only when the peer reports a version: its space-separated numbers must appear
        // here joined by dots.
        if (const std::string version = peer.get("GPS:GPSVersionID"); !version.empty()) {
            std::string dotted = version;
            std::replace(dotted.begin(), dotted.end(), ' ', '.');
            EXPECT_EQ(shown.at("gps-ver"), dotted);
        }
    }
}

TEST_F(MakerFixture, SmallMakerNotesAgreeWithThePeer)
{
    // Each row pins both sides literally rather than comparing them, because the two readings
    // differ for these entries. For example, the Casio word 0x007C0059 is 8126553 to the peer,
    // while its first 16 bits, 0x007C, give the 124 shown here.
    const struct {
        const char* file;
        const char* nickname;
        const char* ours;
        const char* peer_key;
        const char* peer;
    } rows[] = {
        // Nikon type 2 (Coolpix): ISO "0 0" has a zero first half; the focus area is the first one.
        {"exiftool_Nikon.jpg", "n2-iso", "0", "Nikon:ISO", "0 0"},
        {"exiftool_Nikon.jpg", "n2-digi-zoom", "1.0x", "Nikon:DigitalZoom", "1"},
        {"exiftool_Nikon.jpg", "n2-focus-posn", "Centre", "Nikon:AFPoint", "0"},
        // A zero denominator: the peer says "undef".
        {"exiftool_Nikon.jpg", "n2-man-focus", "0.0", "Nikon:ManualFocusDistance", "undef"},
        {"exiv2_nikon-d70.jpg", "n3-exp-diff", "0.00", "Nikon:ExposureDifference", "0"},
        {"exiftool_Olympus.jpg", "olc2500l-spec-mode", "Normal, 0, 0", "Olympus:SpecialMode", "0 0 0"},
        {"exiftool_Olympus.jpg", "olc2500l-camera-id", "OLYMPUS DIGITAL CAMERA", "Olympus:CameraID",
         "OLYMPUS DIGITAL CAMERA"},
        {"mdx_Epson_PhotoPC_3000Z.jpg", "eps-0209", "EPSON DIGITAL CAMERA", "Olympus:CameraID",
         "EPSON DIGITAL CAMERA"},
        {"exiftool_Panasonic.jpg", "pn-white-adj", "0.00", "Panasonic:WhiteBalanceBias", "0"},
        {"exiftool_Panasonic.jpg", "pn-flash-bias", "0.00", "Panasonic:FlashBias", "0"},
        // The first 16 bits of a 32-bit word (0x007C0059): the peer reads all 32.
        {"exiftool_Casio.jpg", "cs-0011", "124 (0x7c)", "Casio:Casio_0x0011", "8126553"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.file) + " " + r.nickname);
        QUINDLE_REQUIRE_FIXTURE(path, r.file);
        const PeerReading peer(r.file);
        ASSERT_TRUE(peer.loaded());
        start();
        ASSERT_TRUE(load(path));
        const auto shown = reformat_all();
        // Checked first because shown.at would throw for a missing nickname.
        ASSERT_TRUE(shown.count(r.nickname));
        EXPECT_EQ(shown.at(r.nickname), r.ours);
        EXPECT_EQ(peer.get(r.peer_key), r.peer);
    }
}

} // namespace
