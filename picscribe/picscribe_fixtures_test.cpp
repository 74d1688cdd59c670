// The built program on the shared camera files, against the peer reader's readings: the common
// fields, the maker notes, RMETA, the EPSF-3.0 Photoshop blocks, and the damaged files.
#include "picscribe_testing.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using picscribe_test::ln_cells;
using picscribe_test::run_picscribe;
using picscribe_test::trim_right;
namespace fs = std::filesystem;

namespace {

// One manifest row: the sample's file name, its format and its maker column.
struct Fixture {
    std::string file;
    std::string format;
    std::string maker;
};

// The sample list (MANIFEST.tsv: file, source, path, format, maker, ...).
std::vector<Fixture> manifest()
{
    // If MANIFEST.tsv cannot be opened, both getline calls fail and the list comes back empty,
    // which SetUp then reports.
    std::vector<Fixture> out;
    std::ifstream in(quindle_test::fixtures_dir() / "MANIFEST.tsv");
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');)
            cells.push_back(cell);
        // Rows with fewer than five cells are skipped; cells 0, 3 and 4 hold file, format and
        // maker.
        if (cells.size() > 4)
            out.push_back({cells[0], cells[3], cells[4]});
    }
    return out;
}

// One of the peer's readings of a sample: numeric (-n) or printed.
class PeerReading {
public:
    // printed selects the printed reading file and otherwise the numeric one, both under ref/ and
    // named after the image.
    PeerReading(const std::string& image, bool printed = false)
    {
        const fs::path path = quindle_test::fixtures_dir() / "ref" /
                              (image + (printed ? ".exiftool.print.json" : ".exiftool.json"));
        quindle_test::expect_fixture(path);
        std::ifstream in(path, std::ios::binary);
        // The whole file is kept as text. A file that cannot be opened leaves text_ empty, which
        // loaded() reports as false.
        text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool loaded() const { return !text_.empty(); }
    // Whether the reading holds any field of the group.
    bool has_group(const std::string& group) const { return text_.find("\"" + group + ":") != std::string::npos; }

    // The value of "Group:Name" (or of the first "<any group>:Name" when `key` starts with ':'),
    // strings without their quotes, arrays as their items joined by "; "; empty when absent.
    std::string get(const std::string& key) const
    {
        // A key like "IPTC:Keywords" is searched as "\"IPTC:Keywords\": ". A key like ":Make" is
        // searched as ":Make\": ", which matches the tail of any "Group:Make" and takes the first
        // one in the file.
        const std::string quoted = key[0] == ':' ? key + "\": " : "\"" + key + "\": ";
        const auto at = text_.find(quoted);
        if (at == std::string::npos)
            return "";
        // from now points at the value's first character, just after the colon and blank.
        std::size_t from = at + quoted.size();
        if (text_[from] == '[') {
            std::string joined;
            // Each item is read by scalar, and find_first_not_of skips the comma and blank between
            // items until the closing bracket. Example: ["a", "b"] gives "a; b".
            for (from = from + 1; text_[from] != ']';) {
                std::size_t end = 0;
                const std::string item = scalar(from, &end);
                joined += (joined.empty() ? "" : "; ") + item;
                from = text_.find_first_not_of(", ", end);
            }
            return joined;
        }
        return scalar(from, nullptr);
    }

private:
    std::string scalar(std::size_t from, std::size_t* end_out) const
    {
        std::size_t end = 0;
        std::string value;
        // A quoted value runs to the next quote character and is returned without its quotes; end
        // moves past the closing quote.
        if (text_[from] == '"') {
            end = text_.find('"', from + 1);
            value = text_.substr(from + 1, end - from - 1);
            ++end;
        } else {
            // An unquoted value runs to the next comma, bracket, newline or brace, so
            // "Orientation": 1, gives "1".
            end = text_.find_first_of(",]\n}", from);
            value = text_.substr(from, end - from);
        }
        if (end_out != nullptr)
            *end_out = end;
        return value;
    }
    std::string text_;
};

// The entries of a readable block: label -> value, continuation lines appended with a blank.
std::multimap<std::string, std::string> readable_entries(const std::string& out)
{
    // A label line is two blanks, a label padded to 25 characters, ": " at column 27 and the value
    // from column 29, as in "  Custom Field 1 Name      : Sign type". The multimap keeps repeated
    // labels, such as the two X Resolution lines, in the order they appear.
    std::multimap<std::string, std::string> entries;
    std::stringstream lines(out);
    // last stays at end() until the first label line, so continuation lines before it are dropped.
    auto last = entries.end();
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 29 && line.compare(0, 2, "  ") == 0 && line[2] != ' ' && line.compare(27, 2, ": ") == 0)
            last = entries.emplace(trim_right(line.substr(2, 25)), line.substr(29));
        else if (line.size() > 29 && line.find_first_not_of(' ') == 29 && last != entries.end())
            last->second += " " + line.substr(29);
    }
    return entries;
}

