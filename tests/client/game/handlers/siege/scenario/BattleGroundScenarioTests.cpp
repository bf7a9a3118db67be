#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/BattleGroundPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/battleground/BGExchangeDlg.h"
#include "client/ui/battleground/BGRoomListDlg.h"
#include "client/ui/chat/ChatDlg.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
TEST(BattleGroundScenario, TheStandInListsRoomsAndQuotesRewards)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    // Waits for the chat window and for the last message box to close before the windows are
    // opened.
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CBGRoomListDlg* rooms = GetGameScene()->GetBGRoomListDlg();
    ASSERT_NE(rooms, nullptr);
    rooms->Show(true);
    SendCharBGRoomList(GameLink());
    ASSERT_TRUE(game.StepUntil([&] { return rooms->GetRooms().size() == 4; }));
    auto& list = rooms->Get<CGUIListView>(CBGRoomListDlg::Control::Rooms);
    // Rows count from 0, so this is the last of the four rooms, expected in the colour of a closed
    // one.
    EXPECT_EQ(list.GetListRow(3)->GetCellColor(0), CBGRoomListDlg::kClosedColour);
    game.Step(2);
    game.Capture("battle_rooms_standin");

    rooms->Show(false);

    CBGExchangeDlg* exchange = GetGameScene()->GetBGExchangeDlg();
    ASSERT_NE(exchange, nullptr);
    exchange->Show(true);
    auto& kinds = exchange->Get<CGUIListView>(CBGExchangeDlg::Control::Kinds);
    kinds.SetSelectedRow(1);
    // The click handler is called directly after the row is selected; row 1 must lead to kind 2.
    kinds.OnClick(&kinds, 0, 0);
    ASSERT_TRUE(game.StepUntil([&] { return exchange->GetKind() == 2; }));
    EXPECT_EQ(exchange->Get<CGUILabel>(CBGExchangeDlg::Control::Available).GetText(), "500");
    game.Capture("battle_exchange_standin");
}
} // namespace
