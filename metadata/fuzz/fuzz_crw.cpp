// libFuzzer entry: a whole Canon Raw file through its reader, in the byte order its first two
// bytes state ("MM" big-endian, anything else little-endian, as "II"), so that sample files are
// read as the files they are.
#include "fuzz_support.h"

#include "exif_crw.h"
#include "exif_image.h"
#include "exif_memfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0x100000)
        return 0;
    quindle_fuzz::prepare();
    const std::uint8_t big_endian = size >= 2 && data[0] == 'M' && data[1] == 'M' ? 1 : 0;
    quindle_fuzz::Window window(data, size, big_endian);
    const auto length = static_cast<std::int32_t>(size);
    MFILE* file = mfopen_memfile(window.bytes.data(), length + 1, length);
    if (file == nullptr)
        return 0;
    exif_reset_image(exif_image_record, "", "fuzz-input.crw");
    exif_read_crw("", "fuzz-input.crw", file, big_endian, &exif_image_record);
    mfclose(file);
    return 0;
}
