// Values for template names: decoded fields, IPTC datasets and the built-in file and date names.
#include "exif_template_values.h"

#include "exif_charset.h"
#include "exif_date.h"
#include "exif_fields.h"
#include "exif_format.h"
#include "exif_image.h"
#include "exif_names.h"
#include "exif_settings.h"
#include "iptc.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

enum class builtin : std::uint8_t {
    full_path, dir, name, size, date_mod, yyyy, yy, mm, mmm, dd, hr, min, sec, date_created,
    thumb, audio, exi, backup, base, ext,
};

struct builtin_row {
    const char* name;
    builtin id;
};

constexpr builtin_row kBuiltins[] = {
    {"file-name-full", builtin::full_path},
    {"file-dir", builtin::dir},
    {"file-name", builtin::name},
    {"file-size", builtin::size},
    {"file-date-mod", builtin::date_mod},
    {"yyyy", builtin::yyyy},
    {"yy", builtin::yy},
    {"mm", builtin::mm},
    {"mmm", builtin::mmm},
    {"dd", builtin::dd},
    {"hr", builtin::hr},
    {"min", builtin::min},
    {"sec", builtin::sec},
    {"file-date-created", builtin::date_created},
    {"file-name-thumb", builtin::thumb},
    {"file-name-audio", builtin::audio},
    {"file-name-exi", builtin::exi},
    {"file-name-backup", builtin::backup},
    {"file-base", builtin::base},
    {"file-ext", builtin::ext},
};

// Texts the built-in names hand out; each is rewritten when its name is looked up again.
char size_text[24];
char thumb_text[EXIF_PATH_MAX];
char audio_text[EXIF_PATH_MAX];
char exi_text[EXIF_PATH_MAX];
char backup_text[EXIF_PATH_MAX];
char base_text[EXIF_PATH_MAX];
char ext_text[EXIF_PATH_MAX];

// Set while an output-name template is being expanded, so that templates naming each other end.
bool expanding_thumb = false;
bool expanding_audio = false;
bool expanding_exi = false;

const char* output_name(const char* templ, std::int32_t length, bool* busy, char* out)
{
    // Busy: this very buffer may be the one being written further up.
    if (*busy)
        return "";
    out[0] = '\0';
    *busy = true;
    if (templ != nullptr)
        exif_expand_filename(templ, length, out, EXIF_PATH_MAX);
    *busy = false;
    return out;
}

void ensure_date_parts(exif_image& image)
{
    if (image.date_parts_stale) {
        exif_split_date_taken(&image);
        image.date_parts_stale = 0;
    }
}

exif_error builtin_value(builtin id, const char** value, exif_subst_kind* kind)
{
    exif_image& image = exif_image_record;
    const exif_settings& settings = *exif_settings_ptr;
    *kind = exif_subst_kind::value;
    switch (id) {
    case builtin::full_path:
        *kind = exif_subst_kind::path;
        *value = image.full_path;
        break;
    case builtin::dir:
        *kind = exif_subst_kind::path;
        *value = image.dir_name;
        break;
    case builtin::name:
        *value = image.file_name;
        break;
    case builtin::size:
        std::snprintf(size_text, sizeof size_text, "%" PRIu64, static_cast<std::uint64_t>(image.file_size));
        *value = size_text;
        break;
    case builtin::date_mod:
        *value = image.file_date_mod;
        break;
    case builtin::date_created:
        *value = image.file_date_created;
        break;
    case builtin::yyyy: ensure_date_parts(image); *value = image.yyyy; break;
    case builtin::yy: ensure_date_parts(image); *value = image.yy; break;
    case builtin::mm: ensure_date_parts(image); *value = image.mm; break;
    case builtin::mmm: ensure_date_parts(image); *value = image.mmm; break;
    case builtin::dd: ensure_date_parts(image); *value = image.dd; break;
    case builtin::hr: ensure_date_parts(image); *value = image.hr; break;
    case builtin::min: ensure_date_parts(image); *value = image.min; break;
    case builtin::sec: ensure_date_parts(image); *value = image.sec; break;
    case builtin::thumb:
        *kind = exif_subst_kind::file_name;
        *value = output_name(settings.thumb_template, settings.thumb_template_len, &expanding_thumb, thumb_text);
        break;
    case builtin::audio:
        *kind = exif_subst_kind::file_name;
        *value = output_name(settings.audio_template, settings.audio_template_len, &expanding_audio, audio_text);
        break;
    case builtin::exi:
        *kind = exif_subst_kind::file_name;
        *value = output_name(settings.exi_template, settings.exi_template_len, &expanding_exi, exi_text);
        break;
    case builtin::backup:
        exif_name_insert_suffix(image.file_name, "-be", backup_text);
        *value = backup_text;
        break;
    case builtin::base:
        exif_name_strip_extension(image.file_name, base_text);
        *value = base_text;
        break;
    case builtin::ext:
        exif_name_extension(image.file_name, ext_text);
        *value = ext_text;
        break;
    }
    return EXIF_OK;
}

