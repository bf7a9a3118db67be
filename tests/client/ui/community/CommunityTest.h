#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/FriendPackets.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tools/standin/Server.h"

#include <string>
#include <string_view>

namespace test
{
/// The player "Me" (class 1) with a chat window, a game link to the stand-in, which keeps the requests, and whatever
/// window the test builds.
class CommunityTest : public ChatTest
{
protected:
    static constexpr CreatureId kOwnId = 0x42;

    CommunityTest();
    ~CommunityTest() override;

    static FriendRecord Contact(CreatureId id, std::string_view name, uint32_t presence = 0, uint32_t flags = 0);
    /// The front message box's text without spaces, since a box breaks its lines inside words; empty without one.
    static std::string BoxText();
    static std::string Squeezed(std::string_view text);
    /// Answers the front question box and removes every box.
    static void Answer(int32_t answer);
    std::string LastChat() const;
    /// Every request of that command that reached the stand-in, once those sent before have arrived.
    std::vector<standin::Request> Sent(Command command) const;

    standin::CServer server;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CCreatureManager creatures;
    CClientSocket& socket;
};
} // namespace test
