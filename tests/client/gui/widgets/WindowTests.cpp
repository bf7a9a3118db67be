/*
 * Shows real windows on a test device, drives them with mouse input and checks their size, state
 * and pixels. A window is built, shown and then drawn, because the first draw settles its height
 * and the tests ask for title buttons only after it. Offsets into a window count from its own
 * corner, while input and captured pixels count from the corner of the device, so the clicks add
 * the window's position.
 */
#include "client/gui/core/GUIManager.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/window/GUIWindow.h"
#include "client/gui/window/GUIWindowButtons.h"
#include "tests/client/gui/widgets/WidgetTest.h"
#include "tests/support/graphics/Pixels.h"

namespace
{
constexpr uint32_t kWindowGrey = 0xC4C4C4;

// The overrides do nothing, so the frame, title and mouse behaviour under test come from
// CGUIWindow itself.
class CTestWindow : public CGUIWindow
{
public:
    CTestWindow(int x, int y, int width, int height, int frameType)
    {
        SetPosition(x, y);
        SetSize(width, height);
        SetFrameType(frameType);
    }

    void Update(bool&, bool&) override {}
    int DrawOnDevice(IDirect3DDevice8*) override { return 0; }
    int DrawOverlay(IDirect3DDevice8*) override { return 0; }
};

struct Windows : test::WidgetTest
{
    /// Drags from a point of the window by (30, 40), and says whether the window followed.
    bool DragsFrom(CGUIWindow& window, int x, int y)
    {
        const GUIPoint start = {window.GetX(), window.GetY()};
        gui.Press(start.x + x, start.y + y);
        gui.MoveTo(start.x + x + 30, start.y + y + 40);
        gui.Release(start.x + x + 30, start.y + y + 40);
        // Both axes must follow in full; a window that moved only part of the way counts as not
        // dragged.
        const bool moved = window.GetX() == start.x + 30 && window.GetY() == start.y + 40;
        // Puts the window back, so that calls in a row start from the same place and later
        // positions still hold.
        window.SetPosition(start.x, start.y);
        return moved;
    }
};

TEST_F(Windows, AFilledTitleBarAddsTwentyPixelsOnceAtTheFirstDraw)
{
    CTestWindow window(40, 30, 200, 100, 1);
    window.Show(true);
    window.SetCaption("Caption");
    const Image frame = CaptureGUI("window-filled");

    EXPECT_EQ(window.GetHeight(), 120);
    EXPECT_EQ(window.GetTitleHeight(), 20);
    // The right and bottom edges are inclusive: 40 + 200 - 1 = 239 and 30 + 120 - 1 = 149.
    EXPECT_EQ(test::FindDrawn(frame, {0, 0, 400, 300}, kCanvas), (GUIRect{40, 30, 239, 149}));
    EXPECT_TRUE(test::IsColor(frame.At(120, 48), kWindowGrey, 6));
    EXPECT_TRUE(test::IsColor(frame.At(120, 100), kWindowGrey, 6));
    // The caption is white, two pixels in and four down.
    const GUIRect caption = test::FindDrawn(frame, {40, 30, 150, 50}, kWindowGrey);
    EXPECT_GE(caption.left, 42);
    EXPECT_GE(caption.top, 34);
    EXPECT_GT(test::CountPixels(test::Crop(frame, 40, 30, 110, 20), 0xFFFFFF, 30), 20u);

    // Setting the same type again must not add the bar a second time, which would give 140.
    window.SetFrameType(1);
    DrawGUI();
    EXPECT_EQ(window.GetHeight(), 120);
    EXPECT_TRUE(DragsFrom(window, 100, 5));
    EXPECT_FALSE(DragsFrom(window, 100, 60));
    // Given another size later, as a window that changes its layout is, it still drags by its title bar alone.
    window.SetSize(150, 140);
    EXPECT_TRUE(DragsFrom(window, 100, 5));
    EXPECT_FALSE(DragsFrom(window, 100, 60));
}

TEST_F(Windows, ABackgroundSpriteGivesTheSizeAndTheFrameTypeTheDragArea)
{
    CTestWindow plain(20, 20, 10, 10, 0);
    plain.SetBackgroundSprite(test::SolidSprite(120, 80, 0xFF00FF00));
    plain.Show(true);
    CTestWindow titled(200, 20, 10, 10, 5);
    titled.SetTitleSprite(test::SolidSprite(120, 15, 0xFFFF0000));
    titled.SetBackgroundSprite(test::SolidSprite(120, 80, 0xFF00FF00));
    titled.Show(true);

    const Image frame = CaptureGUI("window-sprites");
    EXPECT_EQ((GUISize{plain.GetWidth(), plain.GetHeight()}), (GUISize{120, 80}));
    // The title stands above the background, 15 + 80 = 95, and the 10 x 10 given at construction
    // is replaced.
    EXPECT_EQ((GUISize{titled.GetWidth(), titled.GetHeight()}), (GUISize{120, 95}));
    // The title covers y 20 to 34, so y 25 shows its red and y 40 the green below it.
    EXPECT_TRUE(test::IsColor(frame.At(260, 25), 0xFF0000));
    EXPECT_TRUE(test::IsColor(frame.At(260, 40), 0x00FF00));
    EXPECT_TRUE(DragsFrom(plain, 60, 70));
    EXPECT_TRUE(DragsFrom(titled, 60, 5));
    EXPECT_FALSE(DragsFrom(titled, 60, 40));

    // Type 4 leaves the title out of the height, 95 - 15 = 80, and lets the body drag the window.
    titled.SetFrameType(4);
    EXPECT_EQ(titled.GetHeight(), 95) << "nothing changes before the next draw";
    DrawGUI();
    EXPECT_EQ(titled.GetHeight(), 80);
    EXPECT_TRUE(DragsFrom(titled, 60, 40));
}

TEST_F(Windows, TheCloseButtonHidesItsWindowUnlessDisabled)
{
    CTestWindow window(50, 50, 200, 100, 1);
    window.Show(true);
    DrawGUI();
    CGUIWindowCloseButton* close = window.GetCloseButton();
    ASSERT_NE(close, nullptr);
    // The button is 11 wide and ends 2 short of the right edge: x 187 to 198. The clicks at (192,
    // 7) below fall inside it.
    EXPECT_EQ(close->GetRect(), (GUIRect{200 - 11 - 2, 3, 200 - 2, 12}));
    ASSERT_NE(close->GetTooltip(), nullptr);
    EXPECT_EQ(close->GetTooltip()->GetLines(), std::vector<std::string>{"Close"});
    EXPECT_EQ(close->GetTooltip()->GetAnchor(), close->GetRect().Moved(0, 36)) << "placed as on a page";

    close->Enable(false);
    gui.Click(50 + 192, 50 + 7);
    EXPECT_TRUE(window.IsVisible());
    close->Enable(true);
    DrawGUI();
    gui.Click(50 + 192, 50 + 7);
    EXPECT_FALSE(window.IsVisible());
}

TEST_F(Windows, TheCollapseButtonFoldsTheBodyAndShowingKeepsTheState)
{
    CTestWindow window(50, 50, 200, 100, 3);
    CGUIButton button(&window);
    button.SetPosition(20, 60);
    window.AddControl(&button);
    window.Show(true);
    DrawGUI();
    CGUIWindowMinButton* collapse = window.GetMinButton();
    ASSERT_NE(collapse, nullptr);
    ASSERT_NE(window.GetCloseButton(), nullptr);
    // Counted from the right edge there are 34 free pixels, the close button of 11, then this one
    // of 16: x 139 to 155. The clicks at (150, 10) hit it.
    EXPECT_EQ(collapse->GetRect(), (GUIRect{200 - 16 - 11 - 34, 6, 200 - 11 - 34, 22}));
    EXPECT_EQ(window.GetCloseButton()->GetX(), 200 - 11 - 34);

    gui.Click(50 + 150, 50 + 10);
    EXPECT_EQ(window.GetWindowState(), GUIWindowState::Collapsed);
    EXPECT_EQ(window.GetHeight(), 20);
    EXPECT_FALSE(button.IsVisible());
    // The collapse button must outlive the folding, or there would be nothing to click to unfold
    // the window.
    EXPECT_TRUE(collapse->IsVisible());
    const Image folded = CaptureGUI("window-collapsed");
    // The folded window ends at y 69, so this point, once part of the body, is bare canvas.
    EXPECT_TRUE(test::IsColor(folded.At(100, 100), kCanvas));

    window.Show(false);
    window.Show(true);
    EXPECT_EQ(window.GetWindowState(), GUIWindowState::Collapsed);
    EXPECT_EQ(window.GetHeight(), 20);

    DrawGUI();
    gui.Click(50 + 150, 50 + 10);
    EXPECT_EQ(window.GetWindowState(), GUIWindowState::Normal);
    EXPECT_EQ(window.GetHeight(), 120);
    EXPECT_TRUE(button.IsVisible());
}

TEST_F(Windows, ADoubleClickOnTheTitleIconIconifiesAndAnyOtherRestores)
{
    CTestWindow window(50, 50, 200, 100, 1);
    window.SetTitleIconSprite(test::SolidSprite(12, 12, 0xFFFFFF00));
    window.Show(true);
    DrawGUI();
    // Sends the double-click message alone, without the press and release that precede it from a
    // real mouse.
    const auto doubleClick = [&](int x, int y) { gui.Mouse(WM_LBUTTONDBLCLK, 50 + x, 50 + y, MK_LBUTTON); };

    doubleClick(6, 6);
    EXPECT_EQ(window.GetWindowState(), GUIWindowState::Normal) << "without an iconic picture";

    window.SetIconicSprite(test::SolidSprite(32, 32, 0xFF0000FF));
    // On the title bar, but to the right of the 12-pixel icon.
    doubleClick(40, 6);
    EXPECT_EQ(window.GetWindowState(), GUIWindowState::Normal);
    doubleClick(6, 6);
    EXPECT_EQ(window.GetWindowState(), GUIWindowState::Iconic);
    EXPECT_EQ((GUISize{window.GetWidth(), window.GetHeight()}), (GUISize{32, 32}));
    const Image iconic = CaptureGUI("window-iconic");
    EXPECT_TRUE(test::IsColor(iconic.At(60, 75), 0x0000FF));
    EXPECT_TRUE(test::IsColor(iconic.At(120, 100), kCanvas));

    doubleClick(20, 20);
    EXPECT_EQ(window.GetWindowState(), GUIWindowState::Normal);
    // The height comes back as 120: restoring neither loses the title bar's 20 pixels nor adds
    // them again.
    EXPECT_EQ((GUISize{window.GetWidth(), window.GetHeight()}), (GUISize{200, 120}));
}
} // namespace
