// An entry into the world after a return to the character select shows the character as the first entry did,
// however the view was turned before.

#include "client/core/GameData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/option/OptionDlg.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
// Used as the condition for stepping after both entries. The controlled creature has to exist
// before EyeFromCharacter runs, since that dereferences it without a check.
bool InTheWorld()
{
    return GetSceneMgr().GetCurrentIndex() == CScene::kGame && test::CScenario::Game().phase == GamePhase::World &&
           GetCreatureMgr().GetControlledCreature() && !CMessageBoxMgr::GetInstance().IsAnyOpen();
}

/// Where the eye stands from the character's feet.
CVector3 EyeFromCharacter()
{
    const CY3DGeneralChrModel* model = GetCreatureMgr().GetControlledCreature()->GetModel();
    // An offset rather than a world position, so two entries compare equal even if the character
    // stands elsewhere.
    return CViewCamera::GetInstance().GetPosition() - model->GetPosition();
}

// The ASSERT macros return from this function only, so the caller wraps it in
// ASSERT_NO_FATAL_FAILURE to stop the test as well.
void ReturnThroughTheMenu(test::CScenario& game)
{
    COptionDlg* options = GetOptionDlg();
    ASSERT_NE(options, nullptr);
    options->Show(true);
    game.Click(options->Get<CGUIObject>(COptionDlg::Control::CharacterSelect));
    ASSERT_TRUE(game.StepUntilInLongFrames([] {
        return GetSceneMgr().GetCurrentIndex() == CScene::kCharSelect &&
               test::CScenario::Game().phase == GamePhase::CharacterSelect;
    }));
}

TEST(EntryView, EveryEntryLooksAtTheCharacterAsTheFirstDid)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil(InTheWorld));
    game.Step(10);
    // A reference, so later reads see the live camera; the pitch and distance of the first entry
    // are copied into floats to outlast the turning.
    const CControlCamera& camera = GetCharacterControl().GetCamera();
    const CVector3 first = EyeFromCharacter();
    const float pitch = camera.pitch;
    const float distance = camera.distance;

    // The view turned and tilted before the return, as a player leaves it.
    game.PointThroughSystem(300, 200);
    game.HoldKey(VK_SPACE);
    game.Step(2);
    // Each pass moves the cursor 10 pixels right and down from wherever it is by then, with the
    // space key held throughout.
    for (int frame = 0; frame < 6; ++frame)
    {
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x + 10, at.y + 10);
        game.Step();
    }
    game.ReleaseKey(VK_SPACE);
    game.Step(2);
    // Without a real tilt here, the comparisons after the second entry would pass even if the view
    // were never reset.
    ASSERT_GT(camera.pitch, pitch + 0.1f) << "the view did not tilt";

    ASSERT_NO_FATAL_FAILURE(ReturnThroughTheMenu(game));
    ASSERT_NO_FATAL_FAILURE(game.EnterWorld());
    ASSERT_TRUE(game.StepUntil(InTheWorld));
    // The same ten steps as after the first entry, so both views are measured equally long after
    // arrival.
    game.Step(10);
    EXPECT_NEAR(camera.pitch, pitch, 1e-4f) << "the second entry";
    EXPECT_NEAR(camera.distance, distance, 1e-3f) << "the second entry";
    const CVector3 eye = EyeFromCharacter();
    // Pitch and distance say nothing of the turn around the character; the eye's offset changes
    // with it.
    EXPECT_LT(Vec3Distance(eye, first), 1.0f)
        << "the second entry: the eye stands at (" << eye.x << ", " << eye.y << ", " << eye.z
        << ") from the character, at the first entry at (" << first.x << ", " << first.y << ", " << first.z << ")";
}
} // namespace