exif_error lookup(void*, const char* name, const char** value, exif_subst_kind* kind)
{
    *kind = exif_subst_kind::value;
    if (*name == '\0')
        return EXIF_ERR_UNKNOWN_FIELD;
    const exif_image& image = exif_image_record;
    if (const std::int32_t first = exif_find_field_by_name(name); first >= 0) {
        // A name that list columns take gives the first of those columns that holds a value. A name
        // no column takes (an array whose items are listed in its place) gives what its rows read.
        const bool listed = exif_name_column_row(name, 0) >= 0;
        const auto next = [&](std::int32_t from) {
            return listed ? exif_name_column_row(name, from) : exif_find_field_by_name_from(name, from);
        };
        for (std::int32_t row = listed ? next(0) : first; row >= 0; row = next(row + 1)) {
            if (const exif_field* f = exif_row_entry(image, row); f != nullptr) {
                *value = f->value;
                return EXIF_OK;
            }
        }
        return EXIF_ERR_FIELD_NOT_PRESENT;
    }
    if (const std::int32_t row = iptc_find_field(name); row >= 0) {
        const char* text = iptc_get_value(row);
        if (text == nullptr || *text == '\0')
            return EXIF_ERR_FIELD_NOT_PRESENT;
        *value = text;
        return EXIF_OK;
    }
    for (const builtin_row& b : kBuiltins)
        if (exif_stricmp(name, b.name) == 0)
            return builtin_value(b.id, value, kind);
    return EXIF_ERR_UNKNOWN_FIELD;
}

const exif_subst_source kImageSource{&lookup, nullptr};

// Copies at most n characters of the value from pos, stopping at its end, and terminates them.
void cut_part(const char* value, std::size_t value_len, std::size_t pos, std::size_t n, char* out)
{
    std::size_t i = 0;
    for (; i < n && pos + i < value_len; ++i)
        out[i] = value[pos + i];
    out[i] = '\0';
}

