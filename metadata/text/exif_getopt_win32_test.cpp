// Windows argument vectors: UTF-16 arguments to the command code page and back.
#include "exif_getopt.h"

#include "exif_alloc.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Reads the two tag characters from the allocation header of a block; the tests expect "AA" on an
// argument array and "AV" on its text block.
std::string tag_of(void* block)
{
    const exif_alloc_header* h = exif_mem_header_of(block);
    return std::string(1, h->tag1) + std::string(1, h->tag2);
}

// Owns the wide strings and builds a null-terminated pointer array into them, shaped like the argv
// that wmain receives; the pointers stay valid only while `words` is left unchanged.
struct WideWords {
    explicit WideWords(std::vector<std::wstring> w) : words(std::move(w))
    {
        for (auto& s : words)
            argv.push_back(s.data());
        argv.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words.size()); }
    std::vector<std::wstring> words;
    std::vector<wchar_t*> argv;
};

class ArgumentVectorWin32 : public ::testing::Test {
protected:
    // The expected byte values below are those of ANSI 1252 and OEM 437, so the tests are skipped
    // on any other pair of code pages.
    void SetUp() override
    {
        quindle_test::reset_settings();
        // The expected bytes are those of the Western pages (wine with a C or UTF-8 locale).
        if (::GetACP() != 1252 || ::GetOEMCP() != 437)
            GTEST_SKIP() << "needs ANSI 1252 and OEM 437, not " << ::GetACP() << "/" << ::GetOEMCP();
    }
    void TearDown() override { quindle_test::reset_settings(); }
};

} // namespace

TEST_F(ArgumentVectorWin32, ConvertsToTheCommandCodePage)
{
    WideWords w({L"picscribe", L"caf\u00e9.jpg", L"\u0416", L""});
    char** narrow = nullptr;
    // With the reset settings, é maps to the single byte 0xE9, and Ж, which 1252 lacks, comes out
    // as '?'.
    exif_argv_from_wide(w.argc(), w.argv.data(), &narrow);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(tag_of(narrow), "AA");
    EXPECT_EQ(tag_of(narrow[0]), "AV");
    EXPECT_STREQ(narrow[0], "picscribe");
    EXPECT_STREQ(narrow[1], "caf\xe9.jpg");
    EXPECT_STREQ(narrow[2], "?") << "a character the code page lacks";
    EXPECT_STREQ(narrow[3], "");
    // The array carries one null slot after its argc entries, as argv does.
    EXPECT_EQ(narrow[4], nullptr);
    exif_free_argv(narrow);
}

// Each argument gets at least 24 bytes, the size of the failure text with its terminator, so all
// four rooms are 24 in both code pages. The total stays at 96, which fits the old block, so
// neither the array nor the block is replaced.
TEST_F(ArgumentVectorWin32, ReconversionToOemKeepsArrayAndBlock)
{
    WideWords w({L"picscribe", L"/p", L"cmd=oem", L"caf\u00e9.jpg"});
    char** narrow = nullptr;
    exif_argv_from_wide(w.argc(), w.argv.data(), &narrow);
    char** const array = narrow;
    char* const block = narrow[0];
    exif_settings_ptr->cs_command = EXIF_CP_OEM;
    exif_argv_from_wide(w.argc(), w.argv.data(), &narrow);
    EXPECT_EQ(narrow, array);
    EXPECT_EQ(narrow[0], block);
    EXPECT_STREQ(narrow[3], "caf\x82.jpg");
    exif_free_argv(narrow);
}