// A missing label gives "<absent>", which can never equal a peer value, not even an empty one.
std::string entry(const std::multimap<std::string, std::string>& entries, const std::string& label)
{
    const auto it = entries.find(label);
    return it == entries.end() ? std::string("<absent>") : it->second;
}

// Each test reads the manifest afresh; listed holds the sample file names that run() checks.
class Fixtures : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = quindle_test::fixtures_dir() / "images";
        // The images directory and the manifest must exist before any sample is run.
        QUINDLE_ASSERT_FIXTURE(dir);
        QUINDLE_ASSERT_FIXTURE(quindle_test::fixtures_dir() / "MANIFEST.tsv");
        samples = manifest();
        ASSERT_FALSE(samples.empty()) << "no sample listed in " << quindle_test::fixtures_dir() / "MANIFEST.tsv";
        for (const Fixture& sample : samples)
            listed.insert(sample.file);
    }
    // A sample named here must be there: a missing one would show only as a value that differs.
    picscribe_test::RunResult run(std::vector<std::string> args) const
    {
        // Only arguments that name a manifest sample are checked; options such as "/o" and field
        // lists pass straight through.
        for (const std::string& arg : args)
            if (listed.count(arg) != 0)
                quindle_test::expect_fixture(dir / arg);
        return run_picscribe(args, dir);
    }

    fs::path dir;
    std::vector<Fixture> samples;
    std::set<std::string> listed;
};

// Where we show a value other than the peer's on purpose.
struct Difference {
    // file and field select the entry, ours and peer pin both values, and reason is text for the
    // reader.
    const char* file;
    const char* field;
    const char* ours;
    const char* peer;
    const char* reason;
};

TEST_F(Fixtures, MakeModelAndDateTakenAgreeWithThePeer)
{
    // For the CRW file these pins replace the comparison: our value empty, the peer's fixed.
    static constexpr Difference differences[] = {
        {"exiftool_CanonRaw.crw", "make", "", "Canon",
         "the camera file's heap does not follow the fixed CRW layout, so no IFD0-style fields are made"},
        {"exiftool_CanonRaw.crw", "model", "", "Canon EOS DIGITAL REBEL", "as above"},
        {"exiftool_CanonRaw.crw", "date-taken", "", "2003:11:10 17:39:26", "as above"},
    };
    const struct {
        const char* nickname;
        const char* peer_key;
    } fields[] = {{"make", ":Make"}, {"model", ":Model"}, {"date-taken", ":DateTimeOriginal"}};

    int compared = 0;
    for (const Fixture& sample : samples) {
        const PeerReading peer(sample.file);
        ASSERT_TRUE(peer.loaded()) << sample.file;
        // A sample where the peer finds neither a make nor a date taken is skipped rather than
        // compared as two empty values.
        if (peer.get(":Make").empty() && peer.get(":DateTimeOriginal").empty())
            continue; // not a camera file
        const auto result = run({"/o", "ln", "/f", "make,model,date-taken", sample.file});
        ASSERT_EQ(result.exit_code, 0) << sample.file << "\n" << result.err;
        // ln_cells maps each nickname in the ln output to its value; a field missing from the
        // output compares as empty.
        const auto cells = ln_cells(result.out);
        for (const auto& f : fields) {
            const std::string ours = cells.count(f.nickname) ? cells.at(f.nickname) : "";
            const std::string theirs = peer.get(f.peer_key);
            const Difference* known = nullptr;
            // Entries are matched by file and nickname. A pinned entry checks both sides, so a
            // change on either side shows.
            for (const Difference& d : differences)
                if (sample.file == d.file && std::string(f.nickname) == d.field)
                    known = &d;
            if (known != nullptr) {
                EXPECT_EQ(ours, known->ours) << sample.file << " " << f.nickname;
                EXPECT_EQ(theirs, known->peer) << sample.file << " " << f.nickname;
                continue;
            }
            // The peer drops the blanks that pad ASCII values; we show the value as stored.
            EXPECT_EQ(trim_right(ours), theirs) << sample.file << " " << f.nickname << "\n" << result.out;
            ++compared;
        }
    }
    // Guards against a manifest with no camera file, where the loop would pass without comparing
    // anything.
    EXPECT_GT(compared, 0) << "no camera file among the samples";
}

