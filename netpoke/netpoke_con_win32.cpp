// The Windows console as the console device.
#include "netpoke_con.h"
#include "netpoke_os.h"
#include "netpoke_text_win32.h"

#include <new>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// A con_backend over the Windows console: the constructor attaches a console and picks the text
// page its bytes are written in, every later call works on the two standard handles it took, and
// the destructor closes them and detaches from the console.
class windows_console final : public con_backend {
public:
    windows_console()
    {
        // Fails when the process has a console already; that one serves as well.
        AllocConsole();
        output_ = GetStdHandle(STD_OUTPUT_HANDLE);
        input_ = GetStdHandle(STD_INPUT_HANDLE);
        // WriteConsoleA reads its bytes in the console's output page (a new console: the OEM page).
        const UINT code_page = GetConsoleOutputCP();
        // GetConsoleOutputCP gives 0 when it fails, and the OEM page then takes its place.
        page_ = text_page_windows(code_page != 0 ? code_page : GetOEMCP());
    }

    ~windows_console() override
    {
        CloseHandle(output_);
        CloseHandle(input_);
        FreeConsole();
    }

    void title(const char* text) override { SetConsoleTitleA(text); }
    void attribute(std::uint16_t attr) override { SetConsoleTextAttribute(output_, attr); }

    void write(std::string_view text) override
    {
        while (!text.empty()) {
            DWORD written = 0;
            // At most 4096 bytes go out per call, so a 10000-byte text takes three calls of 4096,
            // 4096 and 1808 bytes, each dropping only the bytes the console reported as written.
            const DWORD chunk = text.size() > 4096 ? 4096 : static_cast<DWORD>(text.size());
            // A failed call, or one that wrote nothing, ends the write, so the loop cannot spin
            // without progress.
            if (!WriteConsoleA(output_, text.data(), chunk, &written, nullptr) || written == 0)
                return;
            text.remove_prefix(written);
        }
    }

    bool cursor(int* row, int* column) override
    {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!GetConsoleScreenBufferInfo(output_, &info))
            return false;
        *row = info.dwCursorPosition.Y;
        *column = info.dwCursorPosition.X;
        return true;
    }

    void set_cursor(int row, int column) override
    {
        COORD at{static_cast<SHORT>(column), static_cast<SHORT>(row)};
        SetConsoleCursorPosition(output_, at);
    }

    int width() override
    {
        CONSOLE_SCREEN_BUFFER_INFO info;
        return GetConsoleScreenBufferInfo(output_, &info) ? info.dwSize.X : 0;
    }

    int column() override
    {
        CONSOLE_SCREEN_BUFFER_INFO info;
        return GetConsoleScreenBufferInfo(output_, &info) ? info.dwCursorPosition.X : 0;
    }

    void paint(std::uint16_t attr) override
    {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!GetConsoleScreenBufferInfo(output_, &info))
            return;
        // Covers every cell of the whole screen buffer, not only the visible window: 80 columns by
        // 300 rows gives 24000 attributes, written from the top-left corner while the characters
        // stay as they are.
        const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        std::vector<WORD> attrs;
        try {
            attrs.assign(cells, attr);
        } catch (const std::bad_alloc&) {
            return;  // painting is only looks; skip it
        }
        DWORD written = 0;
        WriteConsoleOutputAttribute(output_, attrs.data(), cells, COORD{0, 0}, &written);
    }

    bool to_prompt_row() override
    {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (GetConsoleScreenBufferInfo(output_, &info))
            set_cursor(info.srWindow.Bottom - 1, 0);
        return true;
    }

    void read_enter() override
    {
        // With line input alone, ReadConsoleA returns only once Enter is pressed, and typed keys
        // are not echoed.
        SetConsoleMode(input_, ENABLE_LINE_INPUT);
        char c = 0;
        DWORD got = 0;
        ReadConsoleA(input_, &c, 1, &got, nullptr);
    }

    const text_page& page() override { return *page_; }

private:
    HANDLE output_ = nullptr;
    HANDLE input_ = nullptr;
    std::unique_ptr<text_page> page_;
};

} // namespace

std::unique_ptr<con_backend> os_console_open()
{
    return std::make_unique<windows_console>();
}
