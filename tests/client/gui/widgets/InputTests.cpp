/*
 * Checks edits, combo boxes and gauges by typing and clicking as a user would and then counting or
 * comparing the pixels they draw. The fixture supplies a form, one edit, a fake IME source and a
 * manual clock, so the blinking caret is moved on by the test and not by real time. Where text is
 * expected, a second edit with that text is drawn at the same place and the two pictures are
 * compared. The pixel searches return the last drawn pixel as right and bottom, while widget
 * rectangles end one past it. A separate test at the end covers the classification of symbol
 * characters.
 */
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/Skins.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/widgets/GUICandidateBar.h"
#include "client/gui/widgets/GUIComboBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "common/base/ManualClock.h"
#include "tests/client/gui/widgets/WidgetTest.h"
#include "tests/support/graphics/Pixels.h"

namespace
{
constexpr GUIRect kEditArea = {50, 50, 150, 66};
/// The filler takes red in the low byte.
constexpr uint32_t kSelectionOnScreen = 0x0B2671;

// The members are built in the order of declaration, so the form exists before the edit that takes
// its address, and the edit is destroyed before the form.
struct Inputs : test::WidgetTest
{
    Inputs()
    {
        edit.SetTextColor(0xFFFFFFFF);
        form.Place(edit, kEditArea.left, kEditArea.top, 100, 16);
    }

    /// Frames half a second apart, so that one shows the caret.
    std::array<Image, 2> TwoFrames()
    {
        // The clock moves on by 500 ms between the two frames and stays there, so a second call
        // continues from the later time.
        std::array<Image, 2> frames{DrawGUI(), {}};
        clock.Advance(500);
        frames[1] = DrawGUI();
        return frames;
    }

