// Building the settings record: defaults, then the environment; and the code-page option.
#pragma once

#include "exif_settings.h"

#include <cstdint>

void exif_settings_init(std::uint8_t debug, std::uint8_t detect_console);
std::uint8_t exif_parse_charset_option(char* text);
std::uint8_t exif_stdout_is_console();
