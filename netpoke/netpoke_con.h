// Console front end: a console of the program's own with colours, headers and rewritable lines.
// Every operation does nothing while no console is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class text_page;

// Character attributes: white on blue, and bright red, green and white on blue.
inline constexpr std::uint16_t con_base = 0x17;
inline constexpr std::uint16_t con_error = 0x1C;
inline constexpr std::uint16_t con_status = 0x1A;
inline constexpr std::uint16_t con_highlight = 0x1F;

// A console device: the Windows console, a terminal, a plain transcript or a test screen.
class con_backend {
public:
    virtual ~con_backend() = default;
    virtual void title(const char* text) = 0;
    virtual void attribute(std::uint16_t attr) = 0;
    virtual void write(std::string_view text) = 0;
    // Cursor position in the screen buffer; false when the device cannot tell.
    virtual bool cursor(int* row, int* column) = 0;
    virtual void set_cursor(int row, int column) = 0;
    // Buffer width, and the column a header line goes on from.
    virtual int width() = 0;
    virtual int column() = 0;
    // Every cell's attribute, characters and cursor unchanged.
    virtual void paint(std::uint16_t attr) = 0;
    // Cursor to column 0 of the row above the window's bottom row; false when there is no prompt.
    virtual bool to_prompt_row() = 0;
    // Line input without echo; one character read.
    virtual void read_enter() = 0;
    // The code page the device shows texts in (the locale's code set, the console's output page).
    virtual const text_page& page() = 0;
};

void con_open();
void con_close();
int con_cursor_row();
int con_cursor_column();
void con_set_cursor_row(int row);
void con_write(const char* text);
// Writes a text that netpoke did not write itself (address, port, event, payload) like con_write,
// with its control characters written as '?' (text_mask_controls, in the device's code page).
void con_write_text(const char* text);
void con_write_error(const char* text);
void con_write_status(const char* text);
void con_write_highlight(const char* text);
void con_header(const char* title);
void con_paint();
void con_wait_enter();
void con_set_title(const char* title);

// The usage screen, from opening the console to closing it.
void con_usage_screen();

// Where con_open takes its device from; nullptr restores the platform's console.
using con_device_factory = std::unique_ptr<con_backend> (*)();
void con_set_device_factory(con_device_factory factory);
