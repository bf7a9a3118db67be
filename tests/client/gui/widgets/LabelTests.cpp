/*
 * Checks how labels and their text objects manage the texture that holds the drawn text: when it
 * is kept, refilled or replaced. The fixture puts one label on a plain form, and the tests compare
 * texture pointers to tell a refill from a new texture, then draw a frame to see that the pixels
 * agree. Further tests cover automatic sizing, alignment in a box, and an icon label that lets its
 * clicks through to the window.
 */
#include "client/gui/text/FontTextObject.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "tests/client/gui/widgets/WidgetTest.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/heap/HeapCounter.h"

namespace
{
// The label takes the form's address, so the form has to be declared first.
struct Labels : test::WidgetTest
{
    Labels() { form.AddControl(&label); }

    test::CPlainForm form{0, 0, 400, 300};
    CGUILabel label{&form};
};

TEST_F(Labels, TheSameTextAgainChangesNothing)
{
    label.SetTextColor(0xFFFFFFFF);
    label.SetAutoSize(true);
    label.SetText("Gold");
    int changes = 0;
    // Counts the notifications, so that a repeated text can be told from a real change.
    label.onTextChanged = [&](CGUIObject*) { ++changes; };
    const TD3FontFormatData* texture = label.GetTextObject().GetStringTexture();
    const Image before = DrawGUI();

    // Setting an equal text has to return before any work: no heap allocation, no notification and
    // no new texture.
    EXPECT_EQ(test::HeapUseOf([&] { label.SetText("Gold"); }).allocations, 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(label.GetTextObject().GetStringTexture(), texture);
    EXPECT_EQ(DrawGUI(), before);
    label.SetText("Silver");
    EXPECT_EQ(changes, 1);
}

TEST_F(Labels, AFixedLabelRefillsItsTextureForANewText)
{
    label.SetPosition(30, 40);
    label.SetSize(100, 16);
    label.SetTextColor(0xFFFFFFFF);
    label.SetText("First");
    const TD3FontFormatData* texture = label.GetTextObject().GetStringTexture();
    ASSERT_NE(texture, nullptr);
    const Image first = DrawGUI();
    label.SetText("Second");
    // The pointer is the same although the text is new: a label of fixed size reuses its texture.
    // The pixel count below then proves that the contents did change.
    EXPECT_EQ(label.GetTextObject().GetStringTexture(), texture);
    EXPECT_EQ((GUISize{label.GetWidth(), label.GetHeight()}), (GUISize{100, 16}));
    EXPECT_GT(test::CountChangedPixels(first, DrawGUI()), 20u);
}

TEST_F(Labels, AnAutoSizedLabelTakesItsTextsSizeInPlace)
{
    label.SetPosition(30, 40);
    label.SetTextColor(0xFFFFFFFF);
    label.SetAutoSize(true);
    label.SetText("Short");
    const int shortWidth = label.GetWidth();
    label.SetText("A much longer line of text");
    // The factor of 3 leaves room for the font's varying letter widths; the longer text has 26
    // characters against 5.
    EXPECT_GT(label.GetWidth(), shortWidth * 3);
    EXPECT_EQ(label.GetHeight(), GetTextHeight("A much longer line of text"));
    // The label grows to the right and keeps its upper left corner.
    EXPECT_EQ((GUIPoint{label.GetX(), label.GetY()}), (GUIPoint{30, 40}));

    const GUIRect drawn = test::FindDrawn(DrawGUI(), {0, 0, 400, 300}, kCanvas);
    EXPECT_GE(drawn.left, 30);
    EXPECT_LE(drawn.right, 30 + label.GetWidth());
    EXPECT_GT(drawn.right, 30 + label.GetWidth() - 4) << "the whole text shows";
}

TEST_F(Labels, AlignmentPlacesTheTextInItsBox)
{
    struct Case
    {
        GUIAlign align;
        /// Of the gap between box and text, the left side's share of the whole, in halves.
        int leftHalves;
    };
    // A box of 200 x 10, on purpose lower than a line of text. A text 13 high would give (10 - 13)
    // / 2 = -1, as integer division drops the fraction toward zero, and a top of 59.
    constexpr GUIRect kBox = {100, 60, 300, 70};
    constexpr Case cases[] = {{GUIAlign::Left, 0}, {GUIAlign::Right, 2}, {GUIAlign::Centre, 1}};
    label.SetTextColor(0xFFFFFFFF);
    label.SetAutoSize(true);
    label.SetText("Aligned");
    // The margins are the four edges of the box in the form's coordinates, not distances from the
    // edges.
    label.SetMargins(kBox.left, kBox.top, kBox.right, kBox.bottom);
    for (const Case& test : cases)
    {
        const GUIRect text = label.SetAlign(test.align);
        EXPECT_EQ(text, label.GetRect());
        const int gap = (kBox.right - kBox.left) - label.GetWidth();
        // A text 50 wide leaves a gap of 150, so it starts 0, 150 or 75 pixels from the left edge
        // for Left, Right and Centre.
        EXPECT_EQ(text.left - kBox.left, gap * test.leftHalves / 2);
        // A text higher than its box rises above it by half the difference, rounded toward the box.
        EXPECT_EQ(text.top, kBox.top + (10 - label.GetHeight()) / 2);
        const GUIRect drawn = test::FindDrawn(DrawGUI(), {0, 0, 400, 300}, kCanvas);
        EXPECT_GE(drawn.left, text.left);
        EXPECT_LE(drawn.right, text.right);
    }
    // Confirms the premise of the loop: were the text no higher than the box, the rounding above
    // it would not have been tested.
    ASSERT_GT(label.GetHeight(), 10);

    label.SetPosition(7, 9);
    // Anchored leaves the label where it is and makes the margins follow the label, the reverse of
    // the other alignments.
    EXPECT_EQ(label.SetAlign(GUIAlign::Anchored), (GUIRect{7, 9, 7 + label.GetWidth(), 9 + label.GetHeight()}));
    EXPECT_EQ(label.GetMargins(), label.GetRect());
}

// Follows the texture through its life: there is none before the first Resize, useless sizes leave
// it alone, and a really different size replaces it.
TEST_F(Labels, ATextObjectKeepsItsTextureForTheSameOrAnEmptySize)
{
    CFontTextObject text;
    EXPECT_EQ(text.GetStringTexture(), nullptr);
    text.Resize(64, 16);
    const TD3FontFormatData* texture = text.GetStringTexture();
    ASSERT_NE(texture, nullptr);
    // The same size, a zero width, a zero height and a negative width are all ignored, so both the
    // texture and the reported 64 x 16 stay.
    for (const GUISize size : {GUISize{64, 16}, GUISize{0, 16}, GUISize{64, 0}, GUISize{-3, 20}})
    {
        text.Resize(size.width, size.height);
        EXPECT_EQ(text.GetStringTexture(), texture);
        EXPECT_EQ((GUISize{text.GetWidth(), text.GetHeight()}), (GUISize{64, 16}));
    }
    text.SetText("Kept");
    text.Resize(80, 16);
    EXPECT_EQ(text.GetWidth(), 80);
    text.SetColor(0xFFFFFFFF);
    // The text is equal to the one already set, but the texture from Resize(80, 16) has not been
    // filled with it. An early return on equal text alone would leave it blank.
    EXPECT_TRUE(text.SetText("Kept")) << "a new texture is filled again";
    EXPECT_GT(test::CountOtherPixels(RenderFrame([&] { text.Draw(5, 5); }), 0), 20u);
}

TEST_F(Labels, AClickOnAnIconLabelReachesItsWindow)
{
    CGUIIconLabel icon(&form);
    form.Place(icon, 50, 50, 40, 40);
    int windowClicks = 0;
    int iconClicks = 0;
    // The handlers take any arguments, because only the number of calls matters.
    form.onClick = [&](auto...) { ++windowClicks; };
    icon.onClick = [&](auto...) { ++iconClicks; };
    gui.Click(60, 60);
    // The point (60, 60) is inside the icon, which covers 50 to 90, yet only the form hears the
    // click.
    EXPECT_EQ(windowClicks, 1);
    EXPECT_EQ(iconClicks, 0);
}
} // namespace
