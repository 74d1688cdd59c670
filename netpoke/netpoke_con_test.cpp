// The console front end on the in-memory screen, cell by cell.
#include "netpoke_con.h"
#include "netpoke_screen_testing.h"

#include <gtest/gtest.h>

using namespace netpoke_test;

// The fixture installs the screen factory but con_open is never called, so every call must leave
// the screen unopened and read no input.
TEST(Console, WithoutAConsoleEverythingIsANoOp)
{
    screen_fixture fixture;  // installed, but never opened
    con_set_title("netpoke");
    con_paint();
    con_write("text");
    con_write_error("e");
    con_write_status("s");
    con_write_highlight("h");
    con_header("Usage");
    con_set_cursor_row(3);
    con_wait_enter();
    EXPECT_EQ(con_cursor_row(), -1);
    EXPECT_EQ(con_cursor_column(), -1);
    EXPECT_FALSE(fixture.screen().open);
    EXPECT_EQ(fixture.screen().reads, 0);
}

TEST(Console, ColouredWritesAlwaysReturnToTheBaseColour)
{
    screen_fixture fixture;
    con_open();
    auto& s = fixture.screen();
    struct Case { void (*write)(const char*); std::uint16_t attr; };
    constexpr Case cases[] = {
        {con_write_error, 0x1C}, {con_write_status, 0x1A}, {con_write_highlight, 0x1F}};
    int column = 0;
    for (const Case& c : cases) {
        // The attribute is set to the error colour before each write to show the write ends in the
        // base colour, not in the previous one.
        s.attr = 0x1C;  // whatever was set before
        c.write("ab");
        EXPECT_TRUE(s.attrs_are(0, column, 2, c.attr)) << c.attr;
        EXPECT_EQ(s.attr, 0x17) << c.attr;
        column += 2;
    }
    con_write("cd");
    EXPECT_TRUE(s.attrs_are(0, 6, 2, 0x17));
    // A null text writes nothing, so the text and the cursor column of 8 are unchanged.
    con_write(nullptr);
    EXPECT_EQ(s.text(0), "ababab" "cd");
    EXPECT_EQ(con_cursor_column(), 8);
}

// Trace on 40x10: each full-width header moves the cursor to the next row, and its "\n" then skips
// one, so the headers land on rows 0, 2 and 4, the dots on row 6, and the cursor ends at row 9,
// column 0.
TEST(Console, HeadersFillTheLineWithDashes)
{
    screen_fixture fixture(40, 10);
    con_open();
    auto& s = fixture.screen();
    // The base colour is set by hand, as the screen is never painted here.
    s.attr = 0x17;
    con_header("Usage");
    con_header(nullptr);
    con_write("abc");
    con_header(nullptr);
    // A title that runs past the edge wraps; the dashes go on from the new column.
    con_write(std::string(35, '.').c_str());
    con_header("Example");
    EXPECT_EQ(s.text(0), "-[Usage]--------------------------------");
    // The dashes end in the last column, which moves the cursor on: the "\n" leaves an empty row.
    EXPECT_EQ(s.text(1), "");
    EXPECT_EQ(s.text(2), std::string(40, '-'));
    EXPECT_EQ(s.text(4), "abc" + std::string(37, '-'));
    EXPECT_EQ(s.text(6), std::string(35, '.') + "-[Exa");
    EXPECT_EQ(s.text(7), "mple]" + std::string(35, '-'));
    EXPECT_TRUE(s.attrs_are(0, 0, 40, 0x17));
    EXPECT_EQ(con_cursor_row(), 9);
    EXPECT_EQ(con_cursor_column(), 0);
}

TEST(Console, PaintRecoloursEveryCellAndKeepsTextAndCursor)
{
    screen_fixture fixture(20, 4);
    con_open();
    auto& s = fixture.screen();
    con_write("hello\nwo");
    // A single cell given another attribute checks that paint reaches the last cell of the buffer.
    s.at(3, 19).attr = 0x4E;
    con_paint();
    for (const screen_cell& cell : s.cells)
        ASSERT_EQ(cell.attr, 0x17);
    EXPECT_EQ(s.text(0), "hello");
    EXPECT_EQ(s.text(1), "wo");
    EXPECT_EQ(con_cursor_row(), 1);
    EXPECT_EQ(con_cursor_column(), 2);
}

// After two lines the cursor is at row 2, column 0; moving to row 0 keeps column 0, "ONE"
// overwrites "one", and moving to row 1 keeps column 3, so "!" lands after "two".
TEST(Console, SetCursorRowKeepsTheColumn)
{
    screen_fixture fixture;
    con_open();
    con_write("one\ntwo\n");
    con_set_cursor_row(0);
    EXPECT_EQ(con_cursor_row(), 0);
    EXPECT_EQ(con_cursor_column(), 0);
    con_write("ONE");
    con_set_cursor_row(1);
    EXPECT_EQ(con_cursor_column(), 3);
    con_write("!");
    EXPECT_EQ(fixture.screen().text(0), "ONE");
    EXPECT_EQ(fixture.screen().text(1), "two!");
}

