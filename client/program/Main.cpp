#include "common/platform/Win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // TODO(L): the application's start-up, loop and shutdown
    return 0;
}
