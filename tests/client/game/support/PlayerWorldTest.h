#pragma once

// A player in the world on the sample tables, with the chat window, a game process and a game link to the stand-in:
// for the popup menu, its commands, the clicks on characters and the answers to questions.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/npc/NPCInfo.h"
#include "client/net/ClientSocket.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tools/standin/Server.h"

#include <string>
#include <vector>

namespace test
{
class PlayerWorldTest : public ChatTest
{
protected:
    static constexpr CreatureId kOwnId = 0x00000042;
    static constexpr int8_t kOwnNation = 1;
    /// In front of the test device's camera, so that a menu beside a creature there is on the screen.
    static constexpr CVector3 kInFront{0, 0, 1000};

    PlayerWorldTest();
    ~PlayerWorldTest() override;

    /// A creature with its record, at that place in world units.
    CharData& AddCharacter(CreatureId id, const std::string& name, int8_t nation, const CVector3& position = kInFront);
    /// An NPC of the zone's list with its creature and record.
    CNPCInfo& AddNPC(CreatureId id, const CVector3& position = kInFront);
    CharData& Own() { return *creatures.GetCharDataMgr().GetCharData(kOwnId); }

    /// The commands of the open menu, top to bottom.
    std::vector<int32_t> Commands() const;
    /// The mouse at (x, y): a frame with the left button down, then one with it up.
    void ClickAt(int x, int y, std::initializer_list<int> keys = {});
    /// A click on entry `index` of the open menu, then the menu's frame; what that answers.
    int ChooseEntry(size_t index);
    /// The lines of the front message box, joined by spaces; empty without one.
    std::string FrontBoxText() const;
    /// Whether the chat window holds a row with this text.
    bool ChatShows(const std::string& text) const;

    void Flush();
    std::vector<standin::Request> Requests(Command command) const { return server.Requests(command); }

    standin::CServer server;
    CClientSocket& socket;
    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
    CCreatureManager creatures;
    CCharacterControl control;
    CGameProcess* process = nullptr;
};
} // namespace test
