// Field values for template lookups in the encoder tests, until the template module looks
// them up in the image record itself.
#pragma once

#include <string>

namespace encode_standin {

void set_value(const std::string& name, const std::string& value);
void clear_values();

} // namespace encode_standin
