#pragma once

// The program's own resources. The resource compiler reads this file too, hence the macros.

#define IDI_PROGRAM 128

// The cursors, by the state that shows each.
#define IDC_CURSOR_NORMAL 104
#define IDC_CURSOR_HINT 105
#define IDC_CURSOR_PRESSED 106
#define IDC_CURSOR_REPAIR 107
#define IDC_CURSOR_ITEM 108
#define IDC_CURSOR_HOSTILE 109
#define IDC_CURSOR_FRIENDLY 110
#define IDC_CURSOR_BUSY 111
