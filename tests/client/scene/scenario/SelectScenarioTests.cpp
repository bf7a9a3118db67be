#include "client/core/GameData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/choice/NationChoiceDlg.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/scene/splash/SplashScene.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/CharSelectState.h"

#include <gtest/gtest.h>

namespace
{
int CurrentScene()
{
    return HasSceneMgr() ? GetSceneMgr().GetCurrentIndex() : -1;
}

TEST(SplashScenario, TheStartPictureFadesInForFourTenthsOfASecond)
{
    test::CScenario game;
    ASSERT_EQ(game.Start(), StartFailure::None);
    ASSERT_EQ(CurrentScene(), CScene::kSplash);
    int frames = 0;
    while (CurrentScene() == CScene::kSplash && frames < 100)
    {
        game.Step();
        ++frames;
    }
    // 16-millisecond frames: the level passes 200 in the 26th, and the next frame's update switches.
    EXPECT_GE(frames * 16, 400);
    EXPECT_LE(frames * 16, 400 + 3 * 16);
    EXPECT_EQ(CurrentScene(), CScene::kLogin);
}

TEST(CharacterSelectScenario, AnEmptyAccountChoosesANationAndReachesTheCharacterSelect)
{
    test::CScenario game;
    {
        const auto lock = game.Server().Lock();
        game.Server().State<standin::CharSelectState>().MakeEmpty();
    }
    game.ReachServerChoice();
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
}

TEST(CharacterSelectScenario, TheAccountsCharactersStandInTheBackdropWithPlaceholdersBetween)
{
    test::CScenario game;
    game.ReachServerChoice();
    ASSERT_TRUE(game.StepUntil([] { return CurrentScene() == CScene::kCharSelect; }));
    game.Step(20);
    game.Capture("scenario-character-select");

    CCreatureManager& creatures = GetCreatureMgr();
    ASSERT_NE(creatures.GetCreature(5001), nullptr);
    ASSERT_NE(creatures.GetCreature(5002), nullptr);
    for (const uint32_t slot : {1u, 2u, 4u})
        EXPECT_NE(creatures.GetCreature(0xC0000000 + slot), nullptr) << slot;
    EXPECT_EQ(test::CScenario::Game().characterSelect.step, 0);
    EXPECT_TRUE(CCharSelectDlg::GetInstance()->IsVisible());
}
} // namespace
