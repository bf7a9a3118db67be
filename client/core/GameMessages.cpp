/*
 * Thin helpers that pass text to the chat window or the notice manager and ask the main window to
 * close.
 */
#include "client/core/GameMessages.h"

#include "client/core/ClientApp.h"
#include "client/core/NetworkData.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/notice/NoticeMgr.h"

void PrintSystemLine(std::string_view text, int type)
{
    if (CChatDlg* chat = GetChatDlg())
    {
        // Lines can come before the network data exists; they then carry id 0.
        const CNetworkData* network = FindNetworkData();
        chat->AddMessage(text, network ? network->ownCharacterId : 0, type);
    }
}

void ShowScreenNotice(std::string_view text, uint32_t colour, float lifetime)
{
    CNoticeMgr::GetInstance().AddNotice(text, colour, lifetime, false);
}

void PostQuitToMainWindow()
{
    if (HWND window = GetMainWindow())
        PostMessageA(window, WM_DESTROY, 0, 0);
}
