#include "client/game/creature/CreatureManager.h"
#include "client/scene/choice/NationChoiceDlg.h"
#include "client/scene/Scene.h"
#include "tests/client/scene/scenario/ScenarioSteps.h"
#include "tests/support/windows/ObservedBoxes.h"
#include "tools/standin/CharSelectState.h"

#include <gtest/gtest.h>

namespace
{
using test::CurrentScene;

TEST(NationScenario, AnEmptyAccountChoosesANationAndReachesTheCharacterSelect)
{
    test::CObservedBoxes systemBoxes;
    test::CScenario game;
    test::SkipServerChoice(game);
    {
        const auto lock = game.Server().Lock();
        game.Server().State<standin::CharSelectState>().MakeEmpty();
    }
    game.ReachLogin();
    game.Type(game.LoginId(), "tester");
    game.Type(game.LoginPassword(), "secret");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.StepUntil([] { return CurrentScene() == CScene::kChoice; }));
    game.Capture("scenario-nation-choice");

    // Confirm before a nation is chosen does nothing.
    game.Click(369 + 20, 513 + 10);
    game.Step(2);
    EXPECT_EQ(CurrentScene(), CScene::kChoice);
    game.Click(444 + 128, 74 + 256);
    ASSERT_EQ(CNationChoiceDlg::GetInstance()->GetChoice(), 1);
    game.Click(369 + 20, 513 + 10);
    ASSERT_TRUE(game.WaitForRequest(Command::SelectAccountNation));
    CByteReader in = game.LastRequest().Reader();
    in.U32();
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.U8(), 2);
    ASSERT_TRUE(game.StepUntil([] { return CurrentScene() == CScene::kCharSelect; }));
    game.Step(20);
    game.Capture("scenario-empty-character-select");
    // Every slot shows the placeholder figure.
    for (uint32_t slot = 0; slot < 5; ++slot)
        EXPECT_NE(GetCreatureMgr().GetCreature(0xC0000000 + slot), nullptr) << slot;
}
} // namespace
