// libFuzzer entry: a whole Canon Raw file through its reader. The first byte picks the byte order.
#include "fuzz_support.h"

#include "exif_crw.h"
#include "exif_image.h"
#include "exif_memfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 0x100000)
        return 0;
    quindle_fuzz::prepare();
    quindle_fuzz::Window window(data + 1, size - 1, 0);
    const auto length = static_cast<std::int32_t>(size - 1);
    MFILE* file = mfopen_memfile(window.bytes.data(), length + 1, length);
    if (file == nullptr)
        return 0;
    exif_reset_image(exif_image_record, "", "fuzz-input.crw");
    exif_read_crw("", "fuzz-input.crw", file, static_cast<std::uint8_t>(data[0] & 1), &exif_image_record);
    mfclose(file);
    return 0;
}
