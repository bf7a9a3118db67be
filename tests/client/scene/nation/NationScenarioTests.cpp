#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/scene/charselect/CharCreateDlg.h"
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
    // Declared before the scenario so that it is destroyed after it and covers the client's whole
    // run.
    test::CObservedBoxes systemBoxes;
    test::CScenario game;
    test::SkipServerChoice(game);
    {
        // The lock lasts only for this block, and the account is emptied before the login that
        // will ask for it.
        const auto lock = game.Server().Lock();
        game.Server().State<standin::CharSelectState>().MakeEmpty();
    }
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    EXPECT_EQ(CNationChoiceDlg::GetInstance(), nullptr) << "the login needs nothing of the nation choice";
    game.Type(game.LoginId(), "tester");
    game.Type(game.LoginPassword(), "secret");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.StepUntil([] { return CurrentScene() == CScene::kChoice; }));
    ASSERT_NE(CNationChoiceDlg::GetInstance(), nullptr);
    EXPECT_TRUE(CNationChoiceDlg::GetInstance()->IsVisible());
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
    // Read only to move past the first four bytes; the two bytes after them are the ones checked.
    in.U32();
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.U8(), 2);
    ASSERT_TRUE(game.StepUntil([] { return CurrentScene() == CScene::kCharSelect; }));
    game.Step(20);
    game.Capture("scenario-empty-character-select");
    // Every slot shows the placeholder figure.
    for (uint32_t slot = 0; slot < 5; ++slot)
        EXPECT_NE(GetCreatureMgr().GetCreature(0xC0000000 + slot), nullptr) << slot;

    // The second nation's characters are of the Ormun race: two classes, each with its own body.
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    game.ClickThroughSystem(245, 340);
    ASSERT_TRUE(
        game.StepUntil([] { return CCharCreateDlg::GetInstance() && CCharCreateDlg::GetInstance()->IsVisible(); }));
    CCharCreateDlg& create = *CCharCreateDlg::GetInstance();
    // The same pointer is used through all the class changes below, so a change must alter this
    // creature in place and not replace it.
    TAVCreature* figure = GetCreatureMgr().GetCreatureBySerial(1);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(create.GetRace(), 1);
    EXPECT_EQ(create.GetClass(), 17);
    EXPECT_EQ(figure->GetModelName(), "PC_Ormun_A.GCMDS");
    const int left = create.GetX();
    const int top = create.GetY();
    // Offsets count from the window's corner, read once above, so the window must not move. For
    // example, arrow(197, 205) clicks at left + 203, top + 211.
    const auto arrow = [&](int x, int y) { game.Click(left + x + 6, top + y + 6); };
    arrow(197, 205);
    EXPECT_EQ(create.GetClass(), 18);
    EXPECT_EQ(create.GetSex(), 2);
    EXPECT_EQ(figure->GetModelName(), "PC_Ormun_B.GCMDS");
    arrow(108, 205);
    EXPECT_EQ(create.GetClass(), 17);
    EXPECT_EQ(figure->GetModelName(), "PC_Ormun_A.GCMDS");
    // Sex and clothes come with the class.
    arrow(197, 85);
    arrow(197, 175);
    EXPECT_EQ(create.GetSex(), 1);
    EXPECT_EQ(create.GetBody(), 0);
    arrow(108, 115);
    EXPECT_EQ(create.GetHair(), 1);
    EXPECT_EQ(figure->GetHairName(), "HAIR01");
    arrow(108, 145);
    EXPECT_EQ(create.GetFace(), 7);
    EXPECT_EQ(figure->GetFaceName(), "FACE07");
    game.Capture("scenario-ormun-creation");

    // A click on a turn arrow turns the figure one way; holding the same arrow turns it the other.
    const float before = figure->GetDirection();
    arrow(108, 235);
    const float clicked = figure->GetDirection();
    EXPECT_NEAR(clicked, before - 0.15f, 1e-3f);
    POINT at{left + 108 + 6, top + 235 + 6};
    ClientToScreen(game.App().GetWindow(), &at);
    SetCursorPos(at.x, at.y);
    game.Step();
    // Six frames pass with the button down, about 6 * 0.15 - 0.15 = 0.75 in all, which clears the
    // 0.5 checked below. The release must follow, or the system's button would stay down for later
    // steps.
    for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
    {
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
        game.Step(flag == MOUSEEVENTF_LEFTDOWN ? 6 : 2);
    }
    EXPECT_GT(figure->GetDirection(), clicked + 0.5f) << "0.15 a frame while held, less one step for the click";

    // A name with a forbidden word is refused before anything is sent.
    game.Type(create.Get<CGUIEdit>(CCharCreateDlg::Control::Name), "Goldseller");
    // Spends all the bonus points, so that leftover points cannot be the reason for the box.
    for (int point = 0; point < 5; ++point)
        arrow(128 + 7, 296 + 6);
    EXPECT_EQ(create.GetBonusPoints(), 0);
    game.Click(left + 111 + 30, top + 494 + 12);
    game.Step();
    ASSERT_NE(CMessageBoxMgr::GetInstance().GetFront(), nullptr);
    // Only the box's first line is compared, as the start of the whole text. The check for an
    // empty line is needed because every text starts with an empty one.
    const std::string& shown = CMessageBoxMgr::GetInstance().GetFront()->GetLines().front();
    EXPECT_TRUE(!shown.empty() && TableText(2784).starts_with(shown)) << shown;
    EXPECT_TRUE(game.Server().Requests(Command::CharCreate).empty());
}
} // namespace
