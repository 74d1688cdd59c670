// The run of the program: start-up, options, information modes, then every argument in turn,
// and the per-file step shared with the directory walk.
#include "picscribe.h"
#include "picscribe_extract.h"
#include "picscribe_info.h"

#include "metadata.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

void trace_charsets()
{
    const exif_settings& s = *exif_settings_ptr;
    exif_trace(0, "File In Character Set : %s\n", charset_name(s.cs_input));
    exif_trace(0, "File Out Character Set: %s\n", charset_name(s.cs_command));
    exif_trace(0, "EXIF Character Set    : %s\n", charset_name(s.cs_exif));
    exif_trace(0, "IPTC Character Set    : %s\n", charset_name(s.cs_iptc));
}

} // namespace

exif_created_list* lister_new_created_list()
{
    exif_created_list* list = exif_created_list_new(__LINE__);
    if (list == nullptr) {
        exif_print_error("Error: Can't allocate memory for created file list\n");
        exif_flush_messages();
        std::exit(-1);
    }
    return list;
}

namespace {

// Copies `text` into a path buffer; false when it does not fit whole.
bool set_path(char* path, const char* text)
{
    const std::size_t n = std::strlen(text);
    if (n >= static_cast<std::size_t>(EXIF_PATH_MAX))
        return false;
    std::memcpy(path, text, n + 1);
    return true;
}

// The run's directories: where it started and the directory text of the current argument.
struct RunPaths {
    exif_cwd_mark start;            // the start directory, to come back to
    bool start_held = false;
    char start_text[EXIF_PATH_MAX]; // its text, for /a and messages; empty when unreadable
    char base[EXIF_PATH_MAX];       // the start directory with /a, else empty
    char current[EXIF_PATH_MAX];
};

// With /a the directory just entered as text; false (reported) when it cannot be read back.
bool absolute_current(RunPaths& paths, const char* shown)
{
    if (exif_getcwd(paths.current) != nullptr)
        return true;
    exif_print_error("Error: Can't open directory %s\n", shown);
    return false;
}

void directory_road(RunPaths& paths, const char* argument)
{
    if (exif_fs_chdir(argument) != 0) {
        exif_print_error("Error: Can't open directory %s\n", argument);
        return;
    }
    if (lister_options_record.absolute_paths) {
        if (!absolute_current(paths, argument))
            return;
    } else if (!set_path(paths.current, argument)) {
        exif_print_error("Error: Can't open directory %s:%s\n", argument, std::strerror(ENAMETOOLONG));
        return;
    }
    lister_walk_directory(paths.current, ".", lister_options_record.recurse);
}

void file_road(RunPaths& paths, const char* argument, exif_created_list* created)
{
    char directory[EXIF_PATH_MAX];
    const char* name = nullptr;
    if (exif_name_split_dir(argument, directory, &name) != 0) {
        exif_print_error("Error: Can't open directory %s:%s\n", argument, std::strerror(ENAMETOOLONG));
        return;
    }
    if (directory[0] != '\0') {
        if (exif_fs_chdir(directory) != 0) {
            exif_print_error("Error: Can't open directory %s\n", directory);
            return;
        }
        if (lister_options_record.absolute_paths) {
            if (!absolute_current(paths, directory))
                return;
        } else {
            std::strcpy(paths.current, directory); // both hold EXIF_PATH_MAX bytes
        }
    } else if (lister_options_record.absolute_paths && paths.start_text[0] == '\0') {
        // The start directory could not be read back as text.
        exif_print_error("Error: Can't open directory %s\n", argument);
        return;
    }
    // Only regular files are read: a FIFO or a device would block or never end.
    exif_fs_status status{};
    if (exif_fs_stat(name, &status) == 0 && status.kind != exif_fs_kind::regular) {
        exif_print_error("Error: Cannot extract EXIF fields: %s\n", exif_strerror(EXIF_ERR_NOT_IMAGE));
        return;
    }
    lister_process_file(paths.current, name, lister_origin::command_line, created);
}

void back_to_start(RunPaths& paths)
{
    // By its descriptor; by its text only when no descriptor could be had.
    const bool back = paths.start_held ? paths.start.go_back() == 0
                                       : paths.start_text[0] != '\0' && exif_fs_chdir(paths.start_text) == 0;
    if (!back) {
        exif_print_error("Error: Can't open directory %s\n", paths.start_text);
        return;
    }
    std::strcpy(paths.current, paths.base);
}

void run_arguments(std::int32_t argc, char** argv, std::int32_t first)
{
    const lister_options& o = lister_options_record;
    RunPaths run_paths;
    RunPaths* const paths = &run_paths;
    paths->start_held = paths->start.remember() == 0;
    if (exif_getcwd(paths->start_text) == nullptr)
        paths->start_text[0] = '\0';
    paths->base[0] = '\0';
    if (o.absolute_paths)
        std::strcpy(paths->base, paths->start_text);
    std::strcpy(paths->current, paths->base);

    if (o.output_mode == LISTER_OUT_LIST && o.list_variant == LISTER_LIST_HEADER)
        lister_print_list_header();
    if (o.template_text != nullptr)
        exif_expand_template(o.template_text, o.template_len, EXIF_SECTION_HEAD, nullptr, 0);
    exif_created_list* created = lister_new_created_list();
    // No file written may land on an input named on the command line.
    if (lister_extracting())
        for (std::int32_t i = first; i < argc; ++i)
            exif_input_add(argv[i]);
    for (std::int32_t i = first; i < argc; ++i) {
        const char* argument = argv[i];
        const std::int32_t kind = exif_path_kind(argument);
        if (kind == EXIF_KIND_UNKNOWN)
            continue;
        if (kind == EXIF_KIND_FILE)
            file_road(*paths, argument, created);
        else
            directory_road(*paths, argument);
        back_to_start(*paths);
    }
    if (o.template_text != nullptr)
        exif_expand_template(o.template_text, o.template_len, EXIF_SECTION_TAIL, nullptr, 0);
    exif_created_list_free(created);
}

} // namespace

