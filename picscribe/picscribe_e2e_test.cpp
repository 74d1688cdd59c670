// The built program on small JPEGs made here, with EXIF and IPTC values whose every output form
// is known: readable labels and wrapping, the list forms, templates, and which files are listed.
#include "picscribe_testing.h"

#include "exif_jpeg_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using picscribe_test::run_picscribe;
using quindle_test::be16;
using quindle_test::be32;
using quindle_test::le16;
using quindle_test::le32;

namespace {

struct Entry {
    std::uint16_t tag;
    std::uint16_t type; // 2 ASCII, 4 LONG
    std::string value;  // ASCII without its NUL, or the LONG's four bytes
};

// A little-endian IFD at `at` (from the TIFF start) whose out-of-line values follow it.
std::string ifd(const std::vector<Entry>& entries, std::uint32_t at)
{
    std::string table = le16(static_cast<std::uint32_t>(entries.size()));
    std::string data;
    const std::uint32_t data_at = at + 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
    for (const Entry& e : entries) {
        std::string bytes = e.type == 2 ? e.value + std::string(1, '\0') : e.value;
        table += le16(e.tag) + le16(e.type) + le32(e.type == 2 ? static_cast<std::uint32_t>(bytes.size()) : 1);
        if (bytes.size() <= 4) {
            table += bytes + std::string(4 - bytes.size(), '\0');
        } else {
            table += le32(data_at + static_cast<std::uint32_t>(data.size()));
            data += bytes;
            if (data.size() % 2 != 0)
                data += '\0';
        }
    }
    return table + le32(0) + data;
}

// "Exif" APP1 body: IFD0 with the given entries plus a pointer to an EXIF IFD holding the date taken.
std::string exif_body(std::vector<Entry> ifd0, const std::string& date_taken)
{
    const std::uint32_t ifd0_at = 8;
    ifd0.push_back({0x8769, 4, le32(0)});
    const std::uint32_t exif_at = ifd0_at + static_cast<std::uint32_t>(ifd(ifd0, ifd0_at).size());
    ifd0.back().value = le32(exif_at);
    return std::string("Exif\0\0II*\0", 10) + le32(ifd0_at) + ifd(ifd0, ifd0_at) +
           ifd({{0x9003, 2, date_taken}}, exif_at);
}

// APP13 Photoshop body holding one IPTC block of record-2 datasets.
std::string iptc_body(const std::vector<std::pair<std::uint8_t, std::string>>& datasets)
{
    std::string iptc = std::string("\x1C\x02\x00", 3) + be16(2) + std::string("\0\x02", 2);
    for (const auto& [number, value] : datasets)
        iptc += std::string("\x1C\x02", 2) + static_cast<char>(number) + be16(static_cast<std::uint32_t>(value.size())) +
                value;
    std::string body = std::string("Photoshop 3.0\0", 14) + "8BIM" + be16(0x0404) + std::string(2, '\0') +
                       be32(static_cast<std::uint32_t>(iptc.size())) + iptc;
    if (iptc.size() % 2 != 0)
        body += '\0';
    return body;
}

std::string jpeg_of(const std::string& app1, const std::string& app13)
{
    quindle_test::Jpeg j;
    if (!app1.empty())
        j.segment(0xFFE1, app1);
    if (!app13.empty())
        j.segment(0xFFED, app13);
    j.segment(0xFFC0, std::string("\x08\x00\x10\x00\x20\x01\x01\x11\x00", 9)); // 32 x 16
    j.scan();
    j.bytes += be16(0xFFD9);
    return j.bytes;
}

const std::string kDescription =
    "A long description that has to wrap, since it runs well past fifty characters; then a "
    "second part.";

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch.write("full.jpg", jpeg_of(exif_body({{0x010E, 2, kDescription},
                                                      {0x010F, 2, "Quindle, Inc."},
                                                      {0x0110, 2, "Q\"1\""}},
                                                     "2024:02:29 13:05:09"),
                                          iptc_body({{25, "alpha"}, {25, "beta"}, {120, "line one\nline two"}})));
        scratch.write("iptc-only.jpg", jpeg_of("", iptc_body({{5, "Only IPTC"}})));
        scratch.write("plain.jpg", picscribe_test::plain_jpeg());
        scratch.write("notes.txt", "not an image at all\n");
    }
    picscribe_test::RunResult run(const std::vector<std::string>& args, const std::string& in = "") const
    {
        return run_picscribe(args, scratch.path(), in);
    }

    quindle_test::ScratchDir scratch;
};

