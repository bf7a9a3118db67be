#include "client/script/FatalEnd.h"
#include "common/platform/Win32.h"

#include <cstdlib>

void EndOnFatalError(int code)
{
    // An exit would first stop the other threads, wherever they stand, and then tell every library that it is
    // unloaded; one whose lock a stopped thread held would wait for it, and the window would freeze forever.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
    std::_Exit(code);
}
