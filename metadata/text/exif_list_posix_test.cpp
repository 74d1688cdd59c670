// Linux only: list files from standard input, and a read that fails after the open.
#include "exif_list.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Standard input comes from `file` for the life of the object.
class StdinFrom {
public:
    explicit StdinFrom(const std::string& file) : saved_(dup(STDIN_FILENO))
    {
        const int fd = open(file.c_str(), O_RDONLY);
        EXPECT_GE(fd, 0);
        dup2(fd, STDIN_FILENO);
        close(fd);
        std::clearerr(stdin);
    }
    ~StdinFrom()
    {
        dup2(saved_, STDIN_FILENO);
        close(saved_);
        std::clearerr(stdin);
    }
    StdinFrom(const StdinFrom&) = delete;
    StdinFrom& operator=(const StdinFrom&) = delete;

private:
    int saved_;
};

class ListFilePosixTest : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

TEST_F(ListFilePosixTest, DashReadsStandardInputAndLeavesItOpen)
{
    quindle_test::ScratchDir dir;
    const auto file = dir.write("stdin.txt", "a,b\r\nc\r\n");
    for (const char* name : {"-", "-anything"}) {
        SCOPED_TRACE(name);
        StdinFrom input(file.string());
        char buffer[64];
        EXPECT_EQ(exif_read_list_file(name, buffer, sizeof buffer), 6);
        EXPECT_STREQ(buffer, "a,b\nc\n");
        EXPECT_NE(fcntl(STDIN_FILENO, F_GETFD), -1) << "standard input was closed";
        EXPECT_EQ(std::ferror(stdin), 0);
    }
}

TEST_F(ListFilePosixTest, ReadErrorKeepsWhatWasRead)
{
    // A directory opens for reading on Linux, and the read then fails.
    quindle_test::ScratchDir dir;
    const std::string path = dir.path().string();
    quindle_test::MessageCapture capture;
    char buffer[64] = "old";
    EXPECT_EQ(exif_read_list_file(path.c_str(), buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(capture.err(), "Error: Can't read field list file " + path + ".\n");
}

TEST_F(ListFilePosixTest, ListFileWithoutConversionBufferReadsUnconverted)
{
    quindle_test::ScratchDir dir;
    const auto file = dir.write("latin.txt", "caf\xE9");
    exif_settings_ptr->cs_input = 1252;
    exif_settings_ptr->cs_command = 65001;
    // A size the allocator refuses. The file is small and glibc's fread stops at its end, so the
    // small buffer is enough; the Windows runtime refuses such a count outright.
    std::string buffer(64, '\0');
    quindle_test::MessageCapture capture;
    EXPECT_EQ(exif_read_list_file(file.string().c_str(), buffer.data(), 0x7FFFFFF5), 4);
    EXPECT_STREQ(buffer.c_str(), "caf\xE9");
    EXPECT_NE(capture.err().find("Warning: Can't allocate file conversion buffer, no conversion will be done.\n"),
              std::string::npos)
        << capture.err();
}

} // namespace
