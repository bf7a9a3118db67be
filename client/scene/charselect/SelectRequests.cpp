/*
 * Sends the character select's create, delete and select requests over the authentication link,
 * with the account id taken from the network data. Creation and deletion first mark the client
 * socket with a status of their own, and `IsClientIdle` reads that status back to tell whether
 * something is pending.
 */
#include "client/scene/charselect/SelectRequests.h"

#include "client/core/NetworkData.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"

namespace
{
uint32_t AccountId()
{
    const CNetworkData* network = FindNetworkData();
    return network ? network->account.accountId : 0;
}

void SetStatus(ClientStatus status)
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(status);
}
} // namespace

bool RequestCharCreate(uint32_t slot, const CharCreationRecord& record)
{
    SetStatus(ClientStatus::CharCreate);
    return SendCharCreate(AuthLink(), AccountId(), slot, record);
}

bool RequestCharDelete(uint32_t slot, CreatureId characterId, std::string_view code)
{
    SetStatus(ClientStatus::CharDelete);
    return SendCharDelete(AuthLink(), AccountId(), characterId, slot, code);
}

bool RequestCharSelect(CreatureId characterId)
{
    // No status is set here, unlike for creation and deletion.
    return SendCharSelect(AuthLink(), AccountId(), characterId);
}

bool IsClientIdle()
{
    const CClientSocket* socket = CClientSocket::GetInstance();
    // Without a socket the client counts as idle; with one, any status other than `Idle` counts as
    // busy, including those set elsewhere.
    return !socket || socket->GetStatus() == ClientStatus::Idle;
}

void ReleaseSelectFocus()
{
    const CGameScene* scene = GetGameScene();
    CChatDlg* chat = scene ? scene->GetChatDlg() : nullptr;
    if (!chat)
        return;
    // Taking the focus first is what pulls it away from another edit; dropping it at once leaves
    // the chat edit inactive too.
    chat->GetInputEdit().SetFocus();
    chat->GetInputEdit().SetFocusState(false);
}
