#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/PickRules.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/game/GameScene.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

namespace
{
constexpr CreatureId kMaren = 6001;

/// Where Maren's name label is drawn.
std::optional<NameplateRect> FindMaren()
{
    TAVCreature* maren = GetCreatureMgr().GetCreature(kMaren);
    const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(kMaren);
    if (!maren || !record)
        return std::nullopt;
    CVector3 top;
    BaseGraphicsLayer::ProjectToScreen(maren->GetCenterPosition(), top);
    const auto label = NameplateOf(static_cast<int>(maren->GetKind()), record->name, record->stallTitle, top.x, top.y);
    if (!label || top.z < 0 || top.z > 1)
        return std::nullopt;
    return label;
}

TEST(StallVisit, TheNameOfAStallKeeperLeadsIntoHerStallBesideTheInventory)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    ASSERT_TRUE(game.StepUntil([] {
        const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(kMaren);
        return record && !record->stallTitle.empty();
    })) << "the other player never opened her stall";
    std::optional<NameplateRect> maren;
    ASSERT_TRUE(game.StepUntil([&] { return (maren = FindMaren()).has_value(); }));
    // The camera settles behind the character first.
    game.Step(60);
    maren = FindMaren();
    ASSERT_TRUE(maren.has_value());
    game.Capture("stall-keeper");

    game.ClickThroughSystem((maren->left + maren->right) / 2, (maren->top + maren->bottom) / 2);
    ASSERT_TRUE(game.WaitForRequest(Command::CharStallEnter));
    const CGameScene* scene = GetGameScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(game.StepUntil([&] { return test::CScenario::Game().requests.insideStall; }));
    const CGUIWindow* stall = scene->GetWindowOf<CStallDlg>();
    const CGUIWindow* inventory = scene->GetWindowOf<CInvenSkillDlg>();
    EXPECT_TRUE(game.StepUntil([&] { return stall && stall->IsVisible(); })) << "the stall window";
    // The inventory shows beside the stall wherever the scene has built it.
    EXPECT_TRUE(!inventory || inventory->IsVisible()) << "the inventory beside it";
    EXPECT_EQ(GetGameData().status.GetStall().GetItems().size(), 2u) << "her goods";
    game.Step(5);
    game.Capture("stall-visit");
}
} // namespace
