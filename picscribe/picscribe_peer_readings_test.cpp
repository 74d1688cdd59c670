// The built program on every sample image against both of the peer reader's readings of it
// (testdata/ and testdata/camera/: ref/NAME.exiftool.json and ref/NAME.exiftool.print.json):
// the core values of a picture, unformatted (/u) against the numeric reading and formatted
// against the printed one. A value that one side gives and the other lacks is a disagreement.
//
// How values are compared (each side's text conventions are its own):
//   text    our value without its trailing blanks (the peer drops them) is the peer's, and the
//           formatted one its printed one ("North" for "N" on both sides).
//   number  our unformatted value is exact; the peer's numeric reading equals it to the ten
//           significant digits it carries, and our formatted value and the peer's printed one
//           each equal it to half a unit of the last digit they show. A number is read as:
//           "a/b" a quotient ("10/300"; in "1/178.30" only the 178.30 is rounded); a unit
//           after it ignored ("6.0 mm"); two or three numbers degrees, minutes and seconds
//           ("43 28 1.764", "43 deg 28' 2.81\"", "43/1 28/1 176399999/100000000"), against the
//           peer's decimal degrees.
#include "picscribe_testing.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

using picscribe_test::ln_cells;
using picscribe_test::run_picscribe;
using picscribe_test::trim_right;
namespace fs = std::filesystem;

namespace {

enum class Kind { text, number };

struct Field {
    const char* nickname;
    const char* peer_key;
    Kind kind;
};

constexpr Field kFields[] = {
    {"make", "IFD0:Make", Kind::text},
    {"model", "IFD0:Model", Kind::text},
    {"date-taken", "ExifIFD:DateTimeOriginal", Kind::text},
    {"exp-time", "ExifIFD:ExposureTime", Kind::number},
    {"f-number", "ExifIFD:FNumber", Kind::number},
    {"iso-speed", "ExifIFD:ISO", Kind::number},
    {"focal-len", "ExifIFD:FocalLength", Kind::number},
    {"gps-lat-ref", "GPS:GPSLatitudeRef", Kind::text},
    {"gps-latitude", "GPS:GPSLatitude", Kind::number},
    {"gps-long-ref", "GPS:GPSLongitudeRef", Kind::text},
    {"gps-longitude", "GPS:GPSLongitude", Kind::number},
    {"width", "ExifIFD:ExifImageWidth", Kind::number},
    {"height", "ExifIFD:ExifImageHeight", Kind::number},
    {"main-width", "IFD0:ImageWidth", Kind::number},
    {"main-len", "IFD0:ImageHeight", Kind::number},
};

// Where we read another value than the peer on purpose, both pinned (ours unformatted, the
// peer's numeric reading; empty for no value). The formatted comparison leaves these out.
struct Difference {
    const char* file;
    const char* nickname;
    const char* ours;
    const char* peer;
    const char* reason;
};

constexpr const char* kExifInIfd0 =
    "the camera wrote its EXIF fields into IFD0: we show them by their tags, the peer files them under IFD0";
constexpr const char* kTiffPreview = "the DOS EPS file's TIFF preview: its size is our tf-width and tf-len, the peer's IFD0";
constexpr const char* kSecondApp1 = "the EXIF segment is the file's second APP1 (after XMP): EXIF is read from the first only";

constexpr Difference kDifferences[] = {
    {"exiv2_bug479.jpg", "date-taken", "2006:05:27 12:37:03", "", kExifInIfd0},
    {"exiv2_bug479.jpg", "exp-time", "16/5", "", kExifInIfd0},
    {"exiv2_bug479.jpg", "f-number", "9/1", "", kExifInIfd0},
    {"exiv2_bug479.jpg", "iso-speed", "250", "", kExifInIfd0},
    {"exiv2_bug479.jpg", "focal-len", "24/1", "", kExifInIfd0},
    {"exiv2_printIFDStructure-recursion.tif", "main-width", "1", "",
     "IFD0 leads back into itself: we keep what it holds, the peer drops it (\"Bad IFD0 directory\")"},
    {"exiv2old_eps-flat_photoshop-e9-win-doseps.eps", "width", "454", "1890",
     "of its two EXIF blocks we read the TIFF preview's, the peer the Photoshop block's"},
    {"exiv2old_eps-flat_photoshop-e9-win-doseps.eps", "height", "340", "1417", "as above"},
    {"exiv2old_eps-flat_photoshop-e9-win-doseps.eps", "main-width", "", "454", kTiffPreview},
    {"exiv2old_eps-flat_photoshop-e9-win-doseps.eps", "main-len", "", "340", kTiffPreview},
    {"exiv2old_eps-nested_noxmp_oodraw-lev2-pre.eps", "main-width", "", "719", kTiffPreview},
    {"exiv2old_eps-nested_noxmp_oodraw-lev2-pre.eps", "main-len", "", "1048", kTiffPreview},
    {"exifsamples_xmp_no_exif.jpg", "width", "", "322", kSecondApp1},
    {"exifsamples_xmp_no_exif.jpg", "height", "", "466", kSecondApp1},
    {"exifsamples_xmp_no_exif.jpg", "main-width", "", "4134", kSecondApp1},
    {"exifsamples_xmp_no_exif.jpg", "main-len", "", "5906", kSecondApp1},
};

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One reading: "Group:Name" -> value (the first where the peer gives several), a JSON string
// without its quotes and escapes, anything else as written.
class Reading {
public:
    explicit Reading(const fs::path& path) : text_(read_file(path)) {}

