// The Windows console device, read back through the console API.
#include "netpoke_con.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace {

// A console of the test's own as standard output and input while it lives; the test's own
// standard handles (pipes under ctest) come back afterwards.
class console_as_std {
public:
    // Saves the current standard handles, then swaps in a new console whose screen and input
    // buffers are opened by name, so netpoke's console device finds them through GetStdHandle.
    console_as_std()
        : saved_out_(GetStdHandle(STD_OUTPUT_HANDLE)), saved_in_(GetStdHandle(STD_INPUT_HANDLE))
    {
        // Wine hands a process started without a terminal a console that has no screen buffer;
        // a fresh one has.
        FreeConsole();
        AllocConsole();
        out_ = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
        in_ = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
        SetStdHandle(STD_OUTPUT_HANDLE, out_);
        SetStdHandle(STD_INPUT_HANDLE, in_);
    }
    ~console_as_std()
    {
        SetStdHandle(STD_OUTPUT_HANDLE, saved_out_);
        SetStdHandle(STD_INPUT_HANDLE, saved_in_);
    }
    // True only when both buffers opened and the screen buffer answers; the tests skip otherwise.
    bool ok() const
    {
        CONSOLE_SCREEN_BUFFER_INFO i;
        return out_ != INVALID_HANDLE_VALUE && in_ != INVALID_HANDLE_VALUE &&
               GetConsoleScreenBufferInfo(out_, &i);
    }
    HANDLE out() const { return out_; }
    HANDLE in() const { return in_; }

    // Reads count characters from one row, starting at column from; the result is cut to what the
    // console returned, so a read past the buffer's end comes back shorter.
    std::string text(int row, int from, int count) const
    {
        std::string s(static_cast<std::size_t>(count), '\0');
        DWORD got = 0;
        ReadConsoleOutputCharacterA(out_, s.data(), static_cast<DWORD>(count),
                                    COORD{static_cast<SHORT>(from), static_cast<SHORT>(row)}, &got);
        s.resize(got);
        return s;
    }
    // True only when all count cells were read and each one holds exactly attr.
    bool attrs_are(int row, int from, int count, WORD attr) const
    {
        std::basic_string<WORD> a(static_cast<std::size_t>(count), 0);
        DWORD got = 0;
        ReadConsoleOutputAttribute(out_, a.data(), static_cast<DWORD>(count),
                                   COORD{static_cast<SHORT>(from), static_cast<SHORT>(row)}, &got);
        if (got != static_cast<DWORD>(count))
            return false;
        for (WORD w : a)
            if (w != attr)
                return false;
        return true;
    }
    CONSOLE_SCREEN_BUFFER_INFO info() const
    {
        CONSOLE_SCREEN_BUFFER_INFO i{};
        GetConsoleScreenBufferInfo(out_, &i);
        return i;
    }

private:
    HANDLE saved_out_;
    HANDLE saved_in_;
    HANDLE out_ = INVALID_HANDLE_VALUE;
    HANDLE in_ = INVALID_HANDLE_VALUE;
};

// Queues an Enter key press and its release in the console's input, so a later blocking wait for
// Enter returns without anyone at the keyboard.
void press_enter(HANDLE in)
{
    INPUT_RECORD keys[2]{};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
        keys[i].Event.KeyEvent.bKeyDown = i == 0;
        keys[i].Event.KeyEvent.wRepeatCount = 1;
        keys[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        keys[i].Event.KeyEvent.uChar.AsciiChar = '\r';
    }
    DWORD written = 0;
    WriteConsoleInputA(in, keys, 2, &written);
}

} // namespace

