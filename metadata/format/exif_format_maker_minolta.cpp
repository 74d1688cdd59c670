// Minolta maker-note values and the items of its camera-settings arrays.
#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_format.h"
#include "exif_format_maker_text.h"
#include "exif_settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using maker_fmt::text_out;

namespace {

// Items whose words are scaled or packed; every other item shows the plain number.
bool has_formula(std::uint32_t item)
{
    switch (item) {
    case 9: case 10: case 11: case 14: case 17: case 19: case 20: case 22: case 23: case 24:
    case 29: case 30: case 31: case 32: case 33: case 36: case 42: case 45:
        return true;
    default:
        return false;
    }
}

void render_formula(std::uint32_t item, std::uint32_t v, char* text)
{
    text_out out(text);
    const double x = v;
    // Worked out in double precision, so no word wraps round. A word that gives no value a
    // camera can mean (a damaged note, words in the other byte order) shows as it stands.
    const auto show = [&](double value, int precision, int width = 0) {
        if (!out.worked_out(value, precision, width))
            out.number(v);
    };
    switch (item) {
    case 9:
    case 11:
        show(x / 8 - 1, 2);
        return;
    case 10:
        show(x / 8 - 6, 2);
        return;
    case 14:
        show(x / 3 - 2, 2);
        return;
    case 17:
        show(x + 1, 0);
        return;
    case 19:
        show(x / 256, 3);
        return;
    case 20:
        show(x / 1000, 3);
        return;
    case 22:
        // Date: year, month and day packed into one word.
        out.format("%d/%2d/%2d", static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xFF),
                   static_cast<int>(v & 0xFF));
        for (const int pos : {5, 8})
            if (out.length() > pos && text[pos] == ' ')
                text[pos] = '0';
        return;
    case 23:
        out.format("%d:%02d:%02d", static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xFF),
                   static_cast<int>(v & 0xFF));
        return;
    case 24:
        show(std::pow(2.0, x / 16 - 0.5), 1, 3);
        return;
    case 29:
    case 30:
    case 31:
        show(std::pow(2.0, x / 256), 2, 3);
        return;
    case 36:
        show((x - 6) / 3, 2, 3);
        return;
    case 45:
        show(x / 8 - 6, 2, 3);
        return;
    default: // 32, 33, 42
        show(x - 3, 0);
        return;
    }
}

// Image size 0 is the camera's full size. The value list names it for the DiMAGE 5 (by its
// maker id) and for the 2560x1920 cameras; the other cameras that write these arrays have a
// full size of their own, or one not known here.
constexpr std::uint32_t kImageSizeItem = 5;

struct full_size {
    const char* model;
    const char* size; // nullptr: as the value list names it
};

constexpr full_size kFullSizes[] = {
    {"DiMAGE 5", nullptr},
    {"DiMAGE 7", nullptr},
    {"DiMAGE 7i", nullptr},
    {"DiMAGE 7Hi", nullptr},
    {"DiMAGE A1", nullptr},
    {"DiMAGE S304", "2048x1536"},
    {"DiMAGE S404", "2272x1704"},
};

constexpr const char* kFullSizeNotKnown = "Full";

// The Model is the camera's name, perhaps padded with blanks.
bool names_camera(const char* model, const char* name)
{
    const std::size_t length = std::strlen(name);
    if (model == nullptr || std::strncmp(model, name, length) != 0)
        return false;
    return model[std::strspn(model + length, " ") + length] == '\0';
}

// The text of image size 0 on a camera the value list does not describe; nullptr for any other
// word, or a camera the list describes.
const char* own_full_size(const exif_buf* work, const char* model)
{
    const std::uint8_t* word = exif_buf_peek(work, 4);
    if (word == nullptr || (word[0] | word[1] | word[2] | word[3]) != 0)
        return nullptr;
    for (const full_size& camera : kFullSizes)
        if (names_camera(model, camera.model))
            return camera.size;
    return kFullSizeNotKnown;
}

} // namespace

void exif_format_minolta_setting(exif_buf* work, std::uint32_t item, const exif_field_def& def,
                                 exif_maker_id maker_id, const char* model, char* text)
{
    if (exif_settings_ptr->raw_values) {
        exif_format_raw_value(work, EXIF_TYPE_LONG, 1, text);
        return;
    }
    if (item == kImageSizeItem) {
        if (const char* size = own_full_size(work, model)) {
            exif_buf_skip(work, 4);
            text_out(text).put(size);
            return;
        }
    }
    if (!def.values.empty()) {
        exif_format_enum_value(work, def.values, EXIF_TYPE_LONG, 1, maker_id, text);
    } else if (has_formula(item)) {
        render_formula(item, exif_buf_get32(work), text);
    } else {
        exif_format_typed_value(work, EXIF_TYPE_LONG, 1, text);
    }
}

void exif_format_minolta_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                             exif_maker_id /*maker_id*/, char* text)
{
    // Only the camera-settings arrays are big-endian on every camera (the walker reads their
    // items so); every other tag is in the order of the note's own directory, which the older
    // cameras (DiMAGE 5, S304) write little-endian.
    if ((tag == 0x0001 || tag == 0x0003) && exif_settings_ptr->raw_values)
        exif_format_raw_value(ctx, type, count, text);
    else
        exif_format_typed_value(ctx, type, count, text);
}
