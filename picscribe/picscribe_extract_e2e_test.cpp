// Extraction through the built program, on copies of the samples: thumbnails as the peer
// locates them, .exi files that read back with the same fields, and output names that never
// replace an input or leave the folder.
#include "picscribe_digest_testing.h"
#include "picscribe_testing.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using picscribe_test::run_picscribe;

namespace {

// Opened in binary mode so the comparisons below see every byte unchanged. A file that does not
// exist gives an empty string, because the failed stream yields the end iterator at once.
std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below `dir`, as paths relative to it.
std::set<std::string> tree(const fs::path& dir)
{
    // Directories are entries too, and a set keeps the names sorted and without duplicates.
    // generic_string gives forward slashes, so prefix checks such as "a/b/images/" hold on any
    // platform.
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        names.insert(fs::relative(entry.path(), dir).generic_string());
    return names;
}

// One expected thumbnail: the sample's file name, and where the embedded bytes lie in it, measured
// from the start of the file.
struct Thumbnail {
    std::string file;
    std::int64_t offset = 0;
    std::int64_t length = 0;
    std::string sha256; // empty when only the location is known
};

// The peer's thumbnails (ref/thumbnails.tsv), then the IFD1 locations of the other readings.
std::vector<Thumbnail> reference_thumbnails(const fs::path& fixtures)
{
    // The TSV rows come first. `listed` then keeps a JSON reading from adding a second entry for a
    // file the table already covers.
    std::vector<Thumbnail> all;
    std::set<std::string> listed;
    std::ifstream table(fixtures / "ref" / "thumbnails.tsv");
    std::string line;
    std::getline(table, line); // column names
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        Thumbnail t;
        // The table's columns come in the order file, length, hash, offset. A blank line leaves
        // `file` empty and is skipped.
        fields >> t.file >> t.length >> t.sha256 >> t.offset;
        if (!t.file.empty()) {
            listed.insert(t.file);
            all.push_back(t);
        }
    }
    // Each pattern captures the decimal value of the tag as it appears in the reading's JSON text.
    const std::regex offset_re("\"IFD1:ThumbnailOffset\": *([0-9]+)");
    const std::regex length_re("\"IFD1:ThumbnailLength\": *([0-9]+)");
    const std::string suffix = ".exiftool.json";
    for (const auto& entry : fs::directory_iterator(fixtures / "ref")) {
        const std::string name = entry.path().filename().string();
        // Only names longer than the suffix and ending in it are readings. A bare ".exiftool.json"
        // would name no sample.
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        Thumbnail t;
        t.file = name.substr(0, name.size() - suffix.size());
        const std::string reading = read_file(entry.path());
        std::smatch offset;
        std::smatch length;
        // A reading is used only when the table did not list its file, both tags are present and
        // the sample image is among the fixtures.
        if (listed.count(t.file) != 0 || !std::regex_search(reading, offset, offset_re) ||
            !std::regex_search(reading, length, length_re) || !fs::exists(fixtures / "images" / t.file))
            continue;
        t.offset = std::stoll(offset[1]);
        t.length = std::stoll(length[1]);
        all.push_back(t);
    }
    // Sorting by file name makes the order of arguments and of the checks the same on every run.
    std::sort(all.begin(), all.end(), [](const Thumbnail& a, const Thumbnail& b) { return a.file < b.file; });
    return all;
}

// Each test gets a fresh scratch folder. Samples are copied into it, so the program only ever
// writes next to copies.
class ExtractionEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixtures = quindle_test::fixtures_dir();
        QUINDLE_ASSERT_FIXTURE(fixtures / "images");
        folder = scratch.path() / "images";
        fs::create_directory(folder);
    }
    void copy_in(const std::string& name) { fs::copy_file(fixtures / "images" / name, folder / name); }

    fs::path fixtures;
    quindle_test::ScratchDir scratch;
    fs::path folder;
};

