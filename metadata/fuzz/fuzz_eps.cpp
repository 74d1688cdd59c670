// libFuzzer entry: the text of an EPSF-3.0 file, searched for its hex Photoshop block.
#include "fuzz_support.h"

#include "exif_embedded.h"
#include "exif_eps.h"
#include "exif_image.h"
#include "exif_read_ctx.h"
#include "iptc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0x100000)
        return 0;
    quindle_fuzz::prepare();
    quindle_fuzz::Window window(data, size, 1);
    window.buf.file_type = EXIF_FILE_EPSF;
    exif_reset_image(exif_image_record, "", "fuzz-input.eps");
    iptc_reset("", "fuzz-input.eps");
    exif_read_ctx ctx(&exif_image_record, &iptc_records, exif_walk_embedded_exif);
    eps_read_photoshop(ctx, "", "fuzz-input.eps", &window.buf);
    return 0;
}
