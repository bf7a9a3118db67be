// Plays the client's part towards the launcher: leaves its command line in a file and tells the launcher to close.

#include "common/base/File.h"
#include "common/platform/LauncherWindow.h"
#include "common/platform/Module.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    WriteWholeFile(JoinPath(FolderOf(ProgramPath()), "started.txt"), AsBytes(GetCommandLineA()));
    SendMessageA(FindWindowA(nullptr, kLauncherWindowTitle), kClientStartedMessage, 0, 0);
    return 0;
}
