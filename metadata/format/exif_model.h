// Which camera a Model text (or a maker note's camera type) names, by one rule: the camera's name
// occurs in the text and no letter or digit follows it, so "EOS D30" names the "Canon EOS D30"
// but not an "EOS D300". A camera may be named only at the start of the text, or as a series
// whose members go on from the name ("EOS-1D" names the "EOS-1Ds Mark II").
#pragma once

#include <string_view>

struct exif_camera {
    std::string_view name;
    bool at_start = false; // the text begins with the name
    bool series = false;   // letters or digits may follow the name
};

// The cameras whose values some formatter shows in a form of their own.
namespace exif_cameras {
inline constexpr exif_camera eos{"EOS"}; // any EOS body
inline constexpr exif_camera eos_d30{"EOS D30"};
inline constexpr exif_camera eos_d60{"EOS D60"};
inline constexpr exif_camera eos_1d{"EOS-1D", false, true}; // EOS-1D, EOS-1Ds, EOS-1D Mark III, ...
// Olympus camera types (0x0207): the SX types, of which the SX151 numbers its qualities as the
// others do, and the D4322.
inline constexpr exif_camera olympus_sx{"SX", true, true};
inline constexpr exif_camera olympus_sx151{"SX151", true};
inline constexpr exif_camera olympus_d4322{"D4322", true, true};
} // namespace exif_cameras

bool exif_model_names(std::string_view model, const exif_camera& camera);
// A null model (a file without one) names no camera.
inline bool exif_model_names(const char* model, const exif_camera& camera)
{
    return model != nullptr && exif_model_names(std::string_view(model), camera);
}
