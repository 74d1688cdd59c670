// libFuzzer entry: one memory image through the top-level reader, messages discarded.
#include "exif_msg.h"
#include "exif_read.h"
#include "exif_settings.h"
#include "iptc.h"

#include <cstddef>
#include <cstdint>

namespace {

void discard(exif_stream, const char*, std::size_t, void*) {}

void prepare_once()
{
    static const bool ready = [] {
        exif_settings_init(0, 0);
        iptc_init_field_table();
        exif_set_sink(discard, nullptr);
        return true;
    }();
    (void)ready;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0x7FFFFFFF)
        return 0;
    prepare_once();
    // An empty image still needs an address: null would mean "open the named file".
    static const std::uint8_t none = 0;
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    exif_read_image_file("", "fuzz-input", size == 0 ? &none : data, static_cast<std::int32_t>(size), &image, &iptc, 1);
    return 0;
}