// Each sample alone (a crash or sanitizer report ends that run with a failure status), then all
// in one run, where every readable file keeps its block whatever came before it.
TEST_F(Fixtures, EveryFileIsListedReadablyWithoutCrash)
{
    std::vector<std::string> all = {"/o", "a"};
    std::vector<std::string> blocks;
    for (const Fixture& sample : samples) {
        // Running each sample alone ties a crash, a timeout or a "runtime error" report to that
        // one sample.
        const auto result = run({"/o", "a", sample.file});
        EXPECT_FALSE(result.timed_out) << sample.file;
        EXPECT_EQ(result.exit_code, 0) << sample.file << "\n" << result.err;
        EXPECT_EQ(result.err.find("runtime error"), std::string::npos) << sample.file << "\n" << result.err;
        all.push_back(sample.file);
        blocks.push_back(result.out);
    }
    // One run over every sample, in manifest order, after the single runs.
    const auto together = run(all);
    ASSERT_EQ(together.exit_code, 0) << together.err;
    std::size_t from = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (blocks[i].empty())
            continue;
        // Each block is searched from the end of the previous match, so blocks must appear whole
        // and in order. An empty block is skipped, since it would match anywhere.
        const std::size_t at = together.out.find(blocks[i], from);
        EXPECT_NE(at, std::string::npos) << samples[i].file << " lost its block in the run over every sample";
        if (at != std::string::npos)
            from = at + blocks[i].size();
    }
}

TEST_F(Fixtures, DamagedCanonRawFilesGiveAClearMessageAndTheNextFileIsRead)
{
    // Three damaged CRW files come before a readable JPEG: the first gives its own damage message,
    // the other two the not-image error, and the run still reaches the JPEG.
    const auto result = run({"/o", "ln", "/f", "make", "exiv2_issue_843_poc.crw", "exiv2_issue_9324_poc.crw",
                             "exiv2_issue_1097_poc.crw", "exiftool_Canon.jpg"});
    EXPECT_EQ(result.exit_code, 0);
    const std::string not_image = "Error: Cannot extract EXIF fields: File is not a recognised image file type\n";
    EXPECT_EQ(result.err, "Error: file exiv2_issue_843_poc.crw: Canon Raw info block is empty: the file is damaged\n" +
                              not_image + not_image);
    // Only the JPEG gives an ln line; the damaged files add nothing to standard output.
    EXPECT_EQ(result.out, "make=\"Canon\"\n");
}

