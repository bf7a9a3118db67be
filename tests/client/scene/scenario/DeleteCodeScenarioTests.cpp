#include "client/core/GameData.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/scene/charselect/CharCreateDlg.h"
#include "client/scene/charselect/CharDeleteDlg.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "tests/client/scene/scenario/ScenarioSteps.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
/// At the character select, the first character chosen and its Delete clicked, up to the delete window showing.
/// Failures are the test's.
void OpenTheDeleteWindow(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    ASSERT_NO_FATAL_FAILURE(test::ChooseTheFirstCharacter(game));
    game.ClickThroughSystem(CCharSelectDlg::GetInstance()->Get<CGUIObject>(CCharSelectDlg::Control::Delete));
    ASSERT_TRUE(game.StepUntil([] { return CCharDeleteDlg::GetInstance()->IsVisible(); })) << "Delete opened nothing";
}
} // namespace

// The delete window's code field takes the keys as the window opens; a refusal's box takes them while it shows, and
// once it has gone they go to the code again, for the player to type the right one, whether the window itself refused
// the code or the server did.
TEST(DeleteCodeScenario, AfterARefusalTheCodeTakesTheKeysAgain)
{
    struct Case
    {
        std::string_view code;
        int refusal;
    };
    for (const Case& refusal : {Case{"ab", 617}, Case{"abcd", 306}})
    {
        SCOPED_TRACE(refusal.code);
        test::CScenario game;
        ASSERT_NO_FATAL_FAILURE(OpenTheDeleteWindow(game));
        CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
        CCharDeleteDlg* remove = CCharDeleteDlg::GetInstance();
        CGUIEdit& code = remove->Get<CGUIEdit>(CCharDeleteDlg::Control::Code);
        game.TypeKeys(refusal.code);
        ASSERT_EQ(code.GetText(), refusal.code) << "the code field does not take the keys as the window opens";

        game.Key(VK_RETURN);
        ASSERT_TRUE(game.StepUntil(
            [&] { return boxes.GetFront() && boxes.GetFront()->GetLines().front() == TableText(refusal.refusal); }));
        ASSERT_TRUE(game.StepUntilInLongFrames([&] { return !boxes.IsAnyOpen(); }));
        game.Step(2);
        ASSERT_TRUE(remove->IsVisible());
        game.TypeKeys("1234");
        ASSERT_EQ(code.GetText(), "1234") << "the keys went nowhere after the refusal";
        game.Key(VK_RETURN);
        ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().characterSelect.slots[0].profile.id == 0; }))
            << "the right code typed after the refusal deleted nothing";
    }
}

// OK does nothing while its request waits: a double click on it, the code typed, sends one request and shows no
// refusal of the emptied field over the wait. The server answers late, as a real one does, so that the second click
// comes while the first one's answer is still on its way.
TEST(DeleteCodeScenario, ADoubleClickOnOkSendsOneRequestAndRefusesNothing)
{
    for (const bool quick : {false, true})
    {
        SCOPED_TRACE(quick ? "both clicks within a frame" : "a click in each frame");
        test::CScenario game({.server = {.delay = std::chrono::milliseconds(400)}});
        ASSERT_NO_FATAL_FAILURE(OpenTheDeleteWindow(game));
        CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
        CCharDeleteDlg* remove = CCharDeleteDlg::GetInstance();
        game.TypeKeys("1234");

        const CGUIObject& ok = remove->Get<CGUIObject>(CCharDeleteDlg::Control::Ok);
        const GUIPoint inForm = ok.GetPositionInForm();
        const int x = remove->GetX() + inForm.x + ok.GetWidth() / 2;
        const int y = remove->GetY() + inForm.y + ok.GetHeight() / 2;
        if (quick)
        {
            game.QuickDoubleClickThroughSystem(x, y);
        }
        else
        {
            game.ClickThroughSystem(x, y);
            game.ClickThroughSystem(x, y);
        }
        bool refused = false;
        ASSERT_TRUE(game.StepUntil([&] {
            for (size_t index = 0; const CMessageBox* box = boxes.GetBox(index); ++index)
                refused = refused || box->GetLines().front() == TableText(617);
            return test::CScenario::Game().characterSelect.slots[0].profile.id == 0 && !boxes.IsAnyOpen();
        })) << "the character was not deleted";
        EXPECT_FALSE(refused) << "a refusal of the code showed over the wait";
        EXPECT_EQ(game.Server().Requests(Command::CharDelete).size(), 1u);
    }
}

// On a slow frame a double click on OK and the server's answer, which deletes the character and closes the window,
// all come before the next frame. The grey figure left in the character's place stands behind OK, and neither press
// of the double click was aimed at it: no new character's form opens there, and the view flies back to the overview.
TEST(DeleteCodeScenario, ADoubleClickOnOkAnsweredWithinOneFrameOpensNoFormOnTheFigureLeft)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    ASSERT_TRUE(
        game.StepUntilInLongFrames([&] { return !boxes.IsAnyOpen() && !CSceneLayer::GetCameraScript()->IsPlaying(); }));
    game.ClickThroughSystem(422, 370);
    ASSERT_TRUE(game.StepUntilInLongFrames([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
    game.Step(2);
    game.ClickThroughSystem(CCharSelectDlg::GetInstance()->Get<CGUIObject>(CCharSelectDlg::Control::Delete));
    CCharDeleteDlg* remove = CCharDeleteDlg::GetInstance();
    ASSERT_TRUE(game.StepUntil([&] { return remove->IsVisible(); })) << "Delete opened nothing";
    game.TypeKeys("1234");
    game.Step(2);

    const CGUIObject& ok = remove->Get<CGUIObject>(CCharDeleteDlg::Control::Ok);
    const GUIPoint inForm = ok.GetPositionInForm();
    const POINT at{remove->GetX() + inForm.x + ok.GetWidth() / 2, remove->GetY() + inForm.y + ok.GetHeight() / 2};
    ASSERT_TRUE(game.PointThroughSystemUntilSeen(at));
    for (int click = 0; click < 2; ++click)
    {
        test::SendButton(MOUSEEVENTF_LEFTDOWN);
        test::SendButton(MOUSEEVENTF_LEFTUP);
    }
    const CharacterSelectState& select = test::CScenario::Game().characterSelect;
    ASSERT_TRUE(game.ReceiveBeforeNextFrame([&] { return select.slots[0].profile.id == 0 && !remove->IsVisible(); }))
        << "the character was not deleted";

    const CCharCreateDlg* create = CCharCreateDlg::GetInstance();
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(game.StepUntilInLongFrames([&] {
        return create->IsVisible() ||
               (select.step == 0 && select.selectedSlot == -1 && !CSceneLayer::GetCameraScript()->IsPlaying());
    }));
    game.Step(5);
    EXPECT_FALSE(create->IsVisible()) << "a press of the double click opened the new character's form";
    EXPECT_EQ(select.selectedSlot, -1) << "a press of the double click chose the figure left";
}
