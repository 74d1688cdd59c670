// focus for Windows: how a report line reaches standard output.
#pragma once

#include <string>
#include <string_view>

// The line in the given code page; what the page cannot show becomes '?', so the line stays
// whole with its time and line end.
std::string focus_encode_line(std::wstring_view line, unsigned code_page);

// Writes one line: wide text to a console, else the console's output code page (the OEM page
// when there is no console) to the file or pipe behind standard output.
void focus_write_line(std::wstring_view line);
