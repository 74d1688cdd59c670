// libFuzzer entry: one input read as an image in memory, then written in every output form
// (readable, the four list forms, SQL, template) into memory. A list line that is not exactly
// one line aborts, so the fuzzer keeps the input.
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

// Standard output of the library, gathered; messages dropped.
std::string rendered;

void gather(exif_stream stream, const char* text, std::size_t length, void*)
{
    if (stream == exif_stream::out)
        rendered.append(text, length);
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
    static const std::uint8_t none = 0;
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    exif_read_image_file("", "fuzz-input.jpg", size == 0 ? &none : data, static_cast<std::int32_t>(size), &image,
                         &iptc, 1);
    lister_options& o = lister_options_record;
    o.output_mode = LISTER_OUT_READABLE;
    lister_print_readable(image);
    o.output_mode = LISTER_OUT_TEMPLATE;
    lister_print_template_file();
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
    }
    o.output_mode = LISTER_OUT_SQL;
    lister_print_sql_insert(image);
    rendered.clear();
    return 0;
}
