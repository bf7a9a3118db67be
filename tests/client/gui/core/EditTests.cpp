/*
 * Types, pastes and composes text in an edit through window messages and compares its text, what
 * it draws and where its caret stands. The Edits fixture sets the measuring hooks to 6 pixels a
 * byte and 12 pixels of height, captures drawn text and notices, and clicks the edit to give it
 * the focus. A fake text input supplies the clipboard and the input method's state, which the edit
 * reads when a message tells it to. Unscrolled text starts 2 pixels in, so byte n begins at x = 2
 * + 6n, the sum behind the expected selection and caret rectangles.
 */
#include "client/gui/core/GUIHooks.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/ime/GUICandidateBarBase.h"
#include "common/base/ManualClock.h"
#include "tests/support/gui/GUIDriver.h"
#include "tests/support/heap/HeapCounter.h"

#include <gtest/gtest.h>

#include <imm.h>

namespace
{
const std::string kHan = "\xC7\xD1";
const std::string kGeul = "\xB1\xDB";

struct Edits : testing::Test
{
    Edits()
    {
        TheGUIHooks().textWidth = [](std::string_view text) { return 6 * static_cast<int>(text.size()); };
        TheGUIHooks().textHeight = [](std::string_view) { return 12; };
        TheGUIHooks().showNotice = [this](int text) { notices.push_back(text); };
        edit.onDrawText = [this](CGUIObject*, const GUIRect&, std::string_view text) { shown = text; };
        form.Place(edit, 0, 0, 64, 16);
        gui.Click(5, 5);
    }

    // Renders a frame and returns the text last drawn. The reference is to the fixture's member,
    // so the next frame changes it, and a frame that draws no text leaves the old value in place.
    const std::string& Shown()
    {
        CGUIManager::GetInstance()->Render();
        return shown;
    }