TEST_F(Fixtures, RicohCustomFieldsGiveTheFiveNamesAndValues)
{
    // The /o r output is compared whole, labels padded to 25 characters.
    const auto result = run({"/o", "r", "exiftool_Ricoh2.jpg"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "FILE: exiftool_Ricoh2.jpg\n"
                          "\nRicoh Custom Fields\n"
                          "  Custom Field 1 Name      : Sign type\n"
                          "  Custom Field 1 Value     : Information\n"
                          "  Custom Field 2 Name      : Location\n"
                          "  Custom Field 2 Value     : Roundabout\n"
                          "  Custom Field 3 Name      : Lit\n"
                          "  Custom Field 3 Value     : No\n"
                          "  Custom Field 4 Name      : Condition\n"
                          "  Custom Field 4 Value     : Good\n"
                          "  Custom Field 5 Name      : Azimuth\n"
                          "  Custom Field 5 Value     : E\n"
                          "\n");

    // The peer pairs the same names (written without blanks) with the same values.
    const PeerReading peer("exiftool_Ricoh2.jpg", true);
    ASSERT_TRUE(peer.loaded());
    const auto list = run({"/o", "ln", "/f", "rc-*", "exiftool_Ricoh2.jpg"});
    const auto cells = ln_cells(list.out);
    // "rc-*" selects five names and five values, ten cells in all.
    ASSERT_EQ(cells.size(), 10u) << list.out;
    for (int n = 1; n <= 5; ++n) {
        // The peer's key is our name with each word capitalized and the blanks removed: "Sign
        // type" becomes "SignType", read as "RMETA:SignType" and compared with rc-value1.
        std::string key = cells.at("rc-name" + std::to_string(n));
        for (std::size_t i = 0; i < key.size(); ++i)
            if (i == 0 || key[i - 1] == ' ')
                key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[i])));
        key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
        EXPECT_EQ(cells.at("rc-value" + std::to_string(n)), peer.get("RMETA:" + key)) << key;
    }
}