    std::optional<std::string> get(const std::string& key) const
    {
        const std::string quoted = "\n  \"" + key + "\": ";
        const std::size_t at = text_.find(quoted);
        if (at == std::string::npos)
            return std::nullopt;
        std::size_t i = at + quoted.size();
        if (text_[i] != '"')
            return text_.substr(i, text_.find_first_of(",\n", i) - i);
        std::string value;
        for (++i; i < text_.size() && text_[i] != '"'; ++i) {
            if (text_[i] == '\\' && i + 1 < text_.size())
                ++i;
            value += text_[i];
        }
        return value;
    }

private:
    std::string text_;
};

struct Number {
    double value = 0;
    double slack = 0; // how far the text may lie from what it stands for
};

double half_unit(const std::string& digits)
{
    const std::size_t point = digits.find('.');
    return 0.5 * std::pow(10.0, -static_cast<double>(point == std::string::npos ? 0 : digits.size() - point - 1));
}

// A value's text as a number (see the top of this file); nothing when it holds no number or
// more than three.
std::optional<Number> as_number(const std::string& text, bool exact)
{
    std::vector<Number> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = text.find_first_of("-0123456789", i);
        if (start == std::string::npos)
            break;
        std::size_t end = text.find_first_not_of("0123456789.", start + 1);
        end = end == std::string::npos ? text.size() : end;
        if (end + 1 < text.size() && (text[end] == 'e' || text[end] == 'E')) { // "1e-05"
            end = text.find_first_not_of("0123456789", text.find_first_not_of("+-", end + 1));
            end = end == std::string::npos ? text.size() : end;
        }
        const std::string top = text.substr(start, end - start);
        Number n{std::strtod(top.c_str(), nullptr), exact ? 0 : half_unit(top)};
        if (end < text.size() && text[end] == '/') {
            std::size_t below_end = text.find_first_not_of("0123456789.", end + 1);
            below_end = below_end == std::string::npos ? text.size() : below_end;
            const std::string below = text.substr(end + 1, below_end - end - 1);
            const double d = std::strtod(below.c_str(), nullptr);
            if (d == 0)
                return std::nullopt;
            // A shown quotient is "1/N": only N is rounded.
            n = {n.value / d, exact ? 0 : std::fabs(n.value / d) * half_unit(below) / std::fabs(d)};
            end = below_end;
        }
        parts.push_back(n);
        i = end;
    }
    if (parts.empty() || parts.size() > 3)
        return std::nullopt;
    Number sum;
    double unit = 1;
    for (const Number& part : parts) {
        sum.value += part.value / unit;
        sum.slack += part.slack / unit;
        unit *= 60;
    }
    return sum;
}