    test::CGUIDriver gui;
    test::CFakeTextInput input;
    test::CPlainForm form{0, 0, 300, 300};
    CGUIEditBase edit{&form};
    std::string shown;
    std::vector<int> notices;
};

TEST_F(Edits, TabSkipsHiddenAndDestroyedEditsAndReturnReachesTheGame)
{
    CGUIEditBase hidden(&form), last(&form);
    form.AddControl(&hidden);
    hidden.Show(false);
    // The temporary edit is destroyed at the end of this statement, so the form has to forget it
    // before the focus moves on.
    form.AddControl(std::make_unique<CGUIEditBase>(&form).get());
    form.AddControl(&last);

    // Going back from the first edit wraps round to the last one, past the destroyed and the
    // hidden edit; the plain Tab below wraps forward to the first again.
    gui.Chord(VK_SHIFT, {VK_TAB});
    EXPECT_TRUE(last.HasFocus());
    EXPECT_FALSE(edit.HasFocus());
    EXPECT_TRUE(gui.Key(VK_TAB));
    gui.Type("ab");
    gui.Key(VK_LEFT);
    gui.Type("c");
    EXPECT_EQ(edit.GetText(), "acb");

    std::vector<int> keys;
    edit.onKeyDown = [&](CGUIObject*, int key, GUIModifier) { keys.push_back(key); };
    // Return is reported to onKeyDown but not consumed, so the caller can still act on it. F10 is
    // the other way round: consumed and not reported.
    EXPECT_FALSE(gui.Key(VK_RETURN));
    EXPECT_FALSE(gui.Send(WM_CHAR, '\r'));
    EXPECT_TRUE(gui.Send(WM_SYSKEYDOWN, VK_F10));
    EXPECT_EQ(keys, std::vector{VK_RETURN});
}

TEST_F(Edits, ShiftSelectsAroundTheInsertionPoint)
{
    GUIRect selection;
    edit.onDrawSelection = [&](CGUIObject*, const GUIRect& rect) { selection = rect; };
    gui.Type("abcdef");
    for (const WPARAM key : {VK_HOME, VK_RIGHT, VK_RIGHT})
        gui.Key(key);
    // The selection is anchored at 2. The caret goes to 4 and back to 1, which leaves just "b"
    // selected, from 2 + 6 = 8 to 2 + 12 = 14.
    gui.Chord(VK_SHIFT, {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_LEFT, VK_LEFT});
    Shown();
    EXPECT_EQ(selection, (GUIRect{8, 0, 14, 16}));
    gui.Chord(VK_CONTROL, {'X'});
    EXPECT_EQ(input.clipboard, "b");
    // With the fake clipboard emptied, the paste still yields "b", so the cut text is also kept
    // outside it.
    input.clipboard.reset();
    gui.Key(VK_END);
    gui.Chord(VK_CONTROL, {'V'});
    EXPECT_EQ(edit.GetText(), "acdefb");
}

TEST_F(Edits, DoubleByteCharactersStayWhole)
{
    edit.SetMaxLength(5);
    // The limit counts bytes: two characters take 4 of the 5, and the third is refused whole, not
    // split to fill the last byte.
    gui.Type(kHan + kGeul + kHan);
    EXPECT_EQ(edit.GetText(), kHan + kGeul);
    for (const WPARAM key : {VK_HOME, VK_INSERT})
        gui.Key(key);
    // Insert has switched to overwriting, so one byte typed replaces both bytes of the character
    // at the caret.
    gui.Type("x");
    EXPECT_EQ(edit.GetText(), "x" + kGeul);
    gui.Key(VK_END);
    gui.Key(VK_BACK);
    EXPECT_EQ(edit.GetText(), "x");
}

TEST_F(Edits, PasteObeysTheFiltersAndTheRoomLeft)
{
    const auto paste = [&](std::string_view start, const std::string& text) {
        edit.SetText(start);
        input.clipboard = text;
        gui.Chord(VK_CONTROL, {'V'});
        return edit.GetText();
    };
    edit.SetMaxLength(5);
    EXPECT_EQ(paste("ab", kHan + kGeul), "ab" + kHan);
    // SetText does not cut to the limit, so the edit holds 8 bytes here; a paste without room must
    // leave them alone.
    EXPECT_EQ(paste("too long", "x"), "too long");
    edit.SetEnglishMode(true);
    // The space, the line break and the double-byte character are dropped, the latter with its
    // second byte 0x41, which would otherwise remain as an "A".
    EXPECT_EQ(paste("", "a \x81\x41z\r\n"), "az");
    gui.Type(" \x81\x41");
    gui.Send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(edit.GetText(), "az");
    // The list has grown since the test began, so a step added above that raises a notice changes
    // it.
    EXPECT_EQ(notices, (std::vector{2775, 2775, 2776}));
    edit.SetNumbersOnly(true);
    EXPECT_EQ(paste("", "1a-2"), "12");
}

TEST_F(Edits, TheSystemClipboardCarriesText)
{
    // From here on the test works on the machine's own clipboard and overwrites what it held.
    ReplaceTextInput(nullptr);
    gui.Type("copied");
    // Nothing is selected, so the copy takes the whole text.
    gui.Chord(VK_CONTROL, {'C'});
    EXPECT_EQ(TextInput().ClipboardText(gui.Window()), "copied");
}

TEST_F(Edits, ShowsMaskedGroupedAndScrolledText)
{
    GUIRect selection;
    edit.onDrawSelection = [&](CGUIObject*, const GUIRect& rect) { selection = rect; };
    edit.SetText("1234567");
    edit.SetDigitGrouping(true);
    gui.Chord(VK_SHIFT, {VK_HOME, VK_RIGHT});
    EXPECT_EQ(Shown(), "1,234,567");
    // Bytes 1 to 7 are selected, but the rectangle is measured on the text as shown: it runs from
    // after the "1" to the end of nine characters, 2 + 9 * 6 = 56.
    EXPECT_EQ(selection, (GUIRect{8, 0, 56, 16}));
    edit.SetPasswordMode('*');
    EXPECT_EQ(Shown(), "*******");
    edit.SetPasswordMode(0);
    edit.SetDigitGrouping(false);

    edit.SetText("abcdefghi" + kHan + "jklmnopqr");
    // A tenth byte would fit, as 2 + 60 is within 64 pixels, but it would be half of the
    // double-byte character, so nine are drawn from either end.
    EXPECT_EQ(Shown(), "jklmnopqr");
    gui.Key(VK_HOME);
    EXPECT_EQ(Shown(), "abcdefghi");
    // The frame before drew the same text, so the string in the fixture already has room for it
    // and this count is that of the drawing.
    EXPECT_EQ(test::HeapUseOf([&] { Shown(); }).allocations, 0);
}

TEST_F(Edits, TheCaretBlinks)
{
    CManualClock clock(TickCount() + 5000);
    std::vector<GUIRect> carets;
    gui.Type("abc");
    Shown();
    edit.onDrawCaret = [&](CGUIObject*, const GUIRect& rect) { carets.push_back(rect); };
    // The caret is lit for the first 500 ms of a 1000 ms cycle: drawn at 499 and dark at 500. Only
    // the frames that draw it add a rectangle.
    for (const uint32_t wait : {499, 1})
    {
        clock.Advance(wait);
        Shown();
    }
    edit.SetText("1234");
    edit.SetDigitGrouping(true);
    // Half a cycle into the next one the caret is still dark; the one after that begins lit.
    for (const uint32_t wait : {1000, 600})
    {
        clock.Advance(wait);
        Shown();
    }
    // The first caret follows three bytes, 2 + 18 = 20. The second follows "1,234", with the comma
    // counted: 2 + 30 = 32.
    EXPECT_EQ(carets, (std::vector{GUIRect{20, 1, 21, 14}, GUIRect{32, 1, 33, 14}}));
}

TEST_F(Edits, TheCaretStillBlinksWhenFramesComeSlowly)
{
    CManualClock clock(TickCount() + 5000);
    gui.Type("abc");
    int lit = 0;
    edit.onDrawCaret = [&](CGUIObject*, const GUIRect&) { ++lit; };
    // A steady cycle keeps its phase however late a frame comes. At 600 ms a frame it meets 600,
    // 200, 800, 400 and 0, lit in three of five, which makes 24 of 40.
    for (const uint32_t frameTime : {250, 400, 600, 700, 900})
    {
        lit = 0;
        for (int frame = 0; frame < 40; ++frame)
        {
            clock.Advance(frameTime);
            Shown();
        }
        // About half of the frames meet the lit half of the cycle.
        EXPECT_GE(lit, 12) << frameTime << " ms a frame";
        EXPECT_LE(lit, 28) << frameTime << " ms a frame";
    }
}

TEST_F(Edits, ACompositionShowsInPlaceUntilItIsTakenOrCancelled)
{
    gui.Type("ab");
    gui.Key(VK_LEFT);
    input.composition.text = kHan;
    gui.Send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(Shown(), "a" + kHan + "b");
    input.result = kHan;
    input.composition.text = kGeul;
    // The message announces only the result, yet the next composition must show as well: the first
    // character joins the text and the second is displayed after it.
    gui.Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    EXPECT_EQ(Shown(), "a" + kHan + kGeul + "b");
    // A message without flags cancels the composition, while the character already taken stays.
    gui.Send(WM_IME_COMPOSITION, 0, 0);
    EXPECT_EQ(Shown(), "a" + kHan + "b");

    CGUIManager::GetInstance()->SetFocus(nullptr);
    // With no edit in focus there is nowhere to compose, so the composition started is cleared.
    gui.Send(WM_IME_STARTCOMPOSITION);
    EXPECT_EQ(input.composition.text, "");
}

TEST_F(Edits, TheCandidateBarNumbersThePageOfTheSelection)
{
    struct CBar : CGUICandidateBarBase
    {
        void DrawCandidate(CGUIObject*, int, const GUIRect& rect, std::string_view text) override
        {
            entries.append(text);
            last = rect;
        }
        std::string entries;
        GUIRect last;
    } bar;
    // Entry 11 is selected and a page holds 9, so the page begins at 11 / 9 * 9 = 9, the letter
    // "j", and its entries are numbered from 1.
    input.candidates = IMECandidateList{{}, 11, 9};
    for (char letter = 'a'; letter < 'a' + 23; ++letter)
        input.candidates->entries.emplace_back(1, letter);
    gui.Send(WM_IME_NOTIFY, IMN_OPENCANDIDATE);
    bar.SetPosition(0, 16);
    bar.LinkEdit(&edit);
    bar.Show(true);
    bar.Render(0, 0);
    EXPECT_EQ(bar.entries, "1j2k3l4m5n6o7p8q9r");
    EXPECT_EQ(bar.last, (GUIRect{144, 18, 156, 28}));
    input.candidates->selection = 20;
    // The edit takes up the changed list on this message. Entry 20 is on the last page, which
    // starts at 18 and has five entries left, with the selection at 20 - 18 = 2.
    gui.Send(WM_IME_NOTIFY, IMN_CHANGECANDIDATE);
    EXPECT_EQ(edit.GetBuffer().GetCandidates(), (std::vector<std::string>{"s", "t", "u", "v", "w"}));
    EXPECT_EQ(edit.GetBuffer().GetSelectedOnPage(), 2u);

    bar.OnMouseDown(&bar, GUIMouseButton::Left, GUIModifier::None, 20, 5);
    EXPECT_EQ(input.requestedPageStart, 18u);
    bar.OnMouseDown(&bar, GUIMouseButton::Left, GUIModifier::None, 60, 5);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_EQ(bar.GetLinkedEdit(), nullptr);
}
} // namespace
