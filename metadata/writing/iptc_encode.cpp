// Writer side: a typed text as the stored bytes of one IPTC field.
#include "iptc.h"

#include "exif_charset.h"
#include "exif_date.h"
#include "exif_encode.h"
#include "exif_msg.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The bytes as a new pool string; 39 when the pool cannot take them.
exif_error store(const void* bytes, std::int32_t n, const std::uint8_t** value, std::int32_t* length)
{
    // *value and *length are written only after the pool accepts the bytes, so every earlier
    // failure leaves them untouched.
    const char* stored = iptc_pool_add(bytes, n);
    if (stored == nullptr)
        return EXIF_ERR_NO_MEMORY;
    *value = reinterpret_cast<const std::uint8_t*>(stored);
    *length = n;
    return EXIF_OK;
}

// A number of a value-name list in the field's own form; IIM numbers are big-endian.
exif_error encode_named_number(const iptc_field_def& def, std::int32_t number, const std::uint8_t** value,
                               std::int32_t* length)
{
    std::uint8_t bytes[EXIF_ENCODE_OUT_MAX];
    std::int32_t n = 0;
    exif_error rc = EXIF_OK;
    switch (def.data_type) {
    case EXIF_TYPE_STRING: // one character, as ip-image-orient's 'P', 'L' and 'S'
    case EXIF_TYPE_BYTE:
        // A string field here holds a single character, so it is written as one byte, the same as
        // BYTE.
        rc = exif_encode_unsigned_value(EXIF_TYPE_BYTE, 1, 1, number, bytes, &n);
        break;
    case EXIF_TYPE_SHORT:
        rc = exif_encode_unsigned_value(EXIF_TYPE_SHORT, 1, 1, number, bytes, &n);
        break;
    case EXIF_TYPE_LONG:
        rc = exif_encode_unsigned_value(EXIF_TYPE_LONG, 1, 1, static_cast<std::uint32_t>(number), bytes, &n);
        break;
    default:
        exif_print_error("Error: Unexpected IPTC datatype %d after decode\n", static_cast<int>(def.data_type));
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    }
    if (rc != EXIF_OK)
        return rc;
    // n counts elements, and the byte length is n times the element size: one SHORT element gives
    // 2 bytes.
    const exif_data_type stored_type = def.data_type == EXIF_TYPE_STRING ? exif_data_type{EXIF_TYPE_BYTE} : def.data_type;
    return store(bytes, n * exif_type_size(stored_type), value, length);
}

// Text in the IPTC code page, cut to the field's longest value after a whole character (54).
exif_error encode_string(const iptc_field_def& def, const char* text, const std::uint8_t** value,
                         std::int32_t* length)
{
    const auto size = static_cast<std::int32_t>(std::strlen(text));
    // Room for any conversion of the text, so that its whole length is known.
    std::vector<char> converted(8 * static_cast<std::size_t>(size) + 16);
    // The first conversion is only used to learn the full converted length.
    charset_cmd_to_iptc(text, size, converted.data(), static_cast<std::int32_t>(converted.size()));
    // This keeps the buffer terminated even if the converter filled it completely.
    converted.back() = '\0';
    auto n = static_cast<std::int32_t>(std::strlen(converted.data()));
    exif_error rc = EXIF_OK;
    // A max_len of 0 means the field sets no limit of its own, and only the encoder's output bound
    // applies; text over that bound is refused and not cut.
    if (def.max_len == 0) {
        if (n > EXIF_ENCODE_OUT_MAX)
            return EXIF_ERR_TEXT_TOO_LONG;
    } else if (n > def.max_len) {
        // Converting again into max_len + 1 bytes lets the converter stop before a partial
        // character. The length is read again because it may stop short: two two-byte characters
        // in a three-byte field give 2 bytes.
        charset_cmd_to_iptc(text, size, converted.data(), def.max_len + 1);
        converted[def.max_len] = '\0';
        n = static_cast<std::int32_t>(std::strlen(converted.data()));
        rc = EXIF_ERR_TRUNCATING;
    }
    const exif_error stored = store(converted.data(), n, value, length);
    // A pool failure overrides the truncation code; a cut value is still stored and handed back
    // alongside EXIF_ERR_TRUNCATING.
    return stored != EXIF_OK ? stored : rc;
}

