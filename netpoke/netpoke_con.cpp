// Console operations over whichever device con_open found.
#include "netpoke_con.h"

#include "netpoke_os.h"
#include "netpoke_text.h"

#include <string>

namespace {

// The open console: one device is both output and input; null while none is open.
std::unique_ptr<con_backend> con_device;
// When null, con_open takes the platform's console from os_console_open; tests install a factory
// for an in-memory screen.
con_device_factory con_factory = nullptr;

// Sets the colour, writes, then sets con_base rather than the attribute that was in force before,
// so every coloured write leaves the base colour behind.
void write_in(std::uint16_t attr, const char* text)
{
    if (!con_device)
        return;
    con_device->attribute(attr);
    con_write(text);
    // Back to the base colour, whatever was set before.
    con_device->attribute(con_base);
}

} // namespace

void con_set_device_factory(con_device_factory factory)
{
    con_factory = factory;
}

void con_open()
{
    // Assigning destroys any device already open, so calling this twice replaces the console.
    con_device = con_factory != nullptr ? con_factory() : os_console_open();
}

void con_close()
{
    con_device.reset();
}

// -1 both when no console is open and when the device cannot report its cursor.
int con_cursor_row()
{
    int row = -1, column = -1;
    if (!con_device || !con_device->cursor(&row, &column))
        return -1;
    return row;
}

int con_cursor_column()
{
    int row = -1, column = -1;
    if (!con_device || !con_device->cursor(&row, &column))
        return -1;
    return column;
}

// Keeps the current column and changes only the row; does nothing when the cursor position is
// unknown.
void con_set_cursor_row(int row)
{
    int now = -1, column = -1;
    if (con_device && con_device->cursor(&now, &column))
        con_device->set_cursor(row, column);
}

void con_write(const char* text)
{
    if (con_device && text != nullptr)
        con_device->write(text);
}

void con_write_text(const char* text)
{
    // Masking uses the open device's code page, so the same bytes can be masked differently on
    // different devices.
    if (con_device && text != nullptr)
        con_device->write(text_mask_controls(text, con_device->page()));
}

void con_write_error(const char* text)
{
    write_in(con_error, text);
}

void con_write_status(const char* text)
{
    write_in(con_status, text);
}

void con_write_highlight(const char* text)
{
    write_in(con_highlight, text);
}

// Writes "-[title]" and then dashes from the cursor's column to the buffer width; with width 80,
// "-[Usage]" takes 8 columns and 72 dashes follow.
void con_header(const char* title)
{
    if (!con_device)
        return;
    if (title != nullptr) {
        con_write("-[");
        con_write(title);
        con_write("]");
    }
    const int width = con_device->width();
    const int column = con_device->column();
    // When the title ends exactly at or past the width, no dashes are written, and the count never
    // goes negative.
    if (column < width)
        con_device->write(std::string(static_cast<std::size_t>(width - column), '-'));
    con_write("\n");
}

void con_paint()
{
    if (con_device)
        con_device->paint(con_base);
}

void con_wait_enter()
{
    // Devices without a prompt row skip both the prompt and the read, so the call cannot wait for
    // input there.
    if (!con_device || !con_device->to_prompt_row())
        return;
    con_write("\nPress [enter] to exit.");
    con_device->read_enter();
}

void con_set_title(const char* title)
{
    if (con_device)
        con_device->title(title);
}

// Opens and closes the console itself, so it paints and titles a fresh device each time.
void con_usage_screen()
{
    con_open();
    con_set_title("netpoke");
    con_paint();
    con_write_highlight("Ostrane netpoke 2.0\n\n");
    con_header("Usage");
    con_write_error("\nnetpoke <address> <port> <password> <eventstring> <payload> [status/stresstest] "
                    "[event-repeat] [sleep] [login-repeat]\n\n");
    con_header("Example");

    struct Example { const char* explanation; const char* tail; };
    static constexpr Example kExamples[] = {
        {"To simply send a command without any windows opening do this:\n",
         " 1024 MapTopQRS dtqoj You\n\n"},
        {"To simple send a command with feedback do this:\n",
         " 1024 MapTopQRS dtqoj You status\n\n"},
        {"To test your connection/Ostrane processing speed/Network do this:\n",
         " 1024 MapTopQRS dtqoj You stresstest 1000 0 10\n\n"},
    };
    for (const Example& e : kExamples) {
        con_write(e.explanation);
        // Each example command is the common prefix plus its tail, written in the highlight
        // colour.
        con_write_highlight((std::string("netpoke 127.0.0.1") + e.tail).c_str());
    }
    con_write("The exit status is 0 when every event was sent, else 1.\n");
    con_wait_enter();
    con_close();
}
