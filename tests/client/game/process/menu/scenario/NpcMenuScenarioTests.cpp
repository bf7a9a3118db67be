#include "client/core/GameData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/quest/QuestOfferDlg.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/scenario/View.h"

#include <gtest/gtest.h>

#include <optional>

#include <windows.h>

namespace
{
constexpr CreatureId kElder = 0x40000003;
constexpr int32_t kOfferCommand = 108;
constexpr int32_t kTalkCommand = 10000;

/// Where the elder's feet stand on the screen; nothing while he is out of sight.
std::optional<CVector3> ElderOnScreen()
{
    TAVCreature* elder = GetCreatureMgr().GetCreature(kElder);
    CVector3 screen;
    if (!elder || !BaseGraphicsLayer::ProjectToScreen(elder->GetPosition(), screen))
        return std::nullopt;
    return screen;
}

/// Waits until the elder's name rests on the screen and clicks it, which opens his menu; gives where it was clicked.
void ClickTheEldersName(test::CScenario& game, POINT& at)
{
    const std::optional<POINT> rested = test::RestingPointOnCreature(game, kElder, test::PointOn::Label);
    ASSERT_TRUE(rested) << "the elder's name is out of sight, or the camera never rested";
    at = *rested;
    game.ClickThroughSystem(at.x, at.y);
    ASSERT_TRUE(game.StepUntil([] { return GetGameProcess() && GetGameProcess()->popup.open != 0; }))
        << "his name, clicked, opened no menu";
}

TEST(NpcMenu, AMenuBesideAnNPCAtTheRightEdgeStaysOnTheScreenWhileItFollowsHim)
{
    test::CScenario game;
    // Within reach of the elder, who stands ahead and to the right, near the screen's right edge.
    ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, {1425.0f, 10.0f, 1434.0f}));
    POINT at{};
    ASSERT_NO_FATAL_FAILURE(ClickTheEldersName(game, at));
    CGameProcess* process = GetGameProcess();
    // Beside him the frame would cross the edge; the menu is moved left as it opens and stays there as it follows him.
    const int width = static_cast<int>(process->popup.width) + 32;
    const int screenWidth = BaseGraphicsLayer::GetScreenWidth();
    ASSERT_GT(at.x + 50 + width, screenWidth) << "the elder's name stands at " << at.x << ", too far left";
    game.Step(10);
    game.Capture("npc-menu-right-edge");
    ASSERT_TRUE(process->popup.open);
    EXPECT_EQ(process->popup.x + width, screenWidth);

    // The offer's entry, clicked near its right end, opens the offer.
    const std::optional<POINT> entry = test::PointOnMenuEntry(kOfferCommand);
    ASSERT_TRUE(entry.has_value()) << "the elder offers no quest";
    game.ClickThroughSystem(process->popup.x + width - 20, entry->y);
    CQuestOfferDlg* offer = GetGameScene()->GetQuestOfferDlg();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(game.StepUntil([&] { return offer->IsVisible(); })) << "the entry's right end was out of reach";
}

TEST(NpcMenu, AMenuAboveAnNPCNearTheTopOfTheScreenStaysOnIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, {1425.0f, 10.0f, 1434.0f}));

    // The view tilted down with the middle button held, until the elder's feet stand so near the top that a menu
    // placed its usual 200 pixels above them would start above the screen, with its first entry, his talk, there.
    constexpr float kFeetTop = 180;
    game.PointThroughSystem(300, 150);
    game.Step(5);
    const float before = ElderOnScreen().value_or(CVector3{}).y;
    test::SendButton(MOUSEEVENTF_MIDDLEDOWN);
    game.Step(2);
    for (int frame = 0; frame < 60 && ElderOnScreen().value_or(CVector3{0, 1000, 0}).y > kFeetTop; ++frame)
    {
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x, at.y + 6);
        game.Step();
    }
    test::SendButton(MOUSEEVENTF_MIDDLEUP);
    game.Step(2);
    const std::optional<CVector3> feet = ElderOnScreen();
    ASSERT_TRUE(feet && feet->y <= kFeetTop)
        << "the view does not tilt that far: the elder's feet from y " << before << " to " << (feet ? feet->y : -1.0f);

    POINT at{};
    ASSERT_NO_FATAL_FAILURE(ClickTheEldersName(game, at));
    CGameProcess* process = GetGameProcess();
    game.Step(10);
    game.Capture("npc-menu-top-edge");
    ASSERT_TRUE(process->popup.open);
    EXPECT_EQ(process->popup.y, 0) << "the menu's frame starts above the screen";
    EXPECT_GE(process->popup.x, 0);

    // Its first entry lies within reach: his talk opens his words.
    const std::optional<POINT> entry = test::PointOnMenuEntry(kTalkCommand, 1);
    ASSERT_TRUE(entry.has_value()) << "the elder has no talk";
    game.ClickThroughSystem(entry->x, entry->y);
    EXPECT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); }))
        << "the talk's entry at " << entry->x << ", " << entry->y << " was out of reach";
}
} // namespace
