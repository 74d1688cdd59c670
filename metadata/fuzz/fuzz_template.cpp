// libFuzzer entry: the template language, as output text and as an output file name, over a
// record holding a few fields. The first byte picks the section.
#include "fuzz_support.h"

#include "exif_fields.h"
#include "exif_image.h"
#include "exif_template_values.h"
#include "iptc.h"

#include <string>

namespace {

// The engine reads the record and only caches the date parts in it, so one record serves every
// input; the cache is marked stale each time so that every input may split the date afresh.
void fill_record_once()
{
    static bool filled = false;
    if (filled) {
        exif_image_record.date_parts_stale = 1;
        return;
    }
    filled = true;
    exif_reset_image(exif_image_record, "dir", "fuzz-input.jpg");
    iptc_reset("dir", "fuzz-input.jpg");
    const std::uint8_t raw[4] = {};
    const struct {
        const char* nickname;
        const char* value;
    } fields[] = {{"make", "Canon"}, {"model", "Canon EOS \"20D\"\\"}, {"date-taken", "2004:11:17 14:03:52"},
                  {"comment", "line\r\nbreak [x]"}};
    for (const auto& f : fields) {
        const std::int32_t row = exif_find_field_by_name_from(f.nickname, 0);
        if (row < 0)
            continue;
        const exif_field_def& def = exif_field_def_at(row);
        exif_add_field(exif_image_record, static_cast<std::uint16_t>(def.group), 0, 0, def.tag, row, def.description,
                       f.value, 0, 2, 1, raw);
    }
    exif_sort_fields(exif_image_record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 0x10000)
        return 0;
    quindle_fuzz::prepare();
    fill_record_once();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto length = static_cast<std::int32_t>(text.size());
    char out[2048];
    exif_expand_template(text.c_str(), length, static_cast<std::uint16_t>(data[0] % 4), out, sizeof out);
    exif_expand_filename(text.c_str(), length, out, 260);
    return 0;
}
