#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/net/protocol/GuildRecords.h"
#include "client/net/protocol/RequestSink.h"
#include "client/ui/guild/GuildDlg.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tests/support/Hex.h"

#include <memory>
#include <string>
#include <vector>

namespace test
{
/// Every request that the guild windows and handlers send, in order.
class CGuildRequests : public CRequestSink
{
public:
    struct Sent
    {
        int command;
        Bytes body;
    };

    bool SendRequest(const OutgoingRequest& request) override
    {
        sent.push_back({static_cast<int>(request.command), Bytes(request.body.begin(), request.body.end())});
        return accepts;
    }
    std::vector<Sent> Of(int command) const;
    /// The body of the only request of that command; fails the test unless there is exactly one.
    Bytes Only(int command) const;

    bool accepts = true;
    std::vector<Sent> sent;
};

/// The player "Me" in the world with the guild window built, a chat window and a table of guilds of its own.
class GuildTest : public ChatTest
{
protected:
    static constexpr CreatureId kOwnId = 0x42;

    GuildTest();
    ~GuildTest() override;

    /// A packet of the command with this body, its header announcing every byte and carrying the error.
    static Bytes Packet(uint8_t command, const std::string& body, uint16_t error = 0);
    /// A guild of the table with a name, a fame and a nation.
    static FullGuildRecord Guild(uint32_t id, std::string_view name, uint32_t fame = 0, uint8_t nation = 1);

    /// The text of the message box shown, without its spaces, since the box breaks its lines inside words too; empty
    /// without one. A box that shows removes the ones before it.
    static std::string BoxText();
    static std::string Squeezed(std::string_view text);
    /// Answers the front message box, keeping what the test wrote into its number and text, and removes every box.
    static void Answer(int32_t answer);
    static void RemoveBoxes();
    /// The last line printed in the chat, whole.
    std::string LastChat() const;

    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CCreatureManager creatures;
    CGuildTable table;
    CGuildRequests requests;
    std::unique_ptr<CGuildDlg> window;
};
} // namespace test
