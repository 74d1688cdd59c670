// Every real sample file through the top-level reader, compared with a peer reader's readings
// (testdata/ref, numeric form), and every sample cut at many lengths.
#include "exif_read.h"

#include "exif_image.h"
#include "exif_settings.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, because
// the stream then yields no characters.
std::string read_text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists only the regular files directly inside the images directory, not subdirectories. They are
// sorted by path, so every run visits the samples, and reports mismatches, in the same order.
std::vector<fs::path> sample_files()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(quindle_test::fixtures_dir() / "images"))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The peer's value of "Group:Tag" as text: a string (escapes decoded), a number, or an array
// joined with "; " as our repeated values are. Empty when absent.
std::string ref_value(const std::string& json, const std::string& key)
{
    // The key is matched as a quoted name followed by a colon and one space, which is the layout
    // of the peer's JSON files. The first occurrence in the text is the one taken.
    const std::string quoted = "\"" + key + "\": ";
    const std::size_t at = json.find(quoted);
    if (at == std::string::npos)
        return {};
    std::size_t p = at + quoted.size();
    const auto parse_string = [&](std::size_t& q) {
        std::string out;
        for (++q; q < json.size() && json[q] != '"'; ++q) {
            if (json[q] != '\\') {
                out += json[q];
                continue;
            }
            const char e = json[++q];
            if (e == 'u') {
                out += static_cast<char>(std::strtol(json.substr(q + 1, 4).c_str(), nullptr, 16));
                q += 4;
            } else {
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            }
        }
        ++q;
        return out;
    };
    if (json[p] == '"')
        return parse_string(p);
    // Arrays keep only their string elements, joined in order with "; ". Other elements are
    // stepped over, so ["a", "b"] becomes "a; b".
    if (json[p] == '[') {
        std::string joined;
        for (++p; p < json.size() && json[p] != ']'; ++p) {
            // parse_string leaves p one past the closing quote, and the loop's ++p would then step
            // over one more character. Moving p back one keeps a ']' that directly follows the
            // last string able to end the loop.
            if (json[p] == '"')
                joined += (joined.empty() ? "" : "; ") + parse_string(p), --p;
        }
        return joined;
    }
    // A number or other bare literal runs up to the next comma, newline or closing brace. If none
    // follows, end is npos and substr takes the rest of the text.
    const std::size_t end = json.find_first_of(",\n}", p);
    return json.substr(p, end - p);
}

// strtod reads the leading number and ignores what follows. So "5.6 mm" gives 5.6, and text that
// is not a number gives 0.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Our exposure-time text ("1/125", "2.0") in seconds.
double exposure_seconds(const std::string& text)
{
    // "1/125" gives 1 / 125 = 0.008 seconds. Any text not starting with "1/" is read as plain
    // seconds, so "2.0" gives 2.
    if (text.rfind("1/", 0) == 0)
        return 1.0 / number(text.substr(2));
    return number(text);
}

// "d m s" (rationals as decimals) in degrees.
double degrees(const std::string& text)
{
    // Parts that are missing stay 0. For example, "35 40 12.5" gives 35 + 40/60 + 12.5/3600 ≈
    // 35.6701, and "35" alone gives 35.
    std::istringstream in(text);
    double d = 0, m = 0, s = 0;
    in >> d >> m >> s;
    return d + m / 60 + s / 3600;
}

// Agrees within 2% of the peer's value b plus an absolute 0.051, which absorbs rounding to one
// decimal. For b = 5.6 the limit is 0.112 + 0.051, so a may lie between 5.437 and 5.763. Because
// the tolerance scales with b only, the test is not symmetric in a and b.
bool same_number(double a, double b) { return std::fabs(a - b) <= std::fabs(b) * 0.02 + 0.051; }

