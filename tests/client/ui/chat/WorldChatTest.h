#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/net/ClientSocket.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tools/standin/Server.h"

#include <string_view>

namespace test
{
/// The chat line of the player "Me" in the world, against a stand-in that answers with `responders`. The test opens
/// the game link on `socket`.
class WorldChatTest : public ChatTest
{
protected:
    static constexpr uint32_t kOwnId = 5;

    explicit WorldChatTest(standin::CResponders responders = {});
    ~WorldChatTest() override;

    /// Types the line into the chat window's input and runs it.
    void Say(std::string_view line);

    standin::CServer server;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CCreatureManager creatures;
    CClientSocket& socket = CClientSocket::CreateInstance();
};
} // namespace test
