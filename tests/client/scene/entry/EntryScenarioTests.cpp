#include "client/core/GameData.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/ClientSocket.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/scene/Scene.h"
#include "client/ui/option/OptionDlg.h"
#include "tests/client/scene/scenario/ScenarioSteps.h"
#include "tests/support/graphics/Pixels.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using test::CurrentScene;

/// A picture of the world has little black in it, while the loading picture's last fading frames are nearly all black.
constexpr size_t kWorldPixels = 800 * 600 / 2;

/// From the world's second frame until the loading picture has gone: the frame in which it goes shows the world,
/// with no notice of the loading left over it, and from the camera of the frames that follow.
void ExpectTheWorldRightAfterTheLoadingPicture(test::CScenario& game, const std::string& name)
{
    const CLoadingScreen* loading = CLoadingScreen::GetInstance();
    ASSERT_NE(loading, nullptr);
    ASSERT_GE(loading->GetLevel(), 0) << "no loading picture as the world comes";
    Image shown;
    for (int frame = 0; loading->GetLevel() >= 0; ++frame)
    {
        ASSERT_LT(frame, 20) << "the loading picture does not fade";
        shown = game.StepCaptured(name + "-" + std::to_string(frame));
    }
    EXPECT_GT(test::CountOtherPixels(shown, 0x000000), kWorldPixels) << "a black frame where the fade ends";
    EXPECT_FALSE(CMessageBoxMgr::GetInstance().IsAnyOpen()) << "the loading notice stays over the world";
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    game.Step(10);
    EXPECT_LT(Vec3Distance(eye, CViewCamera::GetInstance().GetPosition()), 1.0f)
        << "the first frame of the world is seen from elsewhere";
}

void ReturnToCharacterSelect(test::CScenario& game)
{
    COptionDlg* options = GetOptionDlg();
    ASSERT_NE(options, nullptr);
    options->Show(true);
    game.Click(options->Get<CGUIObject>(COptionDlg::Control::CharacterSelect));
    ASSERT_TRUE(game.WaitForRequest(Command::UserLogin)) << "no login again after the countdown";
    ASSERT_TRUE(game.StepUntil([] {
        return CurrentScene() == CScene::kCharSelect && test::CScenario::Game().phase == GamePhase::CharacterSelect;
    })) << "the character select did not come back";
}

// The client runs once per test program: the first entry and the one after a return to the character select.
TEST(EntryScenario, TheWorldFollowsTheLoadingPictureWithoutABlackOrAStaleFrame)
{
    test::CScenario game;
    game.ReachCharacterSelect();
    game.StartWorldEntry();
    ExpectTheWorldRightAfterTheLoadingPicture(game, "entry-first");

    ReturnToCharacterSelect(game);
    game.StartWorldEntry();
    ExpectTheWorldRightAfterTheLoadingPicture(game, "entry-again");
}
} // namespace
