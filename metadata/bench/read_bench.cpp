// Time per file of the top-level reader over each sample image held in memory, and over all of
// them in turn: the images/ of the project's testdata/ (QUINDLE_FIXTURES names another folder).
#include "exif_image.h"
#include "exif_msg.h"
#include "exif_read.h"
#include "exif_settings_init.h"
#include "iptc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Sample {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

void discard(exif_stream, const char*, std::size_t, void*) {}

std::filesystem::path images_dir()
{
    const char* env = std::getenv("QUINDLE_FIXTURES");
    return std::filesystem::path(env != nullptr && *env != '\0' ? env : QUINDLE_FIXTURES_DIR) / "images";
}

std::vector<Sample> load_samples()
{
    const std::filesystem::path images = images_dir();
    std::vector<Sample> samples;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(images, error)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        samples.push_back({entry.path().filename().string(),
                           {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.name < b.name; });
    return samples;
}

void read_one(const Sample& s)
{
    static const std::uint8_t none = 0;
    exif_image* image = nullptr;
    iptc_record_list* iptc = nullptr;
    const exif_error status = exif_read_image_file("", s.name.c_str(), s.bytes.empty() ? &none : s.bytes.data(),
                                                   static_cast<std::int32_t>(s.bytes.size()), &image, &iptc, 1);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(image->field_count);
}

} // namespace

int main(int argc, char** argv)
{
    exif_settings_init(0, 0);
    iptc_init_field_table();
    exif_set_sink(discard, nullptr);
    static const std::vector<Sample> samples = load_samples();
    if (samples.empty()) {
        std::fprintf(stderr, "metadata_bench: no sample images in %s (the project's testdata/, or $QUINDLE_FIXTURES)\n",
                     images_dir().string().c_str());
        return 1;
    }
    for (const Sample& s : samples) {
        benchmark::RegisterBenchmark(("read/" + s.name).c_str(), [&s](benchmark::State& state) {
            for (auto _ : state)
                read_one(s);
        });
    }
    // All samples in turn; the time per file is the reported time over the file count.
    benchmark::RegisterBenchmark("read/all-samples", [](benchmark::State& state) {
        for (auto _ : state)
            for (const Sample& s : samples)
                read_one(s);
        state.counters["files"] = static_cast<double>(samples.size());
        state.counters["per_file"] = benchmark::Counter(static_cast<double>(samples.size()) * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
