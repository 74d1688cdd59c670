// A .exi file that cannot be written whole: the built program run with a file-size limit, as on
// a disk that fills up. The write's own line stays, and a second one names the input and the
// output; nothing is left behind and the run goes on.
#include "picscribe_testing.h"

#include "exif_jpeg_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace std::string_literals;
using quindle_test::slurp;

namespace {

// A JPEG whose EXIF segment holds `padding` more bytes, and a caption.
std::string jpeg_with_exif(std::size_t padding)
{
    quindle_test::Jpeg jpeg;
    jpeg.segment(0xFFE1, "Exif\0\0MM\0\x2A\0\0\0\x08\0\0"s + std::string(padding, '\0'));
    jpeg.segment(0xFFED, "Photoshop 3.0\0" "8BIM\x04\x04\0\0\0\0\0\x08\x1C\x02\x78\0\x03" "abc\0"s);
    jpeg.scan();
    return jpeg.bytes + "\xFF\xD9";
}

// Runs picscribe in `dir` with files limited to 2 blocks of the shell (1 or 2 KiB); a write
// past that fails with EFBIG instead of ending the process.
int run_limited(const fs::path& dir, const std::string& args)
{
    const std::string command = "cd '" + dir.string() + "' && sh -c \"trap '' XFSZ; ulimit -f 2; exec '" +
                                PICSCRIBE_BINARY + "' " + args + " >out.txt 2>err.txt\"";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExiDiskFull, TheFailedWriteNamesItsInputAndOutput)
{
    // Failing when the buffered bytes are flushed at the end, and in the middle of the copy.
    for (const std::size_t padding : {3000u, 60000u}) {
        SCOPED_TRACE(padding);
        quindle_test::ScratchDir scratch;
        scratch.write("big.jpg", jpeg_with_exif(padding));
        scratch.write("small.jpg", jpeg_with_exif(0));
        ASSERT_EQ(run_limited(scratch.path(), "/e . big.jpg small.jpg"), 0);
        const std::string err = slurp(scratch.path() / "err.txt");
        const std::string write_line = "Error: Can't write to file: "s + std::strerror(EFBIG) + "\n";
        const std::string named = "Error: Can't extract EXIF fields from big.jpg into big.exi: "s +
                                  std::strerror(EFBIG) + "\n";
        const auto write_at = err.find(write_line);
        ASSERT_NE(write_at, std::string::npos) << err;
        EXPECT_NE(err.find(named, write_at + write_line.size()), std::string::npos) << err;
        EXPECT_EQ(err.find("small"), std::string::npos) << err;
        EXPECT_EQ(slurp(scratch.path() / "out.txt"), "EXIF fields extracted from small.jpg into small.exi\n");
        // No part of the failed file stays, under its name or a temporary one.
        for (const auto& entry : fs::directory_iterator(scratch.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "big.jpg" || name == "small.jpg" || name == "small.exi" || name == "out.txt" ||
                        name == "err.txt")
                << name;
        }
    }
}

} // namespace
