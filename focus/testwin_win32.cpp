// Test helper for focus under wine: opens titled windows and prints its Windows pid and the
// code page that a redirected report line is written in.
//   focus_testwin TITLE...
#include <windows.h>

#include <cstdio>

namespace {

constexpr UINT safety_timer_ms = 60000;  // never outlive a broken test
int open_windows = 0;

LRESULT CALLBACK window_proc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_TIMER: PostQuitMessage(0); return 0;
    case WM_DESTROY:
      if (--open_windows == 0) PostQuitMessage(0);
      return 0;
    default: return DefWindowProcA(window, msg, wparam, lparam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = "focus test window";
  if (!RegisterClassA(&window_class)) return 2;

  std::printf("pid %lu\n", static_cast<unsigned long>(GetCurrentProcessId()));
  const UINT code_page = GetConsoleOutputCP();
  std::printf("cp %u\n", code_page ? code_page : GetOEMCP());
  HWND first = nullptr;
  for (int i = 1; i < argc; ++i) {
    // Side by side, so that no window hides another: column by the title's letter, row by
    // its digit ("A1", "A2", "B1").
    const int column = (argv[i][0] & 0xFF) % 3;
    const int row = argv[i][0] ? (argv[i][1] & 0xFF) % 4 : 0;
    HWND window = CreateWindowExA(0, window_class.lpszClassName, argv[i], WS_OVERLAPPEDWINDOW,
                                  20 + 260 * column, 20 + 150 * row, 240, 120, nullptr, nullptr,
                                  window_class.hInstance, nullptr);
    if (!window) return 2;
    if (!first) first = window;
    ++open_windows;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    std::printf("%s %p\n", argv[i], static_cast<void*>(window));
  }
  if (first) SetTimer(first, 1, safety_timer_ms, nullptr);
  std::printf("ready\n");
  std::fflush(stdout);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
