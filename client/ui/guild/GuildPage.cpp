/*
 * Keeps the window as a CGuildDlg, beside what CDialogPage takes.
 */
#include "client/ui/guild/GuildPage.h"

#include "client/ui/guild/GuildDlg.h"

CGuildPage::CGuildPage(CGuildDlg& window, int page) : CDialogPage(window, page), m_window(window) {}
