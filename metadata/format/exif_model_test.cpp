// Which camera a Model names: the three variants of the one rule, and every camera the
// formatters tell apart.
#include "exif_model.h"

#include <gtest/gtest.h>

#include <string>

TEST(ModelNames, ANameNamesItsCameraOnlyWhereNoLetterOrDigitFollows)
{
    using namespace exif_cameras;
    const struct {
        const char* model;
        const exif_camera& camera;
        bool named;
    } cases[] = {
        // The name anywhere, no letter or digit after it.
        {"Canon EOS D30", eos_d30, true},
        {"EOS D30", eos_d30, true},
        {"Canon EOS D30 ", eos_d30, true},
        {"Canon EOS D30-x", eos_d30, true},
        {"Canon EOS D300", eos_d30, false},
        {"Canon EOS D30a", eos_d30, false},
        {"Canon EOS D3", eos_d30, false},
        {"Canon EOS-D30", eos_d30, false},
        {"Canon EOS D300 and EOS D30", eos_d30, true}, // the second is the camera
        {"Canon EOS D6000", eos_d60, false},
        {"Canon EOS D60", eos_d60, true},
        {"", eos_d30, false},
        {nullptr, eos_d30, false},
        // Any EOS body, whatever its number is written with.
        {"Canon EOS 300D DIGITAL", eos, true},
        {"Canon EOS DIGITAL REBEL", eos, true},
        {"Canon EOS-1D Mark II", eos, true},
        {"Canon EOS D30", eos, true},
        {"Canon EOSX", eos, false},
        {"Canon PowerShot S40", eos, false},
        // A series: letters and digits may follow.
        {"Canon EOS-1D", eos_1d, true},
        {"Canon EOS-1Ds", eos_1d, true},
        {"Canon EOS-1D Mark III", eos_1d, true},
        {"Canon EOS 1D", eos_1d, false},
        // At the start only.
        {"SX756", olympus_sx, true},
        {"SX", olympus_sx, true},
        {"ASX756", olympus_sx, false},
        {"SX151", olympus_sx151, true},
        {"SX151 ", olympus_sx151, true},
        {"SX1510", olympus_sx151, false},
        {"XSX151", olympus_sx151, false},
        {"D4322", olympus_d4322, true},
        {"D43221", olympus_d4322, true},
        {"ND4322", olympus_d4322, false},
    };
    for (const auto& c : cases) {
        const std::string shown = c.model != nullptr ? c.model : "no model";
        EXPECT_EQ(exif_model_names(c.model, c.camera), c.named) << shown << " / " << c.camera.name;
    }
}
