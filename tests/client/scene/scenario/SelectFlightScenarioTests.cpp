// The character select's camera flights: each flight back from a character ends on the overview, looking where the
// overview looks, however long the last frame of the flight was; and each flight to an empty place ends in front of
// the new character, whichever way its place turns it.

#include "client/core/GameData.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/scene/charselect/CharCreateDlg.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "common/base/Format.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr CVector3 kOverviewEye{138646.98f, 1200.16f, 144921.97f};
constexpr CVector3 kOverviewTarget{138647.33f, 1200.14f, 144922.91f};

/// Frames of a quarter of a second, as a loaded machine draws them.
test::ScenarioOptions SlowFrames()
{
    test::ScenarioOptions options;
    options.frameMilliseconds = 250;
    return options;
}

bool FlightOver()
{
    return !CSceneLayer::GetCameraScript()->IsPlaying();
}

void ExpectOverview(const char* after)
{
    const CViewCamera& camera = CViewCamera::GetInstance();
    const CVector3 eye = camera.GetPosition();
    EXPECT_NEAR(eye.x, kOverviewEye.x, 1.0f) << after;
    EXPECT_NEAR(eye.y, kOverviewEye.y, 1.0f) << after;
    EXPECT_NEAR(eye.z, kOverviewEye.z, 1.0f) << after;
    const CVector3 look = (kOverviewTarget - kOverviewEye).GetNormalized();
    const CVector3 direction = camera.GetDirection().GetNormalized();
    EXPECT_GT(direction.x * look.x + direction.y * look.y + direction.z * look.z, 0.9999f)
        << after << ": the view looks along (" << direction.x << ", " << direction.y << ", " << direction.z << ")";
}

TEST(SelectFlights, EndOnTheOverviewAtAFewFramesASecond)
{
    test::CScenario game(SlowFrames());
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    CharacterSelectState& select = test::CScenario::Game().characterSelect;
    ASSERT_TRUE(game.StepUntil([&] { return select.slots[0].profile.id != 0; }));
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen() && FlightOver(); }));
    CCharSelectDlg* dialog = CCharSelectDlg::GetInstance();

    // The first character, chosen and left again with the back button.
    game.ClickThroughSystem(422, 370);
    ASSERT_EQ(select.selectedSlot, 0);
    ASSERT_TRUE(game.StepUntil([&] { return dialog->IsSelected(); }));
    game.Step(2);
    game.Click(dialog->Get<CGUIObject>(CCharSelectDlg::Control::Back));
    ASSERT_TRUE(game.StepUntil([&] { return select.step == 0 && FlightOver(); }));
    ExpectOverview("the back button");

    // A character made in the empty place right of the first one.
    game.ClickThroughSystem(571, 350);
    ASSERT_EQ(select.selectedSlot, 2);
    ASSERT_TRUE(
        game.StepUntil([] { return CCharCreateDlg::GetInstance() && CCharCreateDlg::GetInstance()->IsVisible(); }));
    CCharCreateDlg* create = CCharCreateDlg::GetInstance();
    const int left = create->GetX();
    const int top = create->GetY();
    game.Type(create->Get<CGUIEdit>(CCharCreateDlg::Control::Name), "Corin");
    while (create->GetBonusPoints() > 0)
        game.Click(left + 128 + 13, top + 296 + 12);
    game.Click(left + 111 + 30, top + 494 + 12);
    ASSERT_TRUE(game.StepUntil([&] { return select.slots[2].profile.name == "Corin" && select.step == 0; }));
    ASSERT_TRUE(game.StepUntil(FlightOver));
    ExpectOverview("the creation");
    game.Capture("select-flight-after-creation");
}

/// How far, in degrees, the figure turns away from the camera: 0 when it faces it, 90 side-on, 180 with its back to it.
float TurnFromTheCamera(TAVCreature& figure)
{
    const CY3DGeneralChrModel* model = figure.GetModel();
    const CVector3 across =
        model->GetBoneTransform("R_HAND")->worldPosition - model->GetBoneTransform("L_HAND")->worldPosition;
    // Facing the viewer, the right hand is on the viewer's left: the hands' line turned a quarter to the front.
    const CVector3 front = CVector3{-across.z, 0, across.x}.GetNormalized();
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    const CVector3 toEye = CVector3{eye.x - figure.GetPosition().x, 0, eye.z - figure.GetPosition().z}.GetNormalized();
    return std::acos(std::clamp(front.x * toEye.x + front.z * toEye.z, -1.0f, 1.0f)) * 180 / 3.14159265f;
}

TEST(SelectFlights, EndInFrontOfTheNewCharacterAtEveryEmptyPlace)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    CharacterSelectState& select = test::CScenario::Game().characterSelect;
    ASSERT_TRUE(game.StepUntil([&] { return select.slots[0].profile.id != 0; }));
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen() && FlightOver(); }));

    // The sample account's empty places; each place turns its figure its own way.
    for (const int32_t slot : {1, 2, 4})
    {
        TAVCreature* figure = GetCreatureMgr().GetCreatureBySerial(static_cast<uint32_t>(slot));
        ASSERT_NE(figure, nullptr) << slot;
        CVector3 screen;
        ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(figure->GetPosition() + CVector3{0, 100, 0}, screen)) << slot;
        game.ClickThroughSystem(static_cast<int>(screen.x), static_cast<int>(screen.y));
        ASSERT_EQ(select.selectedSlot, slot);
        ASSERT_TRUE(game.StepUntil([] {
            return CCharCreateDlg::GetInstance() && CCharCreateDlg::GetInstance()->IsVisible() && FlightOver();
        })) << slot;
        game.Step(2);
        game.Capture(Format("select-creation-place-%d", slot));
        EXPECT_LT(TurnFromTheCamera(*figure), 20.0f) << "the new character of place " << slot << " stands turned away";

        CCharCreateDlg* create = CCharCreateDlg::GetInstance();
        game.Click(create->Get<CGUIObject>(CCharCreateDlg::Control::Cancel));
        ASSERT_TRUE(game.StepUntil([&] { return select.step == 0 && FlightOver(); })) << slot;
    }
}
} // namespace