// The device puts the cursor on the row above the bottom one, and the prompt's leading "\n" moves
// it to the bottom row 24; of the input "x\n" only one character is read.
TEST(Console, WaitPutsThePromptOnTheBottomRowAndReadsOneCharacter)
{
    screen_fixture fixture;
    con_open();
    auto& s = fixture.screen();
    s.input = "x\n";
    con_write("top\n");
    con_wait_enter();
    EXPECT_EQ(s.text(24), "Press [enter] to exit.");
    // The screen was never painted, so the prompt takes the attribute the screen already had.
    EXPECT_TRUE(s.attrs_are(24, 0, 22, 0x07));  // written in the attribute in force
    EXPECT_EQ(con_cursor_row(), 24);
    EXPECT_EQ(con_cursor_column(), 22);
    EXPECT_EQ(s.reads, 1);
    EXPECT_EQ(s.input, "\n");
    EXPECT_EQ(s.text(0), "top");
}

// On the 80-column screen each full-width header moves the cursor to the next row before its "\n",
// which accounts for the empty rows after rows 2 and 8.
TEST(Console, UsageScreen)
{
    screen_fixture fixture;
    auto& s = fixture.screen();
    con_usage_screen();
    EXPECT_TRUE(s.open);
    EXPECT_TRUE(s.closed);
    EXPECT_EQ(s.title, "netpoke");
    EXPECT_EQ(s.reads, 1);

    struct Row { int row; std::string text; std::uint16_t attr; };
    const std::string usage =
        "netpoke <address> <port> <password> <eventstring> <payload> [status/stresstest] "
        "[event-repeat] [sleep] [login-repeat]";
    const Row rows[] = {
        {0, "Ostrane netpoke 2.0", 0x1F},
        {1, "", 0x17},
        {2, "-[Usage]" + std::string(72, '-'), 0x17},
        {3, "", 0x17},
        {4, "", 0x17},
        {5, usage.substr(0, 79), 0x1C},  // the 80th character is a blank
        {6, usage.substr(80), 0x1C},
        {7, "", 0x17},
        {8, "-[Example]" + std::string(70, '-'), 0x17},
        {9, "", 0x17},
        {10, "To simply send a command without any windows opening do this:", 0x17},
        {11, "netpoke 127.0.0.1 1024 MapTopQRS dtqoj You", 0x1F},
        {12, "", 0x17},
        {13, "To simple send a command with feedback do this:", 0x17},
        {14, "netpoke 127.0.0.1 1024 MapTopQRS dtqoj You status", 0x1F},
        {15, "", 0x17},
        {16, "To test your connection/Ostrane processing speed/Network do this:", 0x17},
        {17, "netpoke 127.0.0.1 1024 MapTopQRS dtqoj You stresstest 1000 0 10", 0x1F},
        {18, "", 0x17},
        {19, "The exit status is 0 when every event was sent, else 1.", 0x17},
        {20, "", 0x17},
        {24, "Press [enter] to exit.", 0x17},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(s.text(r.row), r.text) << "row " << r.row;
        EXPECT_TRUE(s.attrs_are(r.row, 0, static_cast<int>(r.text.size()), r.attr)) << "row " << r.row;
    }
    // The row's expected text leaves off its trailing blank, so the colour of that last cell is
    // checked on its own.
    EXPECT_EQ(s.at(5, 79).attr, 0x1C);
    // Painted: every cell is blue, also where nothing was written.
    EXPECT_TRUE(s.attrs_are(21, 0, 80, 0x17));
    // The rest of row 6 after the usage text keeps the base colour from the paint.
    EXPECT_TRUE(s.attrs_are(6, static_cast<int>(usage.size()) - 80, 80 - (static_cast<int>(usage.size()) - 80), 0x17));
    EXPECT_EQ(s.row, 24);
    EXPECT_EQ(s.column, 22);
}

// In the screen's default page the pair "\xc2\x9b" is one control character and becomes one '?'
// while a lone "\x9b" is kept; in Latin-1 each byte is a character, so "\xc2" stays and each
// "\x9b" becomes '?'.
TEST(Console, TextsFromOutsideAreMaskedInTheDevicesCodePage)
{
    screen_fixture fixture;
    auto& s = fixture.screen();
    // Nothing may appear, as no console is open yet.
    con_write_text("never shown");  // no console yet
    con_open();
    // con_write writes netpoke's own texts as they are; con_write_text masks what came from outside.
    con_write_text("a\x1b[2Jb\xc2\x9b" "c\x9b" "d\xc3\xa9\t!");
    // A null text writes nothing.
    con_write_text(nullptr);
    EXPECT_EQ(s.text(0), "a?[2Jb?c\x9b" "d\xc3\xa9\t!");
    con_write("\n");
    s.page = &text_page_latin1();
    con_write_text("a\x1b[2Jb\xc2\x9b" "c\x9b" "d\xe9!");
    EXPECT_EQ(s.text(1), "a?[2Jb\xc2?c?d\xe9!");
}
