#pragma once

#include "client/core/GameData.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/Command.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/option/OptionDlg.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/AuthState.h"

#include <gtest/gtest.h>

namespace test
{
/// The account's own server group skips the choice of a server: the user login follows the account login.
inline void SkipServerChoice(CScenario& game)
{
    const auto lock = game.Server().Lock();
    game.Server().State<standin::AuthState>().homeServer = AuthAccountReply::kDirectLoginGroup;
}

/// Once the camera's flight onto the stage is over and no box shows, the first character, who stands in the middle of
/// the overview, chosen by a click on the figure, up to the choice having settled. Failures are the test's.
inline void ChooseTheFirstCharacter(CScenario& game)
{
    ASSERT_TRUE(game.StepUntilInLongFrames(
        [] { return !CMessageBoxMgr::GetInstance().IsAnyOpen() && !CSceneLayer::GetCameraScript()->IsPlaying(); }));
    game.ClickThroughSystem(422, 370);
    ASSERT_TRUE(game.StepUntilInLongFrames([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
    game.Step(2);
}

inline int CurrentScene()
{
    return HasSceneMgr() ? GetSceneMgr().GetCurrentIndex() : -1;
}

/// The option menu, shown, and its first button, clicked: it counts down, logs in again and brings back the character
/// select. The user login stays the last request found. Failures are the test's.
inline void ReturnToCharacterSelect(CScenario& game)
{
    COptionDlg* options = GetOptionDlg();
    ASSERT_NE(options, nullptr);
    options->Show(true);
    game.Click(options->Get<CGUIObject>(COptionDlg::Control::CharacterSelect));
    ASSERT_TRUE(game.WaitForRequest(Command::UserLogin)) << "no login again after the countdown";
    ASSERT_TRUE(game.StepUntil([] {
        return CurrentScene() == CScene::kCharSelect && CScenario::Game().phase == GamePhase::CharacterSelect;
    })) << "the character select did not come back";
}
} // namespace test
