#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TAVCreature& Own()
{
    return *GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
}

TEST(AdminFormScenario, TheGameMasterBodyComesAndGoesAndTheWeaponSetStays)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    // The chat window must exist and no message box may be left before a command is typed.
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    test::CScenario::Network().account.userLevel = 2;
    // Taken before the change, since /pcform must bring back exactly this model.
    const std::string body = Own().GetModelName();
    Own().SetWeaponSet(1);

    game.Say("/gmform");
    ASSERT_TRUE(game.WaitForRequest(Command::CharAdminCmd));
    // The request starts with the command number: 56 here, 57 for the way back.
    EXPECT_EQ(game.LastRequest().Reader().U16(), 56);
    EXPECT_TRUE(Own().marks.gmForm);
    EXPECT_EQ(Own().GetModelName(), "PC_GM.GCMDS");
    ASSERT_NE(Own().GetModel(), nullptr);
    EXPECT_STREQ(Own().GetModel()->GetMotionSheetName(), "NO_WEAPON");
    game.Step(60);
    game.Capture("chat_gmform");

    game.Say("/pcform");
    ASSERT_TRUE(game.WaitForRequest(Command::CharAdminCmd));
    EXPECT_EQ(game.LastRequest().Reader().U16(), 57);
    EXPECT_FALSE(Own().marks.gmForm);
    EXPECT_EQ(Own().GetModelName(), body);
    ASSERT_NE(Own().GetModel(), nullptr);
    // Back in its own body the character carries its weapons on its back, of the set that it had chosen.
    EXPECT_STREQ(Own().GetModel()->GetMotionSheetName(), "NO_WEAPON");
    EXPECT_EQ(Own().GetWeaponSet(), 1);
    game.Step(60);
    game.Capture("chat_pcform");
}
} // namespace
