/*
 * Drives the message boxes through the real manager and GUI on a clock that the tests move by
 * hand. A test makes a box with Create, shows it, points its answer at a variable and runs Frame,
 * which advances the time, samples the keys and lets the manager update its boxes. Pointer events
 * take a second way, through the fixture's gui, and ClickAndRelease pairs the two. The manager,
 * the hooks and the input state are shared by the tests, so the fixture clears them when a test
 * ends.
 */
#include "client/engine/graphics/input/InputState.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gui/core/GUIHooks.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBoxHooks.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "common/base/FrameTimers.h"
#include "common/base/ManualClock.h"
#include "tests/client/gui/widgets/WidgetTest.h"
#include "tests/support/graphics/Pixels.h"

#include <random>

namespace
{
using namespace MessageBoxStyle;

// Milliseconds in one frame. The three seconds of a timeout are a whole number of these, 150, so a
// test can stop exactly one frame short of the end.
constexpr int kFrame = 20;

// Boxes keep pointers to the variables that take their answers. The answer held here is still
// alive while the destructor's body runs Shutdown, so a box left open by a test may still write to
// it.
struct MessageBoxes : test::WidgetTest
{
    MessageBoxes() : WidgetTest(800, 600)
    {
        // The frame timers are shared state that outlives a test, so they start over here, before
        // the first Frame measures its time.
        ResetFrameClock();
        UpdateFrameTimers();
        manager.LoadSkin();
    }

    ~MessageBoxes() override
    {
        // Hooks set by a test capture its local variables by reference, and those are gone once
        // the test body returns. They are cleared before Shutdown so that closing a leftover box
        // cannot call into them.
        TheMessageBoxHooks() = {};
        manager.Shutdown();
        // An empty sample lets go of every key, since the input state is a singleton and a key
        // left down would still be held in the next test.
        CInputState::GetInstance().Update(InputSample{});
    }

    /// One frame of the client: the clock moves on, the input is sampled, and the boxes are updated.
    bool Frame(std::initializer_list<BYTE> keys = {}, int milliseconds = kFrame)
    {
        // The order matters: the timers read the clock after it has moved, and the manager runs
        // last so that it sees this frame's time and keys together.
        clock.Advance(static_cast<uint32_t>(milliseconds));
        UpdateFrameTimers();
        InputSample sample;
        // The sampled cursor stays at the middle of the 800 by 600 screen. Hovering and clicking
        // come from the events sent through gui, not from this position.
        sample.clientCursor = sample.screenCursor = {400, 300};
        for (const BYTE key : keys)
            sample.keys[key] = true;
        CInputState::GetInstance().Update(sample);
        return manager.Update();
    }

    /// A real click on the button, and the frames in which the left button goes down and comes up.
    void ClickAndRelease(const CMessageBox& box, int id)
    {
        const CGUIButton* button = box.GetButton(id);
        ASSERT_NE(button, nullptr) << id;
        const GUIPoint at = box.GetControlScreenPos(*button);
        // The point lies 5 pixels inside the button's top left corner. The first frame samples the
        // left button as down and the second as up, and a box may wait for that change before it
        // takes the click.
        gui.Press(at.x + 5, at.y + 5);
        Frame({VK_LBUTTON});
        gui.Release(at.x + 5, at.y + 5);
        Frame();
    }

    CGUIEdit& Field(CGUIEdit* field)
    {
        EXPECT_NE(field, nullptr);
        return *field;
    }

