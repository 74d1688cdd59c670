// The code pages of texts written on Windows.
#pragma once

#include "netpoke_text.h"

#include <memory>

// A Windows code page, read as the console reads what WriteConsoleA is given: UTF-8 for 65001,
// else the page's lead bytes and MultiByteToWideChar (in page 1252 the bytes 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D are C1 controls).
std::unique_ptr<text_page> text_page_windows(unsigned code_page);
