#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/scene/charselect/CharCreateDlg.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/login/CharSlotDlg.h"
#include "client/scene/login/LoginDlg.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/splash/SplashScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "common/base/ByteReader.h"
#include "tests/client/scene/scenario/ScenarioSteps.h"
#include "tests/support/windows/ObservedBoxes.h"
#include "tools/standin/CharSelectState.h"

#include <gtest/gtest.h>

namespace
{
using test::CurrentScene;

bool SelectIsCalm()
{
    return !CMessageBoxMgr::GetInstance().IsAnyOpen() && !CSceneLayer::GetCameraScript()->IsPlaying() &&
           test::CScenario::Game().characterSelect.step == 0;
}

/// The first character stands in the middle of the stage seen from the overview.
void ChooseFirstCharacter(test::CScenario& game, std::string_view picture)
{
    ASSERT_TRUE(game.StepUntil(SelectIsCalm));
    // Once the loading picture has faded.
    game.Step(15);
    game.Capture(picture);
    EXPECT_GT(CTerrain::GetInstance().GetHeight(138934.0f, 145607.0f), 500.0f) << "the stage's ground is not there";
    game.ClickThroughSystem(422, 370);
    ASSERT_EQ(test::CScenario::Game().characterSelect.selectedSlot, 0);
    ASSERT_TRUE(game.StepUntil([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
    game.Step(2);
    EXPECT_EQ(CCharSelectDlg::GetInstance()->GetValue(CCharSelectDlg::Value::Name), "Rowan");
}

void WaitForWorld(test::CScenario& game)
{
    ASSERT_TRUE(game.WaitForRequest(Command::CharLogin)) << "the game link did not log in";
    ASSERT_TRUE(game.StepUntil([] { return CurrentScene() == CScene::kGame; })) << "the world was not entered";
    EXPECT_EQ(test::CScenario::Network().ownCharacterId, 5001u);
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(6001) != nullptr; }));
}

/// The option menu's first button counts down and goes back to the character select, with a user login that says
/// the character re-enters.
void ReturnToCharacterSelectAsAReentry(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(test::ReturnToCharacterSelect(game));
    CByteReader in = game.LastRequest().Reader();
    in.U32();
    in.Skip(4);
    EXPECT_EQ(in.U8(), 1) << "the re-entry byte";
}

size_t NationRequests(test::CScenario& game)
{
    return game.Server().Requests(Command::SelectAccountNation).size();
}

// The client runs once per test program, so one scenario covers the whole round: into the world, back to the
// character select, into the world again, and the relog command back to the splash and a new login.
TEST(ReloginScenario, TheWorldAndTheCharacterSelectTakeTurnsAndTheRelogCommandStartsAgainAtTheSplash)
{
    test::CObservedBoxes systemBoxes;
    test::CScenario game;
    {
        const auto lock = game.Server().Lock();
        game.Server().State<standin::CharSelectState>().userLevel = 4;
    }
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    EXPECT_FALSE(CCharSlotDlg::GetInstance()->IsVisible()) << "the server list stays over the character select";
    EXPECT_EQ(NationRequests(game), 0u) << "an account with a nation is asked for none";

    ChooseFirstCharacter(game, "relogin-first-select");
    game.Click(CCharSelectDlg::GetInstance()->Get<CGUIObject>(CCharSelectDlg::Control::Start));
    WaitForWorld(game);

    ReturnToCharacterSelectAsAReentry(game);
    CCreatureManager& creatures = GetCreatureMgr();
    EXPECT_NE(creatures.GetCreature(5002), nullptr);
    for (const uint32_t slot : {1u, 2u, 4u})
        EXPECT_NE(creatures.GetCreature(0xC0000000 + slot), nullptr) << slot;
    EXPECT_EQ(creatures.GetCreature(6001), nullptr) << "the world's creatures went with it";
    // Back alive: the character select knows it, and shows no look of death.
    EXPECT_GT(test::CScenario::Game().characterSelect.currentHitPoints, 0);
    const CPostEffect* post = CSceneLayer::GetPostEffect();
    ASSERT_NE(post, nullptr);
    EXPECT_FALSE(post->IsEffectOn(ScreenEffect::AfterImage));
    EXPECT_TRUE(CCharSelectDlg::GetInstance()->IsVisible());
    EXPECT_FALSE(CCharSlotDlg::GetInstance()->IsVisible());
    EXPECT_EQ(NationRequests(game), 0u);

    // This time a double click on the chosen character starts, once.
    ChooseFirstCharacter(game, "relogin-second-select");
    const size_t startsBefore = game.Server().Requests(Command::CharSelect).size();
    POINT middle{422, 370};
    ClientToScreen(game.App().GetWindow(), &middle);
    SetCursorPos(middle.x, middle.y);
    for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
    {
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
    }
    WaitForWorld(game);
    EXPECT_EQ(game.Server().Requests(Command::CharSelect).size(), startsBefore + 1);
    game.Step(30);
    game.Capture("relogin-second-world");

    // The relog command leaves the world for the splash, which fades in anew.
    CGUIEdit& chat = GetGameScene()->GetChatDlg()->GetInputEdit();
    game.Key(VK_RETURN);
    ASSERT_TRUE(GetGameScene()->GetChatDlg()->IsInputFocused()) << "Return opens the chat's input";
    game.Type(chat, "/relogin");
    EXPECT_EQ(chat.GetText(), "/relogin");
    game.Key(VK_RETURN);
    EXPECT_EQ(chat.GetText(), "");
    ASSERT_TRUE(game.StepUntil([] { return CurrentScene() != CScene::kGame; }));
    EXPECT_EQ(CurrentScene(), CScene::kSplash);
    const auto* splash = static_cast<const CSplashScene*>(GetSceneMgr().FindScene(CScene::kSplash));
    EXPECT_LE(splash->GetFadeLevel(), 100) << "the fade starts again from 0";
    EXPECT_EQ(splash->GetFadeMode(), CScene::kFadingIn);
    EXPECT_EQ(test::CScenario::Game().account.relogin, 2);
    EXPECT_EQ(test::CScenario::Game().GetGameProcess(), nullptr);
    EXPECT_EQ(creatures.GetCreature(5001), nullptr);
    ASSERT_TRUE(game.StepUntil([] {
        const CClientSocket* socket = CClientSocket::GetInstance();
        return CurrentScene() == CScene::kLogin && CLoginDlg::GetInstance()->IsVisible() && socket &&
               socket->GetHandler(LinkSlot::Auth);
    })) << "the login did not come back";
    EXPECT_FALSE(test::CScenario::Login()->IsLoggedIn());
    game.Capture("relogin-login");

    // Logging in again reaches the character select with the account's characters, now of the other race; the
    // server chosen before is asked for again without a question.
    {
        const auto lock = game.Server().Lock();
        auto& account = game.Server().State<standin::CharSelectState>();
        account.nation = 2;
        for (standin::SlotCharacter& character : account.slots)
            character.race = character.id != 0 ? 1 : 0;
    }
    game.Type(game.LoginPassword(), "secret");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount));
    ASSERT_TRUE(game.WaitForRequest(Command::UserLogin));
    ASSERT_TRUE(game.StepUntil([] {
        return CurrentScene() == CScene::kCharSelect && test::CScenario::Game().phase == GamePhase::CharacterSelect;
    }));
    EXPECT_NE(creatures.GetCreature(5001), nullptr);
    ASSERT_NE(CCharCreateDlg::GetInstance(), nullptr);
    EXPECT_EQ(CCharCreateDlg::GetInstance()->GetRace(), 1) << "the creation window of the first account's race";
    EXPECT_EQ(game.Server().Requests(Command::AuthUnifiedCharSelect).size(), 3u);
    EXPECT_FALSE(CCharSlotDlg::GetInstance()->IsVisible());
    EXPECT_EQ(NationRequests(game), 0u);
    ASSERT_TRUE(game.StepUntil(SelectIsCalm));
    game.Step(15);
    game.Capture("relogin-third-select");
    EXPECT_GT(CTerrain::GetInstance().GetHeight(138934.0f, 145607.0f), 500.0f);
}
} // namespace
