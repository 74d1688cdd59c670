// The test helpers' own scratch files (captured streams, folders for another user) go under
// $TMPDIR, and under /tmp only when it is not set.
#include "exif_env_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

TEST(TestScratchNames, FollowTmpdirAndFallBackToTmp)
{
    quindle_test::ScratchDir dir;
    {
        quindle_test::ScopedEnv tmpdir("TMPDIR", dir.path().c_str());
        std::string name = quindle_test::temp_template("picscribe-out");
        const int fd = ::mkstemp(name.data());
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
        EXPECT_EQ(std::filesystem::path(name).parent_path(), dir.path());
        EXPECT_EQ(std::filesystem::path(name).filename().string().rfind("picscribe-out-", 0), 0u) << name;
    }
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        quindle_test::ScopedEnv tmpdir("TMPDIR", unset);
        EXPECT_EQ(quindle_test::temp_template("x"), "/tmp/x-XXXXXX");
    }
}

} // namespace
