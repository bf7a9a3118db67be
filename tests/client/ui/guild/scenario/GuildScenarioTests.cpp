#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildListPanel.h"
#include "common/base/ByteReader.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/WorldState.h"

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace
{
TEST(GuildScenario, TheGuildKeyListsTheServersGuildsAndAnApplicationMakesTheCharacterAMember)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    CGuildDlg* guild = GetGameScene() ? GetGameScene()->GetGuildDlg() : nullptr;
    ASSERT_NE(guild, nullptr);
    // The notice shown while the world loads goes by itself; until then the world takes no keys.
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    ASSERT_TRUE(game.PressSystemKeyUntil('G', [&] { return guild->IsVisible(); }));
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

    // A yes to the two relation questions goes out as relation requests of kinds 4 and 3.
    AnswerWords& answers = test::CScenario::Game().answers;
    const struct
    {
        int32_t& answer;
        uint32_t other;
        uint32_t value;
        uint8_t kind;
    } kQuestions[] = {{answers.guildListA, 71, 9, 4}, {answers.guildListB, 72, 0, 3}};
    answers.guildListAValues = {71, 9};
    answers.guildListBValue = 72;
    for (const auto& question : kQuestions)
    {
        question.answer = kAnswerAccepted;
        ASSERT_TRUE(game.WaitForRequest(Command::CharGuildList));
        CByteReader in = game.LastRequest().Reader();
        in.Skip(4);
        EXPECT_EQ(in.U32(), chosen);
        EXPECT_EQ(in.U32(), question.other);
        EXPECT_EQ(in.U32(), question.value);
        EXPECT_EQ(in.U8(), question.kind);
    }

    // Another player of a guild of the nation invites the character: the question names both, and a yes joins.
    const uint32_t other = standin::WorldState{}.other.id;
    CharData* inviter = GetCharDataMgr().GetCharData(other);
    ASSERT_NE(inviter, nullptr);
    inviter->standing.guildId = chosen;
    GuildInvitation& invitation = GetSocialRequestState().guildInvitation;
    invitation = {.state = GuildInvitation::kWaiting, .inviter = other, .guildId = chosen};
    ASSERT_TRUE(game.StepUntil([&] { return invitation.state == GuildInvitation::kNone; }));
    CMessageBox* invited = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(invited, nullptr);
    ASSERT_EQ(invited->answer, &invitation.answer);
    invited->answer = nullptr;
    invitation.answer = kAnswerAccepted;
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    const size_t commands = game.Server().Requests(Command::CharGuildCmd).size();
    ASSERT_TRUE(game.StepUntil([&] { return game.Server().Requests(Command::CharGuildCmd).size() > commands; }));
    const standin::Request sent = game.Server().Requests(Command::CharGuildCmd).back();
    CByteReader in = sent.Reader();
    EXPECT_EQ(in.U32(), chosen);
    EXPECT_EQ(in.U32(), test::CScenario::Network().ownCharacterId);
    EXPECT_EQ(in.U32(), other);
    in.Skip(27);
    EXPECT_EQ(in.U16(), 1) << "joined";
}
} // namespace
