// SQL output: one INSERT statement per image into the table "pictures", one column for each
// selected pseudo-field and each selected field the image holds.
#include "picscribe.h"
#include "picscribe_extract.h"

#include "metadata.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kSqlQuote = '\'';

// `value` quoted with inner quote characters doubled; CR and LF become the newline
// replacement when asked, and a replacement that is the quote character is doubled as well,
// so a line break can never end the literal.
void append_quoted(std::string& out, const char* value, char quote, bool replace_line_breaks)
{
    const char replacement = lister_options_record.newline_replacement;
    out += quote;
    for (const char* p = value; *p != '\0'; ++p) {
        char c = *p;
        if (replace_line_breaks && replacement != '\0' && (c == '\r' || c == '\n'))
            c = replacement;
        if (c == quote)
            out += quote;
        out += c;
    }
    out += quote;
}

// One plain decimal, which a database reads back as the very same text: -?(0|[1-9][0-9]*)(\.[0-9]+)?
bool plain_decimal(const char* text)
{
    const char* p = text;
    if (*p == '-')
        ++p;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(*p))
        return false;
    if (*p == '0')
        ++p;
    else
        while (digit(*p))
            ++p;
    if (*p == '.') {
        ++p;
        if (!digit(*p))
            return false;
        while (digit(*p))
            ++p;
    }
    return *p == '\0';
}

bool same_name(const std::string& a, const char* b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return i == a.size() && b[i] == '\0';
}

// The two lists of one statement. A name already in it (compared as a database compares
// identifiers, without regard to case) is left out of both lists.
class Statement {
public:
    void add(const char* name, std::string value_text)
    {
        for (const std::string& seen : names_)
            if (same_name(seen, name))
                return;
        names_.emplace_back(name);
        values_.push_back(std::move(value_text));
    }
    bool empty() const { return names_.empty(); }
    std::string text() const
    {
        std::string out = "INSERT INTO pictures (\n";
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (i > 0)
                out += ",\n";
            out += "    \"";
            for (char c : names_[i]) {
                if (c == '"')
                    out += '"';
                out += c;
            }
            out += '"';
        }
        out += "\n) VALUES (\n";
        for (std::size_t i = 0; i < values_.size(); ++i) {
            if (i > 0)
                out += ",\n";
            out += "    ";
            out += values_[i];
        }
        out += "\n);\n\n";
        return out;
    }

private:
    std::vector<std::string> names_;
    std::vector<std::string> values_;
};

} // namespace

void lister_print_quoted_doubled(const char* value, char quote)
{
    std::string out;
    append_quoted(out, value, quote, true);
    exif_print_out("%s", out.c_str());
}

void lister_print_sql_insert(exif_image* image)
{
    const lister_options& o = lister_options_record;
    const std::vector<lister_column> columns = lister_gather_columns(image);

    Statement statement;
    std::string scratch;
    for (std::int32_t pf = 0; pf < LISTER_PSEUDO_COUNT; ++pf) {
        if (!o.pseudo[pf])
            continue;
        const char* value = lister_pseudo_value(pf, *image, scratch);
        std::string text;
        if (pf == LISTER_PF_FILE_SIZE)
            text = std::to_string(image->file_size);
        else // names keep their exact bytes, line breaks included; "07" stays "07"
            append_quoted(text, value != nullptr ? value : "", kSqlQuote, false);
        statement.add(lister_pseudo_fields[pf].name, std::move(text));
    }
    for (const lister_column& c : columns) {
        if (!c.placed || c.nickname == nullptr)
            continue;
        const char* value = c.value != nullptr ? c.value : "";
        std::string text;
        // Only a plain number goes bare: anything else ("1/125", "007", "") reads back unchanged only as text.
        if (!c.sql_quote && plain_decimal(value))
            text = value;
        else
            append_quoted(text, value, kSqlQuote, true);
        statement.add(c.nickname, std::move(text));
    }
    if (!statement.empty())
        exif_print_out("%s", statement.text().c_str());
}
