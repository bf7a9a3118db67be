// The windows of the battle grounds and of death and respawn, opened by the herald's menu, by the server's replies and
// by a death in the world, at both screen sizes.

#include "client/core/NetworkData.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/protocol/Command.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/ui/battleground/BGExchangeDlg.h"
#include "client/ui/battleground/BGResultDlg.h"
#include "client/ui/battleground/BGRoomListDlg.h"
#include "client/ui/battleground/BGScoreDlg.h"
#include "client/ui/battleground/BGStatusDlg.h"
#include "client/ui/community/PartyDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/respawn/RespawnAreaDlg.h"
#include "client/ui/respawn/RespawnQueueDlg.h"
#include "client/ui/respawn/RespawnWaitDlg.h"
#include "client/ui/summon/NumberedListDlg.h"
#include "client/ui/trade/ExchangeDlg.h"
#include "client/ui/trade/StallDlg.h"
#include "common/base/ByteWriter.h"
#include "tests/support/scenario/Fight.h"
#include "tests/support/scenario/Invitations.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/system/tour/TourSupport.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/BattleState.h"
#include "tools/standin/WorldState.h"

#include <array>

namespace
{
constexpr CreatureId kHerald = 0x40000014;
constexpr CreatureId kMaren = 6001;
constexpr int32_t kArenaZone = 10;

/// Every digit of the bar has stood still long enough to be drawn whole.
bool DigitsSettled(const CBGStatusDlg& status)
{
    for (size_t digit = 0; digit < CBGStatusDlg::kDigitCount; ++digit)
        for (const int shown : status.GetHistory(digit))
            if (shown != status.GetDigits()[digit])
                return false;
    return true;
}

class BattleTour : public tour::CTourTest
{
protected:
    standin::CConnection& Link()
    {
        standin::CConnection* link = game.Server().Client(standin::Service::Game);
        EXPECT_NE(link, nullptr);
        return *link;
    }
};

TEST_P(BattleTour, TheHeraldsMenuOpensTheRoomsTheResultsAndTheRewardsTheServerTheScoreAndTheQueueAndARoomTheGame)
{
    game.Server().State<standin::AuthState>().zone = 8;
    game.Server().State<standin::WorldState>().own = {1418.0f, 10.0f, 1440.0f};
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    game.Step(10);
    using namespace PopupCommand;
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kHerald, kBattleRooms));
    CBGRoomListDlg* rooms = scene->GetBGRoomListDlg();
    ASSERT_TRUE(game.StepUntil([&] { return rooms->GetRooms().size() == 4; })) << "the rooms were not listed";
    ASSERT_NO_FATAL_FAILURE(tour.Look(rooms, "battle-rooms"));
    tour.CloseAll();
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kHerald, kBattleResult));
    ASSERT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CBGResultDlg>(), "battle-results"));
    tour.CloseAll();
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kHerald, kBattleExchange));
    ASSERT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CBGExchangeDlg>(), "battle-exchange"));
    tour.CloseAll();

    // The end of the player's own game: a won game of 12 to 7.
    CByteWriter score;
    score.U8(0).U8(1).U8(1).U8(2).U8(3).U8(4).U16(5).U16(12).U16(7);
    Link().Send({Command::CharBGResult, score.Take()});
    ASSERT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CBGScoreDlg>(), "battle-score"));
    scene->GetWindow<CBGScoreDlg>()->Show(false);

    // A place in the queue for the respawn of a siege: third of ten, forty seconds left.
    CByteWriter queue;
    queue.U32(test::CScenario::Network().ownCharacterId).U16(3).U16(10).U16(40).U16(6).U16(4);
    Link().Send({Command::CharRespawnQueue, queue.Take()});
    ASSERT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CRespawnQueueDlg>(), "respawn-queue"));
    scene->GetWindow<CRespawnQueueDlg>()->Show(false);

    // The first room is open: its entry button leads into the battle zone, where the status bar shows the game.
    game.Server().State<standin::BattleState>().opensRooms = true;
    ASSERT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kHerald, kBattleRooms));
    ASSERT_TRUE(game.StepUntil([&] { return rooms->GetRooms().size() == 4; })) << "the rooms were not listed again";
    auto& list = rooms->Get<CGUIListView>(CBGRoomListDlg::Control::Rooms);
    game.Click(list, POINT{20, 8});
    ASSERT_TRUE(game.StepUntil([&] { return list.GetSelectedRow() == 0; })) << "the first room was not selected";
    game.Click(rooms->Get<CGUIObject>(CBGRoomListDlg::Control::FirstEntry));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Network().zone.zone == kArenaZone; })) << "never moved";
    CBGStatusDlg* status = scene->GetBGStatusDlg();
    ASSERT_TRUE(game.StepUntil([&] {
        const CLoadingScreen* loading = CLoadingScreen::GetInstance();
        return status->GetStatus().firstScore == 7 && (!loading || loading->GetLevel() < 0) && DigitsSettled(*status);
    })) << "the game's status never settled";
    EXPECT_FALSE(rooms->IsVisible());
    EXPECT_EQ(status->GetDigits(), (std::array<int, CBGStatusDlg::kDigitCount>{0, 0, 7, 1, 2, 0, 0, 4}));
    ASSERT_NO_FATAL_FAILURE(tour.Look(status, "battle-status"));
}

