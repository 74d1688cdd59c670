/*
 * In-memory console that tests read back: screen_fixture puts a shared screen_state in the global
 * installed and registers a factory, so the next con_open builds a screen_console drawing on that
 * state. The device only mutates the state, writing characters with the current attribute,
 * wrapping and scrolling, and marks open and closed on creation and destruction. Tests keep the
 * state through the fixture after the device is gone.
 */
#include "netpoke_screen_testing.h"

namespace netpoke_test {

std::string screen_state::text(int r) const
{
    std::string line;
    for (int c = 0; c < width; ++c)
        line += cells[static_cast<std::size_t>(r * width + c)].ch;
    // A row of only blanks gives npos, and npos + 1 wraps to 0, so the row becomes empty.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::string screen_state::all_text() const
{
    std::string all;
    for (int r = 0; r < height; ++r)
        all += text(r) + "\n";
    // Rows "ab", "" and "" give "ab\n\n\n", trimmed to "ab\n": one final newline stays.
    while (all.size() >= 2 && all.ends_with("\n\n"))
        all.pop_back();
    return all;
}

bool screen_state::attrs_are(int r, int from, int count, std::uint16_t a) const
{
    for (int c = from; c < from + count; ++c)
        if (cells[static_cast<std::size_t>(r * width + c)].attr != a)
            return false;
    return true;
}

namespace {

class screen_console final : public con_backend {
public:
    explicit screen_console(std::shared_ptr<screen_state> s) : s_(std::move(s)) { s_->open = true; }
    ~screen_console() override { s_->closed = true; }

    void title(const char* text) override { s_->title = text; }
    void attribute(std::uint16_t attr) override { s_->attr = attr; }

    void write(std::string_view text) override
    {
        for (char c : text) {
            if (c == '\n') {
                next_row();
            } else if (c == '\r') {
                s_->column = 0;
            } else {
                s_->at(s_->row, s_->column) = {c, s_->attr};
                // A character in the last column moves the cursor to the next row at once,
                // scrolling if it was the bottom row.
                if (++s_->column == s_->width)
                    next_row();
            }
        }
    }

    bool cursor(int* row, int* column) override
    {
        *row = s_->row;
        *column = s_->column;
        return true;
    }

    void set_cursor(int row, int column) override
    {
        s_->row = row;
        s_->column = column;
    }

    int width() override { return s_->width; }
    int column() override { return s_->column; }

    // Recolours every cell but leaves the characters and the current write attribute alone.
    void paint(std::uint16_t attr) override
    {
        for (screen_cell& cell : s_->cells)
            cell.attr = attr;
    }

    // The prompt goes on the second-to-last row, column 0.
    bool to_prompt_row() override
    {
        set_cursor(s_->height - 2, 0);
        return true;
    }

    // Takes one scripted keystroke per call and counts it; with no input left nothing happens and
    // reads stays put.
    void read_enter() override
    {
        if (!s_->input.empty()) {
            s_->input.erase(0, 1);
            ++s_->reads;
        }
    }

    const text_page& page() override { return *s_->page; }

private:
    void next_row()
    {
        s_->column = 0;
        if (++s_->row < s_->height)
            return;
        // Scroll: the top row goes, a fresh blank row comes in at the bottom.
        s_->cells.erase(s_->cells.begin(), s_->cells.begin() + s_->width);
        // The new bottom row takes the current attribute, so a painted background carries on as
        // lines scroll in.
        s_->cells.resize(s_->cells.size() + static_cast<std::size_t>(s_->width), screen_cell{' ', s_->attr});
        s_->row = s_->height - 1;
    }

    std::shared_ptr<screen_state> s_;
};

// The factory takes no arguments, so the state it should draw on is handed over through this
// global.
std::shared_ptr<screen_state> installed;

std::unique_ptr<con_backend> open_installed()
{
    return make_screen_console(installed);
}

} // namespace

std::unique_ptr<con_backend> make_screen_console(std::shared_ptr<screen_state> state)
{
    return std::make_unique<screen_console>(std::move(state));
}

screen_fixture::screen_fixture(int width, int height)
    : state_(std::make_shared<screen_state>(width, height))
{
    installed = state_;
    con_set_device_factory(open_installed);
}

screen_fixture::~screen_fixture()
{
    // The console is closed while this fixture's factory is still installed, then the factory and
    // the state are dropped.
    con_close();
    con_set_device_factory(nullptr);
    installed.reset();
}

} // namespace netpoke_test
