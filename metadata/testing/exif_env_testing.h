// Environment variables set for one test.
#pragma once

#include <optional>
#include <string>

namespace quindle_test {

// Sets (or, with a null value, clears) one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void put(const char* value);
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace quindle_test
