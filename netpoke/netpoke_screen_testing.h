// An in-memory console for the tests, with the Windows console's rules: a write in the last
// column moves the cursor at once to the next row, "\n" goes to column 0 of the next row, and the
// buffer scrolls at the bottom.
#pragma once

#include "netpoke_con.h"
#include "netpoke_text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace netpoke_test {

struct screen_cell {
    char ch = ' ';
    std::uint16_t attr = 0x07;
};

struct screen_state {
    screen_state(int w, int h) : width(w), height(h), cells(static_cast<std::size_t>(w * h)) {}

    int width;
    int height;
    std::vector<screen_cell> cells;
    int row = 0;
    int column = 0;
    std::uint16_t attr = 0x07;
    std::string title;
    std::string input = "\n";  // what the keyboard will deliver
    int reads = 0;             // characters taken by read_enter
    bool open = false;
    bool closed = false;
    const text_page* page = &text_page_utf8();  // the code page the screen shows texts in

    screen_cell& at(int r, int c) { return cells[static_cast<std::size_t>(r * width + c)]; }
    // The characters of one row, trailing blanks removed.
    std::string text(int r) const;
    // Every row's text joined with "\n", trailing empty rows removed.
    std::string all_text() const;
    // Attributes of the cells holding the given row's characters [from, from + count).
    bool attrs_are(int r, int from, int count, std::uint16_t attr) const;
};

// A device that draws on the shared state, which outlives the device.
std::unique_ptr<con_backend> make_screen_console(std::shared_ptr<screen_state> state);

// Installs an in-memory screen as the device of the next con_open, and removes it again.
class screen_fixture {
public:
    explicit screen_fixture(int width = 80, int height = 25);
    ~screen_fixture();
    screen_fixture(const screen_fixture&) = delete;
    screen_fixture& operator=(const screen_fixture&) = delete;
    screen_state& screen() { return *state_; }

private:
    std::shared_ptr<screen_state> state_;
};

} // namespace netpoke_test
