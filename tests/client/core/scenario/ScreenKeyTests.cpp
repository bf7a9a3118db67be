#include "client/core/GameData.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
void PressF12(test::CScenario& game)
{
    int frames = 0;
    ASSERT_TRUE(game.PressSystemKeyUntil(VK_F12, [&] { return ++frames > 3; }));
    game.Step(2);
}

bool InterfaceHidden()
{
    return test::CScenario::Game().display.interfaceHidden;
}

TEST(ScreenKeys, F12InTheLoginSceneHidesNothing)
{
    test::CScenario game;
    game.ReachLogin();
    ASSERT_NO_FATAL_FAILURE(PressF12(game));
    // Hidden now, the world would start with its names, bars and letterbox in the hidden state.
    EXPECT_FALSE(InterfaceHidden());
}

TEST(ScreenKeys, F12HidesTheWindowsOnlyInTheWorld)
{
    test::CScenario game;
    game.ReachCharacterSelect();
    // A box open stops the key before it is looked at.
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    // The in-game windows exist from here on, but are not the player's to hide yet.
    ASSERT_NO_FATAL_FAILURE(PressF12(game));
    EXPECT_FALSE(InterfaceHidden()) << "in the character select";

    game.EnterWorld();
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(GetChatDlg()->IsVisible());
    ASSERT_NO_FATAL_FAILURE(PressF12(game));
    EXPECT_TRUE(InterfaceHidden());
    EXPECT_FALSE(GetChatDlg()->IsVisible());
    ASSERT_NO_FATAL_FAILURE(PressF12(game));
    EXPECT_FALSE(InterfaceHidden());
    EXPECT_TRUE(GetChatDlg()->IsVisible());
}
} // namespace
