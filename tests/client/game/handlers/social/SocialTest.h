#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/StatusHost.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/gui/SampleTexts.h"
#include "tests/support/Hex.h"

#include <string>
#include <vector>

class CGameScene;

namespace test
{
/// The in-game scene with its windows built, and the game process, for as long as it lives.
class CSocialScene
{
public:
    explicit CSocialScene(CGameData& game);
    ~CSocialScene();
    CSocialScene(const CSocialScene&) = delete;
    CSocialScene& operator=(const CSocialScene&) = delete;

    /// Null when the scene could not be made.
    CGameScene* scene = nullptr;

private:
    CGameData& m_game;
    CSceneMgr m_scenes;
};

/// The game state of a player `kOwnId` in the world, with a chat window and the message boxes on a real screen.
class SocialTest : public HudTest
{
protected:
    static constexpr CreatureId kOwnId = 0x42;

    SocialTest();
    ~SocialTest() override;

    /// A packet of the command with this body, its header announcing every byte and carrying the error word.
    static Bytes Packet(uint8_t command, const std::string& body, uint16_t error = 0);

    /// The chat rows, oldest first.
    std::vector<std::string> ChatRows() const;
    /// The text of the front message box without its spaces, which wrapping may drop; empty when none is open.
    std::string BoxText() const;
    /// A text as BoxText gives it.
    static std::string Squeezed(std::string text);
    /// Deletes every message box.
    static void CloseBoxes();

    CSampleTexts texts;
    CSocialRequestState social;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CCreatureManager creatures;
    CChatDlg chat{20, 300, 1};
    CGameEventHandler link;
};
} // namespace test
