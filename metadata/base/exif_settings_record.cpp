#include "exif_settings.h"

namespace {
// Quiet until exif_settings_init runs, so that nothing depends on init order.
exif_settings the_settings{};
} // namespace

exif_settings* const exif_settings_ptr = &the_settings;