TEST_P(BattleTour, DeathOpensTheRespawnChoiceAndAChosenPointTheWait)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    ASSERT_NO_FATAL_FAILURE(test::BittenToDeath(game));
    // A click in the world brings the death window.
    CRespawnAreaDlg* death = scene->GetRespawnAreaDlg();
    ASSERT_TRUE(game.StepUntil([&] {
        game.ClickThroughSystem(40, 300);
        return death->IsVisible();
    }));
    ASSERT_NO_FATAL_FAILURE(tour.Look(death, "respawn-choice"));

    // The points on the map, and the wait at the one chosen.
    game.Click(death->Get<CGUIObject>(CRespawnAreaDlg::Control::ChoosePoint));
    CLargeMapDlg* map = scene->GetLargeMapDlg();
    ASSERT_TRUE(game.StepUntil([&] { return map->IsVisible() && map->GetRespawnButtonCount() == 2; }));
    ASSERT_NO_FATAL_FAILURE(tour.Look(map, "respawn-points"));
    game.Click(map->Get<CGUIObject>(static_cast<int>(CLargeMapDlg::Control::RespawnPoint0) + 1));
    ASSERT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CRespawnWaitDlg>(), "respawn-wait"));
}

TEST_P(BattleTour, ASummonAPartyTheOtherPlayerAndTheOwnStallOpenTheirWindows)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // The other player's menu offers the exchange, which she accepts.
    EXPECT_NO_FATAL_FAILURE(test::ChooseFromMenu(game, kMaren, PopupCommand::kExchange));
    EXPECT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CExchangeDlg>(), "exchange"));
    // The inventory opens beside the exchange, from which the items are laid in: neither covers the other.
    const CGUIWindow* exchange = scene->GetWindow<CExchangeDlg>();
    const CGUIWindow* inventory = scene->GetWindow<CInvenSkillDlg>();
    EXPECT_TRUE(inventory->IsVisible());
    EXPECT_LE(exchange->GetX() + exchange->GetWidth(), inventory->GetX()) << "the exchange covers the inventory";
    tour.CloseAll();

    // The server says that the character's summon stands beside it: the summon's command rows come.
    CByteWriter summon;
    summon.U32(test::CScenario::Network().ownCharacterId).U32(0x80030001u).U16(14180).U16(100).U16(14200);
    Link().Send({Command::CharSummon, summon.Take()});
    EXPECT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CNumberedListDlg>(), "summon-rows"));

    // An accepted invitation brings the party's window.
    test::SendPartyInvitation(game);
    ASSERT_TRUE(game.StepUntil([&] { return game.ClickBoxButton(MessageBoxControl::kFirstFree); }));
    EXPECT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CPartyDlg>(), "party"));
    tour.CloseAll();

    // The stall command asks for the stall's name, and the named stall opens.
    game.Say("/shop");
    ASSERT_TRUE(game.StepUntil([] {
        const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
        return box && box->GetTextField();
    })) << "no name was asked for";
    const CMessageBox& box = *CMessageBoxMgr::GetInstance().GetFront();
    game.Type(*box.GetTextField(), "Fine draughts");
    // The box reads its buttons once a frame, through the system's pointer.
    const CGUIButton* ok = box.GetButton(MessageBoxControl::kOk);
    ASSERT_NE(ok, nullptr);
    const CGUIObject* form = ok->GetParentForm();
    ASSERT_NE(form, nullptr);
    const GUIPoint at = ok->GetPositionInForm();
    game.ClickThroughSystem(form->GetX() + at.x + ok->GetWidth() / 2, form->GetY() + at.y + ok->GetHeight() / 2);
    EXPECT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CStallDlg>(), "stall"));
    const CGUIWindow* stall = scene->GetWindow<CStallDlg>();
    EXPECT_TRUE(inventory->IsVisible());
    EXPECT_LE(stall->GetX() + stall->GetWidth(), inventory->GetX()) << "the stall covers the inventory";
}

TOUR_SCREENS(BattleTour);
} // namespace