TEST_F(ExtractionEndToEnd, ThumbnailsAreTheBytesThePeerLocates)
{
    const auto thumbnails = reference_thumbnails(fixtures);
    ASSERT_GT(thumbnails.size(), 20u);
    // Samples that differ only in their extension get names of their own.
    std::vector<std::string> args{"/t", "[file-name]-th.jpg"};
    for (const Thumbnail& t : thumbnails) {
        copy_in(t.file);
        args.push_back(t.file);
    }
    // Every sample goes into one run, so a failure on one file must not stop the thumbnails of the
    // others.
    const auto run = run_picscribe(args, folder);
    ASSERT_FALSE(run.timed_out);
    for (const Thumbnail& t : thumbnails) {
        SCOPED_TRACE(t.file);
        const std::string thumb_name = t.file + "-th.jpg";
        const std::string thumb = read_file(folder / thumb_name);
        // A zero length from the reading stands for an IFD1 with no thumbnail bytes, so the
        // program must warn and create nothing.
        if (t.length == 0) {
            // Photoshop's empty IFD1 thumbnail is no thumbnail.
            EXPECT_FALSE(fs::exists(folder / thumb_name));
            EXPECT_NE(run.err.find("Warning: File " + t.file + " does not contain a thumbnail image\n"),
                      std::string::npos)
                << run.err;
            continue;
        }
        EXPECT_NE(run.out.find("Thumbnail extracted from " + t.file + " into " + thumb_name + "\n"), std::string::npos);
        // The size is asserted first, so a short file stops here instead of producing a long
        // content diff.
        ASSERT_EQ(static_cast<std::int64_t>(thumb.size()), t.length);
        if (!t.sha256.empty()) {
            EXPECT_EQ(picscribe_test::sha256_hex(thumb), t.sha256);
        }
        // The thumbnail must equal the slice of the original at the reference offset and length,
        // byte for byte.
        EXPECT_EQ(thumb, read_file(fixtures / "images" / t.file)
                             .substr(static_cast<std::size_t>(t.offset), static_cast<std::size_t>(t.length)));
        // The source is left as it was.
        EXPECT_EQ(read_file(folder / t.file), read_file(fixtures / "images" / t.file));
    }
}

// The fields of readable output by source file name, without the line that names the file.
std::map<std::string, std::string> fields_by_file(const std::string& out)
{
    // Lines before the first "FILE: " line are filed under the empty name. Stripping ".exi" keys
    // both runs by the source name, for example "FILE: a.jpg.exi" becomes "a.jpg".
    std::map<std::string, std::string> files;
    std::string current;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("FILE: ", 0) == 0) {
            current = line.substr(6);
            if (current.size() > 4 && current.compare(current.size() - 4, 4, ".exi") == 0)
                current.resize(current.size() - 4);
            continue;
        }
        files[current] += line + "\n";
    }
    return files;
}

TEST_F(ExtractionEndToEnd, ExiFilesReadBackWithTheSameFields)
{
    std::vector<std::string> sources;
    for (const auto& entry : fs::directory_iterator(fixtures / "images")) {
        const std::string ext = entry.path().extension().string();
        // Only regular files ending in .jpg or .mrw are sources. Each is copied into the work
        // folder and remembered for the arguments.
        if (entry.is_regular_file() && (ext == ".jpg" || ext == ".mrw")) {
            copy_in(entry.path().filename().string());
            sources.push_back(entry.path().filename().string());
        }
    }
    std::sort(sources.begin(), sources.end());
    ASSERT_GT(sources.size(), 20u);
    std::vector<std::string> args{"/e", "[file-name].exi"};
    args.insert(args.end(), sources.begin(), sources.end());
    const auto run = run_picscribe(args, folder);
    ASSERT_FALSE(run.timed_out);

    std::vector<std::string> sources_read{"/o", "a"};
    std::vector<std::string> exis_read{"/o", "a"};
    for (const std::string& s : sources) {
        const std::string exi = s + ".exi";
        // A missing .exi is allowed only if the error output mentions that source.
        if (!fs::exists(folder / exi)) {
            // A file without the segments, or one that cannot be read, gets a message and no file.
            EXPECT_NE(run.err.find(s), std::string::npos) << s;
            continue;
        }
        EXPECT_NE(run.out.find("EXIF fields extracted from " + s + " into " + exi + "\n"), std::string::npos) << s;
        const std::string bytes = read_file(folder / exi);
        // At least four bytes, so the two-byte checks at the start and the end do not overlap.
        ASSERT_GE(bytes.size(), 4u) << exi;
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8") << exi;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xDA") << exi;
        sources_read.push_back(s);
        exis_read.push_back(exi);
    }
    ASSERT_GT(exis_read.size(), 20u);
    // EXIF and IPTC fields; Ricoh's RMETA segment is not carried by design.
    for (const char* form : {"e", "i"}) {
        SCOPED_TRACE(form);
        // Index 1 is the value after "/o", so the same argument lists are reused for each output
        // form.
        sources_read[1] = form;
        exis_read[1] = form;
        const auto from_sources = fields_by_file(run_picscribe(sources_read, folder).out);
        const auto from_exis = fields_by_file(run_picscribe(exis_read, folder).out);
        for (const auto& [file, fields] : from_sources) {
            SCOPED_TRACE(file);
            const auto exi = from_exis.find(file);
            ASSERT_NE(exi, from_exis.end());
            EXPECT_EQ(exi->second, fields);
        }
        // Equal sizes also catch an .exi that shows up as an entry with no matching source.
        EXPECT_EQ(from_exis.size(), from_sources.size());
    }
}

