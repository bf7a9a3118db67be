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
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    ASSERT_NO_FATAL_FAILURE(PressF12(game));
    // Hidden now, the world would start with its names, bars and letterbox in the hidden state.
    EXPECT_FALSE(InterfaceHidden());
}

TEST(ScreenKeys, F12HidesTheWindowsOnlyInTheWorld)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    // A box open stops the key before it is looked at.
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    // The in-game windows exist from here on, but are not the player's to hide yet.
    ASSERT_NO_FATAL_FAILURE(PressF12(game));
    EXPECT_FALSE(InterfaceHidden()) << "in the character select";

    ASSERT_NO_FATAL_FAILURE(game.EnterWorld());
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(GetChatDlg()->IsVisible());
    ASSERT_NO_FATAL_FAILURE(PressF12(game));
    EXPECT_TRUE(InterfaceHidden());
    EXPECT_FALSE(GetChatDlg()->IsVisible());
    ASSERT_NO_FATAL_FAILURE(PressF12(game));
    EXPECT_FALSE(InterfaceHidden());
    EXPECT_TRUE(GetChatDlg()->IsVisible());
}

/// A few frames for the key to arrive: a tap reads in the frame after it, or never.
bool WithinFrames(test::CScenario& game, bool hidden)
{
    for (int frame = 0; frame < 30 && InterfaceHidden() != hidden; ++frame)
        game.Step();
    return InterfaceHidden() == hidden;
}

void TapBetweenFrames(WORD key)
{
    for (const DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}})
    {
        INPUT input{.type = INPUT_KEYBOARD};
        input.ki.wVk = key;
        input.ki.dwFlags = flags;
        SendInput(1, &input, sizeof(input));
    }
}

// The chat line open for typing takes the keys that type, not F12: a quick tap, down and up before the frame looks,
// hides the windows as a held one does.
TEST(ScreenKeys, AQuickF12HidesTheWindowsWhileTheChatLineIsOpen)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    CChatDlg* chat = GetChatDlg();
    ASSERT_TRUE(chat && chat->IsVisible());
    TapBetweenFrames(VK_RETURN);
    ASSERT_TRUE(game.StepUntil([&] { return chat->IsInputFocused(); })) << "Return did not open the chat line";
    game.Step(2);

    TapBetweenFrames(VK_F12);
    EXPECT_TRUE(WithinFrames(game, true)) << "the quick F12 was lost";
    EXPECT_FALSE(chat->IsVisible());
    game.Step(2);
    TapBetweenFrames(VK_F12);
    EXPECT_TRUE(WithinFrames(game, false)) << "the second quick F12 was lost";
    EXPECT_TRUE(chat->IsVisible());
}
} // namespace