bool is_ascii(const char* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

// A value text seen as characters of the command code page, so that a part never ends or
// begins inside a multi-byte character, whatever that page is.
class value_characters {
public:
    explicit value_characters(const char* value, std::size_t length)
    {
        const auto n = static_cast<std::int32_t>(std::min<std::size_t>(length, EXIF_VALUE_TEXT_MAX));
        // Never more units than bytes; bytes that are no character come back replaced.
        wide_.resize(2 * static_cast<std::size_t>(n));
        wide_.resize(static_cast<std::size_t>(
            std::max(0, charset_cmd_to_wide(value, n, wide_.data(), static_cast<std::int32_t>(wide_.size())))));
        for (std::size_t u = 0; u < units(); ++u)
            if (!(is_low_surrogate(unit(u)) && u > 0 && is_high_surrogate(unit(u - 1))))
                starts_.push_back(u);
    }

    // Characters pos to pos + n - 1 (fewer at the end) in the command code page, cut to whole
    // characters that fit in `size` bytes with the terminator.
    void part(std::size_t pos, std::size_t n, char* out, std::int32_t size) const
    {
        out[0] = '\0';
        if (pos >= starts_.size())
            return;
        const std::size_t first = starts_[pos];
        const std::size_t end = pos + n < starts_.size() ? starts_[pos + n] : units();
        charset_wide_to_cmd(wide_.data() + 2 * first, static_cast<std::int32_t>(2 * (end - first)), out, size);
    }

private:
    static bool is_high_surrogate(std::uint16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
    static bool is_low_surrogate(std::uint16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
    std::size_t units() const { return wide_.size() / 2; }
    std::uint16_t unit(std::size_t u) const
    {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(wide_[2 * u]) |
                                          static_cast<unsigned char>(wide_[2 * u + 1]) << 8);
    }

    std::vector<char> wide_;          // UTF-16LE bytes
    std::vector<std::size_t> starts_; // unit index of each character
};

template <std::size_t N>
void set_part(const char* value, std::size_t len, const value_characters* chars, std::size_t pos, char (&out)[N])
{
    if (chars != nullptr)
        chars->part(pos, N - 1, out, static_cast<std::int32_t>(N));
    else
        cut_part(value, len, pos, N - 1, out);
}

} // namespace

std::int32_t exif_entry_row(const exif_field& field)
{
    // Asked for every entry of every listed file: the table's size is taken once.
    static const std::int32_t rows = exif_field_def_count();
    return field.def_row >= 0 && field.def_row < rows ? field.def_row : EXIF_FIELD_UNKNOWN_ROW;
}

std::int32_t exif_name_column_row(const char* name, std::int32_t start)
{
    constexpr std::int32_t kNeverListed = -2;
    for (std::int32_t row = exif_find_field_by_name_from(name, std::max(start, EXIF_FIELD_UNKNOWN_ROW + 1)); row >= 0;
         row = exif_find_field_by_name_from(name, row + 1))
        if (exif_field_position(row) != kNeverListed)
            return row;
    return -1;
}

const exif_field* exif_row_entry(const exif_image& image, std::int32_t row)
{
    if (row == EXIF_FIELD_UNKNOWN_ROW)
        return nullptr;
    const exif_field* found = nullptr;
    for (std::uint32_t i = 0; i < image.field_count && i < EXIF_MAX_FIELDS; ++i)
        if (exif_entry_row(image.fields[i]) == row)
            found = &image.fields[i];
    return found;
}

exif_error exif_subst_value(const char* name, const char** value)
{
    exif_subst_kind kind;
    return lookup(nullptr, name, value, &kind);
}

exif_error exif_expand_template(const char* text, std::int32_t length, std::uint16_t section, char* buffer,
                                std::uint16_t capacity)
{
    return exif_subst_expand(text, length, section, buffer, capacity, false, kImageSource, nullptr);
}

exif_error exif_expand_filename(const char* text, std::int32_t length, char* buffer, std::uint16_t capacity)
{
    // Never standard output: a file name with nowhere to go did not fit.
    if (buffer == nullptr || capacity == 0)
        return EXIF_ERR_TEXT_TOO_LONG;
    bool cut = false;
    exif_subst_expand(text, length, EXIF_SECTION_FILE, buffer, capacity, true, kImageSource, &cut);
    return cut ? EXIF_ERR_TEXT_TOO_LONG : EXIF_OK;
}

void exif_split_date_taken(exif_image* image)
{
    std::int32_t row = -1;
    const auto defs = exif_field_defs();
    for (std::size_t r = 0; r < defs.size(); ++r) {
        if (defs[r].is_date && defs[r].nickname != nullptr && std::strcmp(defs[r].nickname, "date-taken") == 0) {
            row = static_cast<std::int32_t>(r);
            break;
        }
    }
    const exif_field* entry = row >= 0 ? exif_row_entry(*image, row) : nullptr;
    const bool found = entry != nullptr;
    const char* value = found ? entry->value : "";
    // "YYYY:MM:DD HH:MM:SS", any single character as separator. Positions count characters:
    // a plain ASCII value is cut where it stands, any other through its characters.
    const std::size_t len = std::strlen(value);
    std::optional<value_characters> chars;
    if (!is_ascii(value, len))
        chars.emplace(value, len);
    const value_characters* by_char = chars ? &*chars : nullptr;
    set_part(value, len, by_char, 0, image->yyyy);
    set_part(value, len, by_char, 2, image->yy);
    set_part(value, len, by_char, 5, image->mm);
    set_part(value, len, by_char, 8, image->dd);
    set_part(value, len, by_char, 11, image->hr);
    set_part(value, len, by_char, 14, image->min);
    set_part(value, len, by_char, 17, image->sec);
    if (!found) {
        image->mmm[0] = '\0';
    } else {
        // strtol rather than atoi: a hostile value may hold any number of digits.
        long month = 0;
        if (by_char != nullptr) {
            char rest[EXIF_VALUE_TEXT_SIZE];
            by_char->part(5, EXIF_VALUE_TEXT_MAX, rest, sizeof rest);
            month = std::strtol(rest, nullptr, 10);
        } else if (len > 5) {
            month = std::strtol(value + 5, nullptr, 10);
        }
        const char* name = exif_month_name(month >= 1 && month <= 12 ? static_cast<std::int32_t>(month) : 0);
        cut_part(name, std::strlen(name), 0, 3, image->mmm);
    }
}
