// Linux argument vectors: the bytes are copied into tagged blocks and never re-encoded.
#include "exif_getopt.h"

#include "exif_alloc.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads the two tag letters kept in the allocation header of a block from exif_malloc: "AA" marks
// the pointer array and "AV" the text block.
std::string tag_of(void* block)
{
    const exif_alloc_header* h = exif_mem_header_of(block);
    return std::string(1, h->tag1) + std::string(1, h->tag2);
}

// Owns the strings and builds a null-terminated argv over them; argc counts the words only,
// without the final null.
struct Words {
    explicit Words(std::vector<std::string> w) : words(std::move(w))
    {
        for (auto& s : words)
            argv.push_back(s.data());
        argv.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words.size()); }
    std::vector<std::string> words;
    std::vector<char*> argv;
};

} // namespace

TEST(ArgumentVectorPosix, CopiesTheBytesIntoTaggedBlocks)
{
    // A Latin-1 name and invalid UTF-8 must come through byte for byte.
    Words w({"picscribe", "/a", "caf\xe9.jpg", "\xff\xfe", ""});
    char** narrow = nullptr;
    // narrow starts null, so the call allocates a new vector instead of converting one in place.
    exif_argv_from_wide(w.argc(), w.argv.data(), &narrow);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(tag_of(narrow), "AA");
    EXPECT_EQ(tag_of(narrow[0]), "AV");
    for (int i = 0; i < w.argc(); ++i) {
        EXPECT_STREQ(narrow[i], w.words[static_cast<std::size_t>(i)].c_str()) << i;
        EXPECT_NE(narrow[i], w.argv[static_cast<std::size_t>(i)]) << "a copy, not the caller's text";
    }
    // The texts lie one after the other in the one block.
    for (int i = 1; i < w.argc(); ++i)
        EXPECT_EQ(narrow[i], narrow[i - 1] + std::strlen(narrow[i - 1]) + 1);
    // argc entries followed by one null, like the runtime's own argv.
    EXPECT_EQ(narrow[w.argc()], nullptr);
    exif_free_argv(narrow);
}

TEST(ArgumentVectorPosix, ReconversionKeepsTheSameVector)
{
    Words w({"picscribe", "/p", "cmd=oem", "x.jpg"});
    char** narrow = nullptr;
    exif_argv_from_wide(w.argc(), w.argv.data(), &narrow);
    char** const array = narrow;
    char* const block = narrow[0];
    const char* const third = narrow[3];
    // On Linux the code page does not matter: narrow is already set, so exif_argv_from_wide leaves
    // the vector as it is.
    exif_settings_ptr->cs_command = EXIF_CP_OEM;
    exif_argv_from_wide(w.argc(), w.argv.data(), &narrow);
    EXPECT_EQ(narrow, array);
    EXPECT_EQ(narrow[0], block);
    EXPECT_EQ(narrow[3], third);
    EXPECT_STREQ(narrow[3], "x.jpg");
    exif_free_argv(narrow);
    // Resets the changed code page so later tests see the default settings.
    quindle_test::reset_settings();
}

TEST(ArgumentVectorPosix, WideAndOemRoundTripsAreCopies)
{
    Words w({"picscribe", "/y", "\xe9t\xe9.jpg", ""});
    char** back = nullptr;
    exif_argv_to_wide(w.argc(), w.argv.data(), &back);
    char** normalised = nullptr;
    exif_normalise_wide_argv(w.argc(), w.argv.data(), &normalised);
    for (int i = 0; i < w.argc(); ++i) {
        EXPECT_STREQ(back[i], w.argv[static_cast<std::size_t>(i)]);
        EXPECT_STREQ(normalised[i], w.argv[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(tag_of(back), "AA");
    EXPECT_EQ(tag_of(normalised[0]), "AV");
    exif_free_argv(back);
    exif_free_argv(normalised);
}

TEST(ArgumentVectorPosix, ConvertGivesBackTheAnsiVectorAndFreesAnEarlierOne)
{
    Words w({"picscribe", "a.jpg"});
    char** earlier = nullptr;
    exif_argv_from_wide(w.argc(), w.argv.data(), &earlier);
    const std::int32_t before = exif_alloc_counter();
    // converted starts as the earlier copy, which differs from the ANSI vector, so the first call
    // frees that copy before taking the ANSI vector.
    char** converted = earlier;
    exif_convert_argv(w.argc(), w.argv.data(), &converted);
    EXPECT_EQ(converted, w.argv.data());
    EXPECT_EQ(exif_alloc_counter(), before);
    // converted now equals the ANSI vector, so this call skips the free and takes the same vector
    // again.
    exif_convert_argv(w.argc(), w.argv.data(), &converted);
    EXPECT_EQ(converted, w.argv.data()) << "the ANSI vector itself is never freed";
}
