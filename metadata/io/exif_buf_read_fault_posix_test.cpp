// A window reload whose read truly fails names the failure's own cause, not whatever error
// number an earlier call left behind. A folder opened as a stream seeks but cannot be read.
#include "exif_buf.h"

#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

TEST(BufReadFault, ARealReadFailureNamesItsCause)
{
    quindle_test::reset_settings();
    quindle_test::ScratchDir scratch;
    MFILE* folder = mfopen(scratch.path().string().c_str(), "rb");
    if (folder == nullptr)
        GTEST_SKIP() << "this platform does not open a folder as a stream";
    std::vector<std::uint8_t> window(16, 0), spare(64, 0);
    exif_buf buf{};
    exif_buf_init(&buf, folder, window.data(), 16, 0);
    buf.file_type = EXIF_FILE_TIFF;

    quindle_test::MessageCapture messages;
    errno = ENOTTY;
    const exif_error status = exif_buf_seek(&buf, 40, spare.data(), 64);
    mfclose(folder);
    if (status == EXIF_ERR_SEEK)
        GTEST_SKIP() << "this platform does not seek in a folder";
    EXPECT_EQ(status, EXIF_ERR_READ);
    EXPECT_EQ(messages.err(), "Can't read context data: Is a directory\n");
}
