// A program without a window of its own: the arguments come from the runtime.
#include "netpoke_event.h"

#include <cstdlib>
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return netpoke_main(__argc, __argv);
}