// Rooms go from 24 + 41 = 65 in 1252 to 24 + 81 = 105 in UTF-8, more than the first block was
// sized for. A new text block is put under the same array.
TEST_F(ArgumentVectorWin32, ReconversionThatGrowsGetsANewBlock)
{
    const std::wstring long_arg(40, L'\u00e9'); // 40 bytes in 1252, 80 in UTF-8
    WideWords w({L"picscribe", long_arg});
    char** narrow = nullptr;
    exif_argv_from_wide(w.argc(), w.argv.data(), &narrow);
    char** const array = narrow;
    exif_settings_ptr->cs_command = EXIF_CP_UTF8;
    exif_argv_from_wide(w.argc(), w.argv.data(), &narrow);
    EXPECT_EQ(narrow, array) << "the array stays";
    EXPECT_EQ(tag_of(narrow[0]), "AV");
    EXPECT_STREQ(narrow[0], "picscribe");
    std::string expected;
    for (int i = 0; i < 40; ++i)
        expected += "\xc3\xa9";
    EXPECT_EQ(std::string(narrow[1]), expected) << "whole, not cut to the old room";
    exif_free_argv(narrow);
}

// Every conversion into this page fails, so each slot gets the failure text. The exception is the
// empty argument: utf16_bytes gives 0 for it, and the conversion lambda counts 0 bytes as success.
TEST_F(ArgumentVectorWin32, FailedConversionGivesTheFixedText)
{
    exif_settings_ptr->cs_command = 99999; // no such code page
    WideWords w({L"picscribe", L"a", L""});
    char** narrow = nullptr;
    exif_argv_from_wide(w.argc(), w.argv.data(), &narrow);
    EXPECT_STREQ(narrow[0], "argv conversion failure");
    EXPECT_STREQ(narrow[1], "argv conversion failure");
    EXPECT_STREQ(narrow[2], "") << "an empty argument converts to the empty text";
    exif_free_argv(narrow);
}

// The empty third argument has length 0, so no conversion is called and only its terminator is
// written.
TEST_F(ArgumentVectorWin32, AnsiToWideAndTheOemRoundTrip)
{
    std::string a0 = "picscribe", a1 = "caf\xe9.jpg", a2;
    char* ansi[] = {a0.data(), a1.data(), a2.data(), nullptr};
    wchar_t** wide = nullptr;
    exif_argv_to_wide(3, ansi, &wide);
    EXPECT_EQ(std::wstring(wide[1]), L"caf\u00e9.jpg");
    EXPECT_EQ(std::wstring(wide[2]), L"");
    EXPECT_EQ(tag_of(wide), "AA");
    exif_free_argv(wide);

    // /y: an e-acute that the OEM console read from an ANSI batch file comes back as its ANSI byte.
    WideWords w({L"picscribe", L"\u00e9"});
    wchar_t** normalised = nullptr;
    // é becomes 0x82 in OEM 437, and that byte read back as 1252 gives U+201A.
    exif_normalise_wide_argv(w.argc(), w.argv.data(), &normalised);
    EXPECT_EQ(std::wstring(normalised[1]), L"\u201a") << "OEM 0x82 read as 1252";
    EXPECT_EQ(exif_settings_ptr->cs_command, EXIF_CP_ACP) << "the command code page is restored";
    exif_free_argv(normalised);
}

// While the command page is the ANSI page, no array is allocated and the input array itself comes
// back. Once a converted array exists, the next call frees it first.
TEST_F(ArgumentVectorWin32, ConvertArgvReencodesUnlessTheCommandPageIsAnsi)
{
    std::string a0 = "picscribe", a1 = "caf\xe9.jpg";
    char* ansi[] = {a0.data(), a1.data(), nullptr};
    char** converted = nullptr;
    exif_convert_argv(2, ansi, &converted);
    EXPECT_EQ(converted, ansi);
    exif_settings_ptr->cs_command = EXIF_CP_OEM;
    exif_convert_argv(2, ansi, &converted);
    ASSERT_NE(converted, ansi);
    EXPECT_STREQ(converted[1], "caf\x82.jpg");
    exif_settings_ptr->cs_command = EXIF_CP_ACP;
    exif_convert_argv(2, ansi, &converted); // frees the converted one
    EXPECT_EQ(converted, ansi);
}
