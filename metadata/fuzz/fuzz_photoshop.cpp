// libFuzzer entry: a Photoshop resource block with its IPTC datasets (and any EXIF embedded in
// it). The first byte picks the block's origin (TIFF tag, APP13 segment, EPS) and byte order.
#include "fuzz_support.h"

#include "exif_embedded.h"
#include "exif_image.h"
#include "exif_read_ctx.h"
#include "iptc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 0x100000)
        return 0;
    quindle_fuzz::prepare();
    const std::uint8_t mode = static_cast<std::uint8_t>(data[0] % 3);
    quindle_fuzz::Window window(data + 1, size - 1, static_cast<std::uint8_t>(data[0] >> 7));
    window.buf.file_type = mode == IPTC_BLOCK_EPS ? EXIF_FILE_EPS_DOS : EXIF_FILE_TIFF;
    exif_reset_image(exif_image_record, "", "fuzz-input");
    iptc_reset("", "fuzz-input");
    exif_read_ctx ctx(&exif_image_record, &iptc_records, exif_walk_embedded_exif);
    iptc_parse_photoshop_block(ctx, &window.buf, mode);
    return 0;
}
