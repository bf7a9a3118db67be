#include "client/core/GameData.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildListPanel.h"
#include "tests/support/scenario/Scenario.h"

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace
{
/// Holds a key down, as the system sees it, until its effect shows, then lets it go.
[[nodiscard]] bool PressWorldKeyUntil(test::CScenario& game, WORD key, const std::function<bool()>& done)
{
    const auto send = [key](DWORD flag) {
        INPUT input{.type = INPUT_KEYBOARD};
        input.ki.wVk = key;
        input.ki.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
    };
    send(0);
    const bool happened = game.StepUntil(done);
    send(KEYEVENTF_KEYUP);
    game.Step();
    return happened;
}

TEST(GuildScenario, TheGuildKeyListsTheServersGuildsAndAnApplicationMakesTheCharacterAMember)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    CGuildDlg* guild = GetGameScene() ? GetGameScene()->GetGuildDlg() : nullptr;
    ASSERT_NE(guild, nullptr);
    // The notice shown while the world loads goes by itself; until then the world takes no keys.
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    ASSERT_TRUE(PressWorldKeyUntil(game, 'G', [&] { return guild->IsVisible(); }));
    const auto& rows = guild->Get<CGUIListView>(100 + CGuildListPanel::List);
    ASSERT_TRUE(game.StepUntil([&] { return rows.GetRowCount() == CGuildListPanel::kRows; }))
        << "a character without a guild sees the first page by fame";
    game.Capture("guild_window_in_world");

    // The best-known guild of the player's nation takes the application.
    CGuildListPanel& list = guild->GetListPanel();
    const std::vector<uint32_t>& shown = list.GetDisplayList();
    int choice = -1;
    for (size_t i = 0; i < shown.size() && choice < 0; ++i)
        if (list.FindGuild(static_cast<int32_t>(shown[i]))->wire.head.nation == test::CScenario::Game().account.nation)
            choice = static_cast<int>(i);
    ASSERT_GE(choice, 0);
    const uint32_t chosen = shown[static_cast<size_t>(choice)];
    list.SelectGuild(choice);
    list.ApplyToGuild();
    CMessageBox* question = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(question, nullptr);
    int32_t* answer = std::exchange(question->answer, nullptr);
    ASSERT_NE(answer, nullptr);
    *answer = kAnswerAccepted;
    ASSERT_TRUE(game.WaitForRequest(Command::CharGuildCmd));
    ASSERT_TRUE(game.StepUntil([&] { return test::CScenario::Game().own.guildId == chosen; }));
    EXPECT_FALSE(game.Server().Requests(Command::CharGuildMemberInfo).empty());
}
} // namespace