// Only the digits (and a zone sign) of a date or time: "2002/06/20" and "2002:06:20" agree.
std::string digits(const std::string& text)
{
    // "2002:06:20" and "2002/06/20" both become "20020620". A time such as "10:15:00+02:00"
    // becomes "101500+0200".
    std::string out;
    for (const char c : text)
        if ((c >= '0' && c <= '9') || c == '+' || c == '-')
            out += c;
    return out;
}

// Latin-1 bytes as UTF-8: the peer shows IPTC texts without a character-set dataset that way.
std::string latin1_to_utf8(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // Bytes below 0x80 are ASCII and are kept as they are. Each higher byte becomes two UTF-8
        // bytes: 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | b >> 6);
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string trimmed(std::string text)
{
    // Removes trailing spaces only. A string made only of spaces becomes empty, because npos + 1
    // wraps to 0.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Returns the first field in reading order whose tag matches and whose group is any of those
// listed. The order of the groups in the list gives none of them priority. Returns null when
// nothing matches.
const exif_field* find(const exif_image& image, std::int32_t tag, std::initializer_list<int> groups)
{
    for (std::uint32_t i = 0; i < image.field_count; ++i)
        for (const int g : groups)
            if (image.fields[i].tag == tag && image.fields[i].group == g)
                return &image.fields[i];
    return nullptr;
}

// Peer IIM names and their record and dataset.
const struct {
    const char* name;
    std::uint16_t record;
    std::uint8_t dataset;
    // Marks the datasets whose values are compared by digits and zone signs only, rather than as
    // whole text.
    bool date_or_time;
} kIptcNames[] = {
    {"EnvelopeRecordVersion", 1, 0, false}, {"CodedCharacterSet", 1, 90, false},
    {"ApplicationRecordVersion", 2, 0, false}, {"ObjectName", 2, 5, false},
    {"Urgency", 2, 10, false}, {"Category", 2, 15, false},
    {"SupplementalCategories", 2, 20, false}, {"Keywords", 2, 25, false},
    {"SpecialInstructions", 2, 40, false}, {"DateCreated", 2, 55, true},
    {"TimeCreated", 2, 60, true}, {"DigitalCreationDate", 2, 62, true},
    {"DigitalCreationTime", 2, 63, true}, {"By-line", 2, 80, false},
    {"By-lineTitle", 2, 85, false}, {"City", 2, 90, false},
    {"Province-State", 2, 95, false}, {"Country-PrimaryLocationName", 2, 101, false},
    {"OriginalTransmissionReference", 2, 103, false}, {"Headline", 2, 105, false},
    {"Credit", 2, 110, false}, {"Source", 2, 115, false},
    {"CopyrightNotice", 2, 116, false}, {"Writer-Editor", 2, 122, false},
    {"Caption-Abstract", 2, 120, false},
};

// Where our reading and the peer's differ on purpose: file, peer key, why.
struct Difference {
    const char* file;
    const char* key;
    const char* reason;
};
// Every pair here must still disagree whenever its file was compared at all. No disagreement
// outside this list is accepted. The agreement test enforces both directions at its end.
const Difference kDifferences[] = {
    {"exiftool_FujiFilm.raf", "File:ImageWidth",
     "only JPEG files are walked for a frame header; a RAF's embedded JPEG is read for its EXIF block only"},
    {"exiftool_FujiFilm.raf", "File:ImageHeight", "as for File:ImageWidth"},
    {"exiv2_FurnaceCreekInn.jpg", "IPTC:CodedCharacterSet",
     "the character-set dataset is shown by its value name (UTF-8), the peer shows the escape bytes"},
    {"exiv2_Reagan.jpg", "IPTC:CodedCharacterSet", "as for exiv2_FurnaceCreekInn.jpg"},
    {"exiv2_Reagan.tiff", "IPTC:CodedCharacterSet", "as for exiv2_FurnaceCreekInn.jpg"},
    {"exiv2_bug1062.jpg", "IPTC:CodedCharacterSet", "as for exiv2_FurnaceCreekInn.jpg"},
};

// Each test starts from reset settings and the sorted sample list. SetUp fails the test outright
// when the images directory or the thumbnail listing is missing.
class ReadFixtures : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        // Texts as stored, so that they compare with the peer's bytes.
        exif_settings_ptr->cs_iptc = EXIF_CP_UNKNOWN;
        exif_settings_ptr->cs_exif = EXIF_CP_UNKNOWN;
        iptc_init_field_table();
        QUINDLE_ASSERT_FIXTURE(quindle_test::fixtures_dir() / "images");
        QUINDLE_ASSERT_FIXTURE(quindle_test::fixtures_dir() / "ref" / "thumbnails.tsv");
        files = sample_files();
    }
    void TearDown() override { quindle_test::reset_settings(); }
    std::vector<fs::path> files;
};

