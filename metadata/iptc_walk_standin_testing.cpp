// Stand-in for the directory walker until it exists: records how the Photoshop parser called it.
#include "iptc_standin_testing.h"

#include "exif_buf.h"
#include "exif_walk.h"

exif_walk_guard exif_walk_ctx{};

namespace iptc_standin {
walk_call last_walk{};
int walk_calls = 0;
} // namespace iptc_standin

exif_error exif_read_ifd_chain(exif_buf* buffer, std::uint32_t offset, std::int32_t parent, std::uint16_t level,
                               std::uint32_t seq, exif_image* image)
{
    ++iptc_standin::walk_calls;
    iptc_standin::last_walk = {offset, parent, level, seq, image, exif_buf_file_offset_of(buffer, 0),
                               exif_walk_ctx.embedded_active};
    return EXIF_OK;
}