void lister_process_file(const char* path, const char* name, lister_origin origin, exif_created_list* created)
{
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    const exif_error status = exif_read_image_file(path, name, nullptr, 0, &image, &iptc, 1);
    const lister_options& o = lister_options_record;

    if (status == EXIF_ERR_NOT_IMAGE) {
        if (origin == lister_origin::command_line)
            exif_print_error("Error: Cannot extract EXIF fields: %s\n", exif_strerror(EXIF_ERR_NOT_IMAGE));
        return;
    }
    if (status == EXIF_ERR_NO_EXIF && iptc->count == 0 && image->blocks.audio_offset == 0 && !o.extra_selected) {
        exif_print_warning("Warning: Image file %s does not contain EXIF or IPTC information\n", image->full_path);
        return;
    }
    if (lister_extracting()) {
        if (o.extract_thumb)
            lister_extract_thumbnail(image, created);
        if (o.extract_audio)
            lister_extract_audio(image);
        if (o.extract_exi)
            exif_extract_exi_file(image->file_name, image->full_path, created, &image->blocks);
        return;
    }
    switch (o.output_mode) {
    case LISTER_OUT_LIST:
        lister_print_list_line(image);
        break;
    case LISTER_OUT_TEMPLATE:
        lister_print_template_file(); // a section without names is no failure
        break;
    case LISTER_OUT_READABLE:
        lister_print_readable(image);
        break;
    case LISTER_OUT_SQL:
        lister_print_sql_insert(image);
        break;
    default:
        break;
    }
}

int lister_main(std::int32_t argc, exif_main_char** argv)
{
    // Text read from an image is masked as it is converted. The file and folder names,
    // arguments and environment values that messages quote are masked as each message goes
    // out; the outputs mask the names they show themselves.
    exif_set_text_filter(charset_mask_output);
    const std::uint8_t debug = argc > 0 && argv[0] != nullptr && argv[0][0] == 'd' ? 1 : 0;
    exif_settings_init(debug, 1);
    iptc_init_field_table();
    lister_choose_file_apis();

    char** narrow = nullptr;
    const std::int32_t first = lister_parse_options(argc, argv, &narrow);
    if (exif_settings_ptr->trace)
        trace_charsets();
    lister_options& o = lister_options_record;
    int status = 0;
    if (first < 0) {
        status = 1;
    } else if (o.show_help) {
        lister_print_usage();
    } else if (o.show_charsets) {
        lister_show_charsets();
    } else if (o.field_listing != 0) {
        lister_list_field_definitions();
    } else if (o.show_version) {
        lister_print_version();
    } else {
        run_arguments(argc, narrow, first);
    }
    exif_mfree(o.template_text, "TM");
    o.template_text = nullptr;
    exif_free_argv(narrow);
    return status;
}

bool lister_extracting()
{
    const lister_options& o = lister_options_record;
    return o.extract_thumb || o.extract_audio || o.extract_exi;
}