// The thumbnail the peer extracts: length and file offset; 0 when it lists none.
std::pair<std::int64_t, std::int64_t> ref_thumbnail(const std::string& tsv, const std::string& name)
{
    // Lines are tab-separated as file name, length, hash and offset, and the hash is ignored. The
    // first line that names the file and has all four columns decides. atoll turns text that is
    // not a number into 0, and a length of 0 means no thumbnail is compared.
    std::istringstream lines(tsv);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cols(line);
        std::string file, length, sha, offset;
        if (std::getline(cols, file, '\t') && file == name && std::getline(cols, length, '\t') &&
            std::getline(cols, sha, '\t') && std::getline(cols, offset, '\t'))
            return {std::atoll(length.c_str()), std::atoll(offset.c_str())};
    }
    return {0, 0};
}

TEST_F(ReadFixtures, RealFilesAgreeWithThePeerReadings)
{
    const fs::path ref = quindle_test::fixtures_dir() / "ref";
    const std::string thumbs = read_text(ref / "thumbnails.tsv");
    // Disagreements found, as "file|key" -> what each side holds.
    std::map<std::string, std::string> found;
    std::set<std::string> compared_files;
    // Counts every single comparison over all files, so the final check can tell that a real
    // number of values was compared.
    int compared = 0;

    for (const fs::path& path : files) {
        const std::string name = path.filename().string();
        const fs::path reading = ref / (name + ".exiftool.json");
        // A sample without a peer reading is skipped entirely, and so it never counts as compared.
        if (!quindle_test::expect_fixture(reading))
            continue;
        const std::string json = read_text(reading);
        exif_image* image = nullptr;
        iptc_record_list* iptc = nullptr;
        {
            quindle_test::MessageCapture messages;
            // The null memory pointer makes the reader open the path itself. The last argument
            // asks for sorted fields.
            exif_read_image_file("", path.string().c_str(), nullptr, 0, &image, &iptc, 1);
        }
        // Every comparison passes through here. It counts the comparison and marks the file as
        // compared, which makes its kDifferences entries binding. A mismatch is stored under
        // "file|key" together with both sides' text.
        const auto check = [&](const std::string& key, bool agree, const std::string& ours, const std::string& theirs) {
            ++compared;
            compared_files.insert(name);
            if (!agree)
                found[name + "|" + key] = "ours '" + ours + "', peer '" + theirs + "'";
        };
        // RAF is grouped with JPEG because, for both, the IFD0 width and height tags are never
        // compared. Only the File: frame size is compared for them.
        const bool jpeg = image->file_type == EXIF_FILE_JPEG || image->file_type == EXIF_FILE_RAF;
        // IFD0 tags may be stored under either of these groups, and find takes whichever it meets
        // first.
        const std::initializer_list<int> main_groups = {EXIF_GROUP_CAMERA, EXIF_GROUP_TIFF_IMAGE};

        // Texts and numbers of IFD0 and the EXIF directory.
        const struct {
            const char* key;
            std::int32_t tag;
            char kind; // t text, n number, e exposure, o orientation
        } keys[] = {
            {"Make", 0x010F, 't'}, {"Model", 0x0110, 't'}, {"DateTimeOriginal", 0x9003, 't'},
            {"ExposureTime", 0x829A, 'e'}, {"FNumber", 0x829D, 'n'}, {"ISO", 0x8827, 'n'},
            {"FocalLength", 0x920A, 'n'}, {"Orientation", 0x0112, 'o'},
        };
        // Each tag is tried under both peer groups. A key the peer does not list is skipped, so
        // the peer's listing alone decides what gets compared.
        for (const auto& k : keys) {
            for (const char* group : {"IFD0", "ExifIFD"}) {
                const std::string key = std::string(group) + ":" + k.key;
                const std::string want = ref_value(json, key);
                if (want.empty())
                    continue;
                // IFD0 keys search the camera and TIFF image groups. ExifIFD keys search only the
                // image group.
                const exif_field* f = std::strcmp(group, "IFD0") == 0 ? find(*image, k.tag, main_groups)
                                                                       : find(*image, k.tag, {EXIF_GROUP_IMAGE});
                if (f == nullptr) {
                    check(key, false, "<none>", want);
                    continue;
                }
                const std::string ours = f->value;
                switch (k.kind) {
                case 't':
                    // Only our side is trimmed: a value stored with trailing spaces still matches
                    // the peer's text.
                    check(key, trimmed(ours) == want, ours, want);
                    break;
                case 'e':
                    check(key, same_number(exposure_seconds(ours), number(want)), ours, want);
                    break;
                case 'n':
                    check(key, same_number(number(ours), number(want)), ours, want);
                    break;
                case 'o': {
                    // The short in the entry's own byte order, which an embedded block need not
                    // share with the file: orientations are 1 to 8.
                    int raw = f->raw[0] << 8 | f->raw[1];
                    // Suppose a 6 is stored little-endian as the bytes 06 00. Read big-endian
                    // first it gives 0x0600 = 1536, which is out of range, so the bytes are
                    // swapped to give 6. A big-endian reading of 1 to 8 is kept without trying the
                    // other order.
                    if (raw == 0 || raw > 8)
                        raw = f->raw[1] << 8 | f->raw[0];
                    check(key, std::to_string(raw) == want, std::to_string(raw), want);
                    break;
                }
                }
            }
        }
        // The Canon Raw reader's own fields.
        for (const auto& [key, tag] : {std::pair<const char*, std::int32_t>{"CanonRaw:Make", 0}, {"CanonRaw:Model", 0},
                                       {"CanonRaw:DateTimeOriginal", 0}}) {
            (void)tag;
            // Only the key is used here. A key the peer does not list is skipped.
            const std::string want = ref_value(json, key);
            if (want.empty())
                continue;
            std::string ours = "<none>";
            for (std::uint32_t i = 0; i < image->field_count; ++i) {
                const exif_field& f = image->fields[i];
                const std::string n = trimmed(f.name);
                if (f.group == EXIF_GROUP_CANON_RAW &&
                    ((std::strcmp(key, "CanonRaw:Make") == 0 && n == "Vendor") ||
                     (std::strcmp(key, "CanonRaw:Model") == 0 && n == "Camera Model") ||
                     (std::strcmp(key, "CanonRaw:DateTimeOriginal") == 0 && n == "Date/Time Taken")))
                    ours = trimmed(f.value);
            }
            check(key, ours == want, ours, want);
        }

        // Frame size: the JPEG frame header, or the TIFF tags of IFD0.
        for (const auto& [key, tag] : {std::pair<const char*, std::int32_t>{"ImageWidth", 0x0100}, {"ImageHeight", 0x0101}}) {
            const bool width = tag == 0x0100;
            // The peer's File: frame size is preferred. Only when it is absent, and the file is
            // neither JPEG nor RAF, are the IFD0 width and height tags compared as text.
            if (const std::string want = ref_value(json, std::string("File:") + key); !want.empty()) {
                const std::int32_t ours = width ? image->width : image->height;
                check(std::string("File:") + key, std::to_string(ours) == want, std::to_string(ours), want);
            } else if (const std::string want0 = ref_value(json, std::string("IFD0:") + key); !want0.empty() && !jpeg) {
                const exif_field* f = find(*image, tag, main_groups);
                check(std::string("IFD0:") + key, f != nullptr && std::string(f->value) == want0,
                      f != nullptr ? f->value : "<none>", want0);
            }
        }

        // GPS position and its references.
        for (const auto& [key, tag] : {std::pair<const char*, std::int32_t>{"GPSLatitude", 2}, {"GPSLongitude", 4}}) {
            // Each reference tag sits one below its position tag: latitude is 2 with reference 1,
            // and longitude is 4 with reference 3. The lookup of tag - 1 relies on this.
            const std::string want = ref_value(json, std::string("GPS:") + key);
            const std::string want_ref = ref_value(json, std::string("GPS:") + key + "Ref");
            if (want.empty())
                continue;
            const exif_field* f = find(*image, tag, {EXIF_GROUP_GPS});
            const exif_field* r = find(*image, tag - 1, {EXIF_GROUP_GPS});
            // Positions must agree within 1e-4 degrees, about 0.36 arc seconds. References are
            // compared by their first character only, so "N" matches "North".
            check(std::string("GPS:") + key, f != nullptr && std::fabs(degrees(f->value) - number(want)) < 1e-4,
                  f != nullptr ? f->value : "<none>", want);
            check(std::string("GPS:") + key + "Ref", r != nullptr && r->value[0] == want_ref[0],
                  r != nullptr ? r->value : "<none>", want_ref);
        }

        // The thumbnail's place in the file.
        if (const auto [length, offset] = ref_thumbnail(thumbs, name); length != 0) {
            // Offset and length must both equal the peer's exactly. The check runs only when the
            // peer lists a thumbnail of nonzero length.
            check("thumbnail", image->thumb_offset == offset && image->thumb_length == length,
                  std::to_string(image->thumb_offset) + "+" + std::to_string(image->thumb_length),
                  std::to_string(offset) + "+" + std::to_string(length));
        }

        // IPTC datasets: the last block of the file is the one listed ("IPTC2" when the peer
        // names a second one).
        for (const auto& n : kIptcNames) {
            std::string key = std::string("IPTC:") + n.name;
            std::string want = ref_value(json, key);
            // When the peer names a second block, its value and the IPTC2 key replace the IPTC
            // ones. A mismatch is then filed under IPTC2.
            if (const std::string second = ref_value(json, std::string("IPTC2:") + n.name); !second.empty()) {
                key = std::string("IPTC2:") + n.name;
                want = second;
            }
            if (want.empty())
                continue;
            const char* v = iptc_get_value(iptc_find_field_by_id(IPTC_RES_IIM, n.record, n.dataset));
            const std::string ours = v != nullptr ? v : "<none>";
            // Dates and times agree when their digits agree. Texts agree either as stored or once
            // our bytes are read as Latin-1, in both cases ignoring trailing spaces.
            const bool agree = n.date_or_time ? digits(ours) == digits(want)
                                              : trimmed(ours) == trimmed(want) ||
                                                    trimmed(latin1_to_utf8(ours)) == trimmed(want);
            check(key, agree, ours, want);
        }
    }

    // Every disagreement is a listed one, and every listed one still disagrees.
    std::set<std::string> listed;
    for (const Difference& d : kDifferences) {
        const std::string id = std::string(d.file) + "|" + d.key;
        listed.insert(id);
        // A listed difference must still disagree only when its file was compared. A sample that
        // lacks its peer reading therefore does not fail this check.
        if (compared_files.count(d.file) != 0) {
            EXPECT_TRUE(found.count(id) != 0) << id << " now agrees with the peer; drop it from the list";
        }
    }
    for (const auto& [id, what] : found)
        EXPECT_TRUE(listed.count(id) != 0) << id << ": " << what;
    // Guards against a run that silently compares almost nothing, such as one with most peer
    // readings missing.
    EXPECT_GT(compared, 200);
}

