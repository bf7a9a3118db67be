#pragma once

// The program's own resources. The resource compiler reads this file too, hence the macros.

#define IDD_LAUNCHER 102
#define IDI_PROGRAM 128
#define IDD_SPLASH 129

#define IDC_NEW_ACCOUNT 1000
#define IDC_PASSWORD 1001
#define IDC_SETUP 1002
#define IDC_MUSIC 1003
#define IDC_FILE_CHECK 1004
#define IDC_END 1005
#define IDC_STATUS 1006
#define IDC_START 1007
#define IDC_VERSION 1010
#define IDC_SERVERS 1013
#define IDC_NOTICE 10001