exif_error encode_numbers(const iptc_field_def& def, const char* text, const std::uint8_t** value,
                          std::int32_t* length)
{
    std::uint8_t bytes[EXIF_ENCODE_OUT_MAX];
    std::int32_t n = 0;
    // The text is a comma list of numbers in the field's type.
    const exif_error rc = exif_encode_int_list(def.data_type, 1, text, bytes, &n);
    if (rc != EXIF_OK)
        return rc;
    if (n == 0)
        return EXIF_ERR_TOO_FEW_VALUES;
    // Here max_len counts elements and not bytes, so "1,2" is refused for a field that takes one
    // number.
    if (n > def.max_len)
        return EXIF_ERR_TOO_MANY_VALUES;
    return store(bytes, n * exif_type_size(def.data_type), value, length);
}

exif_error encode_date(const char* text, const std::uint8_t** value, std::int32_t* length)
{
    exif_date date{};
    // The text must contain a date; it is stored as its formatted characters with no terminator,
    // for example "2006-06-15" becomes "20060615".
    const exif_error rc = exif_parse_date(text, &date, EXIF_DATE_REQ_DATE);
    if (rc != EXIF_OK)
        return rc;
    char formatted[EXIF_DATE_IPTC_DATE_SIZE];
    exif_date_format_iptc_date(&date, formatted);
    return store(formatted, static_cast<std::int32_t>(std::strlen(formatted)), value, length);
}

} // namespace

exif_error iptc_encode_field(std::int32_t row, const char* text, const std::uint8_t** value, std::int32_t* length)
{
    // Row 0 is inside the table but is refused by the editable check below.
    if (row < 0 || row >= IPTC_FIELD_COUNT)
        return EXIF_ERR_UNKNOWN_FIELD;
    const iptc_field_def& def = iptc_field_defs[row];
    if (def.editable == 0)
        return EXIF_ERR_NOT_EDITABLE;
    if (text == nullptr)
        return EXIF_ERR_INVALID_VALUE;

    std::vector<char> expanded(EXIF_ENCODE_OUT_MAX + 1);
    bool named = false;
    // Expansion replaces templates in the text, such as "[make]", with values from the image
    // record before any parsing.
    const exif_error expand_rc = exif_encode_expand(text, expanded.data(), &named);
    if (expand_rc != EXIF_OK)
        return expand_rc;
    const char* typed = expanded.data();

    // A value list on the field takes precedence over its data type. A byte list is checked before
    // a number list, so a named field never reaches the type switch.
    if (def.values.bytes != nullptr) {
        const std::uint8_t* bytes = nullptr;
        std::int32_t n = 0;
        if (!exif_bytes_from_name(def.values, EXIF_MAKER_GENERIC, typed, &bytes, &n))
            return EXIF_ERR_INVALID_VALUE;
        // The length is clamped to the size of the fixed byte array so that a bad count cannot
        // read past it.
        return store(bytes, std::clamp<std::int32_t>(n, 0, sizeof(exif_value_bytes::bytes)), value, length);
    }
    if (def.values.names != nullptr) {
        std::int32_t number = 0;
        if (!exif_value_from_name(def.values, EXIF_MAKER_GENERIC, typed, &number))
            return EXIF_ERR_INVALID_VALUE;
        return encode_named_number(def, number, value, length);
    }

    // Types without an encoder, such as times, end in the default case.
    switch (def.data_type) {
    case EXIF_TYPE_STRING:
        return encode_string(def, typed, value, length);
    case EXIF_TYPE_SHORT:
    case EXIF_TYPE_LONG:
        return encode_numbers(def, typed, value, length);
    case EXIF_TYPE_IPTC_DATE:
        return encode_date(typed, value, length);
    default:
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    }
}
