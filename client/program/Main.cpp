#include "client/core/ClientApp.h"
#include "common/platform/CrashDump.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    InstallCrashFilter(CrashDumpFilter, true);
    SetDumpKind(DumpKind::Normal);
    SetDumpsEnabled(true);
    // The launcher's arguments are read from the whole command line, which it passes without a program name.
    CClientApp app;
    return app.Run(instance);
}
