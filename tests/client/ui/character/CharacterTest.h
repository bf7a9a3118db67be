#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gamedata/quest/QuestData.h"
#include "client/net/ClientSocket.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/quest/QuestDetailDlg.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tools/standin/Server.h"

#include <string>

namespace test
{
/// The player in the world with the character information and quest detail windows, a chat window, and a game link
/// to the stand-in that takes the requests.
class CharacterTest : public ChatTest
{
protected:
    static constexpr CreatureId kOwnId = 0x42;

    CharacterTest();
    ~CharacterTest() override;

    /// A quest of one phase whose first trigger is given.
    static CQuestData Quest(uint16_t id, std::string title, QuestTrigger trigger = {});
    /// Starts a quest of the table as the start handler does: in the status, then on the running page.
    QuestEntry& Run(uint16_t id);
    /// A click in the middle of a control of a window.
    void ClickOn(const CGUIObject& control);
    /// The text of the front message box without its spaces; empty without one.
    static std::string BoxText();
    static std::string Squeezed(std::string_view text);
    /// Answers the front message box and removes every box.
    static void Answer(int32_t answer);

    standin::CServer server;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CClientSocket& socket;
    CCharInfoDlg info;
    CQuestDetailDlg detail;
};
} // namespace test
