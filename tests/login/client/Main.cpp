// Plays the client's part towards the launcher: leaves its command line in a file and tells the launcher to close.

#include "common/base/File.h"
#include "common/platform/Module.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    WriteWholeFile(JoinPath(FolderOf(ProgramPath()), "started.txt"), AsBytes(GetCommandLineA()));
    SendMessageA(FindWindowA(nullptr, "Login"), 0x7B77, 0, 0);
    return 0;
}
