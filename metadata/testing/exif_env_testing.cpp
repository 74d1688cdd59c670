/*
 * Sets one environment variable for a test's scope and remembers any value it had before, so that
 * the destructor can restore it.
 */
#include "exif_env_testing.h"

#include <cstdlib>

namespace quindle_test {

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name)
{
    if (const char* old = std::getenv(name))
        old_ = old;
    put(value);
}

// A variable that was absent before the object existed is removed again.
ScopedEnv::~ScopedEnv() { put(old_ ? old_->c_str() : nullptr); }

void ScopedEnv::put(const char* value)
{
#ifdef _WIN32
    _putenv_s(name_.c_str(), value != nullptr ? value : ""); // "" removes it on Windows
#else
    if (value != nullptr)
        setenv(name_.c_str(), value, 1);
    else
        unsetenv(name_.c_str());
#endif
}

} // namespace quindle_test
