/*
 * Checks that reading the EOS 300D sample CRW under a UTC time zone gives its time-stamp date as
 * the first field. UtcZone saves TZ, sets it to UTC for its lifetime and restores it afterwards,
 * so the expected text does not depend on the host's zone.
 */
#include "exif_crw.h"

#include "exif_fields.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class UtcZone {
public:
    UtcZone()
    {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", "UTC", 1);
        // tzset makes later local-time conversions use the new TZ value.
        tzset();
    }
    ~UtcZone()
    {
        // Restores the saved value, or removes TZ if none was set, so later tests see the host's
        // zone.
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore TZ a second time on destruction.
    UtcZone(const UtcZone&) = delete;
    UtcZone& operator=(const UtcZone&) = delete;

private:
    std::optional<std::string> old_;
};

// The EOS 300D sample's date comes from its time stamp record, wherever that lies.
TEST(CrwPosix, CameraSampleDateUnderUtc)
{
    QUINDLE_REQUIRE_FIXTURE(path, "exiftool_CanonRaw.crw");
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    quindle_test::reset_settings();
    auto image = std::make_unique<exif_image>();
    exif_reset_image(*image, "dir", "exiftool_CanonRaw.crw");
    UtcZone utc;
    // The memory file reads from the vector, so the vector must outlive f until mfclose.
    MFILE* f = mfopen_memfile(file.data(), static_cast<std::int32_t>(file.size()), static_cast<std::int32_t>(file.size()));
    quindle_test::MessageCapture capture;
    ASSERT_EQ(exif_read_crw("dir", "exiftool_CanonRaw.crw", f, 0, image.get()), EXIF_OK);
    mfclose(f);
    ASSERT_GT(image->field_count, 0u);
    EXPECT_STREQ(image->fields[0].value, "2003:11:10 17:39:26");
    EXPECT_STREQ(exif_field_def_at(image->fields[0].def_row).nickname, "crw-date");
}

} // namespace
