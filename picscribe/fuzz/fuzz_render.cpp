// libFuzzer entry: one input read as an image in memory, then written in every output form
// (readable, the four list forms, SQL, template) into memory, the read traced. A list line that
// is not exactly one line aborts, so the fuzzer keeps the input; so does a byte that a terminal
// acts on in any output or message, and a trace that is not UTF-8 text. Inputs of odd size are
// read with the text copied as it stands (/p exif=unknown,iptc=unknown), where texts joined in
// the outputs must form no control either.
#include "picscribe.h"
#include "picscribe_extract.h"

#include "metadata.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Standard output of the library, gathered; messages apart.
std::string rendered;
std::string messages;

void gather(exif_stream stream, const char* text, std::size_t length, void*)
{
    (stream == exif_stream::out ? rendered : messages).append(text, length);
}

// C0 controls but tab, LF and CR, DEL, and C1 controls (two bytes in UTF-8).
void check_no_controls(const std::string& text, const char* what)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const bool c0 = b < 0x20 && b != '\t' && b != '\n' && b != '\r';
        const bool c1 = b == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
        if (c0 || b == 0x7F || c1) {
            std::fprintf(stderr, "%s: control byte 0x%02x at %zu\n", what, c1 ? text[i + 1] & 0xFF : b, i);
            std::abort();
        }
    }
}

// Strict UTF-8: what the trace must be on the default code pages.
void check_utf8(const std::string& text, const char* what)
{
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t extra = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b[i] < 0x80) {
            ++i;
            continue;
        }
        if (b[i] >= 0xC2 && b[i] <= 0xDF) {
            extra = 1;
        } else if (b[i] >= 0xE0 && b[i] <= 0xEF) {
            extra = 2;
            low = b[i] == 0xE0 ? 0xA0 : 0x80;
            high = b[i] == 0xED ? 0x9F : 0xBF;
        } else if (b[i] >= 0xF0 && b[i] <= 0xF4) {
            extra = 3;
            low = b[i] == 0xF0 ? 0x90 : 0x80;
            high = b[i] == 0xF4 ? 0x8F : 0xBF;
        }
        bool valid = extra > 0 && n - i > extra && b[i + 1] >= low && b[i + 1] <= high;
        for (std::size_t k = 2; valid && k <= extra; ++k)
            valid = b[i + k] >= 0x80 && b[i + k] <= 0xBF;
        if (!valid) {
            std::fprintf(stderr, "%s: no UTF-8 at %zu (0x%02x)\n", what, i, b[i]);
            std::abort();
        }
        i += extra + 1;
    }
}

// The options a user would give for a list of every common field and every IPTC field, the
// date parts and a template naming fields of each kind.
void prepare()
{
    static const bool done = [] {
        exif_settings_init(0, 0);
        iptc_init_field_table();
        exif_set_sink(gather, nullptr);
        const char* words[] = {"picscribe", "/o", "l", "/f", "exif-common,iptc,file-name,yyyy,yy,mm,mmm,dd,hr,min,sec"};
        std::vector<std::basic_string<exif_main_char>> wide;
        for (const char* w : words)
            wide.emplace_back(w, w + std::char_traits<char>::length(w));
        std::vector<exif_main_char*> argv;
        for (auto& w : wide)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        // The options keep pointing into the argument vector for the whole run.
        static char** narrow = nullptr;
        lister_parse_options(static_cast<std::int32_t>(wide.size()), argv.data(), &narrow);
        lister_load_template("[exif-head]head\n[exif-file][file-name] [make] [model] [date-taken] [yyyy]-[mm]-[dd] "
                             "[iptc-caption] [exp-time] [comment]\n[exif-tail]tail\n");
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0x7FFFFFFF)
        return 0;
    prepare();
    rendered.clear();
    messages.clear();
    const bool raw_text = size % 2 != 0;
    exif_settings& settings = *exif_settings_ptr;
    settings.cs_exif = settings.cs_iptc = raw_text ? EXIF_CP_UNKNOWN : EXIF_CP_LATIN1;
    settings.cs_exif_given = settings.cs_iptc_given = raw_text ? 1 : 0;
    settings.trace = 1;
    static const std::uint8_t none = 0;
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    exif_read_image_file("", "fuzz-input.jpg", size == 0 ? &none : data, static_cast<std::int32_t>(size), &image,
                         &iptc, 1);
    settings.trace = 0;
    check_no_controls(rendered, "trace");
    if (!raw_text)
        check_utf8(rendered, "trace");
    rendered.clear();
    lister_options& o = lister_options_record;
    o.output_mode = LISTER_OUT_READABLE;
    lister_print_readable(image);
    o.output_mode = LISTER_OUT_TEMPLATE;
    lister_print_template_file();
    check_no_controls(rendered, "readable and template");
    o.output_mode = LISTER_OUT_LIST;
    for (std::uint8_t variant : {LISTER_LIST_PLAIN, LISTER_LIST_HEADER, LISTER_LIST_NAMES, LISTER_LIST_FULL}) {
        o.list_variant = variant;
        rendered.clear();
        lister_print_list_line(image);
        const std::size_t end = rendered.find_first_of("\r\n");
        if (end + 1 != rendered.size() || rendered[end] != '\n') {
            std::fprintf(stderr, "list form %d is not one line:\n%s\n", variant, rendered.c_str());
            std::abort();
        }
        check_no_controls(rendered, "list");
    }
    o.output_mode = LISTER_OUT_SQL;
    rendered.clear();
    lister_print_sql_insert(image);
    check_no_controls(rendered, "SQL");
    check_no_controls(messages, "messages");
    rendered.clear();
    return 0;
}
