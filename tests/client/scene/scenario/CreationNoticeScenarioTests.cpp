#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/scene/charselect/CharCreateDlg.h"
#include "common/base/ManualClock.h"
#include "tests/client/scene/scenario/ScenarioSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
int DifferingPixels(const Image& first, const Image& second, int left, int top, int right, int bottom)
{
    int differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (first.At(x, y) != second.At(x, y))
                ++differing;
    return differing;
}

/// The creation window, opened by a click on the grey figure of the character select.
void OpenTheCreationOnTheGreyFigure(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    ASSERT_TRUE(game.StepUntilInLongFrames(
        [] { return !CMessageBoxMgr::GetInstance().IsAnyOpen() && !CSceneLayer::GetCameraScript()->IsPlaying(); }));
    game.ClickThroughSystem(245, 340);
    ASSERT_TRUE(game.StepUntilInLongFrames(
        [] { return CCharCreateDlg::GetInstance() && CCharCreateDlg::GetInstance()->IsVisible(); }));
}

/// The creation opened on the grey figure with a good name and every bonus point left, and the pointer resting on
/// Create.
void PointAtCreateWithPointsLeft(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheCreationOnTheGreyFigure(game));
    CCharCreateDlg* create = CCharCreateDlg::GetInstance();
    game.Type(create->Get<CGUIEdit>(CCharCreateDlg::Control::Name), "Wren");
    game.PointThroughSystem(create->GetX() + 111 + 30, create->GetY() + 494 + 12);
    game.Step(5);
}

// A refusal of the creation stays on the screen for its second even when the frame of the click was a slow one, as
// frames are on a busy machine: the time before the notice came up is not its own.
TEST(CreationNoticeScenario, ARefusalAfterASlowFrameIsStillShownForItsSecond)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(PointAtCreateWithPointsLeft(game));
    CCharCreateDlg* create = CCharCreateDlg::GetInstance();
    const Image before = game.Capture("creation-before-refusal");

    // The press, then a frame that takes over a second to come, in which the release arrives.
    for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
    {
        test::SendButton(flag);
        game.Clock().Advance(1200);
        game.Step();
    }
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(box, nullptr) << "the refusal went before it was drawn";
    EXPECT_EQ(box->GetLines().front(), TableText(112));
    const Image refused = game.Capture("creation-points-left");
    const int left = box->GetX();
    const int top = box->GetY();
    EXPECT_GT(DifferingPixels(before, refused, left, top, left + box->GetWidth(), top + box->GetHeight()),
              box->GetWidth() * box->GetHeight() / 2)
        << "the refusal is not on the screen";

    // Its second runs from when it came up: still there after 900 ms of 16 ms frames, gone after 1100.
    const CMessageBox* const shown = box;
    for (int frame = 0; frame < 900 / 16; ++frame)
        game.Step();
    EXPECT_TRUE(CMessageBoxMgr::GetInstance().Contains(shown)) << "the refusal went early";
    for (int frame = 0; frame < 200 / 16; ++frame)
        game.Step();
    EXPECT_FALSE(CMessageBoxMgr::GetInstance().Contains(shown)) << "the refusal stays past its second";
    EXPECT_TRUE(create->IsVisible());
}

// The frame whose update shows the refusal can be slow after it too, as the first drawing of a box is on a busy
// machine: the box is not on the screen before that frame has been drawn, and its second runs from then.
TEST(CreationNoticeScenario, ARefusalWhoseFrameIsSlowToDrawIsShownForItsSecondFromTheDrawing)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(PointAtCreateWithPointsLeft(game));
    test::SendButton(MOUSEEVENTF_LEFTDOWN);
    game.Step();
    test::SendButton(MOUSEEVENTF_LEFTUP);
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    // A frame as the client runs it, with 700 ms between the update that takes the release and the drawing.
    int exitCode = 0;
    for (int frame = 0; frame < 10 && !boxes.IsAnyOpen(); ++frame)
    {
        ASSERT_TRUE(game.App().PumpMessages(exitCode));
        game.Clock().Advance(16);
        game.App().Update();
        if (boxes.IsAnyOpen())
            game.Clock().Advance(700);
        game.App().Render();
    }
    const CMessageBox* box = boxes.GetFront();
    ASSERT_NE(box, nullptr) << "Create with points left refused nothing";
    EXPECT_EQ(box->GetLines().front(), TableText(112));

    for (int frame = 0; frame < 900 / 16; ++frame)
        game.Step();
    EXPECT_TRUE(boxes.Contains(box)) << "the refusal went less than a second after it was drawn";
    for (int frame = 0; frame < 200 / 16; ++frame)
        game.Step();
    EXPECT_FALSE(boxes.Contains(box)) << "the refusal stays past its second";
}
} // namespace

