#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/option/OptionDlg.h"
#include "common/base/Clock.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
TEST(ReturnToCharacterSelect, PausesThenLogsInAgainAsAReentry)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    ASSERT_EQ(game.LastRequest().Body().size(), 9u);
    EXPECT_EQ(game.LastRequest().Body()[8], 0);

    const uint32_t before = TickCount();
    GetGameData().ReturnToCharacterSelect();
    EXPECT_GE(TickCount() - before, 3000u);
    EXPECT_EQ(GetGameData().account.relogin, 1);

    ASSERT_TRUE(game.WaitForRequest(Command::UserLogin));
    const Bytes body = game.LastRequest().Body();
    ASSERT_EQ(body.size(), 9u);
    EXPECT_EQ(body[8], 1);
}

// The character entered after a return to the select may be another one, of another guild or of none: the former
// one's standing in his guild does not come with him.
TEST(ReturnToCharacterSelect, LeavesNoGuildStandingOfTheFormerCharacter)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    // As the guild's replies leave it for the master of a guild.
    OwnGuildStanding& standing = GetOwnGuildStanding();
    standing.rank = GuildRank::kMaster;
    standing.rights.fill(GuildRank::kMaster);

    game.TapKey(VK_F11);
    COptionDlg* menu = GetOptionDlg();
    ASSERT_TRUE(game.StepUntil([&] { return menu && menu->IsVisible(); })) << "F11 opened no system menu";
    game.Click(menu->Get<CGUIObject>(COptionDlg::Control::CharacterSelect));
    ASSERT_TRUE(game.StepUntilInLongFrames([] {
        return GetSceneMgr().GetCurrentIndex() == CScene::kCharSelect &&
               test::CScenario::Game().phase == GamePhase::CharacterSelect;
    })) << "the character select did not come";

    const OwnGuildStanding fresh;
    EXPECT_EQ(standing.rank, fresh.rank);
    EXPECT_EQ(standing.rights, fresh.rights);
}
} // namespace
