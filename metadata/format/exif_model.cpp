/*
 * Checks each place a camera's name occurs in a model text and accepts the first one that its
 * at_start and series rules allow.
 */
#include "exif_model.h"

#include "exif_text.h"

bool exif_model_names(std::string_view model, const exif_camera& camera)
{
    if (camera.name.empty())
        return false;
    for (std::size_t at = model.find(camera.name); at != std::string_view::npos;
         at = model.find(camera.name, at + 1)) {
        // Finds come in rising order, so a first find past position zero means the name never
        // begins the text.
        if (camera.at_start && at != 0)
            return false;
        const std::size_t end = at + camera.name.size();
        // In "EOS D300 and EOS D30", the first find is followed by '0', so the search moves on and
        // the second find ends the text.
        if (camera.series || end == model.size() || !(exif_is_alpha(model[end]) || exif_is_digit(model[end])))
            return true;
    }
    return false;
}
