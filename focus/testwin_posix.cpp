// Test helper for focus under X11: maps titled windows and prints its pid and their ids,
// or waits for a window manager to come up.
//   focus_testwin --wait-wm
//   focus_testwin [--net-wm-pid | --remote] TITLE...
// --net-wm-pid states this pid and host on the windows; --remote states this pid with another
// host's name.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <limits.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

bool has_wm(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                     &format, &items, &after, &data);
  if (data) XFree(data);
  return type == XA_WINDOW && items == 1;
}

int wait_for_wm(Display* display) {
  for (int i = 0; i < 100; ++i) {
    if (has_wm(display)) return 0;
    const timespec pause{0, 50'000'000};
    nanosleep(&pause, nullptr);
  }
  std::fprintf(stderr, "focus_testwin: no window manager came up\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "focus_testwin: cannot open display\n");
    return 2;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--wait-wm") {
    const int code = wait_for_wm(display);
    XCloseDisplay(display);
    return code;
  }

  int first = 1;
  bool set_pid = false;
  bool remote = false;
  if (argc > 1 && std::string_view(argv[1]) == "--net-wm-pid") {
    set_pid = true;
    first = 2;
  } else if (argc > 1 && std::string_view(argv[1]) == "--remote") {
    set_pid = remote = true;
    first = 2;
  }
  alarm(60);  // never outlive a broken test

  std::printf("pid %d\n", static_cast<int>(getpid()));
  for (int i = first; i < argc; ++i) {
    const Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), 10 * i, 10 * i, 200,
                                         100, 1, BlackPixel(display, 0), WhitePixel(display, 0));
    XStoreName(display, w, argv[i]);
    if (set_pid) {
      const unsigned long pid = static_cast<unsigned long>(getpid());
      XChangeProperty(display, w, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
      char host[HOST_NAME_MAX + 1] = {};
      if (remote)
        std::strcpy(host, "elsewhere.invalid");
      else
        gethostname(host, sizeof host - 1);
      XChangeProperty(display, w, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(host),
                      static_cast<int>(std::strlen(host)));
    }
    XMapWindow(display, w);
    std::printf("%s %lu\n", argv[i], static_cast<unsigned long>(w));
  }
  XSync(display, False);
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}