    CManualClock clock{TickCount()};
    test::CFakeTextInput input;
    test::CPlainForm form{0, 0, 400, 300};
    CGUIEdit edit{&form};
};

TEST_F(Inputs, AnEmptyEditDrawsItsBackgroundAndWhileFocusedItsCaret)
{
    for (const Image& frame : TwoFrames())
    {
        // The edit covers 50 to 150 and 50 to 66 with the far edges excluded, so the last drawn
        // pixel is (149, 65).
        EXPECT_EQ(test::FindDrawn(frame, {0, 0, 400, 300}, kCanvas), (GUIRect{50, 50, 149, 65}));
        // All 100 * 16 pixels are black: without the focus, neither frame shows a caret.
        EXPECT_EQ(test::CountPixels(test::Crop(frame, 50, 50, 100, 16), 0x000000), 1600u);
    }
    gui.Click(60, 55);
    size_t caretPixels = 0;
    for (const Image& frame : TwoFrames())
    {
        const size_t lit = test::CountPixels(test::Crop(frame, 50, 50, 100, 16), 0xFFFFFF);
        EXPECT_EQ(test::FindDrawn(frame, {0, 0, 400, 300}, kCanvas), (GUIRect{50, 50, 149, 65}));
        if (lit > 0)
        {
            // Black is passed as the ground here, so the search skips the edit's background and
            // finds only the caret. Equal left and right mean a width of one pixel.
            const GUIRect caret = test::FindDrawn(frame, kEditArea, 0);
            EXPECT_EQ(caret.right, caret.left);
        }
        caretPixels += lit;
    }
    // The sum runs over both frames. A caret that did not blink would count twice and give 26.
    EXPECT_EQ(caretPixels, 13u) << "one frame shows a caret one pixel wide";
}

TEST_F(Inputs, RealKeysEditWhatTheEditShows)
{
    CGUIEdit second(&form);
    second.SetTextColor(0xFFFFFFFF);
    form.Place(second, 50, 100, 100, 16);
    // Draws a fresh frame and cuts out the 100 x 16 area of one edit, so that pictures of the same
    // place can be compared directly.
    const auto shown = [&](CGUIEdit& which) {
        const Image frame = DrawGUI();
        return test::Crop(frame, static_cast<uint32_t>(which.GetX()), static_cast<uint32_t>(which.GetY()), 100, 16);
    };
    // Compares an edit with a plain reference edit put in the same place. The edit is hidden while
    // the reference is drawn, so that only one of them shows. The reference is local, so it has to
    // leave the form before the lambda returns.
    const auto looksLike = [&](CGUIEdit& which, std::string_view text) {
        CGUIEdit reference(&form);
        reference.SetTextColor(0xFFFFFFFF);
        form.Place(reference, which.GetX(), which.GetY(), 100, 16);
        which.Show(false);
        reference.SetText(text);
        const Image expected = shown(reference);
        form.RemoveControl(&reference);
        reference.Show(false);
        which.Show(true);
        return shown(which) == expected;
    };

    gui.Click(60, 55);
    gui.Type("12345");
    gui.Key(VK_TAB);
    EXPECT_TRUE(second.HasFocus());
    gui.Type("abcd");
    // Two steps to the left with Shift held select "cd", the text that Ctrl+C then copies.
    gui.Chord(VK_SHIFT, {VK_LEFT, VK_LEFT});
    const Image selected = shown(second);
    EXPECT_GT(test::CountPixels(selected, kSelectionOnScreen, 4), 30u) << "the selection shows behind the text";
    gui.Chord(VK_CONTROL, {'C'});
    // End moves the caret behind the text, so the paste appends: "abcd" and "cd" give "abcdcd".
    gui.Key(VK_END);
    gui.Chord(VK_CONTROL, {'V'});
    EXPECT_EQ(second.GetText(), "abcdcd");
    gui.Key(VK_HOME);
    // Insert switches to overwriting, so "xy" replaces "ab". Inserted, it would have given
    // "xyabcdcd".
    gui.Key(VK_INSERT);
    gui.Type("xy");
    EXPECT_EQ(second.GetText(), "xycdcd");

    // Without the focus no caret is drawn, which the reference edit would not have either.
    CGUIManager::GetInstance()->SetFocus(nullptr);
    second.SetPasswordMode('*');
    EXPECT_TRUE(looksLike(second, "******"));
    second.SetPasswordMode(0);
    // The edit still holds the typed "12345"; grouping has to draw it exactly as a plain "12,345".
    edit.SetDigitGrouping(true);
    EXPECT_TRUE(looksLike(edit, "12,345"));

    const std::string longText = "The quick brown fox jumps over the lazy dog";
    // The text is far wider than 100 pixels, so only a part fits. The checks show that this part
    // is not the beginning, and that hiding and showing the edit does not move it.
    second.SetText(longText);
    const Image tail = shown(second);
    EXPECT_FALSE(looksLike(second, longText.substr(0, 12)));
    EXPECT_EQ(shown(second), tail);
    // Home needs the focus to reach this edit. The focus is dropped again before comparing, so the
    // difference comes from the scrolled text and not from a caret.
    second.SetFocus();
    gui.Key(VK_HOME);
    CGUIManager::GetInstance()->SetFocus(nullptr);
    EXPECT_NE(shown(second), tail) << "the start shows once the caret goes there";
}

TEST_F(Inputs, CandidatesShowInABarBelowTheEditUntilTheyClose)
{
    gui.Click(60, 55);
    input.candidates = IMECandidateList{{}, 11, 9};
    // Korean syllables, from the first of the code page on.
    for (int syllable = 0; syllable < 23; ++syllable)
        input.candidates->entries.push_back({'\xB0', static_cast<char>(0xA1 + syllable)});
    // The list is filled before this message, because the message is what makes the edit open its
    // bar.
    gui.Send(WM_IME_NOTIFY, IMN_OPENCANDIDATE);

    const Image open = CaptureGUI("edit-candidates");
    const CGUICandidateBar* bar = edit.GetCandidateBar();
    ASSERT_NE(bar, nullptr);
    // The bar starts at the edit's lower edge, 66, and is 16 high, so it ends at 82.
    EXPECT_EQ(bar->GetRect(), (GUIRect{50, 66, 50 + CGUIEdit::kCandidateBarWidth, 82}));
    const GUIRect entries = test::FindDrawn(open, {50, 67, 400, 82}, kCanvas);
    EXPECT_GT(entries.right - entries.left, 100);
    EXPECT_GT(test::CountPixels(test::Crop(open, 50, 66, 350, 16), 0x00FFFF, 8), 5u) << "the selected entry";

    gui.Send(WM_IME_NOTIFY, IMN_CLOSECANDIDATE);
    const Image closed = DrawGUI();
    EXPECT_EQ(edit.GetCandidateBar(), nullptr);
    // An empty rectangle means that nothing was drawn from the edit's lower edge downwards, so no
    // trace of the bar is left.
    EXPECT_EQ(test::FindDrawn(closed, {0, 66, 400, 300}, kCanvas), GUIRect{});
}

TEST_F(Inputs, AComboBoxWithoutPicturesShowsSkinsOnATranslucentFace)
{
    CGUIComboBox combo(&form);
    form.Place(combo, 50, 150, 120, 16);
    combo.SetTextColor(0xFFFFFFFF);
    for (const char* text : {"North", "South"})
        combo.AddItem(text, 0xFFFFFFFF, 0xFFFFFF00, 0);
    const Image frame = CaptureGUI("combo-closed");

    // Asks the registry for the same skin and compares sprites, which works because the registry
    // hands out one shared sprite per skin.
    const auto skin = [](SkinType type) { return GetSpriteRegistry().CreateSkinSprite(0, 0, type); };
    EXPECT_EQ(combo.GetButtonImage(0), skin(SkinType::ComboNormal));
    const uint32_t face = frame.At(60, 152);
    EXPECT_LT(test::ColorDifference(face, 0), test::ColorDifference(kCanvas, 0) / 2) << "darker than the canvas";
    EXPECT_GT(test::ColorDifference(face, 0), 0) << "but not black";

    // x 170 is 50 + 120, the combo's right end, where its button is. Each state is drawn before
    // its picture is checked: 0 is normal, 1 pressed, 2 under the pointer and 3 disabled.
    gui.MoveTo(170, 158);
    DrawGUI();
    EXPECT_EQ(combo.GetButtonImage(2), skin(SkinType::ComboOver));
    gui.Press(170, 158);
    DrawGUI();
    EXPECT_EQ(combo.GetButtonImage(1), skin(SkinType::ComboDown));
    gui.Release(170, 158);
    combo.Enable(false);
    DrawGUI();
    EXPECT_EQ(combo.GetButtonImage(3), skin(SkinType::ComboDisabled));
}

TEST_F(Inputs, AComboBoxItemHasATextureHoweverShortItsText)
{
    CGUIComboBox combo(&form);
    form.Place(combo, 50, 150, 120, 16);
    combo.AddItem("N", 0xFFFFFFFF, 0xFFFFFF00, 7);
    const GUITextItem* item = combo.GetComboItem(0);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->textObject->GetStringTexture(), nullptr);
    // The item's text object is as wide as the combo box, 120, and not as wide as the single
    // letter.
    EXPECT_EQ(item->textObject->GetWidth(), 120);
    EXPECT_EQ(item->data, 7);
    combo.RemoveItem(0);
    EXPECT_EQ(combo.GetComboItem(0), nullptr);
    EXPECT_EQ(combo.GetItemCount(), 0);
}

