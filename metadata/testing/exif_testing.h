// Helpers shared by the library's tests: captured messages, sample images, scratch folders.
#pragma once

#include "metadata.h"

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

// Folder of the shared sample images and readings ($QUINDLE_FIXTURES overrides); empty when absent.
std::filesystem::path fixtures_dir();
// A sample image by file name; empty when the folder or the file is missing.
std::filesystem::path fixture_image(const std::string& name);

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

} // namespace quindle_test

// Skips the current test with a clear message when a sample image is missing.
#define QUINDLE_REQUIRE_FIXTURE(var, name)                                                    \
    const std::filesystem::path var = quindle_test::fixture_image(name);                      \
    if (var.empty())                                                                          \
    GTEST_SKIP() << "sample image " << (name) << " not found (set QUINDLE_FIXTURES to the "   \
                 << "folder that holds images/ and ref/)"