// Each file type reaches its own reader: CRW fields, the EPSF-3.0 Photoshop block, a DOS EPS's
// TIFF preview, a RAF's embedded JPEG, an MRW's TTW block, and a JPEG's segments.
TEST_F(ReadFixtures, EachTypeReachesItsReaders)
{
    const struct {
        const char* file;
        std::uint16_t type;
        int group;          // a group some field must have, or -1
        bool iptc;          // IPTC values expected
        bool frame;         // a frame size expected
    } cases[] = {
        {"exiftool_CanonRaw.crw", EXIF_FILE_CRW, EXIF_GROUP_CANON_RAW, false, false},
        {"exiftool_PostScript.eps", EXIF_FILE_EPSF, -1, true, false},
        {"exiv2old_eps-flat_photoshop-e9-win-doseps.eps", EXIF_FILE_EPS_DOS, EXIF_GROUP_CAMERA, true, false},
        {"exiftool_FujiFilm.raf", EXIF_FILE_RAF, EXIF_GROUP_FUJIFILM, false, false},
        {"exiftool_Minolta.mrw", EXIF_FILE_MRW, EXIF_GROUP_IMAGE, false, false},
        {"exiftool_IPTC.jpg", EXIF_FILE_JPEG, -1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QUINDLE_REQUIRE_FIXTURE(path, c.file);
        exif_image* image = nullptr;
        iptc_record_list* iptc = nullptr;
        quindle_test::MessageCapture messages;
        const exif_error status = exif_read_image_file("", path.string().c_str(), nullptr, 0, &image, &iptc, 1);
        // A plain JPEG without an EXIF block reads as EXIF_ERR_NO_EXIF. Every other sample here
        // must read with EXIF_OK.
        EXPECT_EQ(status, c.type == EXIF_FILE_JPEG ? EXIF_ERR_NO_EXIF : EXIF_OK);
        EXPECT_EQ(image->file_type, c.type);
        // With a group of -1 no group is required. Otherwise at least one field of that group must
        // exist.
        if (c.group >= 0) {
            bool seen = false;
            for (std::uint32_t i = 0; i < image->field_count; ++i)
                seen = seen || image->fields[i].group == c.group;
            EXPECT_TRUE(seen) << "no field of group " << c.group;
        }
        // The IPTC count must be positive exactly when IPTC values are expected. Width and height
        // must both be positive exactly when a frame size is expected.
        EXPECT_EQ(iptc->count > 0, c.iptc);
        EXPECT_EQ(image->width > 0 && image->height > 0, c.frame);
    }
}

// Every sample cut short: all lengths up to 64, then evenly spaced ones. Each read ends with a
// status; the sanitizer build checks that nothing outside the bytes is touched.
TEST_F(ReadFixtures, TruncatedFilesReadCleanly)
{
    // With k running to kSteps, the whole file is always among the lengths. A 10,000-byte sample,
    // for example, gives 250, 500, … 10,000 on top of 0 to 64.
    constexpr std::size_t kSteps = 40;
    int reads = 0;
    for (const fs::path& path : files) {
        const std::string bytes = read_text(path);
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        // The set drops lengths that occur twice, as happens when the spaced lengths of a small
        // sample fall within 0 to 64.
        std::set<std::size_t> lengths;
        for (std::size_t n = 0; n <= std::min<std::size_t>(64, bytes.size()); ++n)
            lengths.insert(n);
        for (std::size_t k = 1; k <= kSteps; ++k)
            lengths.insert(bytes.size() * k / kSteps);
        for (const std::size_t n : lengths) {
            // A block of exactly n bytes, so that any read past them is caught.
            std::vector<char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            char none = 0; // an empty image still needs an address: null means "read the file"
            const char* memory = cut.empty() ? &none : cut.data();
            exif_image* image = nullptr;
            iptc_record_list* iptc = nullptr;
            quindle_test::MessageCapture messages;
            const exif_error status = exif_read_image_file("", name.c_str(), memory,
                                                           static_cast<std::int32_t>(n), &image, &iptc, 1);
            ++reads;
            // The bytes are handed over in memory, so no cut may end in the open error.
            EXPECT_NE(status, EXIF_ERR_OPEN) << n;
            // However the cut falls, the field and record counts must stay within their limits.
            EXPECT_LE(image->field_count, EXIF_MAX_FIELDS) << n;
            EXPECT_LE(iptc->count, IPTC_MAX_RECORDS) << n;
            // Below six bytes, every sample must be refused as no image, whatever its type.
            if (n < 6) {
                EXPECT_EQ(status, EXIF_ERR_NOT_IMAGE) << n;
            }
        }
    }
    EXPECT_GT(reads, 1000);
}

} // namespace