TEST_F(Inputs, AGaugeFillsInProportionAndDrawsNothingAtZero)
{
    CGUIProgressBar bar(&form);
    form.Place(bar, 50, 200, 81, 10);
    bar.SetTextColor(0xFFFFFFFF);
    bar.SetPos(50);
    // A position above the maximum is refused, not clamped, so the gauge stays at 50.
    bar.SetPos(101);
    EXPECT_EQ(bar.GetPos(), 50u);
    const Image half = DrawGUI();
    // Half of 81 is 40.5, of which 40 whole pixels are filled: 50 to 89.
    EXPECT_EQ(test::FindDrawn(half, {0, 195, 400, 215}, kCanvas), (GUIRect{50, 200, 89, 209}));
    EXPECT_TRUE(test::IsColor(half.At(52, 201), 0x0000FF));
    bar.SetText("50%");
    // The crop reaches 5 pixels above and below the gauge, which is only 10 high, so taller text
    // is counted too.
    EXPECT_GT(test::CountPixels(test::Crop(CaptureGUI("gauge"), 50, 195, 81, 20), 0xFFFFFF, 40), 3u) << "the text";

    bar.SetPos(0);
    EXPECT_EQ(test::FindDrawn(DrawGUI(), {0, 195, 400, 215}, kCanvas), GUIRect{});
    bar.SetPos(100);
    // A maximum of 0 leaves no proportion to work out; the gauge has to draw nothing instead of
    // dividing by it.
    bar.SetMax(0);
    EXPECT_EQ(test::FindDrawn(DrawGUI(), {0, 195, 400, 215}, kCanvas), GUIRect{});
}
} // namespace

TEST(SymbolCharacters, ArePunctuationAndTheBytesOfDoubleByteCharacters)
{
    // The bytes are kept as int so that a failure prints a number, not a character. 127 and 255
    // sit on either side of the range 128 to 254 that counts as symbols.
    for (const int byte : std::initializer_list<int>{'a', 'Z', '0', '9', ' ', 0, 31, 127, 255})
        EXPECT_FALSE(IsSymbolChar(static_cast<uint8_t>(byte))) << byte;
    // Most of these are the direct neighbours of the digit and letter ranges, such as '/' before
    // '0' and ':' after '9', where a wrong comparison would show first.
    for (const int byte : std::initializer_list<int>{'!', '/', ':', '@', '[', '`', '{', '~', 128, 0xB0, 254})
        EXPECT_TRUE(IsSymbolChar(static_cast<uint8_t>(byte))) << byte;
}
