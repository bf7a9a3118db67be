#include "client/core/GameData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/scene/charselect/CharCreateDlg.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/charselect/CharSelectScene.h"
#include "client/scene/charselect/ChoiceListDlg.h"
#include "client/scene/charselect/NationBadgeDlg.h"
#include "client/scene/charselect/SelectRequests.h"
#include "client/scene/login/LoginDlg.h"
#include "tests/client/scene/scenario/ScenarioSteps.h"
#include "tests/support/windows/ObservedBoxes.h"
#include "tools/standin/AuthState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

bool SelectIsCalm()
{
    return !CMessageBoxMgr::GetInstance().IsAnyOpen() && !CSceneLayer::GetCameraScript()->IsPlaying() &&
           test::CScenario::Game().characterSelect.step == 0;
}

// The windows of the login and the character select keep to the corners and the middle of a larger screen.
TEST(WideScenario, TheLoginAndTheCharacterSelectLayTheirWindowsOutOnA1024By768Screen)
{
    test::CObservedBoxes systemBoxes;
    test::CScenario game{{.screen = {kWidth, kHeight}}};
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    const CLoginDlg* login = CLoginDlg::GetInstance();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->GetX(), (kWidth - 256) / 2);
    EXPECT_EQ(login->GetY(), (kHeight - 195) / 2);

    ASSERT_TRUE(game.StepUntil(SelectIsCalm));
    game.Step(15);
    game.Capture("wide-character-select");
    const CCharSelectScene* scene = FindCharSelectScene();
    ASSERT_NE(scene, nullptr);
    const CCharSelectDlg* select = scene->GetSelectDlg();
    EXPECT_TRUE(select->IsVisible());
    EXPECT_EQ(select->GetX(), kWidth - 256);
    EXPECT_EQ(select->GetY(), kHeight - 185);
    EXPECT_TRUE(scene->GetBadge()->IsVisible());
    EXPECT_EQ(scene->GetBadge()->GetX(), kWidth - 200);
    EXPECT_EQ(scene->GetBadge()->GetY(), 26);
    EXPECT_EQ(scene->GetNotice()->GetY(), kHeight - 30);

    // The placeholder of slot 1 stands left of the first character; the creation opens at the left edge.
    game.ClickThroughSystem(245 * kWidth / 800, 340 * kHeight / 600);
    EXPECT_EQ(test::CScenario::Game().characterSelect.selectedSlot, 1);
    ASSERT_TRUE(
        game.StepUntil([] { return CCharCreateDlg::GetInstance() && CCharCreateDlg::GetInstance()->IsVisible(); }));
    const CCharCreateDlg* create = CCharCreateDlg::GetInstance();
    EXPECT_EQ(create->GetX(), 10);
    EXPECT_EQ(create->GetY(), (kHeight - 528) / 2);
    game.Step(5);
    game.Capture("wide-creation");

    // With several channels open the channel list comes up in the middle, a light for each load.
    {
        const auto lock = game.Server().Lock();
        game.Server().State<standin::AuthState>().channels = {300, 0, 600, 0, 900};
    }
    CCharCreateDlg::GetInstance()->Show(false);
    ASSERT_TRUE(RequestCharSelect(5001));
    ASSERT_TRUE(game.StepUntil([] {
        const CChoiceListDlg* channels = CChoiceListDlg::GetInstance();
        return channels && channels->IsVisible();
    }));
    const CChoiceListDlg* channels = CChoiceListDlg::GetInstance();
    EXPECT_EQ(channels->GetX(), (kWidth - 256) / 2);
    EXPECT_EQ(channels->GetY(), (kHeight - 195) / 2);
    EXPECT_EQ(channels->GetRowChannels(), (std::vector<int>{0, 2, 4}));
    game.Step(5);
    game.Capture("wide-channels");
}

/// Where a character stands on the screen. The pick answers to the point a little above its feet, within a circle that
/// shrinks with its distance from the camera.
struct FigureOnScreen
{
    CVector3 feet;
    CVector3 picked;
};

