// Helpers shared by the library's tests: captured messages, sample images, scratch folders.
#pragma once

#include "metadata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quindle_test {

// Captures everything the library prints while it lives.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }
    void clear();

private:
    static void sink(exif_stream stream, const char* text, std::size_t length, void* ctx);
    std::string out_;
    std::string err_;
};

// Exit status as a parent sees it for exit(-1).
#ifdef _WIN32
inline constexpr int kExitMinusOne = -1;
#else
inline constexpr int kExitMinusOne = 255;
#endif

// Folder of the sample images, their peer readings and the peer tag tables: the project's testdata/,
// or $QUINDLE_FIXTURES when set.
std::filesystem::path fixtures_dir();
// A sample image by file name, in images/ of that folder.
std::filesystem::path fixture_image(const std::string& name);
// Empty when the test data file or folder exists, else a message that names its path.
std::string fixture_missing(const std::filesystem::path& path);
// Where a test cannot stop at once: records a failure naming the path when it is missing.
bool expect_fixture(const std::filesystem::path& path);

// A mkstemp/mkdtemp template, "DIR/PREFIX-XXXXXX", in $TMPDIR, or in /tmp when that is not set.
std::string temp_template(const std::string& prefix);

// A fresh, empty scratch folder for one test, removed when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// Settings back to their start-up state (no console detection), for test isolation.
void reset_settings();

// A text worked out from a camera's code is a value a camera can mean or the code itself
// (`code`): never empty, inf or nan, never "-0.00", never a number of 13 or more digits nor a
// saturated 2147483647 (unless that is the code).
::testing::AssertionResult shows_value_or_code(const std::string& text, long long code);
// The same where the code is shown as a text (a stored rational "n/d").
::testing::AssertionResult shows_value_or_code(const std::string& text, const std::string& code);

} // namespace quindle_test

// Test data belongs to the project, so a missing file fails the test (fatally), naming its path.
#define QUINDLE_ASSERT_FIXTURE(path)                                                          \
    if (const std::string quindle_missing_ = quindle_test::fixture_missing(path);             \
        quindle_missing_.empty()) {                                                           \
    } else                                                                                    \
        GTEST_FAIL() << quindle_missing_

// A sample image by file name into var, failing the test when it is missing.
#define QUINDLE_REQUIRE_FIXTURE(var, name)                                                    \
    const std::filesystem::path var = quindle_test::fixture_image(name);                      \
    QUINDLE_ASSERT_FIXTURE(var)
