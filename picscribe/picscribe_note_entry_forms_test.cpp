// Maker-note entries whose meaning hangs on how the camera stores them, in every output form:
// Ricoh 0x1001 and 0x1002 take their names only as 16-bit words (older cameras store a block and
// a 32-bit word there), and the Olympus colour matrix (0x1011) holds signed numbers under the
// unsigned type.
#include "picscribe_testing.h"

#include "exif_ifd_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using picscribe_test::run_picscribe;
using quindle_test::Ent;
using quindle_test::Order;

namespace {

// Big-endian order is used for every structure these files hold, which matches the "MM" header
// written in note_jpeg.
const Order kBe{true};

// A big-endian JPEG: IFD0 (Make, Model, EXIF pointer), the EXIF directory (the note), then the
// note, `prefix` and one directory of `entries`.
std::string note_jpeg(const std::string& make, const std::string& model, const std::string& prefix,
                      const std::vector<Ent>& entries)
{
    // IFD0 is a lambda so it can be built once with a placeholder offset to measure its size, then
    // again with the real EXIF offset. This relies on the size not depending on the offset's
    // value.
    const auto ifd0 = [&](std::uint32_t exif_at) {
        return directory(kBe, {Order::text(0x010F, make), Order::text(0x0110, model), kBe.long1(0x8769, exif_at)},
                         8);
    };
    // Offsets count from the start of the TIFF header: 8 header bytes, then IFD0, which is placed
    // at offset 8.
    const auto exif_at = static_cast<std::uint32_t>(8 + ifd0(0).size());
    const auto exif = [&](std::uint32_t note_at, std::uint32_t note_size) {
        // The EXIF directory has one entry: 0x927C, of TIFF type 7 (undefined bytes), with
        // note_size as its count and an offset that points at the note.
        return directory(kBe, {{0x927C, 7, note_size, kBe.u32(note_at)}}, exif_at);
    };
    const auto note_at = static_cast<std::uint32_t>(exif_at + exif(0, 0).size());
    // The note's directory is told its real offset, just past the prefix, so the offsets of values
    // it stores out of line point to the right bytes.
    const std::string note =
        prefix + directory(kBe, entries, note_at + static_cast<std::uint32_t>(prefix.size()));
    // Header, IFD0, EXIF directory and note are laid end to end in the order the offsets above
    // assumed.
    const std::string tiff = std::string("MM\0*", 4) + kBe.u32(8) + ifd0(exif_at) +
                             exif(note_at, static_cast<std::uint32_t>(note.size())) + note;
    quindle_test::Jpeg jpeg;
    // The TIFF data goes into an APP1 segment after the "Exif\0\0" marker, followed by a scan and
    // the end-of-image marker.
    jpeg.segment(0xFFE1, std::string("Exif\0\0", 6) + tiff);
    jpeg.scan();
    return jpeg.bytes + quindle_test::be16(0xFFD9);
}

// The image-information block of a Caplio RR30 (width, height, date ...), as its hex rendering.
const std::string kBlockHex = "08000600014020060526114848000106cc022600641eec0001010200";

// Each two hex digits make one byte, and a trailing odd digit is ignored. The 56 digits of
// kBlockHex give the 28 bytes that SetUp stores as the count of entry 0x1001.
std::string from_hex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Every Ricoh note starts with entry 0x0001 holding "Rdc", followed by the given entries, under
// the same make, model and prefix.
std::string ricoh_jpeg(const std::vector<Ent>& forms)
{
    std::vector<Ent> entries = {Order::text(0x0001, "Rdc")};
    entries.insert(entries.end(), forms.begin(), forms.end());
    return note_jpeg("RICOH      ", "Caplio RR30", std::string("Ricoh\xAA\0\0", 8), entries);
}

// Signed numbers as the camera stores them, 16-bit two's complement.
Ent matrix(std::uint16_t tag, std::initializer_list<int> values)
{
    // Each value is cast to 16 bits, so -94 is stored as 65442 (65536 - 94). Read as unsigned,
    // that is the Black Level value the colour-matrix test expects.
    std::string bytes;
    for (const int v : values)
        bytes += kBe.u16(static_cast<std::uint16_t>(v));
    return {tag, 3, static_cast<std::uint32_t>(values.size()), bytes};
}

class NoteEntryForms : public ::testing::Test {
protected:
    // block.jpg stores 0x1001 as a 28-byte block and 0x1002 as a 32-bit word, while words.jpg
    // stores both as 16-bit words. The two Olympus files share their entries but differ in make
    // and prefix.
    void SetUp() override
    {
        scratch.write("block.jpg", ricoh_jpeg({Ent{0x1001, 7, 28, from_hex(kBlockHex)}, kBe.long1(0x1002, 932)}));
        scratch.write("words.jpg", ricoh_jpeg({kBe.short1(0x1001, 2), kBe.short1(0x1002, 1)}));
        const std::vector<Ent> olympus = {matrix(0x1011, {336, -94, -2, -62, 400, -82, -12, -70, 338}),
                                          matrix(0x1012, {-94, 0})};
        scratch.write("c2500l.jpg",
                      note_jpeg("OLYMPUS OPTICAL CO.,LTD", "C2500L", std::string("OLYMP\0\1\0", 8), olympus));
        scratch.write("e-series.jpg",
                      note_jpeg("OLYMPUS CORPORATION    ", "E-1", std::string("OLYMP\0\2\0", 8), olympus));
    }
    // Each run must end with exit code 0 and write nothing to the error stream. Only standard
    // output is returned.
    std::string out(const std::vector<std::string>& args) const
    {
        const picscribe_test::RunResult run = run_picscribe(args, scratch.path());
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.err, "");
        return run.out;
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    quindle_test::ScratchDir scratch;
};

} // namespace

