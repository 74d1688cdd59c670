/*
 * Test helpers: a sink that collects what the library prints, paths to sample images with checks
 * that they exist, per-test scratch folders, and a check on texts worked out from camera codes.
 * MessageCapture registers itself with the library when constructed. Any MessageCapture's
 * destructor clears the sink, whichever one registered last.
 */
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace quindle_test {

MessageCapture::MessageCapture() { exif_set_sink(&MessageCapture::sink, this); }
MessageCapture::~MessageCapture() { exif_set_sink(nullptr, nullptr); }

void MessageCapture::clear()
{
    out_.clear();
    err_.clear();
}

void MessageCapture::sink(exif_stream stream, const char* text, std::size_t length, void* ctx)
{
    auto* self = static_cast<MessageCapture*>(ctx);
    (stream == exif_stream::out ? self->out_ : self->err_).append(text, length);
}

std::filesystem::path fixtures_dir()
{
    // An empty $QUINDLE_FIXTURES counts as unset and falls back to the compiled-in
    // QUINDLE_FIXTURES_DIR.
    if (const char* env = std::getenv("QUINDLE_FIXTURES"); env != nullptr && *env != '\0')
        return env;
    return QUINDLE_FIXTURES_DIR;
}

std::filesystem::path fixture_image(const std::string& name) { return fixtures_dir() / "images" / name; }

std::string fixture_missing(const std::filesystem::path& path)
{
    std::error_code ec;
    // If the check itself fails, for example because access is denied, exists gives false, so the
    // path is reported as missing.
    if (std::filesystem::exists(path, ec))
        return {};
    return "test data " + path.string() + " not found (the project's testdata/ folder, or $QUINDLE_FIXTURES)";
}

bool expect_fixture(const std::filesystem::path& path)
{
    const std::string missing = fixture_missing(path);
    if (!missing.empty())
        ADD_FAILURE() << missing;
    return missing.empty();
}

std::string temp_template(const std::string& prefix)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/" + prefix + "-XXXXXX";
}

ScratchDir::ScratchDir()
{
    std::filesystem::path root;
    if (const char* env = std::getenv("QUINDLE_TEST_TMP"); env != nullptr && *env != '\0')
        root = env;
    else
        root = std::filesystem::temp_directory_path();
    std::random_device rd;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder name is the test name with every character other than an ASCII letter or digit
    // turned into '_', so "Reads/1" gives "Reads_1".
    std::string base = info != nullptr ? std::string(info->name()) : std::string("scratch");
    for (char& c : base)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            c = '_';
    // create_directory gives false for a folder that already exists, so a clash draws a new random
    // suffix and each object gets a fresh folder.
    for (;;) {
        path_ = root / (base + "-" + std::to_string(rd()));
        std::error_code ec;
        // The root is created first because $QUINDLE_TEST_TMP may name a folder that does not
        // exist yet.
        std::filesystem::create_directories(root, ec);
        if (std::filesystem::create_directory(path_, ec))
            break;
    }
}

ScratchDir::~ScratchDir()
{
    std::error_code ec;
    // Errors are ignored, so a folder that is already gone does not make the destructor throw.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchDir::write(const std::string& name, const std::string& bytes) const
{
    auto file = path_ / name;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

void reset_settings() { exif_settings_init(0, 0); }

::testing::AssertionResult shows_value_or_code(const std::string& text, long long code)
{
    return shows_value_or_code(text, std::to_string(code));
}

::testing::AssertionResult shows_value_or_code(const std::string& text, const std::string& code)
{
    const auto fail = [&](const char* why) {
        return ::testing::AssertionFailure() << "code " << code << " gives '" << text << "': " << why;
    };
    if (text.empty())
        return fail("empty");
    // The exact code passes before the checks below, which is the only way a code of 2147483647
    // passes.
    if (text == code)
        return ::testing::AssertionSuccess();
    if (text.find("inf") != std::string::npos || text.find("nan") != std::string::npos)
        return fail("not a finite number");
    if (text.find("2147483647") != std::string::npos)
        return fail("a saturated number");
    // Each run of digits and decimal points, one number.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::size_t digits = 0;
        bool only_zeros = true;
        // Points are skipped when digits are counted, so "0.00" counts as only zeros and
        // "1234567.890123" has 13 digits.
        for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'); ++i) {
            if (text[i] != '.') {
                ++digits;
                only_zeros = only_zeros && text[i] == '0';
            }
        }
        if (digits >= 13)
            return fail("13 or more digits");
        // "-0.00" fails here, while "-0.01" passes because it has a nonzero digit.
        if (only_zeros && start > 0 && text[start - 1] == '-')
            return fail("a negative zero");
    }
    return ::testing::AssertionSuccess();
}

} // namespace quindle_test
