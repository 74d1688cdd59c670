// The code page of texts written on Linux.
#pragma once

#include "netpoke_text.h"

// The code set of the locale that the environment names for character types (LC_ALL, LC_CTYPE,
// LANG), read once; the C locale's ASCII is read as UTF-8, and so is a locale that cannot be had.
const text_page& text_page_locale();
