/*
 * Checks three administrator commands in one run of the client: a jump to a typed point, the game
 * master body and the return to the login window. SetUp enters the world and raises the account to
 * level 4, and a single test then calls the three member functions in turn. They share one
 * scenario and its world, so their order matters: the last one leaves the world that the others
 * need.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/core/GUIEditBase.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/ClientSocket.h"
#include "client/scene/login/LoginDlg.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "common/base/Format.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Valid only while the player is in the world: after a relogin the own id is 0 and the creature is
// gone.
TAVCreature& Own()
{
    return *GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
}

/// An administrator of level 4 in the world, against the stand-in.
class AdminScenario : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
        ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));
        test::CScenario::Network().account.userLevel = 4;
    }

    void GotoStandsAboveTheGroundOfTheTypedPoint();
    void TheGameMasterBodyComesAndGoesAndTheWeaponSetStays();
    void ReloginLeavesTheWorldForTheLoginWindowAndLogsInAgain();

    test::CScenario game;
};

// One world entry serves the three, the way back to the login window last.
TEST_F(AdminScenario, TheCommandsThatActOnTheClientInTheWorld)
{
    // A failed ASSERT returns only from the function it stands in, so each step is wrapped: the
    // failure is reported here and the next step still runs.
    EXPECT_NO_FATAL_FAILURE(GotoStandsAboveTheGroundOfTheTypedPoint());
    EXPECT_NO_FATAL_FAILURE(TheGameMasterBodyComesAndGoesAndTheWeaponSetStays());
    EXPECT_NO_FATAL_FAILURE(ReloginLeavesTheWorldForTheLoginWindowAndLogsInAgain());
}

void AdminScenario::GotoStandsAboveTheGroundOfTheTypedPoint()
{
    // The point is typed in metres, as the position command prints it: here, where the player stands.
    const CVector3 at = Own().GetPosition();
    const float ground = CTerrain::GetInstance().GetHeight(at.x, at.z);
    ASSERT_GT(ground, 100.0f) << "the test needs ground well above the height at the origin";

    // A position of 12345 is typed as 123.45. The two decimals round by at most 0.005, which stays
    // within the tolerance of 0.01 below.
    game.Say(Format("/goto %.2f %.2f", at.x * 0.01, at.z * 0.01));
    ASSERT_TRUE(game.WaitForRequest(Command::CharAdminCmd));
    CByteReader in = game.LastRequest().Reader();
    EXPECT_EQ(in.U16(), 3);
    in.Skip(18);
    EXPECT_NEAR(in.F32(), at.x * 0.01f, 0.01f);
    // The requested height is 15 units above the ground: over a height of 200 the request carries
    // 2.15.
    EXPECT_NEAR(in.F32(), (ground + 15.0f) * 0.01f, 0.01f);
    EXPECT_NEAR(in.F32(), at.z * 0.01f, 0.01f);
}

void AdminScenario::TheGameMasterBodyComesAndGoesAndTheWeaponSetStays()
{
    const std::string body = Own().GetModelName();
    Own().SetWeaponSet(1);

    game.Say("/gmform");
    ASSERT_TRUE(game.WaitForRequest(Command::CharAdminCmd));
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

void AdminScenario::ReloginLeavesTheWorldForTheLoginWindowAndLogsInAgain()
{
    // Kept before the command, since leaving the world sets the id to 0 and the old creature is
    // then looked up by it.
    const uint32_t ownId = test::CScenario::Network().ownCharacterId;
    game.Say("/relogin");
    // All of it must hold at the same step: login scene, visible dialog, a link in the Auth slot
    // and none in the Game slot.
    ASSERT_TRUE(game.StepUntil([] {
        const CLoginDlg* dialog = CLoginDlg::GetInstance();
        const CClientSocket* socket = CClientSocket::GetInstance();
        return GetSceneMgr().GetCurrentIndex() == CScene::kLogin && dialog && dialog->IsVisible() && socket &&
               socket->GetHandler(LinkSlot::Auth) && !socket->GetHandler(LinkSlot::Game);
    })) << "the login window did not come back with a new authentication link";
    EXPECT_EQ(test::CScenario::Network().ownCharacterId, 0u);
    EXPECT_EQ(GetCreatureMgr().GetCreature(ownId), nullptr);
    EXPECT_EQ(test::CScenario::Game().phase, GamePhase::None);
    game.Capture("chat_relogin");

    // The authentication link waits for the player: the login goes out when the player sends it.
    game.Step(30);
    // The one request is the login that led into the world, so the new link has sent none by
    // itself.
    EXPECT_EQ(game.Server().Requests(Command::AuthAccount).size(), 1u);
    game.LoginId().SetText("");
    game.LoginPassword().SetText("");
    game.Type(game.LoginId(), "tester");
    game.Type(game.LoginPassword(), "secret");
    game.Key(VK_RETURN);
    EXPECT_TRUE(game.WaitForRequest(Command::AuthAccount)) << "no second login";
}
} // namespace