TEST(WindowsConsole, ColoursHeadersCursorAndPrompt)
{
    console_as_std console;
    if (!console.ok())
        GTEST_SKIP() << "no console screen buffer here (under wine it needs a display)";
    // The console is opened and painted before the start is read, so row and the cursor column
    // come from the painted buffer.
    con_open();
    con_set_title("netpoke");
    con_paint();
    const CONSOLE_SCREEN_BUFFER_INFO start = console.info();
    const int width = start.dwSize.X;
    const int row = start.dwCursorPosition.Y;
    ASSERT_EQ(start.dwCursorPosition.X, 0);

    con_write_highlight("Banner\n");
    con_header("Usage");
    con_write("base ");
    con_write_error("error");
    con_write_status(" ok\n");

    EXPECT_EQ(console.text(row, 0, 6), "Banner");
    EXPECT_TRUE(console.attrs_are(row, 0, 6, 0x1F));
    // The header fills the whole row: "-[Usage]" takes 8 cells and width-8 dashes follow, 72 of
    // them on an 80-column buffer; row+2 below it stays blank.
    EXPECT_EQ(console.text(row + 1, 0, width), "-[Usage]" + std::string(static_cast<std::size_t>(width - 8), '-'));
    EXPECT_TRUE(console.attrs_are(row + 1, 0, width, 0x17));
    EXPECT_EQ(console.text(row + 3, 0, 13), "base error ok");
    EXPECT_TRUE(console.attrs_are(row + 3, 0, 5, 0x17));
    EXPECT_TRUE(console.attrs_are(row + 3, 5, 5, 0x1C));
    // Colours by cell: "base " in the base 0x17, "error" in 0x1C and " ok" in 0x1A.
    EXPECT_TRUE(console.attrs_are(row + 3, 10, 3, 0x1A));
    // Painted cells nobody wrote to are blue as well.
    EXPECT_TRUE(console.attrs_are(row + 5, 0, width, 0x17));
    // After " ok\n" the cursor sits at column 0 of the next row.
    EXPECT_EQ(con_cursor_row(), row + 4);
    EXPECT_EQ(con_cursor_column(), 0);
    con_set_cursor_row(row + 3);
    EXPECT_EQ(con_cursor_row(), row + 3);

    char title[64] = {};
    GetConsoleTitleA(title, sizeof title);
    EXPECT_STREQ(title, "netpoke");

    // The Enter is queued before the wait, so con_wait_enter returns at once.
    press_enter(console.in());
    con_wait_enter();
    const CONSOLE_SCREEN_BUFFER_INFO end = console.info();
    // The prompt ends up on the window's bottom row, with the cursor on that row.
    EXPECT_EQ(end.dwCursorPosition.Y, end.srWindow.Bottom);
    EXPECT_EQ(console.text(end.srWindow.Bottom, 0, 22), "Press [enter] to exit.");
    con_close();
}

TEST(WindowsConsole, TextsFromOutsideShowNoControlCharacters)
{
    struct Case {
        UINT code_page;
        std::string text;
        std::wstring shown;
    };
    const Case cases[] = {
        // In page 1252, 0x81 and 0x9D are C1 controls; 0x9B is a letter there (a quotation mark).
        {1252, "ev\x1b]0;pwned\x07\x81|\x9d|\x9b|x\x1b[2Jy\x7f\x01", L"ev?]0;pwned??|?|\u203a|x?[2Jy??"},
        {65001, "ev\x1b]0;pwned\x07\xc2\x9b" "31m|\xc2\x85|\xc3\xa9", L"ev?]0;pwned??31m|?|\u00e9"},
    };
    for (const Case& c : cases) {
        // A fresh console for each page: closing netpoke's console releases it.
        console_as_std console;
        if (!console.ok())
            GTEST_SKIP() << "no console screen buffer here (under wine it needs a display)";
        // The page is set before con_open, so the device's constructor reads it as the console's
        // output page.
        ASSERT_TRUE(SetConsoleOutputCP(c.code_page)) << c.code_page;
        con_open();
        // The newline puts the text at column 0 of a fresh row, whose number is then read back.
        con_write("\n");
        const int row = con_cursor_row();
        con_write_text(c.text.c_str());
        // Four cells more than the expected text are read, and the expectation adds four blanks,
        // so nothing may have been written past the shown text on that row.
        std::wstring cells(c.shown.size() + 4, L'\0');
        DWORD got = 0;
        ReadConsoleOutputCharacterW(console.out(), cells.data(), static_cast<DWORD>(cells.size()),
                                    COORD{0, static_cast<SHORT>(row)}, &got);
        cells.resize(got);
        EXPECT_TRUE(cells == c.shown + L"    ") << c.code_page;
        // Whatever the page, no cell may hold a C0 control, DEL or a C1 control.
        for (const wchar_t w : cells)
            EXPECT_FALSE(w < 0x20 || (w >= 0x7f && w <= 0x9f)) << c.code_page << ": U+" << std::hex << static_cast<unsigned>(w);
        // The cursor stops right after the shown text, so each written character took exactly one
        // cell.
        EXPECT_EQ(con_cursor_column(), static_cast<int>(c.shown.size())) << c.code_page;
        con_close();
    }
}