FigureOnScreen ProjectFigure(uint32_t id)
{
    FigureOnScreen figure{};
    CVector3 at = GetCreatureMgr().GetCreature(id)->GetPosition();
    EXPECT_TRUE(BaseGraphicsLayer::ProjectToScreen(at, figure.feet));
    at.y += 100.0f;
    EXPECT_TRUE(BaseGraphicsLayer::ProjectToScreen(at, figure.picked));
    return figure;
}

// A character grows with the screen; the part of it that a click chooses it by grows with it, so that a click on the
// same place on its figure chooses it at every resolution.
TEST(WideScenario, AClickOnACharactersLegsChoosesItAtEveryResolution)
{
    for (const test::ScreenSize screen : {test::ScreenSize{800, 600}, {1024, 768}, {1280, 1024}})
    {
        const std::string size = std::to_string(screen.width) + " x " + std::to_string(screen.height);
        test::CObservedBoxes systemBoxes;
        test::CScenario game{{.screen = screen}};
        ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
        ASSERT_TRUE(game.StepUntil(SelectIsCalm)) << size;
        game.Step(15);
        ASSERT_EQ(test::CScenario::Game().characterSelect.selectedSlot, -1) << size;

        // Rowan stands in the middle; the pointer rests on his thighs, a little less than half the way from the picked
        // point down to his feet, which at 800 x 600 lies within the circle with some pixels to spare.
        const FigureOnScreen rowan = ProjectFigure(5001);
        const int x = static_cast<int>(std::lround(rowan.picked.x + (rowan.feet.x - rowan.picked.x) * 0.45f));
        const int y = static_cast<int>(std::lround(rowan.picked.y + (rowan.feet.y - rowan.picked.y) * 0.45f));
        game.PointThroughSystem(x, y);
        game.Step(2);
        EXPECT_EQ(CCharSelectDlg::GetInstance()->GetValue(CCharSelectDlg::Value::Name), "Rowan")
            << size << ": the pointer on his legs shows him";
        game.ClickThroughSystem(x, y);
        EXPECT_EQ(test::CScenario::Game().characterSelect.selectedSlot, 0) << size << ": the click chooses him";
        game.Capture("wide-legs-" + std::to_string(screen.width));
    }
}
} // namespace

namespace
{
// At the overview's distance the pick circle about a character's middle leaves its head and legs out; the pointer
// anywhere on the figure shows that character, and a click on its knees chooses it.
TEST(WideScenario, ThePointerOnAnyPartOfAFigureShowsItsCharacterAndAClickOnItsKneesChoosesIt)
{
    test::CScenario game{{.screen = {1280, 1024}}};
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    ASSERT_TRUE(game.StepUntil(SelectIsCalm));
    game.Step(15);
    const CVector3 feet = GetCreatureMgr().GetCreature(5001)->GetPosition();
    const auto onScreen = [&](float height) {
        CVector3 screen;
        EXPECT_TRUE(BaseGraphicsLayer::ProjectToScreen(feet + CVector3{0, height, 0}, screen)) << height;
        return POINT{static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))};
    };
    const struct
    {
        const char* part;
        float height;
    } parts[] = {{"shins", 15}, {"knees", 30}, {"chest", 70}, {"head", 90}};
    for (const auto& part : parts)
    {
        const POINT at = onScreen(part.height);
        game.PointThroughSystem(at.x, at.y);
        game.Step(2);
        EXPECT_EQ(CCharSelectDlg::GetInstance()->GetValue(CCharSelectDlg::Value::Name), "Rowan") << part.part;
    }
    const POINT beside = onScreen(30);
    game.PointThroughSystem(beside.x + 120, beside.y);
    game.Step(2);
    EXPECT_EQ(CCharSelectDlg::GetInstance()->GetValue(CCharSelectDlg::Value::Name), " ") << "the ground beside him";

    const POINT knees = onScreen(30);
    game.ClickThroughSystem(knees.x, knees.y);
    EXPECT_EQ(test::CScenario::Game().characterSelect.selectedSlot, 0) << "the click on his knees chooses him";
}
} // namespace
