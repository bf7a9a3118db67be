#include "client/game/link/EntryNotice.h"

#include "client/core/ClientApp.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"

#include <string>

namespace
{
/// Only compared with the boxes that stand, never followed.
const CMessageBox* g_notice = nullptr;
} // namespace

void ShowEntryNotice()
{
    CloseEntryNotice();
    CMessageBox& notice = CMessageBox::Create();
    notice.Show(TableText(kEnteringText), MessageBoxStyle::kNotice);
    g_notice = &notice;
    if (CClientApp* app = FindClientApp())
        app->Render();
}

void CloseEntryNotice()
{
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    // A box made later at the same address is another one, unless it says the same.
    if (g_notice && boxes.Contains(g_notice) && !g_notice->GetLines().empty() &&
        g_notice->GetLines().front() == TableText(kEnteringText))
        boxes.Remove(g_notice);
    g_notice = nullptr;
}
