#include "client/core/GameData.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/PlayerControl.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32_t kHoldToRun = 3000;

TEST(WorldClickScenario, AClickThatAWindowTakesNeverReachesTheGroundBeneathIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    const CGameData& data = test::CScenario::Game();
    ASSERT_TRUE(data.input.mouseInterface);
    CCharacterControl& control = GetCharacterControl();

    game.TapKey('I');
    const CGUIWindow* inventory = GetGameScene()->GetWindow<CInvenSkillDlg>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(inventory->IsVisible());
    game.Capture("world-click-inventory");

    // Below the title, in the window's body: the world behind it is ground.
    game.ClickThroughSystem(inventory->GetX() + inventory->GetWidth() / 2, inventory->GetY() + 40);
    game.Step(4);
    EXPECT_FALSE(control.orders.moving);
    EXPECT_EQ(control.orders.holdToRunCountdown, 0);
    EXPECT_EQ(control.orders.pickedGroundItem, -1);
    EXPECT_EQ(control.GetPlayerControl().attackTarget, -1);

    // The same click left of the window goes to the ground: the player is sent there and may hold on to run.
    game.ClickThroughSystem(inventory->GetX() / 2, inventory->GetY() + 40);
    EXPECT_EQ(control.orders.holdToRunCountdown, kHoldToRun);
}
} // namespace
