/*
 * Runs the options dialog; OK and Cancel exit with 0, other results with 1.
 */
#include "optwerk/OptionsDlg.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const INT_PTR result = COptionsDlg().DoModal();
    return result == IDOK || result == IDCANCEL ? 0 : 1;
}
