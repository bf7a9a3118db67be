#pragma once

// What the tests of the in-game windows share: the game state of a player in the world, the front message box read
// and answered, packets built, and the requests that the windows send, kept by a sink or by the stand-in.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/RequestSink.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/standin/Server.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test
{
/// Every request that reaches it, in order, in place of the game link.
class CRequestLog : public CRequestSink
{
public:
    struct Sent
    {
        int command;
        Bytes body;
    };

    bool SendRequest(const OutgoingRequest& request) override;
    std::vector<Sent> Of(int command) const;
    /// The body of the only request of that command; fails the test unless there is exactly one.
    Bytes Only(int command) const;

    /// What SendRequest answers: false plays a link that cannot send.
    bool accepts = true;
    std::vector<Sent> sent;
};

/// A text without its spaces, to compare with what a box shows: a box breaks its lines where it likes, inside words
/// too.
std::string Squeezed(std::string_view text);

/// Free functions of the fixture below that do not depend on its base.
struct WorldWindowBoxes
{
    /// A packet of the command with this body, its header announcing every byte and carrying the error.
    static Bytes Packet(uint8_t command, const std::string& body, uint16_t error = 0);
    static std::string Squeezed(std::string_view text) { return test::Squeezed(text); }
    /// The text of the front message box without its spaces; empty without one.
    static std::string BoxText();
    /// Removes every box; a question removed so is cancelled.
    static void RemoveBoxes();
    /// Answers the front question with that word, writing the number when one is given, and removes every box. What
    /// the test wrote into the box's number and text stays.
    static void AnswerBox(int32_t answer, std::optional<uint32_t> number = std::nullopt);
    /// Answers the front box as the player does, by Return, with a number typed into its field when given; a no
    /// removes every box.
    static void PressBox(bool yes, std::optional<uint32_t> number = std::nullopt);
};

/// The GUI of `Base` (a HudTest, or one of its kind) with the game data, the network data and a creature registry of
/// the test's own installed, and the player's character named.
template <class Base>
class TWorldWindowTest : public Base, public WorldWindowBoxes
{
protected:
    explicit TWorldWindowTest(int32_t serviceType = 0) : network{serviceType, ServerType::Normal, "test"}
    {
        SetGameData(&game);
        SetNetworkData(&network);
        SetCreatureMgr(&creatures);
    }

    ~TWorldWindowTest() override
    {
        RemoveBoxes();
        game.SetPickedItem(nullptr, false);
        creatures.RemoveAll();
        SetCreatureMgr(nullptr);
        SetNetworkData(nullptr);
        SetGameData(nullptr);
    }

    /// The player's identifier in the network data, and the name in the status record.
    void NameOwnCharacter(CreatureId id, std::string_view name)
    {
        network.ownCharacterId = id;
        game.status.character.profile.name = std::string(name);
    }

    /// The player's creature in the registry, with a character record of the player's name.
    TAVCreature* AddOwnCreature()
    {
        const CreatureId id = network.ownCharacterId;
        TAVCreature* creature = creatures.AddCreatureData(id, {}).creature;
        if (CharData* record = creatures.GetCharDataMgr().GetCharData(id))
            record->name = game.status.character.profile.name;
        else
        {
            auto fresh = std::make_unique<CharData>();
            fresh->id = id;
            fresh->name = game.status.character.profile.name;
            creatures.GetCharDataMgr().Add(std::move(fresh));
        }
        return creature;
    }

    /// One frame of the windows with the cursor there and these keys held.
    void Frame(int x, int y, std::initializer_list<int> keys = {})
    {
        this->SampleInput(x, y, keys);
        this->UpdateWindows();
    }

    /// A press in one frame and the release in the next.
    void ClickAt(int x, int y, int button = VK_LBUTTON)
    {
        Frame(x, y, {button});
        Frame(x, y);
    }

    /// The last line printed in the chat window of the base, for a base with one; whole, or empty without one.
    std::string LastChat() const
    {
        const auto& history = this->chat.GetHistory();
        return history.empty() ? std::string() : std::string(history.back().text);
    }

    CGameData game;
    CNetworkData network;
    CCreatureManager creatures;
};

/// The same with a quiet game link to a stand-in that plays the given features (none answers nothing), so that a
/// test sees exactly the requests that the windows send.
template <class Base>
class TLinkedWindowTest : public TWorldWindowTest<Base>
{
protected:
    explicit TLinkedWindowTest(standin::CResponders responders, int32_t serviceType = 0)
        : TWorldWindowTest<Base>(serviceType), server(LoopbackAddress(), std::move(responders)),
          socket(CClientSocket::CreateInstance())
    {
        EXPECT_TRUE(OpenQuietGameLink(socket));
    }

    ~TLinkedWindowTest() override { CClientSocket::DestroyInstance(); }

    /// Every request of that command that reached the stand-in, once those sent before have arrived.
    std::vector<standin::Request> Requests(Command command) const
    {
        FlushGameLink(server);
        return server.Requests(command);
    }

    standin::CServer server;
    CClientSocket& socket;
};
} // namespace test
