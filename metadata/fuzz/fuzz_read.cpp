// libFuzzer entry: one input through the top-level reader twice, as a memory image and as a
// file (which is read only as far as it is looked at), messages discarded. The two readings
// must agree; a difference aborts, so the fuzzer keeps the input.
#include "fuzz_support.h"

#include "exif_image.h"
#include "exif_read.h"
#include "iptc.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define QUINDLE_PID _getpid()
#else
#include <unistd.h>
#define QUINDLE_PID getpid()
#endif

namespace {

// Where the input is written to be read as a file: one folder per process, removed at exit.
struct Scratch {
    std::filesystem::path folder;
    std::filesystem::path file;
    Scratch()
    {
        std::error_code error;
        folder = std::filesystem::temp_directory_path(error) / ("quindle-fuzz-" + std::to_string(QUINDLE_PID));
        std::filesystem::create_directories(folder, error);
        file = folder / "input";
    }
    ~Scratch()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

const Scratch& prepare_once()
{
    static const Scratch scratch = [] {
        quindle_fuzz::prepare();
        return Scratch();
    }();
    return scratch;
}

std::string reading(exif_error status, const exif_image* image)
{
    std::string text = std::to_string(status) + " " + std::to_string(image->file_type) + " " +
                       std::to_string(image->width) + "x" + std::to_string(image->height) + " " +
                       std::to_string(image->thumb_offset) + "+" + std::to_string(image->thumb_length) + "\n";
    for (std::uint32_t i = 0; i < image->field_count && i < EXIF_MAX_FIELDS; ++i) {
        const exif_field& f = image->fields[i];
        text += std::to_string(f.group) + " " + std::to_string(f.tag) + " " + std::to_string(f.file_offset) + " " +
                f.value + "\n";
    }
    text += "iptc " + std::to_string(iptc_records.count) + "\n";
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row)
        if (const char* v = iptc_get_value(row); v != nullptr && v[0] != '\0')
            text += std::to_string(row) + " " + v + "\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0x7FFFFFFF)
        return 0;
    const Scratch& scratch = prepare_once();
    // An empty image still needs an address: null would mean "open the named file".
    static const std::uint8_t none = 0;
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    const exif_error in_memory_status = exif_read_image_file("", "fuzz-input", size == 0 ? &none : data,
                                                             static_cast<std::int32_t>(size), &image, &iptc, 1);
    const std::string in_memory = reading(in_memory_status, image);

    {
        std::ofstream out(scratch.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            return 0; // no room to write: nothing to compare
    }
    const std::string name = scratch.file.string();
    const exif_error from_file_status = exif_read_image_file("", name.c_str(), nullptr, 0, &image, &iptc, 1);
    const std::string from_file = reading(from_file_status, image);
    if (from_file != in_memory) {
        std::fprintf(stderr, "memory and file readings differ\n--- memory\n%s--- file\n%s", in_memory.c_str(),
                     from_file.c_str());
        std::abort();
    }
    return 0;
}
