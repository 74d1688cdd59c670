/*
 * Reads one stored directory entry through the buffer's cursor, taking tag, type, count and value
 * in storage order.
 */
#include "exif_ifd_entry.h"

#include "exif_buf.h"

exif_ifd_entry exif_read_ifd_entry_fields(exif_buf* buffer)
{
    exif_ifd_entry entry{};
    entry.tag = exif_buf_get16(buffer);
    entry.type = exif_buf_get16(buffer);
    entry.count = exif_buf_get32(buffer);
    entry.value = exif_buf_get32(buffer);
    return entry;
}