// A JPEG whose EXIF names `make` as the camera maker and holds a 6-byte thumbnail.
std::string jpeg_with_make(const std::string& make)
{
    // Big-endian helpers, to match the "MM" byte order of the TIFF header built below.
    auto be16 = [](std::uint32_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; };
    auto be32 = [&](std::uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); };
    auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
        return be16(tag) + be16(type) + be32(count) + be32(value);
    };
    const std::string thumb("\xFF\xD8thumb\xFF\xD9", 9);
    // The TIFF header takes 8 bytes. IFD0 with one entry takes 2+12+4 = 18 bytes, and IFD1 with
    // two entries takes 2+24+4 = 30 bytes, so out-of-line data starts at 56.
    const std::uint32_t make_at = 8 + 18 + 30;
    const auto make_size = static_cast<std::uint32_t>(make.size() + 1);
    // Up to four bytes sit in the entry itself.
    std::string value = make + std::string(1, '\0');
    std::string make_entry = be16(0x010F) + be16(2) + be32(make_size);
    // For example ".." plus its NUL is 3 bytes: it is padded to 4 inside the entry, and `value` is
    // emptied, so the thumbnail then starts at 56.
    if (make_size <= 4) {
        make_entry += value + std::string(4 - make_size, '\0');
        value.clear();
    } else {
        make_entry += be32(make_at);
    }
    std::string tiff = std::string("MM\0\x2A", 4) + be32(8);
    // IFD0's next-IFD offset is 26 = 8 + 18, which points at IFD1 right after it.
    tiff += be16(1) + make_entry + be32(26);
    // Tags 0x0201 and 0x0202 are LONGs giving the thumbnail's offset, just after any out-of-line
    // make, and its length, 9, which is the size of `thumb`.
    tiff += be16(2) + entry(0x0201, 4, 1, make_at + static_cast<std::uint32_t>(value.size())) +
            entry(0x0202, 4, 1, 9) + be32(0);
    tiff += value + thumb;
    const std::string app1 = std::string("Exif\0\0", 6) + tiff;
    // A scan, so the segment finder sees the whole header part.
    const std::string plain = picscribe_test::plain_jpeg();
    const std::string scan("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\x00\x00", 12);
    // The APP1 length counts its own two length bytes. The rest of `plain`, without its first and
    // last two bytes, goes between the new segment and the scan, and `plain`'s last two bytes
    // close the file.
    return plain.substr(0, 2) + "\xFF\xE1" + be16(static_cast<std::uint32_t>(app1.size() + 2)) + app1 +
           plain.substr(2, plain.size() - 4) + scan + plain.substr(plain.size() - 2);
}

