#include "client/ui/chat/ChatWorld.h"

#include "client/core/NetworkData.h"

uint32_t OwnCharacterId()
{
    const CNetworkData* network = FindNetworkData();
    return network ? network->ownCharacterId : 0;
}

void ShowChatBalloon(uint32_t /*sender*/, std::string_view /*text*/, int /*milliseconds*/)
{
    // TODO(L): give the creature's character data record the balloon text, cut to its size (issue 13).
}
