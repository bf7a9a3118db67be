#include "client/core/GameData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/net/ClientSocket.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/Scene.h"
#include "tests/client/scene/scenario/ScenarioSteps.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <gtest/gtest.h>

namespace
{
using test::CurrentScene;

// The client runs once per test program, so one scenario goes from the start to the character select.
TEST(SelectScenario, TheSplashFadesInAndTheAccountsCharactersStandInTheBackdrop)
{
    // Start-up's own notices (the machine check) are not what this scenario looks at.
    test::CObservedBoxes systemBoxes;
    test::CScenario game;
    test::SkipServerChoice(game);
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
    ASSERT_EQ(CurrentScene(), CScene::kLogin);

    ASSERT_TRUE(game.StepUntil([] { return CClientSocket::GetInstance()->GetHandler(LinkSlot::Auth) != nullptr; }));
    game.Type(game.LoginId(), "tester");
    game.Type(game.LoginPassword(), "secret");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::UserLogin));
    ASSERT_TRUE(game.StepUntil([] { return CurrentScene() == CScene::kCharSelect; }));
    game.Step(20);
    game.Capture("scenario-character-select");

    CCreatureManager& creatures = GetCreatureMgr();
    EXPECT_NE(creatures.GetCreature(5001), nullptr);
    EXPECT_NE(creatures.GetCreature(5002), nullptr);
    for (const uint32_t slot : {1u, 2u, 4u})
        EXPECT_NE(creatures.GetCreature(0xC0000000 + slot), nullptr) << slot;
    EXPECT_EQ(test::CScenario::Game().characterSelect.step, 0);
    EXPECT_TRUE(CCharSelectDlg::GetInstance()->IsVisible());
}
} // namespace
