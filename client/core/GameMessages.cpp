#include "client/core/GameMessages.h"

#include "client/core/ClientApp.h"
#include "client/core/NetworkData.h"
#include "client/ui/chat/ChatDlg.h"

void PrintSystemLine(std::string_view text, int type)
{
    if (CChatDlg* chat = GetChatDlg())
    {
        const CNetworkData* network = FindNetworkData();
        chat->AddMessage(text, network ? network->ownCharacterId : 0, type);
    }
}

void ShowScreenNotice(std::string_view text, uint32_t colour, float lifetime)
{
    // TODO(N): the screen notice manager's accessor.
    static_cast<void>(text);
    static_cast<void>(colour);
    static_cast<void>(lifetime);
}

void PostQuitToMainWindow()
{
    if (HWND window = GetMainWindow())
        PostMessageA(window, WM_DESTROY, 0, 0);
}
