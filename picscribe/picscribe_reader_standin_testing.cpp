// Stand-in for the library's top-level image reader until it lands: it records the names,
// tells images from other files and decodes nothing, so every image reads as one without
// EXIF data (status 3) and every other file as not an image (49).
#include "picscribe_pending.h"

#include "exif_file.h"
#include "exif_image.h"
#include "iptc.h"

exif_error exif_read_image_file(const char* directory, const char* name, const std::uint8_t* /*memory_image*/,
                                std::int32_t /*memory_size*/, exif_image** image_out, iptc_record_list** iptc_out,
                                std::uint8_t /*sort*/)
{
    iptc_reset(directory, name);
    *iptc_out = &iptc_records;
    *image_out = &exif_image_record;
    if (exif_reset_image(exif_image_record, directory, name) != EXIF_OK)
        return EXIF_ERR_OPEN;
    exif_file_type type{};
    MFILE* handle = nullptr;
    const exif_error status = exif_open_image(name, "rb", &type, &handle);
    if (status != EXIF_OK)
        return status;
    exif_image_record.file_type = static_cast<std::uint16_t>(type);
    exif_close_file(handle);
    return EXIF_ERR_NO_EXIF;
}
