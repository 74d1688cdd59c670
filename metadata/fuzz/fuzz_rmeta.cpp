// libFuzzer entry: the body of a Ricoh APP5 "RMETA" segment.
#include "fuzz_support.h"

#include "exif_image.h"
#include "exif_memfile.h"
#include "rmeta.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A segment body is never longer than 65533 bytes.
    if (size > 65533)
        return 0;
    quindle_fuzz::prepare();
    quindle_fuzz::Window window(data, size, 1);
    const auto length = static_cast<std::int32_t>(size);
    MFILE* file = mfopen_memfile(window.bytes.data(), length + 1, length);
    if (file == nullptr)
        return 0;
    exif_reset_image(exif_image_record, "", "fuzz-input.jpg");
    rmeta_read_app5("", "fuzz-input.jpg", file, length, &exif_image_record);
    mfclose(file);
    return 0;
}