namespace {

// A reading as text: status, every field, sizes and the IPTC values.
std::string reading_text(exif_error status, const exif_image* image, const iptc_record_list* iptc)
{
    // The first line holds status, type, frame size and thumbnail place. Differences in any of
    // these show up in the text comparison.
    std::ostringstream text;
    text << "status " << status << " type " << image->file_type << " size " << image->width << "x" << image->height
         << " thumb " << image->thumb_offset << "+" << image->thumb_length << "\n";
    // Fields are written in order with group, tag, file offset and value, so a difference in order
    // or position shows as well as one in content.
    for (std::uint32_t i = 0; i < image->field_count; ++i) {
        const exif_field& f = image->fields[i];
        text << f.group << " " << f.tag << " @" << f.file_offset << " " << f.value << "\n";
    }
    text << "iptc " << iptc->count << "\n";
    // IPTC values are read from the field table row by row. Rows with no value or an empty value
    // are skipped.
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row)
        if (const char* v = iptc_get_value(row); v != nullptr && v[0] != '\0')
            text << row << " " << v << "\n";
    return text.str();
}

} // namespace

// A file is read as far as it is looked at, an image in memory is there whole: every sample,
// whole and cut short, must read the same either way.
TEST_F(ReadFixtures, FilesReadLikeTheSameBytesInMemory)
{
    quindle_test::ScratchDir scratch;
    int compared = 0;
    for (const fs::path& path : files) {
        const std::string bytes = read_text(path);
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        // The whole file plus cuts at each eighth: an 800-byte sample gives 100, 200, … 800.
        std::set<std::size_t> lengths = {bytes.size()};
        for (std::size_t k = 1; k < 8; ++k)
            lengths.insert(bytes.size() * k / 8);
        for (const std::size_t n : lengths) {
            const std::string cut = bytes.substr(0, n);
            exif_image* image = nullptr;
            iptc_record_list* iptc = nullptr;
            std::string in_memory, from_file;
            {
                quindle_test::MessageCapture messages;
                char none = 0;
                // An empty cut still passes a non-null address, so the reader uses the memory
                // image and does not open the name.
                const exif_error status = exif_read_image_file("", name.c_str(), cut.empty() ? &none : cut.data(),
                                                               static_cast<std::int32_t>(n), &image, &iptc, 1);
                in_memory = reading_text(status, image, iptc);
            }
            // The cut is written under the sample's own name, so both reads are given the same
            // file name.
            const std::string file = scratch.write(name, cut).string();
            {
                quindle_test::MessageCapture messages;
                const exif_error status = exif_read_image_file("", file.c_str(), nullptr, 0, &image, &iptc, 1);
                from_file = reading_text(status, image, iptc);
            }
            // Reading the file must give exactly the same text as reading the same bytes from
            // memory, for every length.
            EXPECT_EQ(from_file, in_memory) << n;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}
