#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/ZoneEntry.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/charselect/ChoiceListDlg.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "common/base/Clock.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/AuthState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/// The first character of the sample account, standing in the sample village.
void EnterWorld(test::CScenario& game)
{
    // A fatal assertion only leaves the function it stands in, so this wrapper, and the one around
    // each call of EnterWorld, is what stops the caller too.
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    // Boxes left over from the entry must be gone first, or a test that waits for a box would take
    // an old one for the answer to its move.
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
}

TEST(ZoneMove, AMoveToAnotherZoneReconnectsWithoutABoxAndLoadsThatZone)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    EXPECT_EQ(CSceneLayer::ZoneName, "Zone1");
    CPostEffect* effects = CSceneLayer::GetPostEffect();
    ASSERT_NE(effects, nullptr);
    // The effect, its lock, the weapon set and riding are all given values the move must reset, so
    // the checks after it cannot pass on untouched defaults.
    effects->SetEffect(ScreenEffect::AfterImage, true);
    effects->SetLocked(ScreenEffect::AfterImage, true);
    // A reference, so the checks after the move read the live status and not a copy from before
    // it.
    CCharStatus& status = test::CScenario::Game().status;
    status.weaponSet = 1;
    status.riding = true;

    // The only open channel is taken at once: reply 90, request 41, reply 41, a new game link and its login.
    const size_t logins = game.Server().Requests(Command::CharLogin).size();
    // Entering the world may have logged in already, so the wait is for a count above the one
    // taken before the move.
    ASSERT_TRUE(SendCharMoveZone(GameLink(), 8, 0, CVector3{}));
    ASSERT_TRUE(game.StepUntil([&] { return game.Server().Requests(Command::CharLogin).size() > logins; }))
        << "the new game link did not log in";
    ASSERT_TRUE(game.StepUntil([] { return CSceneLayer::ZoneName == "Zone8"; })) << "the zone was not loaded";
    EXPECT_EQ(test::CScenario::Network().zone.zone, 8);
    EXPECT_EQ(GetSceneMgr().GetCurrentIndex(), CGameScene::kSceneId);
    EXPECT_EQ(test::CScenario::Game().phase, GamePhase::World);
    // The own character must be found among the creatures again once the new zone is loaded.
    EXPECT_NE(GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId), nullptr);
    EXPECT_FALSE(effects->IsEffectOn(ScreenEffect::AfterImage));
    EXPECT_FALSE(effects->IsLocked(ScreenEffect::AfterImage));
    EXPECT_EQ(status.weaponSet, 0);
    EXPECT_FALSE(status.riding) << "the new zone is entered on foot";
    // The stand-in's clock says one in the afternoon; the world's hour follows it from the entry on.
    EXPECT_NEAR(CSceneLayer::HourOfDay, 13.0f, 0.25f);
    // Only the loading notice opens, and it goes by itself.
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    game.Step(10);
    game.Capture("zone-move");
    // The level is raised before the command is said, and 20 is far enough from the 13 checked
    // above to show that the command took effect.
    test::CScenario::Network().account.userLevel = 2;
    game.Say("/setweather 20");
    game.Step();
    EXPECT_NEAR(CSceneLayer::HourOfDay, 20.0f, 0.01f) << "the administrator's hour is the world's";

    // A zone without a map is refused after its NPCs and time are set, and the zone before stays.
    EXPECT_EQ(LoadGameScripts(7), 0);
    EXPECT_EQ(CSceneLayer::ZoneName, "Zone8");
}
TEST(ZoneMove, AChannelChosenInTheWorldIsAskedForInTheZoneOfTheMove)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    {
        // The inner scope gives the lock back before the game is stepped again.
        const auto lock = game.Server().Lock();
        // Entries 0 and 2 are open and the zeros are closed. With two to choose from, the move has
        // to ask the player.
        game.Server().State<standin::AuthState>().channels = {300, 0, 700, 0, 0};
    }
    // The character select has asked for its channel once already.
    const size_t asked = game.Server().Requests(Command::CharServerZone).size();
    ASSERT_TRUE(SendCharMoveZone(GameLink(), 8, 0, CVector3{}));
    ASSERT_TRUE(game.StepUntil([] {
        const CChoiceListDlg* channels = CChoiceListDlg::GetInstance();
        return channels && channels->IsVisible();
    })) << "the channels of the zone were not offered";
    // Showing the list sends nothing: the channel request waits for the player's OK.
    EXPECT_EQ(game.Server().Requests(Command::CharServerZone).size(), asked);
    game.Capture("zone-move-channels");

    // GetInstance can return null, so the reference is taken only after the wait above has seen
    // the dialog.
    CChoiceListDlg& channels = *CChoiceListDlg::GetInstance();
    // Rows count from zero, so row 1 is the second one offered. Its 700 stands at index 2 of the
    // array, and a bare row number in the request would fail the check for 2 below.
    channels.Get<CGUIListBox>(CChoiceListDlg::Control::List).SetSelectedRow(1);
    game.Click(channels.Get<CGUIButton>(CChoiceListDlg::Control::Ok));
    ASSERT_TRUE(game.StepUntil([&] { return game.Server().Requests(Command::CharServerZone).size() > asked; }));
    // The newest request is copied, so the reader below works on an object that lives to the end
    // of the test.
    const standin::Request chosen = game.Server().Requests(Command::CharServerZone).back();
    CByteReader request = chosen.Reader();
    // The reader moves on with each call, so the two-byte channel must be read before the zone
    // byte.
    EXPECT_EQ(request.U16(), 2) << "the second open channel";
    EXPECT_EQ(request.U8(), 8) << "the zone of the move, not the one entered from the character select";
    ASSERT_TRUE(game.StepUntil([] { return CSceneLayer::ZoneName == "Zone8"; })) << "the zone was not loaded";
    EXPECT_FALSE(channels.IsVisible());
}

// A move with no channel open is refused with a box that stays until its OK, clicked, closes it; the zone stays.
TEST(ZoneMove, AMoveWithNoChannelOpenIsRefusedWithABoxThatWaitsForItsOk)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    {
        const auto lock = game.Server().Lock();
        game.Server().State<standin::AuthState>().channels = {0, 0, 0, 0, 0};
    }
    ASSERT_TRUE(SendCharMoveZone(GameLink(), 8, 0, CVector3{}));
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    ASSERT_TRUE(game.StepUntil([&] { return boxes.IsAnyOpen(); })) << "no word of the refusal";
    const CMessageBox* box = boxes.GetFront();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLines(), std::vector<std::string>{"No channel is open."});
    // Taken once the box has been seen, so the time measured is never longer than the box has been
    // open.
    const uint32_t shown = TickCount();
    // Waits a second past the default timeout, by which a box using that timeout would have
    // closed.
    ASSERT_TRUE(game.StepUntilInLongFrames([&] { return TickCount() - shown > CMessageBox::kDefaultTimeout + 1000; }));
    // The box pointer is used again below, so the test must end here if the manager no longer
    // holds it.
    ASSERT_TRUE(boxes.Contains(box)) << "the refusal went by itself";
    const CGUIButton* ok = box->GetButton(MessageBoxControl::kOk);
    ASSERT_NE(ok, nullptr);
    game.ClickThroughSystem(*ok);
    EXPECT_TRUE(game.StepUntil([&] { return boxes.GetCount() == 0; })) << "OK left the box open";
    EXPECT_EQ(CSceneLayer::ZoneName, "Zone1");
}
} // namespace