TEST_F(EndToEnd, ReadableFormShowsLabelsTitlesAndWrappedValues)
{
    const auto result = run({"/o", "a", "full.jpg"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Wrapping: after the last blank within 50 characters, then the rest whole; an LF ends a line.
    EXPECT_EQ(result.out, "FILE: full.jpg\n"
                          "\nCamera   \n"
                          "  Image Description        : A long description that has to wrap, since it \n"
                          "                             runs well past fifty characters; then a second \n"
                          "                             part.\n"
                          "  Make                     : Quindle, Inc.\n"
                          "  Model                    : Q\"1\"\n"
                          "\nImage    \n"
                          "  Date/Time Original       : 2024:02:29 13:05:09\n"
                          "\nIPTC 2: Editorial\n"
                          "  Dataset 2 Record Version : 2\n"
                          "  Keywords                 : alpha; beta\n"
                          "  Caption                  : line one\n"
                          "                             line two\n"
                          "\n");
    // /o e and /o i split the same block.
    const auto exif_only = run({"/o", "e", "full.jpg"});
    EXPECT_EQ(exif_only.out, result.out.substr(0, result.out.find("\nIPTC 2")) + "\n");
    const auto iptc_only = run({"/o", "i", "full.jpg"});
    EXPECT_EQ(iptc_only.out, "FILE: full.jpg\n" + result.out.substr(result.out.find("\nIPTC 2")));
}

TEST_F(EndToEnd, ListForms)
{
    const std::string fields = "make,model,date-taken,ip-keyword,ip-caption";
    const struct {
        std::vector<std::string> options;
        const char* out;
    } cases[] = {
        // Quoted only when the value holds the separator; CR/LF become ';', repeats are joined by "; ".
        {{"/o", "l"}, "\"Quindle, Inc.\",Q\"1\",2024:02:29 13:05:09,alpha; beta,line one;line two\n"},
        {{"/o", "l", "/c", "t"}, "Quindle, Inc.\tQ\"1\"\t2024:02:29 13:05:09\talpha; beta\tline one;line two\n"},
        {{"/o", "l", "/j", "+", "/n", "|"}, "\"Quindle, Inc.\",Q\"1\",2024:02:29 13:05:09,alpha+ beta,line one|line two\n"},
        // Always quoted, the quote character escaped.
        {{"/o", "ln"},
         "make=\"Quindle, Inc.\",model=\"Q\\\"1\\\"\",date-taken=\"2024:02:29 13:05:09\",ip-keyword=\"alpha; beta\","
         "ip-caption=\"line one;line two\"\n"},
        {{"/o", "lf"},
         "Make: \"Quindle, Inc.\",Model: Q\"1\",Date/Time Original: 2024:02:29 13:05:09,Keywords: alpha; beta,"
         "Caption: line one;line two\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"/f", fields, "full.jpg"});
        const auto result = run(args);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(result.out, c.out) << args[1] << " " << args.size();
    }
    // The header names every selected column once per run, before the first file.
    const auto header = run({"/o", "lh", "/f", fields, "full.jpg", "full.jpg"});
    const std::string line = "\"Quindle, Inc.\",Q\"1\",2024:02:29 13:05:09,alpha; beta,line one;line two\n";
    EXPECT_EQ(header.out, "make,model,date-taken,ip-keyword,ip-caption\n" + line + line);
}

TEST_F(EndToEnd, TemplateWithSections)
{
    const std::string text = "[exif-head]head\\n[exif-file][make] took [date-taken]\\n[exif-tail]tail\\n";
    const auto result = run({"/o", "t", "/s", text, "full.jpg", "iptc-only.jpg"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "head\nQuindle, Inc. took 2024:02:29 13:05:09\n took \ntail\n");
    // The same from a file and from standard input.
    scratch.write("t.txt", text);
    EXPECT_EQ(run({"/o", "t", "/s", "@t.txt", "full.jpg", "iptc-only.jpg"}).out, result.out);
    EXPECT_EQ(run({"/o", "t", "/s", "@-", "full.jpg", "iptc-only.jpg"}, text).out, result.out);
}

TEST_F(EndToEnd, EachFileIsRoutedByWhatItHolds)
{
    const std::string not_image = "Error: Cannot extract EXIF fields: File is not a recognised image file type\n";
    const std::string no_metadata = "Warning: Image file plain.jpg does not contain EXIF or IPTC information\n";
    const auto result = run({"/o", "ln", "/f", "make,ip-object", "notes.txt", "plain.jpg", "iptc-only.jpg", "full.jpg"});
    EXPECT_EQ(result.exit_code, 0);
    // IPTC only is listed; every selected IPTC column counts as filled, so the line runs to it.
    EXPECT_EQ(result.out, ",ip-object=\"Only IPTC\"\nmake=\"Quindle, Inc.\",\n");
    EXPECT_EQ(result.err, not_image + no_metadata);

    // /q silences the warning, not the error.
    const auto quiet = run({"/q", "/o", "ln", "/f", "make", "notes.txt", "plain.jpg"});
    EXPECT_EQ(quiet.err, not_image);
    EXPECT_EQ(quiet.out, "");

    // A pseudo-field lists a file without metadata.
    const auto named = run({"/o", "ln", "/f", "file-name,make", "plain.jpg"});
    EXPECT_EQ(named.err, "");
    EXPECT_EQ(named.out, "file-name=\"plain.jpg\"\n");

    // In a walk, other files pass silently.
    const auto walked = run({"/o", "ln", "/f", "make,ip-object", "."});
#ifdef _WIN32
    const std::string walked_plain = ".\\plain.jpg";
#else
    const std::string walked_plain = "./plain.jpg";
#endif
    EXPECT_EQ(walked.err, "Warning: Image file " + walked_plain + " does not contain EXIF or IPTC information\n");
    EXPECT_NE(walked.out.find("make=\"Quindle, Inc.\",\n"), std::string::npos) << walked.out;
    EXPECT_NE(walked.out.find(",ip-object=\"Only IPTC\"\n"), std::string::npos) << walked.out;
}

} // namespace