TEST_F(ExtractionEndToEnd, OutputNamesNeverReplaceAnInputNorLeaveTheFolder)
{
    // The folder the run works in sits two levels down, so ".." in a value has somewhere to go.
    const fs::path work = scratch.path() / "a" / "b";
    fs::create_directories(work);
    copy_in("exiftool_Kodak.jpg");
    copy_in("exifsamples_DSCN0010.jpg");
    const std::string kodak = read_file(folder / "exiftool_Kodak.jpg");
    const std::string nikon = read_file(folder / "exifsamples_DSCN0010.jpg");
    // The images folder is moved under a/b, so two levels of ".." from it still stay inside the
    // scratch folder.
    fs::rename(folder, work / "images");
    const fs::path images = work / "images";

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string err;
    };
    // The audio case expects no particular message: it only checks that nothing is replaced and no
    // file appears outside the folder.
    const Case cases[] = {
        {"a thumbnail over the image itself", {"/t", "[file-name]", "exiftool_Kodak.jpg"},
         "Error: Can't create thumbnail file exiftool_Kodak.jpg: would overwrite an input file\n"},
        {"a thumbnail over a later argument",
         {"/t", "exifsamples_DSCN0010.jpg", "exiftool_Kodak.jpg", "exifsamples_DSCN0010.jpg"},
         "Error: Can't create thumbnail file exifsamples_DSCN0010.jpg: would overwrite an input file\n"},
        {"a thumbnail over a file the walk listed", {"/t", "exifsamples_DSCN0010.jpg", "."},
         "Error: Can't create thumbnail file exifsamples_DSCN0010.jpg: would overwrite an input file\n"},
        {"an .exi over the image itself", {"/e", "[file-base].jpg", "exiftool_Kodak.jpg"},
         "Error: Can't create EXIF Save file exiftool_Kodak.jpg: would overwrite an input file\n"},
        {"audio over the image itself", {"/w", "[file-name]", "exiftool_Kodak.jpg"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Snapshot taken before each case, so only files the run creates count as new.
        const auto before = tree(scratch.path());
        const auto run = run_picscribe(c.args, images);
        ASSERT_FALSE(run.timed_out);
        if (!c.err.empty()) {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        }
        EXPECT_EQ(read_file(images / "exiftool_Kodak.jpg"), kodak);
        EXPECT_EQ(read_file(images / "exifsamples_DSCN0010.jpg"), nikon);
        const auto after = tree(scratch.path());
        // A new path is allowed only inside a/b/images. Anything else new in the scratch tree
        // counts as a file that left the folder.
        for (const std::string& name : after)
            EXPECT_EQ(name.rfind("a/b/images/", 0) == 0 || before.count(name) != 0, true) << "new file " << name;
    }

    // Values that hold separators or dots name a file in the folder, never one elsewhere.
    int n = 0;
    for (const std::string make : {"../../escaped", "..", "/tmp/escaped", "a/b\\c", "...", "../"}) {
        SCOPED_TRACE(make);
        const std::string name = "made" + std::to_string(n++) + ".jpg";
        // A fresh sample for each make value, each under its own name.
        std::ofstream(images / name, std::ios::binary) << jpeg_with_make(make);
        const auto before = tree(scratch.path());
        // Both a thumbnail and an .exi are named from the make, so both ways of building an output
        // name are tested.
        for (const auto& [option, templ] : {std::pair{"/t", "[make]"}, std::pair{"/e", "[make].exi"}}) {
            const auto run = run_picscribe({option, templ, name}, images);
            ASSERT_FALSE(run.timed_out);
            EXPECT_NE(run.out.find(" extracted from " + name + " into "), std::string::npos) << run.out << run.err;
        }
        std::set<std::string> made;
        for (const std::string& path : tree(scratch.path()))
            if (before.count(path) == 0)
                made.insert(path);
        ASSERT_FALSE(made.empty());
        // Each new file must sit directly in the images folder, with no further separator. It is
        // removed afterwards so a later value's output cannot be taken for this one's.
        for (const std::string& path : made) {
            EXPECT_EQ(path.rfind("a/b/images/", 0), 0u) << path;
            EXPECT_EQ(path.find('/', std::string("a/b/images/").size()), std::string::npos) << path;
            fs::remove(scratch.path() / path);
        }
        // The absolute value must not have written to its literal path either.
        EXPECT_FALSE(fs::exists("/tmp/escaped"));
    }
}

} // namespace
