/*
 * Shared set-up for the fuzz entries: one-time library set-up that drops all messages, and a
 * window over a copy of the input.
 */
#include "fuzz_support.h"

#include "exif_msg.h"
#include "exif_settings_init.h"
#include "iptc.h"

namespace quindle_fuzz {

namespace {
void discard(exif_stream, const char*, std::size_t, void*) {}
} // namespace

void prepare()
{
    // The static initializer runs once per process, so later inputs keep the same settings.
    static const bool done = [] {
        exif_settings_init(0, 0);
        iptc_init_field_table();
        exif_set_sink(discard, nullptr);
        return true;
    }();
    (void)done;
}

Window::Window(const std::uint8_t* data, std::size_t size, std::uint8_t big_endian)
    : bytes(data, data + size)
{
    // A window needs an address even when empty.
    bytes.push_back(0);
    exif_buf_init(&buf, nullptr, bytes.data(), static_cast<std::int32_t>(size), 0);
    buf.big_endian = big_endian;
}

} // namespace quindle_fuzz
