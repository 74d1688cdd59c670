/*
 * Readers of a Photoshop block, APP13 segments and EPS files, each of which builds its own read
 * context and passes it to the overload of the same name that takes a context. Each context joins
 * a result record, the IPTC list and exif_walk_embedded_exif, which any EXIF found inside is
 * handed to. That walker reads the chain from the buffer's base with the embedded parent.
 */
#include "exif_embedded.h"

#include "exif_eps.h"
#include "exif_fields.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_walk.h"
#include "iptc.h"

exif_error exif_walk_embedded_exif(exif_read_ctx& ctx, exif_buf* exif)
{
    return exif_walk_ifd_chain(ctx, exif, 0, EXIF_PARENT_EMBEDDED, 0, 0);
}

exif_error iptc_parse_photoshop_block(exif_buf* buf, std::uint8_t mode)
{
    return iptc_parse_photoshop_block_mapped(buf, mode, nullptr);
}

exif_error iptc_parse_photoshop_block_mapped(exif_buf* buf, std::uint8_t mode, const iptc_block_map* map)
{
    exif_read_ctx ctx(&exif_image_record, &iptc_records, exif_walk_embedded_exif);
    return iptc_parse_photoshop_block(ctx, buf, mode, map);
}

exif_error iptc_read_app13(const char* directory, const char* file_name, MFILE* file, std::int32_t length)
{
    // The segment starts at the file's current position, so the caller must leave the file at the
    // segment's data; it is read as a run of one.
    const std::int32_t position = mftell(file);
    const iptc_app13_segment segment{position, length};
    return iptc_read_app13_run(directory, file_name, file, &segment, 1);
}

exif_error iptc_read_app13_run(const char*, const char* file_name, MFILE* file,
                               const iptc_app13_segment* segments, std::int32_t count)
{
    exif_read_ctx ctx(&exif_image_record, &iptc_records, exif_walk_embedded_exif);
    return iptc_read_app13_run(ctx, file_name, file, segments, count);
}

exif_error eps_read_photoshop(const char* directory, const char* file_name, exif_buf* buf, exif_image* image)
{
    // Unlike the other entry points, results go into the caller's image rather than
    // exif_image_record.
    exif_read_ctx ctx(image, &iptc_records, exif_walk_embedded_exif);
    return eps_read_photoshop(ctx, directory, file_name, buf);
}
