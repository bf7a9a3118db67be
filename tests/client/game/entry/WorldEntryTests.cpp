#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
/// The character select reads the pointer and the buttons where the system has them, so the click is a real one.
void ClickWorld(test::CScenario& game, int x, int y)
{
    POINT at{x, y};
    ClientToScreen(game.App().GetWindow(), &at);
    SetCursorPos(at.x, at.y);
    game.Step();
    for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
    {
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
        game.Step();
    }
}

TEST(WorldEntry, TheFirstCharacterEntersTheWorldAndSeesTheOtherPlayerAndTheWolves)
{
    test::CScenario game;
    game.ReachCharacterSelect();
    CharacterSelectState& select = test::CScenario::Game().characterSelect;
    ASSERT_TRUE(game.StepUntil([&] { return select.slots[0].profile.id != 0; }));
    ASSERT_TRUE(game.StepUntil(
        [] { return !CMessageBoxMgr::GetInstance().IsAnyOpen() && !CSceneLayer::GetCameraScript()->IsPlaying(); }));

    // The first character stands in the middle of the stage; a click chooses it, the start button enters with it.
    ClickWorld(game, 422, 370);
    EXPECT_EQ(select.selectedSlot, 0);
    ASSERT_TRUE(game.StepUntil([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
    game.Step(2);
    const CCharSelectDlg& dialog = *CCharSelectDlg::GetInstance();
    EXPECT_EQ(dialog.GetValue(CCharSelectDlg::Value::Name), "Rowan");
    game.Click(dialog.Get<CGUIObject>(CCharSelectDlg::Control::Start));

    ASSERT_TRUE(game.WaitForRequest(Command::CharLogin)) << "the game link did not log in";
    ASSERT_TRUE(game.StepUntil([] { return GetSceneMgr().GetCurrentIndex() == CGameScene::kSceneId; }))
        << "the world was not entered";
    // The box put up while the zone loads is still over the world for a moment: it must say what it waits for.
    const CMessageBox* waiting = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(waiting, nullptr);
    ASSERT_EQ(waiting->GetLines().size(), 1u);
    EXPECT_FALSE(waiting->GetLines().front().empty());
    EXPECT_EQ(test::CScenario::Network().ownCharacterId, 5001u);
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(6001) != nullptr; }));
    for (const uint32_t wolf : {0x80010001u, 0x80020001u, 0x80030003u})
        EXPECT_TRUE(game.StepUntil([wolf] { return GetCreatureMgr().GetCreature(wolf) != nullptr; }))
            << std::hex << wolf;
    game.Step(30);
    game.Capture("world-entry");
}
} // namespace
