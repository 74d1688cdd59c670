// Stand-in for the template value lookup: values come from a table the test fills.
#include "exif_encode_standin_testing.h"

#include "exif_template.h"

#include <map>

namespace {
std::map<std::string, std::string>& values()
{
    static std::map<std::string, std::string> table;
    return table;
}
} // namespace

namespace encode_standin {
void set_value(const std::string& name, const std::string& value) { values()[name] = value; }
void clear_values() { values().clear(); }
} // namespace encode_standin

exif_error exif_subst_value(const char* name, const char** value)
{
    const auto it = values().find(name);
    if (it == values().end())
        return EXIF_ERR_UNKNOWN_FIELD;
    *value = it->second.c_str();
    return EXIF_OK;
}
