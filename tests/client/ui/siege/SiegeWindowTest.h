#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/net/protocol/RequestSink.h"
#include "common/base/ManualClock.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tests/support/Hex.h"

#include <string>
#include <vector>

namespace test
{
/// Every request that the castle, siege and battle-ground windows send, in order.
class CSiegeRequests : public CRequestSink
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
        return true;
    }
    std::vector<Sent> Of(int command) const;
    /// The body of the only request of that command, in hex; fails the test unless there is exactly one.
    std::string Only(int command) const;

    std::vector<Sent> sent;
};

/// The player "Me" (0x42) in the world, with a chat window and a sink for the windows' requests.
class SiegeWindowTest : public ChatTest
{
protected:
    static constexpr CreatureId kOwnId = 0x42;

    SiegeWindowTest();
    ~SiegeWindowTest() override;

    /// A packet of the command with this body, its header announcing every byte and carrying the error.
    static Bytes Packet(uint8_t command, const std::string& body, uint16_t error = 0);
    /// The text of the front message box without its spaces; empty without one.
    static std::string BoxText();
    static std::string Squeezed(std::string_view text);
    /// Answers the front message box, with a number for a number box, and removes every box.
    static void Answer(int32_t answer, uint32_t number = 0);
    static void RemoveBoxes();
    /// The last chat line, whole; empty without one.
    std::string LastChat() const;

    CManualClock clock;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CCreatureManager creatures;
    CSiegeRequests requests;
    TAVCreature* own = nullptr;
};
} // namespace test
