#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/ui/chat/ChatDlg.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{

constexpr uint32_t kEmblem = 0x10000001;
constexpr uint32_t kGate = 0x10000002;
constexpr uint32_t kRam = 0x10000004;

void Say(test::CScenario& game, std::string_view words)
{
    game.Type(GetChatDlg()->GetInputEdit(), words);
    game.Key(VK_RETURN);
}

bool Shown(uint32_t id)
{
    TAVCreature* creature = GetCreatureMgr().GetCreature(id);
    return creature && creature->GetModel() && CSceneLayer::GetCharacterEntry(creature->GetModel()).visible != 0;
}

TEST(SiegeStaging, TheStandInStagesACastleAGateThatOpensAndARamBesideThePlayer)
{
    test::CScenario game;
    game.ReachWorld();
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));

    Say(game, "siege castle");
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kEmblem) != nullptr; }));
    ASSERT_NE(CCastleMgr::GetInstance().GetCastle(7), nullptr);
    EXPECT_EQ(CCastleMgr::GetInstance().GetCastle(7)->GetEmblem(), kEmblem);

    Say(game, "siege gate");
    ASSERT_TRUE(game.StepUntil([] { return Shown(kGate); }));
    EXPECT_EQ(GetCreatureMgr().GetCreature(kGate)->siege.subStage, 2);
    Say(game, "siege open");
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kGate)->siege.subStage == 1; }));
    EXPECT_TRUE(Shown(kGate));

    Say(game, "siege ram");
    ASSERT_TRUE(game.StepUntil([] { return Shown(kRam); }));
    EXPECT_EQ(GetCreatureMgr().GetCreature(kRam)->GetModelName(), "Siege_WallBreaker.GCMDS");
    game.Step(10);
    game.Capture("siege_staging");
}

} // namespace
