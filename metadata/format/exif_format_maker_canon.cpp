// Canon maker-note values and the items of its setting arrays.
#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_format.h"
#include "exif_format_maker_text.h"
#include "exif_model.h"
#include "exif_settings.h"

using maker_fmt::text_out;

namespace {

constexpr std::int32_t kSelfTimerKey = exif_item_key(0x0001, 2);
constexpr std::int32_t kFlashDetailsKey = exif_item_key(0x0001, 0x1D);
constexpr std::int32_t kIsoKey = exif_item_key(0x0001, 0x10);
constexpr std::int32_t kTagBodyNumber = 0x000C;

// Later cameras write the ISO speed itself over this bit (16484 is ISO 100). A speed of 0, or a
// code with the top bit set as well, is no speed: it shows as the code.
constexpr std::uint16_t kIsoSpeedFlag = 0x4000;
constexpr std::uint16_t kIsoSpeedMask = 0x3FFF;

bool is_flagged_speed(std::uint16_t v) { return (v & ~kIsoSpeedMask) == kIsoSpeedFlag && (v & kIsoSpeedMask) != 0; }

struct flash_bit {
    std::uint16_t mask;
    const char* text;
};
// Flash details bits, in the order they are named.
constexpr flash_bit kFlashBits[] = {
    {0x4000, "External "}, {0x2000, "Internal "}, {0x0800, "FpSyncUsed "},
    {0x0080, "RearCurtainSync "}, {0x0010, "FpSyncEnabled "},
};

// Every blank among the first n characters becomes '0'.
void blanks_to_zeros(char* text, int n)
{
    for (int i = 0; i < n && text[i] != '\0'; ++i)
        if (text[i] == ' ')
            text[i] = '0';
}

} // namespace

void exif_format_canon_setting(exif_buf* work, std::int32_t key, const exif_field_def& def, exif_maker_id maker_id,
                               char* text)
{
    if (exif_settings_ptr->raw_values) {
        exif_format_raw_value(work, EXIF_TYPE_SHORT, 1, text);
    } else if (key == kIsoKey) {
        const std::uint16_t v = exif_buf_get16(work);
        const char* name = nullptr;
        text_out out(text);
        // The list names the older codes and 32767, "Not recorded here", which has the flag too.
        if (exif_name_from_value(def.values, maker_id, v, &name))
            out.put(name);
        else if (is_flagged_speed(v))
            out.format("ISO %u", static_cast<unsigned>(v & kIsoSpeedMask));
        else
            out.format("%u", static_cast<unsigned>(v));
    } else if (!def.values.empty()) {
        exif_format_enum_value(work, def.values, EXIF_TYPE_SHORT, 1, maker_id, text);
    } else if (key == kSelfTimerKey) {
        const std::uint16_t v = exif_buf_get16(work);
        text_out out(text);
        if (v == 0) {
            out.put("Off");
        } else {
            // Tenths of a second; the stored text ends in a newline.
            out.fixed(v / 10.0, 1);
            out.put("sec\n");
        }
    } else if (key == kFlashDetailsKey) {
        const std::uint16_t v = exif_buf_get16(work);
        text_out out(text);
        if (v == 0)
            out.put("None");
        for (const flash_bit& bit : kFlashBits)
            if ((v & bit.mask) != 0)
                out.put(bit.text);
    } else {
        exif_format_typed_value(work, EXIF_TYPE_SHORT, 1, text);
    }
}

void exif_format_canon_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                           exif_maker_id /*maker_id*/, char* text)
{
    switch (tag) {
    case 0x0001:
    case 0x0004:
    case 0x000F:
        // The array itself is shown as its elements; the walker expands its items.
        if (exif_settings_ptr->raw_values)
            exif_format_raw_value(ctx, type, count, text);
        else
            exif_format_typed_value(ctx, type, count, text);
        return;
    case 0x0008: {
        // Image number: directory and file number, "100-0012".
        const std::uint32_t v = exif_buf_get32(ctx);
        text_out(text).format("%3u-%4u", v / 10000, v % 10000);
        blanks_to_zeros(text, 8);
        return;
    }
    case kTagBodyNumber:
        exif_format_canon_body_number(ctx, nullptr, text);
        return;
    default:
        exif_format_typed_value(ctx, type, count, text);
        return;
    }
}

bool exif_canon_body_number(exif_group group, std::int32_t tag)
{
    return tag == kTagBodyNumber && exif_group_family(group) == EXIF_MAKER_CANON;
}

namespace {

// The forms Canon bodies show their numbers in.
enum class body_number_form : std::uint8_t { split, six_digits, ten_digits };

void put_body_number(std::uint32_t v, body_number_form form, char* text)
{
    text_out out(text);
    switch (form) {
    case body_number_form::split: // a hexadecimal body prefix and a decimal half
        out.format("%04X%05u", static_cast<unsigned>(v >> 16), static_cast<unsigned>(v & 0xFFFF));
        return;
    case body_number_form::six_digits:
        out.format("%06u", static_cast<unsigned>(v));
        return;
    case body_number_form::ten_digits:
        out.format("%010u", static_cast<unsigned>(v));
        return;
    }
}

} // namespace

void exif_format_canon_body_number(exif_buf* ctx, const char* model, char* text)
{
    const std::uint32_t v = exif_buf_get32(ctx);
    // Only the EOS D30 splits the number; the EOS-1D bodies show six digits.
    if (exif_model_names(model, exif_cameras::eos_d30))
        put_body_number(v, body_number_form::split, text);
    else if (exif_model_names(model, exif_cameras::eos_1d))
        put_body_number(v, body_number_form::six_digits, text);
    else
        put_body_number(v, body_number_form::ten_digits, text);
}

bool exif_format_canon_raw_body_number(exif_buf* ctx, const char* model, char* text)
{
    if (!exif_model_names(model, exif_cameras::eos))
        return false;
    put_body_number(exif_buf_get32(ctx),
                    exif_model_names(model, exif_cameras::eos_d30) ? body_number_form::split
                                                                   : body_number_form::ten_digits,
                    text);
    return true;
}
