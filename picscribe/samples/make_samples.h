// The sample images of the run script and the tests: a few small files in the shapes picscribe
// meets most (camera JPEG with EXIF, GPS and thumbnail; IPTC captions; a TIFF; a bare JPEG),
// built byte by byte here.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct sample_file {
    std::string name;
    std::string bytes;
};

// The sample files, in the order they are written.
std::vector<sample_file> make_samples_build();

// A mid-grey 8x8 baseline JPEG (frame and scan only, no metadata segments) as it follows SOI.
std::string make_samples_jpeg_frame();

// Writes every sample into `folder`, which is created when missing and must otherwise be empty.
// Never replaces a file. 0, or 1 after a message on standard error.
int make_samples_write(const std::filesystem::path& folder);

// Platform layer (make_samples_posix.cpp, make_samples_win32.cpp): creates `path` and writes
// `bytes`, failing when the file already exists. 0, or the errno value of the failure.
int make_samples_create_new(const std::filesystem::path& path, const std::string& bytes);