TEST_F(Fixtures, PostScriptPhotoshopBlockGivesThePeersIptc)
{
    const PeerReading peer("exiftool_PostScript.eps");
    ASSERT_TRUE(peer.loaded());
    const auto result = run({"/o", "i", "exiftool_PostScript.eps"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // readable_entries turns the /o i block into label/value pairs, with continuation lines joined
    // to their entry.
    const auto entries = readable_entries(result.out);
    const struct {
        const char* label;
        const char* peer_key;
    } same[] = {
        {"Dataset 2 Record Version", "IPTC:ApplicationRecordVersion"},
        {"Object", "IPTC:ObjectName"},
        {"Urgency", "IPTC:Urgency"},
        {"Category", "IPTC:Category"},
        {"Supplemental-Categories", "IPTC:SupplementalCategories"},
        {"Keywords", "IPTC:Keywords"},
        {"Special Instructions", "IPTC:SpecialInstructions"},
        {"Byline", "IPTC:By-line"},
        {"Byline Title", "IPTC:By-lineTitle"},
        {"City", "IPTC:City"},
        {"State/Province", "IPTC:Province-State"},
        {"Country", "IPTC:Country-PrimaryLocationName"},
        {"Original Xmit Reference", "IPTC:OriginalTransmissionReference"},
        {"Headline", "IPTC:Headline"},
        {"Credit", "IPTC:Credit"},
        {"Source", "IPTC:Source"},
        {"Copyright Notice", "IPTC:CopyrightNotice"},
        {"Caption", "IPTC:Caption-Abstract"},
        {"Caption Writer", "IPTC:Writer-Editor"},
    };
    // An entry missing from our output gives "<absent>" and fails even against an empty peer
    // value.
    for (const auto& s : same)
        EXPECT_EQ(entry(entries, s.label), peer.get(s.peer_key)) << s.label;
    // Dates are shown with slashes; the peer puts colons in.
    EXPECT_EQ(entry(entries, "Creation Date"), "2004/02/26");
    EXPECT_EQ(peer.get("IPTC:DateCreated"), "2004:02:26");
    // The 19 labels plus Creation Date are all that we show, so any extra IPTC entry fails here.
    EXPECT_EQ(entries.size(), std::size(same) + 1) << result.out;
}

TEST_F(Fixtures, PhotoshopCs5EpsGivesThePeersExif)
{
    const PeerReading peer("exiv2old_eps-flat_photoshop-cs5-ascii.eps");
    ASSERT_TRUE(peer.loaded());
    // /u shows values unformatted, to match the peer's numeric reading.
    const auto result = run({"/u", "/o", "e", "exiv2old_eps-flat_photoshop-cs5-ascii.eps"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const auto entries = readable_entries(result.out);
    const struct {
        const char* label;
        const char* peer_key;
    } same[] = {
        {"Orientation", "IFD0:Orientation"},
        {"Resolution Unit", "IFD0:ResolutionUnit"},
        {"Software/Firmware Version", "IFD0:Software"},
        {"Date/Time Modified", "IFD0:ModifyDate"},
        {"Colour Space", "ExifIFD:ColorSpace"},
        {"EXIF Image Width", "ExifIFD:ExifImageWidth"},
        {"EXIF Image Height", "ExifIFD:ExifImageHeight"},
        {"Compression", "IFD1:Compression"},
        {"Thumbnail Offset", "IFD1:ThumbnailOffset"},
        {"Thumbnail Length", "IFD1:ThumbnailLength"},
    };
    for (const auto& s : same) {
        EXPECT_EQ(entry(entries, s.label), peer.get(s.peer_key)) << s.label;
        // A non-empty peer value shows that the peer key is right and that the row compares
        // something real.
        EXPECT_FALSE(peer.get(s.peer_key).empty()) << s.peer_key;
    }
    // Unformatted rationals keep their stored terms; the peer divides them out.
    const auto resolutions = entries.equal_range("X Resolution");
    // IFD0 and IFD1 each have an X Resolution, kept in output order with IFD0 first. 2400000/10000
    // is the 240 the peer shows, and 72/1 its 72.
    ASSERT_EQ(std::distance(resolutions.first, resolutions.second), 2);
    EXPECT_EQ(resolutions.first->second, "2400000/10000");
    EXPECT_EQ(peer.get("IFD0:XResolution"), "240");
    EXPECT_EQ(std::next(resolutions.first)->second, "72/1");
    EXPECT_EQ(peer.get("IFD1:XResolution"), "72");
}

// Maker-note fields through the program, unformatted (/u) as the peer's numeric reading shows
// them. `ours` is empty where we agree with the peer; otherwise both values are pinned.
struct MakerField {
    // The file, our nickname and the peer's "Group:Name" key. The last three stay empty when we
    // agree, and a non-empty reason switches the test to pinning ours and peer.
    const char* file;
    const char* nickname;
    const char* peer_key;
    const char* ours = "";
    const char* peer = "";
    const char* reason = "";
};

// Rows for the same file are gathered into one run, so a file's rows need not stand together in
// this table.
constexpr MakerField kMakerFields[] = {
    {"exiftool_Canon.jpg", "cn-exp-mode", "Canon:CanonExposureMode"},
    {"exiftool_Canon.jpg", "cn-white-bal", "Canon:WhiteBalance"},
    {"exiftool_Canon.jpg", "cn-focus-mode", "Canon:FocusMode"},
    {"exiftool_Canon.jpg", "cn-quality", "Canon:Quality"},
    {"exiftool_Canon.jpg", "cn-owner", "Canon:OwnerName"},
    {"exiftool_Canon.jpg", "cn-firm-ver", "Canon:CanonFirmwareVersion"},
    {"exiftool_Canon.jpg", "cn-image-num", "Canon:FileNumber"},
    {"exiftool_Canon.jpg", "cn-body-num", "Canon:SerialNumber"},
    {"exiv2_canon-powershot-s40.jpg", "cn-exp-mode", "Canon:CanonExposureMode"},
    {"exiv2_canon-powershot-s40.jpg", "cn-white-bal", "Canon:WhiteBalance"},
    {"exiv2_canon-powershot-s40.jpg", "cn-focus-mode", "Canon:FocusMode"},
    {"exiv2_canon-powershot-s40.jpg", "cn-owner", "Canon:OwnerName"},
    {"exiv2_smiley2.jpg", "cn-exp-mode", "Canon:CanonExposureMode"},
    {"exiv2_smiley2.jpg", "cn-white-bal", "Canon:WhiteBalance"},
    {"exiv2_smiley2.jpg", "cn-focus-mode", "Canon:FocusMode"},
    {"exiv2_smiley2.jpg", "cn-quality", "Canon:Quality"},
    {"exiftool_Nikon.jpg", "n2-quality", "Nikon:Quality"},
    {"exiftool_Nikon.jpg", "n2-white-bal", "Nikon:WhiteBalance"},
    {"exiftool_Nikon.jpg", "n2-focus-mode", "Nikon:FocusMode"},
    {"exiftool_Nikon.jpg", "n2-color-mode", "Nikon:ColorMode"},
    {"exiftool_Nikon.jpg", "n2-sharpen", "Nikon:Sharpness"},
    {"exiftool_Nikon.jpg", "n2-image-adj", "Nikon:ImageAdjustment"},
    {"exiv2_nikon-d70.jpg", "n3-quality", "Nikon:Quality"},
    {"exiv2_nikon-d70.jpg", "n3-white-bal", "Nikon:WhiteBalance"},
    {"exiv2_nikon-d70.jpg", "n3-focus", "Nikon:FocusMode"},
    {"exiv2_nikon-d70.jpg", "n3-sharp", "Nikon:Sharpness"},
    {"exiv2_nikon-d70.jpg", "n3-flash-set", "Nikon:FlashSetting"},
    {"exiv2_nikon-d70.jpg", "n3-tone-comp", "Nikon:ToneComp"},
    {"exiv2_nikon-d70.jpg", "n3-lens", "Nikon:Lens", "180/10 700/10 35/10 45/10", "18 70 3.5 4.5",
     "unformatted rationals keep their stored terms"},
    {"exifsamples_DSCN0010.jpg", "n3-quality", "Nikon:Quality"},
    {"exifsamples_DSCN0010.jpg", "n3-white-bal", "Nikon:WhiteBalance"},
    {"exifsamples_DSCN0010.jpg", "n3-focus", "Nikon:FocusMode"},
    {"exifsamples_DSCN0010.jpg", "n3-color-mode", "Nikon:ColorMode"},
    {"exiv2_bug1062.jpg", "n3-quality", "Nikon:Quality"},
    {"exiv2_bug1062.jpg", "n3-white-bal", "Nikon:WhiteBalance"},
    {"exiv2_bug1062.jpg", "n3-focus", "Nikon:FocusMode"},
    {"exiftool_Olympus.jpg", "olc2500l-jpg-qual", "Olympus:Quality"},
    {"exiftool_Olympus.jpg", "olc2500l-macro", "Olympus:Macro"},
    {"exiftool_Olympus.jpg", "olc2500l-sw-rel", "Olympus:CameraType"},
    {"exiftool_Olympus.jpg", "olc2500l-spec-mode", "Olympus:SpecialMode"},
    {"exiftool_Pentax.jpg", "px-quality", "Pentax:Quality"},
    {"exiftool_Pentax.jpg", "px-focus-mode", "Pentax:FocusMode"},
    {"exiftool_Pentax.jpg", "px-white-bal", "Pentax:WhiteBalance"},
    {"exiftool_Pentax.jpg", "px-meter-mode", "Pentax:MeteringMode"},
    {"exiftool_Pentax.jpg", "px-iso", "Pentax:ISO"},
    {"mdx_Pentax_Optio_330.jpg", "px-quality", "Pentax:Quality", "", "2",
     "the make \"Asahi Optical Co.,Ltd\" is not in the maker table: the note stays raw"},
    {"exiftool_FujiFilm.jpg", "fu-quality", "FujiFilm:Quality"},
    {"exiftool_FujiFilm.jpg", "fu-sharpness", "FujiFilm:Sharpness"},
    {"exiftool_FujiFilm.jpg", "fu-white-bal", "FujiFilm:WhiteBalance"},
    {"exiftool_FujiFilm.jpg", "fu-flash-mode", "FujiFilm:FujiFlashMode"},
    {"exiftool_FujiFilm.jpg", "fu-focus-mode", "FujiFilm:FocusMode"},
    {"exiftool_FujiFilm.jpg", "fu-macro", "FujiFilm:Macro"},
    {"exiftool_FujiFilm.raf", "fu-quality", "FujiFilm:Quality"},
    {"exiftool_FujiFilm.raf", "fu-white-bal", "FujiFilm:WhiteBalance"},
    {"exiftool_FujiFilm.raf", "fu-picture-mode", "FujiFilm:PictureMode"},
    {"exiv2_FujiTagsDRangeAutoRating1.jpg", "fu-quality", "FujiFilm:Quality"},
    {"exiv2_FujiTagsDRangeAutoRating1.jpg", "fu-focus-mode", "FujiFilm:FocusMode"},
    {"exiv2_FujiTagsDRangeAutoRating1.jpg", "fu-picture-mode", "FujiFilm:PictureMode"},
    {"exiftool_Minolta.jpg", "mns2-exp-mode", "Minolta:ExposureMode"},
    {"exiftool_Minolta.jpg", "mns2-white-bal", "Minolta:WhiteBalance"},
    {"exiftool_Minolta.jpg", "mns2-image-qual", "Minolta:MinoltaQuality"},
    {"exiftool_Minolta.jpg", "mns2-drive-mode", "Minolta:DriveMode"},
    {"exiftool_Minolta.jpg", "mns2-focus-mode", "Minolta:FocusMode"},
    {"exiftool_Casio.jpg", "cs-rec-mode", "Casio:RecordingMode"},
    {"exiftool_Casio.jpg", "cs-quality", "Casio:Quality"},
    {"exiftool_Casio.jpg", "cs-focus-mode", "Casio:FocusMode"},
    {"exiftool_Casio.jpg", "cs-flash-mode", "Casio:FlashMode"},
    {"exiftool_Casio.jpg", "cs-white-bal", "Casio:WhiteBalance"},
    {"exiftool_Casio2.jpg", "cs-quality", "Casio:Quality", "", "3",
     "the \"QVC\" note has a layout of its own that no row names: its tag 0x0002 (the preview size) is no quality"},
    {"mdx_Epson_PhotoPC_3000Z.jpg", "eps-0209", "Olympus:CameraID",
     "4550534f4e204449474954414c2043414d455241000000000000000000000000", "EPSON DIGITAL CAMERA",
     "unformatted (/u), undefined bytes are shown in hex; the peer shows the text"},
    {"exiftool_Panasonic.jpg", "pn-quality", "Panasonic:ImageQuality"},
    {"exiftool_Panasonic.jpg", "pn-white-bal", "Panasonic:WhiteBalance"},
    {"exiftool_Panasonic.jpg", "pn-focus-mode", "Panasonic:FocusMode"},
    {"exiftool_Panasonic.jpg", "pn-stab-mode", "Panasonic:ImageStabilization"},
    {"exiftool_Panasonic.jpg", "pn-macro-mode", "Panasonic:MacroMode"},
    {"exiftool_Panasonic.jpg", "pn-shoot-mode", "Panasonic:ShootingMode"},
    {"exiftool_Panasonic.jpg", "pn-audio", "Panasonic:Audio"},
    {"exifsamples_Panasonic_DMC-FZ30.jpg", "pn-white-bal", "Panasonic:WhiteBalance"},
    {"exifsamples_Panasonic_DMC-FZ30.jpg", "pn-stab-mode", "Panasonic:ImageStabilization"},
    // The camera file's heap is not in the fixed CRW layout: each value comes from its own record.
    {"exiftool_CanonRaw.crw", "crw-owner", "CanonRaw:OwnerName"},
    {"exiftool_CanonRaw.crw", "crw-serial-num", "CanonRaw:SerialNumber"},
    {"exiftool_Ricoh.jpg", "ri-0001", "Ricoh:Ricoh_Subdir_0x0001"},
    {"exiftool_Ricoh2.jpg", "ri-0001", "Ricoh:Ricoh_Subdir_0x0001"},
    {"exiftool_Ricoh2.jpg", "ri-0002", "Ricoh:Ricoh_Subdir_0x0002"},
};

TEST_F(Fixtures, MakerNoteFieldsAgreeWithThePeer)
{
    // std::map orders the runs by file name, and the rows within a file keep table order.
    std::map<std::string, std::vector<const MakerField*>> by_file;
    for (const MakerField& f : kMakerFields)
        by_file[f.file].push_back(&f);
    for (const auto& [file, rows] : by_file) {
        const PeerReading peer(file);
        ASSERT_TRUE(peer.loaded()) << file;
        std::string names;
        for (const MakerField* f : rows)
            names += (names.empty() ? "" : ",") + std::string(f->nickname);
        // One run per file with all its nicknames joined by commas; /q keeps warnings out of the
        // error stream, and /u matches the peer's numeric reading.
        const auto result = run({"/u", "/q", "/o", "ln", "/f", names, file});
        ASSERT_EQ(result.exit_code, 0) << file << "\n" << result.err;
        const auto cells = ln_cells(result.out);
        for (const MakerField* f : rows) {
            // Both sides are trimmed of trailing blanks before they are compared.
            const std::string ours = cells.count(f->nickname) ? trim_right(cells.at(f->nickname)) : "";
            const std::string theirs = trim_right(peer.get(f->peer_key));
            // A non-empty reason marks values known to differ, so both are pinned.
            if (*f->reason != '\0') {
                EXPECT_EQ(ours, f->ours) << file << " " << f->nickname;
                EXPECT_EQ(theirs, f->peer) << file << " " << f->peer_key;
            } else {
                // An agreeing row must have a peer value, so an empty result of ours against a
                // missing peer key cannot pass.
                EXPECT_FALSE(theirs.empty()) << file << " " << f->peer_key;
                EXPECT_EQ(ours, theirs) << file << " " << f->nickname;
            }
        }
    }
}

// Every maker sample whose maker note the peer reads goes through the program and shows its
// maker note (or, for the Canon Raw file, its heap fields) under a title of its own.
TEST_F(Fixtures, EveryMakerSampleShowsItsMakerNote)
{
    // Samples the peer reads but we do not; only file and reason are used, and each of these files
    // is dropped from the expectation.
    static constexpr Difference unread[] = {
        {"exiv2_issue_1791_old.raf", "", "", "", "a truncated header: not an image"},
        {"mdx_Pentax_Optio_330.jpg", "", "", "", "the make \"Asahi Optical Co.,Ltd\" is not in the maker table: the note stays raw"},
        {"exiftool_Minolta.mrw", "", "", "",
         "the maker table knows \"KONICA MINOLTA \", not the make \"Konica Minolta Camera, Inc.\": the note stays raw"},
    };
    const char* const groups[] = {"Canon", "Nikon", "Olympus", "Pentax", "FujiFilm", "Minolta", "Casio", "Panasonic", "Ricoh"};
    int shown_count = 0;
    for (const Fixture& sample : samples) {
        // Samples whose maker column is "-" or starts with '(' are not checked.
        if (sample.maker == "-" || sample.maker.front() == '(')
            continue;
        const PeerReading peer(sample.file);
        bool peer_reads_it = false;
        // The peer reads a maker note when its reading has a field in any of these groups. A
        // missing reading has none, so nothing is expected of that sample.
        for (const char* g : groups)
            peer_reads_it = peer_reads_it || peer.has_group(g);
        const auto result = run({"/o", "e", sample.file});
        EXPECT_EQ(result.exit_code, 0) << sample.file;
        // A maker note title, or the Canon Raw title for CRW heap fields, counts as shown.
        const bool shown = result.out.find("\nMaker Note (") != std::string::npos ||
                           result.out.find("\nCanon Raw") != std::string::npos;
        bool expected = peer_reads_it;
        for (const Difference& d : unread)
            if (sample.file == d.file)
                expected = false;
        // Only expected samples must show a note; a note shown where the peer reads none is not a
        // failure.
        if (expected) {
            EXPECT_TRUE(shown) << sample.file << "\n" << result.out;
        }
        shown_count += shown ? 1 : 0;
    }
    // At least one sample must show a maker note at all.
    EXPECT_GT(shown_count, 0);
}

} // namespace
