/*
 * Runs the launcher's dialog modally between OLE's set-up and tear-down, and exits with 0 for OK
 * or Cancel, otherwise 1.
 */
#include "common/base/Installation.h"
#include "login/LauncherDlg.h"

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLineTail, int)
{
    InitCommonControls();
    // For the web view and DirectMusic.
    OleInitialize(nullptr);
    const INT_PTR result = CLauncherDlg(std::string(kInstallation.loginHost), commandLineTail).DoModal();
    OleUninitialize();
    return result == IDOK || result == IDCANCEL ? 0 : 1;
}