TEST_F(NoteEntryForms, RicohReadableNamesFollowTheForm)
{
    for (const std::string mode : {"", "/u", "/z"}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> args = {"/o", "e", "block.jpg"};
        if (!mode.empty())
            args.insert(args.begin(), mode);
        const std::string block = out(args);
        // The e form shows the block's first 50 hex digits, while the list forms below show all
        // 56.
        EXPECT_TRUE(has(block, "\n  Ricoh 0x1001             : " + kBlockHex.substr(0, 50) + "\n")) << block;
        EXPECT_TRUE(has(block, "\n  Ricoh 0x1002             : 932\n")) << block;
        EXPECT_FALSE(has(block, "Exposure Program")) << block;
        EXPECT_FALSE(has(block, "Drive Mode")) << block;
        args.back() = "words.jpg";
        const std::string words = out(args);
        EXPECT_TRUE(has(words, "\n  Exposure Program         : 2\n")) << words;
        EXPECT_TRUE(has(words, "\n  Drive Mode               : 1\n")) << words;
        EXPECT_FALSE(has(words, "Ricoh 0x100")) << words;
    }
}

TEST_F(NoteEntryForms, RicohColumnsKeepTheirNicknames)
{
    const std::string fields = "ro-1001,ro-1002";
    // The nicknames name the columns in both files. Only the lf form's full names change with the
    // stored form: raw tag names for the block, readable names for the words.
    EXPECT_EQ(out({"/o", "lf", "/f", fields, "block.jpg", "words.jpg"}),
              "Ricoh 0x1001: " + kBlockHex + ",Ricoh 0x1002: 932\nExposure Program: 2,Drive Mode: 1\n");
    EXPECT_EQ(out({"/o", "lh", "/f", fields, "block.jpg", "words.jpg"}),
              fields + "\n" + kBlockHex + ",932\n2,1\n");
    EXPECT_EQ(out({"/o", "ln", "/f", fields, "block.jpg"}), "ro-1001=\"" + kBlockHex + "\",ro-1002=\"932\"\n");
    const std::string sql = out({"/o", "s", "/f", fields, "block.jpg"});
    EXPECT_TRUE(has(sql, "    \"ro-1001\",\n    \"ro-1002\"\n")) << sql;
    // In SQL output the block is quoted as text and the number 932 is not.
    EXPECT_TRUE(has(sql, "    '" + kBlockHex + "',\n    932\n")) << sql;
    EXPECT_EQ(out({"/o", "t", "/s", "[ro-1001]|[ro-1002]\\n", "block.jpg", "words.jpg"}),
              kBlockHex + "|932\n2|1\n");
}

TEST_F(NoteEntryForms, OlympusColourMatrixIsSigned)
{
    const std::string shown = "336 -94 -2 -62 400 -82 -12 -70 338";
    for (const std::string file : {"c2500l.jpg", "e-series.jpg"}) {
        SCOPED_TRACE(file);
        // The three modes are the plain run, /u (raw values) and /x (Excel mode); the signed
        // reading has to hold in each.
        for (const std::string mode : {"", "/u", "/x"}) {
            std::vector<std::string> args = {"/o", "e", file};
            if (!mode.empty())
                args.insert(args.begin(), mode);
            const std::string text = out(args);
            EXPECT_TRUE(has(text, "\n  Colour Matrix            : " + shown + "\n")) << mode << text;
            // Only this tag: another array of the note keeps the unsigned reading.
            EXPECT_TRUE(has(text, "\n  Black Level              : 65442 0\n")) << mode << text;
        }
    }
    // Each Olympus layout has its own nickname for tag 0x1011: olc2500l-1011 for one and ole-1011
    // for the other.
    EXPECT_EQ(out({"/o", "ln", "/f", "olc2500l-1011", "c2500l.jpg"}), "olc2500l-1011=\"" + shown + "\"\n");
    EXPECT_EQ(out({"/o", "lf", "/f", "ole-1011", "e-series.jpg"}), "Colour Matrix: " + shown + "\n");
    const std::string sql = out({"/o", "s", "/f", "olc2500l-1011", "c2500l.jpg"});
    EXPECT_TRUE(has(sql, "'" + shown + "'")) << sql;
    EXPECT_EQ(out({"/o", "t", "/s", "[ole-1011]\\n", "e-series.jpg"}), shown + "\n");
}