// Whether our values of a field agree with the peer's: unformatted with its numeric reading,
// formatted with its printed one (see the top of this file).
bool agree(Kind kind, const std::string& raw, const std::string& formatted, const std::string& numeric,
           const std::string& printed)
{
    if (raw.empty() || formatted.empty() || numeric.empty() || printed.empty())
        return false;
    if (kind == Kind::text)
        return trim_right(raw) == numeric && trim_right(formatted) == printed;
    const auto exact = as_number(raw, true);
    const auto peer = as_number(numeric, true);
    const auto ours_shown = as_number(formatted, false);
    const auto peer_shown = as_number(printed, false);
    if (!exact || !peer || !ours_shown || !peer_shown)
        return false;
    // Ten significant digits in the peer's numbers; single precision in our formatting.
    const auto near = [&](const Number& n, double relative) {
        return std::fabs(n.value - exact->value) <= n.slack + relative * std::fabs(exact->value) + 1e-12;
    };
    return near(*peer, 1e-9) && near(*ours_shown, 1e-6) && near(*peer_shown, 1e-6);
}

const Difference* known_difference(const std::string& file, const std::string& nickname)
{
    for (const Difference& d : kDifferences)
        if (file == d.file && nickname == d.nickname)
            return &d;
    return nullptr;
}

std::string cell(const std::map<std::string, std::string>& cells, const std::string& name)
{
    const auto it = cells.find(name);
    return it == cells.end() ? std::string() : it->second;
}

class PeerReadings : public ::testing::TestWithParam<const char*> {};

TEST_P(PeerReadings, CoreValuesAgreeWithBothReadings)
{
    const fs::path images = quindle_test::fixtures_dir() / GetParam();
    const fs::path root = images.parent_path();
    QUINDLE_ASSERT_FIXTURE(images);
    // Names stay paths until they are passed on: a narrow round trip would change a non-ASCII
    // name on Windows.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(images))
        if (entry.is_regular_file())
            files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << images;
    std::string names;
    for (const Field& f : kFields)
        names += (names.empty() ? "" : ",") + std::string(f.nickname);

    int compared = 0;
    for (const fs::path& name : files) {
        const std::string file = name.string();
        SCOPED_TRACE(file);
        fs::path numeric_path = root / "ref" / name;
        fs::path printed_path = numeric_path;
        numeric_path += ".exiftool.json";
        printed_path += ".exiftool.print.json";
        if (!quindle_test::expect_fixture(numeric_path) || !quindle_test::expect_fixture(printed_path))
            continue;
        const Reading numeric(numeric_path);
        const Reading printed(printed_path);
        // The Windows runner passes arguments in the ANSI code page: a name beyond ASCII is
        // read from a copy under a plain one.
        fs::path cwd = images;
        std::string arg = file;
        std::optional<quindle_test::ScratchDir> copy;
        if (std::any_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; })) {
            copy.emplace();
            arg = "sample" + name.extension().string();
            fs::copy_file(images / name, copy->path() / arg);
            cwd = copy->path();
        }
        const auto raw_run = run_picscribe({"/u", "/o", "ln", "/f", names, arg}, cwd);
        const auto formatted_run = run_picscribe({"/o", "ln", "/f", names, arg}, cwd);
        ASSERT_FALSE(raw_run.timed_out || formatted_run.timed_out);
        EXPECT_EQ(raw_run.exit_code, 0) << raw_run.err;
        EXPECT_EQ(formatted_run.exit_code, 0) << formatted_run.err;
        const auto raw = ln_cells(raw_run.out);
        const auto formatted = ln_cells(formatted_run.out);
        for (const Field& f : kFields) {
            const std::string ours = cell(raw, f.nickname);
            const std::string ours_shown = cell(formatted, f.nickname);
            const std::string peer = numeric.get(f.peer_key).value_or("");
            const std::string peer_shown = printed.get(f.peer_key).value_or("");
            if (const Difference* d = known_difference(file, f.nickname)) {
                EXPECT_EQ(ours, d->ours) << f.nickname;
                EXPECT_EQ(peer, d->peer) << f.peer_key;
                continue;
            }
            if (ours.empty() && ours_shown.empty() && peer.empty() && peer_shown.empty())
                continue;
            EXPECT_TRUE(agree(f.kind, ours, ours_shown, peer, peer_shown))
                << f.nickname << ": ours \"" << ours << "\", formatted \"" << ours_shown << "\"; the peer's "
                << f.peer_key << " \"" << peer << "\", printed \"" << peer_shown << "\"";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, PeerReadings, ::testing::Values("images", "camera/images"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Images" : "Camera"); });

} // namespace