// A refusal's box takes the keyboard while it shows; once it has gone, the keys go to the name again at once, for the
// player to mend it, whether the window itself refused the name or the server did.
TEST(CreationNoticeScenario, AfterARefusalTheNameTakesTheKeysAgain)
{
    struct Case
    {
        std::string_view name;
        int refusal;
    };
    for (const Case& refusal : {Case{"Abc", 111}, Case{"Rowan", 299}})
    {
        SCOPED_TRACE(refusal.name);
        test::CScenario game;
        ASSERT_NO_FATAL_FAILURE(OpenTheCreationOnTheGreyFigure(game));
        CCharCreateDlg* create = CCharCreateDlg::GetInstance();
        const int left = create->GetX();
        const int top = create->GetY();
        CGUIEdit& name = create->Get<CGUIEdit>(CCharCreateDlg::Control::Name);
        game.Click(name);
        game.TypeKeys(refusal.name);
        ASSERT_EQ(name.GetText(), refusal.name);
        for (int point = 0; point < 5; ++point)
            game.Click(left + 128 + 13, top + 296 + 12);

        game.Click(left + 111 + 30, top + 494 + 12);
        CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
        ASSERT_TRUE(game.StepUntil(
            [&] { return boxes.GetFront() && boxes.GetFront()->GetLines().front() == TableText(refusal.refusal); }));
        ASSERT_TRUE(game.StepUntilInLongFrames([&] { return !boxes.IsAnyOpen(); }));
        // Typed before the next frame, as a quick hand does on a slow machine.
        game.TypeKeys("ne");
        EXPECT_EQ(name.GetText(), std::string(refusal.name) + "ne") << "the keys went nowhere after the refusal";
        EXPECT_TRUE(create->IsVisible());
    }
}

// Create does nothing while its request waits: a double click sends one request, and the character made stays made,
// with no second answer, which the slot taken by then refuses, to bring the form back over it.
TEST(CreationNoticeScenario, ADoubleClickOnCreateSendsOneRequest)
{
    for (const bool quick : {false, true})
    {
        SCOPED_TRACE(quick ? "both clicks within a frame" : "a click in each frame");
        test::CScenario game;
        ASSERT_NO_FATAL_FAILURE(OpenTheCreationOnTheGreyFigure(game));
        CCharCreateDlg* create = CCharCreateDlg::GetInstance();
        const int left = create->GetX();
        const int top = create->GetY();
        game.Click(create->Get<CGUIEdit>(CCharCreateDlg::Control::Name));
        game.TypeKeys("Wren");
        for (int point = 0; point < 5; ++point)
            game.Click(left + 128 + 13, top + 296 + 12);

        const int x = left + 111 + 30;
        const int y = top + 494 + 12;
        if (quick)
        {
            game.QuickDoubleClickThroughSystem(x, y);
        }
        else
        {
            game.ClickThroughSystem(x, y);
            game.ClickThroughSystem(x, y);
        }
        const auto& slots = test::CScenario::Game().characterSelect.slots;
        ASSERT_TRUE(game.StepUntil([&] {
            return std::ranges::any_of(slots,
                                       [](const CharacterSlotRecord& slot) { return slot.profile.name == "Wren"; });
        })) << "the character was not made";
        // The flight back to the overview, and time for any later answer.
        for (int frame = 0; frame < 120; ++frame)
            game.Step();
        EXPECT_EQ(game.Server().Requests(Command::CharCreate).size(), 1u);
        EXPECT_FALSE(create->IsVisible()) << "the form came back over the character made";
        EXPECT_FALSE(CMessageBoxMgr::GetInstance().IsAnyOpen());
        game.Capture("creation-after-double-click");
    }
}