    CManualClock clock;
    CMessageBoxMgr& manager = CMessageBoxMgr::GetInstance();
    // A test that reuses this for another box sets it back to kAnswerNone, so that an old answer
    // is not taken for a new one.
    int32_t answer = kAnswerNone;
};

TEST_F(MessageBoxes, ANoticeCountsDownThreeSecondsAndTakesNoInput)
{
    // Create hands out a reference to a box that the manager holds. Once the box has left the
    // manager, the tests use no more than its address, as in Contains.
    CMessageBox& box = CMessageBox::Create();
    box.Show("The gate is closed.", kNotice);
    box.answer = &answer;
    EXPECT_TRUE(manager.IsAnyOpen());
    EXPECT_EQ(box.GetButton(MessageBoxControl::kOk), nullptr);
    CaptureGUI("message-notice");

    // The first frame's time went by before the box came up, and the second's before it was first drawn; the three
    // seconds run from the third.
    EXPECT_FALSE(Frame({VK_RETURN}));
    // The frame above and the first one in this loop count for nothing, so 149 of the 150 frames
    // here bring the countdown to 2980 ms with the box still up. The frame after the loop makes it
    // 3000 and takes the box out.
    for (int elapsed = 0; elapsed < CMessageBox::kDefaultTimeout; elapsed += kFrame)
    {
        EXPECT_FALSE(Frame({VK_RETURN}));
        ASSERT_TRUE(manager.Contains(&box)) << elapsed;
        // The answer is there long before the box goes: it reads kAnswerClosed from the first
        // frame on, and Return held down in each frame does not turn it into an accept.
        EXPECT_EQ(answer, kAnswerClosed);
    }
    Frame();
    EXPECT_FALSE(manager.Contains(&box));
    EXPECT_FALSE(manager.IsAnyOpen());
}

TEST_F(MessageBoxes, AQuestionWithoutACloseButtonTimesOutLikeANotice)
{
    // Cancel and both free buttons, but no close button.
    CMessageBox& box = CMessageBox::Create();
    box.Show("Sell the sword?", kCancel | kFirstFree | kSecondFree);
    box.answer = &answer;
    Frame();
    EXPECT_EQ(answer, kAnswerClosed);
    Frame();
    // The two frames before this one use up the time that does not count, so this single frame
    // carries the whole timeout and ends the box alone.
    Frame({}, CMessageBox::kDefaultTimeout);
    EXPECT_FALSE(manager.Contains(&box));
}

TEST_F(MessageBoxes, AnAnswerClickedOnAQuestionStillShownCountsInTheSlowFrameThatEndsItsTime)
{
    for (const auto& [id, expected] : {std::pair{MessageBoxControl::kFirstFree, kAnswerAccepted},
                                       std::pair{MessageBoxControl::kSecondFree, kAnswerCancelled}})
    {
        answer = kAnswerNone;
        CMessageBox& box = CMessageBox::Create();
        box.Show("Apply to join the Ravens?", kFirstFree | kSecondFree);
        box.answer = &answer;
        Frame();
        Frame();
        // Two uncounted frames and then 3000 - 40 = 2960 ms leave the box 40 ms to live, and it
        // must still be open here.
        Frame({}, CMessageBox::kDefaultTimeout - 2 * kFrame);
        ASSERT_TRUE(manager.Contains(&box)) << id;
        // The click came while the box was drawn; the frame that takes it is long enough to end the three seconds.
        const GUIPoint at = box.GetControlScreenPos(*box.GetButton(id));
        gui.Press(at.x + 5, at.y + 5);
        gui.Release(at.x + 5, at.y + 5);
        // This frame lasts 100 ms, so the click and the end of the time, at 3060 ms, fall into the
        // same update. The click has to win: the answer is that of the button and not
        // kAnswerClosed.
        Frame({}, 5 * kFrame);
        EXPECT_FALSE(manager.Contains(&box)) << id;
        EXPECT_EQ(answer, expected) << id;
        Frame();
    }
}

TEST_F(MessageBoxes, AClosedBoxLeavesNoFieldInTheTabOrderAndNothingHovered)
{
    // This local name hides the fixture's gui, which is why the pointer is moved through this->gui
    // further down.
    CGUIManager& gui = *CGUIManager::GetInstance();
    CGUIEditBase probe(nullptr);
    // What RegisterEdit returns for the probe serves as a measure of the tab order. A field left
    // behind by a closed box would change the value the next time the probe is registered. The
    // probe is taken out again each time, as it lives on the stack.
    const size_t edits = gui.RegisterEdit(&probe);
    gui.UnregisterEdit(&probe);

    for (const uint32_t style : {kYesNoNumber, kCloseOkCancel | kTextField, kCloseOkCancel | kWideTextField})
    {
        CMessageBox& box = CMessageBox::Create();
        box.Show("Name your price.", style);
        CaptureGUI("message-fields-" + std::to_string(style));
        CGUIButton* cancel = box.GetButton(MessageBoxControl::kCancel);
        // A style without Cancel has its refusing button in the second free place, so that one is
        // hovered instead.
        CGUIButton& button = cancel ? *cancel : *box.GetButton(MessageBoxControl::kSecondFree);
        button.SetHasHint(true);
        const GUIPoint at = box.GetControlScreenPos(button);
        this->gui.MoveTo(at.x + 5, at.y + 5);
        EXPECT_EQ(gui.GetHovered(), &button) << style;
        // Backspace closes the box while the pointer still rests on its button, so the manager has
        // to drop both the hover and the focus itself; no pointer move comes to help.
        box.backspaceCancels = true;
        Frame({VK_BACK});
        ASSERT_FALSE(manager.Contains(&box)) << style;
        EXPECT_EQ(gui.GetHovered(), nullptr) << style;
        EXPECT_EQ(gui.GetFocus(), nullptr) << style;
        EXPECT_EQ(gui.RegisterEdit(&probe), edits) << style;
        gui.UnregisterEdit(&probe);
        // Backspace comes up before the next box: one held on would be no answer to it.
        Frame();
    }
}

// A box is solid, its input frames too: over a bright backdrop its body and fields look as they do over the dark
// canvas. The frame of a field darkens the body that it lies on instead of letting what lies behind show through.
TEST_F(MessageBoxes, NoBoxShowsWhatLiesBehindItThroughItsBodyOrItsFields)
{
    // The comparison leaves out the top 15 rows and 3 pixels along the sides and the foot, and a
    // pixel counts as see-through only when its two colours differ by more than 8.
    constexpr int kTitleRows = 15;
    constexpr int kCorner = 3;
    constexpr int kVisible = 8;
    for (const uint32_t style : {kCloseOk, kYesNoNumber, kCloseOkCancel | kTextField, kCloseOkCancel | kWideTextField})
    {
        CMessageBox& box = CMessageBox::Create();
        box.Show("Name your price.", style);
        // A blinking caret would tell the two frames apart.
        CGUIManager::GetInstance()->SetFocus(nullptr);
        // This frame is thrown away, so that the two frames compared below both show a box that
        // has been drawn before.
        DrawGUI();
        const Image overCanvas = DrawGUI();
        const Image overWhite = DrawGUI(0xFFFFFFFF);
        const auto at = [](const Image& frame, int x, int y) {
            return frame.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        };
        // The box's rows end below its frame's foot.
        int foot = box.GetY() + box.GetHeight() - 1;
        // Walks up the middle column from the last row of the box until a pixel is no longer pure
        // white. Over the white backdrop, white means that nothing was drawn there.
        while (foot > box.GetY() && test::IsColor(at(overWhite, box.GetX() + box.GetWidth() / 2, foot), 0xFFFFFF, 0))
            --foot;
        int seeThrough = 0;
        for (int y = box.GetY() + kTitleRows; y < foot - kCorner; ++y)
            for (int x = box.GetX() + kCorner; x < box.GetX() + box.GetWidth() - kCorner; ++x)
                if (test::ColorDifference(at(overCanvas, x, y), at(overWhite, x, y)) > kVisible)
                    ++seeThrough;
        // The picture is saved only on a failure, to show where the backdrop came through.
        if (seeThrough > 0)
            test::SavePng("message-see-through-" + std::to_string(style), overWhite);
        // Keeps the scan from passing on nothing: with a foot more than 55 rows below the top, at
        // least 38 rows have been compared.
        EXPECT_GT(foot, box.GetY() + kTitleRows + 40) << style;
        EXPECT_EQ(seeThrough, 0) << style;
        manager.RemoveAll(false);
    }
}

TEST_F(MessageBoxes, ReturnAcceptsAtOnceButAClickOnOkOnlyWhenTheButtonComesUp)
{
    CMessageBox& first = CMessageBox::Create();
    first.Show("Leave the party?", kCloseOk);
    first.answer = &answer;
    EXPECT_TRUE(Frame({VK_RETURN}));
    EXPECT_EQ(answer, kAnswerAccepted);
    EXPECT_FALSE(manager.Contains(&first));

    answer = kAnswerNone;
    CMessageBox& second = CMessageBox::Create();
    second.Show("Leave the party?", kCloseOk);
    second.answer = &answer;
    const GUIPoint ok = second.GetControlScreenPos(*second.GetButton(MessageBoxControl::kOk));
    // Click sends both pointer events at once, but the sampled keys have not seen the left button
    // yet, so the next frame takes no answer. The accept comes with the step from the frame that
    // samples it down to the one that samples it up.
    gui.Click(ok.x + 5, ok.y + 5);
    EXPECT_FALSE(Frame());
    EXPECT_EQ(answer, kAnswerNone);
    Frame({VK_LBUTTON});
    EXPECT_TRUE(Frame());
    EXPECT_EQ(answer, kAnswerAccepted);
}

TEST_F(MessageBoxes, YesAcceptsNoCancelsAndBackspaceOnlyWhenAllowed)
{
    CMessageBox& box = CMessageBox::Create();
    box.Show("Accept the duel?", kYesNo);
    box.answer = &answer;
    EXPECT_EQ(box.GetButton(MessageBoxControl::kFirstFree)->GetCaption(), TableText(MessageBoxText::kYes));
    EXPECT_EQ(box.GetButton(MessageBoxControl::kSecondFree)->GetCaption(), TableText(MessageBoxText::kNo));
    CaptureGUI("message-yes-no");

    Frame({VK_BACK});
    EXPECT_TRUE(manager.Contains(&box));
    box.backspaceCancels = true;
    // No frame with the key up lies between this and the refused Backspace. A key that went down
    // while the box was showing goes on counting, so allowing it is enough for the held key to
    // cancel.
    Frame({VK_BACK});
    EXPECT_FALSE(manager.Contains(&box));
    EXPECT_EQ(answer, kAnswerCancelled);

    for (const auto& [button, expected] : {std::pair{MessageBoxControl::kFirstFree, kAnswerAccepted},
                                           std::pair{MessageBoxControl::kSecondFree, kAnswerCancelled}})
    {
        answer = kAnswerNone;
        CMessageBox& next = CMessageBox::Create();
        next.Show("Accept the duel?", kYesNo);
        next.answer = &answer;
        ClickAndRelease(next, button);
        EXPECT_FALSE(manager.Contains(&next)) << button;
        EXPECT_EQ(answer, expected) << button;
    }
}

// The hand moves on as it lets go: a move that comes after the click and before the frame that reads it, over the
// button still, takes nothing from the click.
TEST_F(MessageBoxes, AClickOnAButtonCountsWhenThePointerMovesOnBeforeTheFrame)
{
    for (const auto& [button, expected] : {std::pair{MessageBoxControl::kFirstFree, kAnswerAccepted},
                                           std::pair{MessageBoxControl::kSecondFree, kAnswerCancelled}})
    {
        answer = kAnswerNone;
        CMessageBox& box = CMessageBox::Create();
        box.Show("Accept the duel?", kYesNo);
        box.answer = &answer;
        const GUIPoint at = box.GetControlScreenPos(*box.GetButton(button));
        gui.Press(at.x + 5, at.y + 5);
        Frame({VK_LBUTTON});
        gui.Release(at.x + 5, at.y + 5);
        // The move goes 2 pixels right and 1 down from the point of release, which is still on the
        // button.
        gui.MoveTo(at.x + 7, at.y + 6);
        Frame();
        EXPECT_FALSE(manager.Contains(&box)) << button;
        EXPECT_EQ(answer, expected) << button;
        // A box that a failed round left open must not reach into the next round.
        manager.RemoveAll(false);
    }
}

TEST_F(MessageBoxes, ANumberPromptGroupsTheDigitsAndReturnsTheNumber)
{
    // The ten nines are more than a uint32_t can hold, 4294967295 at most, and come back as 0, as
    // an empty field does.
    const std::pair<std::string_view, uint32_t> cases[] = {{"12345", 12345}, {"9999999999", 0}, {"", 0}};
    for (const auto& [typed, expected] : cases)
    {
        // Starts at a value that no case expects, so a 0 shows that the box wrote the number and
        // did not just leave it alone.
        uint32_t number = 77;
        CMessageBox& box = CMessageBox::Create();
        box.Show("How many arrows?", kYesNoNumber);
        box.answer = &answer;
        box.numberOut = &number;
        CGUIEdit& field = Field(box.GetNumberField());
        EXPECT_TRUE(field.HasFocus());
        gui.Type(typed);
        // A letter is refused by the number field, and the text reads back as the bare digits
        // typed.
        gui.Type("x");
        EXPECT_EQ(field.GetText(), typed);
        if (typed == "12345")
            CaptureGUI("message-number");
        ClickAndRelease(box, MessageBoxControl::kFirstFree);
        EXPECT_EQ(answer, kAnswerAccepted) << typed;
        EXPECT_EQ(number, expected) << typed;
    }
}

TEST_F(MessageBoxes, PagesAdvanceOnEachAcceptAndTheLastShowsTheHiddenWindowsAgain)
{
    int shown = 0;
    // The windows that come back may well show a box of their own.
    TheMessageBoxHooks().showInterface = [&] {
        ++shown;
        CMessageBox::Create().Show("Quest complete.", kNotice);
    };
    CMessageBox& box = CMessageBox::Create();
    for (const std::string_view page : {"Welcome, traveller.", "The road north is closed.", "Ask at the inn."})
        box.AddText(page);
    box.ShowPages(kRestoreInterface | kCloseOk);
    for (const std::string_view next : {"The road north is closed.", "Ask at the inn."})
    {
        // Each accept in the middle of the pages writes an answer although the box stays open, so
        // kAnswerAccepted alone does not mean that the box is gone.
        box.answer = &answer;
        ClickAndRelease(box, MessageBoxControl::kOk);
        ASSERT_TRUE(manager.Contains(&box));
        EXPECT_EQ(box.GetLines(), std::vector<std::string>{std::string(next)});
        EXPECT_EQ(answer, kAnswerAccepted);
        // kRestoreInterface takes effect with the last page only; turning a page must not bring
        // the windows back.
        EXPECT_EQ(shown, 0);
    }
    ClickAndRelease(box, MessageBoxControl::kOk);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(manager.GetCount(), 1u);
    EXPECT_EQ(manager.GetFront()->GetLines(), std::vector<std::string>{"Quest complete."});
}

TEST_F(MessageBoxes, EighteenLinesScrollAndSeventeenDoNot)
{
    const auto lines = [](int count) {
        std::string text;
        // The last line ends in a backslash too. That adds no empty line, or seventeen lines would
        // already count as eighteen and scroll.
        for (int line = 0; line < count; ++line)
            text += "Line " + std::to_string(line + 1) + "\\";
        return text;
    };
    CMessageBox& box = CMessageBox::Create();
    box.Show(lines(17), kCloseOk);
    EXPECT_EQ(box.GetTextList()->GetHeight(), 260);
    EXPECT_FALSE(box.GetTextList()->HasScrollBar());

    CMessageBox& longer = CMessageBox::Create();
    longer.Show(lines(18), kCloseOk);
    CGUIListBox& list = *longer.GetTextList();
    EXPECT_EQ(list.GetHeight(), 256);
    ASSERT_TRUE(list.HasScrollBar());
    CaptureGUI("message-scroll");

    // The down arrow is at the list's bottom right.
    const GUIPoint corner = longer.GetControlScreenPos(list);
    gui.Click(corner.x + list.GetWidth() - 4, corner.y + list.GetHeight() - 4);
    EXPECT_EQ(list.GetTopIndex(), 1);
    EXPECT_TRUE(manager.Contains(&longer));
}

// A key that is down when a box opens, or when a page turns, was pressed for something else.
TEST_F(MessageBoxes, OnlyAReturnPressedWhileABoxShowsAnswersIt)
{
    Frame({VK_RETURN});
    CMessageBox& box = CMessageBox::Create();
    box.AddText("The first page.");
    box.AddText("The last page.");
    box.ShowPages(kCloseOk);
    box.answer = &answer;
    EXPECT_FALSE(Frame({VK_RETURN}));
    // A frame with the key up is what makes the next Return a new press. Without it, the Return
    // held since before the box opened would go on being ignored.
    Frame();
    EXPECT_TRUE(Frame({VK_RETURN}));
    EXPECT_EQ(box.GetLines(), std::vector<std::string>{"The last page."});
    // The same press that turned the page is still down here and must not answer the last page as
    // well.
    EXPECT_FALSE(Frame({VK_RETURN}));
    ASSERT_TRUE(manager.Contains(&box));
    Frame();
    EXPECT_TRUE(Frame({VK_RETURN}));
    EXPECT_FALSE(manager.Contains(&box));

    Frame({VK_BACK});
    CMessageBox& question = CMessageBox::Create();
    question.Show("Sell the sword?", kYesNo);
    question.backspaceCancels = true;
    EXPECT_FALSE(Frame({VK_BACK}));
    EXPECT_TRUE(manager.Contains(&question));
    Frame();
    Frame({VK_BACK});
    EXPECT_FALSE(manager.Contains(&question));
}

TEST_F(MessageBoxes, BoxesThatComeAndGoKeepNoPictures)
{
    std::string scrolling;
    for (int line = 0; line < 18; ++line)
        scrolling += "Line\\";
    // The count is taken before any box of this test exists, and each round has to come back to
    // it.
    const size_t sprites = GetSpriteRegistry().GetCount();
    for (const uint32_t style : {kCloseOkCancel, kYesNoNumber, kCloseOk | kRestoreInterface})
    {
        CMessageBox& box = CMessageBox::Create();
        // Eighteen lines are enough to bring up the scroll bar, so its pictures are among those
        // that must be given back.
        box.AddText(scrolling);
        box.AddText("The last page.");
        box.ShowPages(style);
        // Shows that an open box does register sprites; otherwise the equal counts at the end
        // would prove nothing.
        EXPECT_GT(GetSpriteRegistry().GetCount(), sprites);
        // An accept turns the page, or answers a box with free buttons.
        Frame({VK_RETURN});
        manager.RemoveAll(false);
        EXPECT_EQ(GetSpriteRegistry().GetCount(), sprites) << style;
    }
}

TEST_F(MessageBoxes, ASecondBoxCancelsTheFirstQuestionAndUnansweredOnesAreClosed)
{
    CMessageBox& first = CMessageBox::Create();
    first.Show("Trade with Bryn?", kYesNo);
    first.answer = &answer;
    int32_t second = kAnswerNone;
    CMessageBox& box = CMessageBox::Create();
    box.Show("Join the guild?", kCloseOk);
    box.answer = &second;
    // The first question has its answer as soon as the second box is up, with no frame in between.
    // It ends as kAnswerCancelled, while the box with only Close and Ok ends as kAnswerClosed
    // below.
    EXPECT_EQ(answer, kAnswerCancelled);
    EXPECT_FALSE(manager.Contains(&first));
    EXPECT_EQ(manager.GetFront(), &box);

    manager.RemoveAll(false);
    EXPECT_EQ(second, kAnswerClosed) << "a question without Cancel is closed";
    EXPECT_EQ(manager.GetCount(), 0u);
}

TEST_F(MessageBoxes, TheGameHearsOfQuestionsRemovalsAndTheCloseButton)
{
    std::string log;
    bool hidden = true;
    MessageBoxHooks& hooks = TheMessageBoxHooks();
    hooks.closePopupMenu = [&] { log += "popup "; };
    hooks.blockWorldInput = [&] { log += "block "; };
    hooks.isInterfaceHidden = [&] { return hidden; };
    // Showing the windows also clears the flag that isInterfaceHidden reports, so another "show"
    // is expected only after the test has hidden them again.
    hooks.showInterface = [&] {
        log += "show ";
        hidden = false;
    };
    hooks.clearPendingQuestions = [&] { log += "forget "; };
    hooks.restoreInputFocus = [&] { log += "focus "; };

    CMessageBox& kept = CMessageBox::Create();
    kept.Show("Waiting for the server.", kCloseOkCancel);
    kept.SetPersistent(true);
    // With true, RemoveAll passes over a persistent box but still brings back the windows and has
    // the pending questions forgotten. The log is compared whole, so an extra call or a changed
    // order fails too.
    manager.RemoveAll(true);
    EXPECT_TRUE(manager.Contains(&kept));
    EXPECT_EQ(log, "popup block show forget ");

    log.clear();
    hidden = true;
    kept.answer = &answer;
    ClickAndRelease(kept, MessageBoxControl::kClose);
    EXPECT_FALSE(manager.Contains(&kept));
    EXPECT_EQ(answer, kAnswerClosed);
    EXPECT_EQ(log, "show focus ");

    // A box that is made but not shown goes at the next update.
    log.clear();
    EXPECT_FALSE(CMessageBox::Create().ShowNPCText(0x7FFFFFF0, 1));
    // The box no longer counts as open, but the focus is handed back only with the next frame. The
    // log has no "block", because nothing was shown.
    EXPECT_EQ(manager.GetCount(), 0u);
    Frame();
    EXPECT_EQ(log, "popup focus ");
}

TEST_F(MessageBoxes, AnNPCsTextShowsAsAQuestionWithCloseAndOk)
{
    CNPCMgr& npcs = CNPCMgr::GetInstance();
    CNPCInfo* smith = npcs.Add(0x7000);
    ASSERT_NE(smith, nullptr);
    // The text is looked up by its page number and not by its place in the list: 4 finds the
    // second entry.
    smith->dialogs = {{.page = 3, .text = "Bring me ore."}, {.page = 4, .text = "Thank you."}};

    CMessageBox& box = CMessageBox::Create();
    EXPECT_TRUE(box.ShowNPCText(0x7000, 4));
    EXPECT_EQ(box.GetLines(), std::vector<std::string>{"Thank you."});
    EXPECT_EQ(box.GetStyle(), kCloseOk);
    // A box that finds no text must not push out the one on show, though showing a second box
    // would.
    EXPECT_FALSE(CMessageBox::Create().ShowNPCText(0x7000, 5));
    EXPECT_EQ(manager.GetFront(), &box);
    npcs.Clear();
}

TEST_F(MessageBoxes, TheCoresShowNoticesAndSeeThemOpenThroughTheirHooks)
{
    // The test sets none of these hooks itself; they have to be in place by the time the fixture
    // is built.
    EXPECT_FALSE(TheGUIHooks().isMessageBoxOpen());
    TheGUIHooks().showNotice(MessageBoxText::kCancel);
    ASSERT_NE(manager.GetFront(), nullptr);
    EXPECT_EQ(manager.GetFront()->GetLines(), std::vector<std::string>{TableText(MessageBoxText::kCancel)});
    EXPECT_EQ(manager.GetFront()->GetStyle(), kNotice);
    EXPECT_TRUE(TheGUIHooks().isMessageBoxOpen());
}

TEST_F(MessageBoxes, TextsBreakAtSingleBackslashesAndWrapToTheBox)
{
    CMessageBox& box = CMessageBox::Create();
    // In memory the text has two backslashes in a row, and they must not leave an empty line
    // between the words.
    box.Show("North\\\\South", kCloseOk);
    EXPECT_EQ(box.GetLines(), (std::vector<std::string>{"North", "South"}));

    // Sixty letters without a space: the wrap has to break inside the word to keep each line
    // within 230 pixels.
    box.Show(std::string(60, 'm'), kCloseOk);
    ASSERT_GE(box.GetLines().size(), 2u);
    for (const std::string& line : box.GetLines())
        EXPECT_LE(TextPixelWidth(line), 230);
}
TEST_F(MessageBoxes, RandomInputAmongBoxesThatComeAndGoLeavesAtMostOne)
{
    constexpr uint32_t kStyles[] = {kNotice, kCloseOk, kCloseOkCancel, kYesNo, kYesNoNumber, 0x1C, 0x403, 0x807};
    constexpr BYTE kKeys[] = {VK_RETURN, VK_BACK, VK_LBUTTON, 'A', '7'};
    // A fixed seed gives the same numbers in each run. They are cut down with a remainder because
    // the results of the library's distributions differ between implementations.
    std::mt19937 random(7);
    const auto below = [&](unsigned limit) { return static_cast<int>(random() % limit); };
    // These stand outside the loop because a box made in one step may write its answer, number or
    // text in a much later one.
    int32_t answers[2] = {};
    uint32_t number = 0;
    std::string text;

    for (int step = 0; step < 10'000; ++step)
    {
        switch (below(8))
        {
        case 0: {
            CMessageBox& box = CMessageBox::Create();
            // Counts down from 0, 1 or 2 to 0, so a box gets one to three pages and never none.
            for (int page = below(3); page >= 0; --page)
                box.AddText("Page " + std::to_string(page) + "\\of many");
            box.ShowPages(kStyles[below(std::size(kStyles))]);
            box.answer = &answers[below(2)];
            box.numberOut = &number;
            box.textOut = &text;
            box.backspaceCancels = below(2);
            break;
        }
        case 1:
            manager.RemoveAll(below(2));
            break;
        case 2:
            // A frame takes up to 399 ms, so a timeout needs at least eight of them and can fall
            // between other inputs.
            Frame({kKeys[below(std::size(kKeys))]}, below(400));
            break;
        case 3:
            gui.Type(below(2) ? "12" : "\xB0\xA1");
            break;
        default:
            // Half of the steps end here. The three messages in a row from WM_MOUSEMOVE are move,
            // left button down and left button up, and the flag for a held button is drawn apart
            // from them, so the two may disagree.
            gui.Mouse(WM_MOUSEMOVE + below(3), 272 + below(256), 200 + below(250), below(2) ? MK_LBUTTON : 0);
        }
        ASSERT_LE(manager.GetCount(), 1u) << step;
    }
}
} // namespace
