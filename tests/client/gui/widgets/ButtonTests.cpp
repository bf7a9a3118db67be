/*
 * Buttons, check boxes and tabs are placed on a plain form, driven with simulated mouse input and
 * drawn, then checked by their pixels and by the sprites they hold. A control without pictures of
 * its own takes a shared skin when it is drawn in a state, so those tests draw before they look at
 * a state's image. Pictures cut from a sheet belong to the control instead, and the tests count
 * registry entries and texture bytes to see that they are replaced and released with it. Time
 * comes from a manual clock where frames change.
 */
#include "client/gui/core/GUIRadioGroup.h"
#include "client/gui/format/Skins.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIHintButton.h"
#include "common/base/ManualClock.h"
#include "tests/client/gui/widgets/WidgetTest.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/Pixels.h"

namespace
{
// Button face for the caption tests. The caption is found as whatever differs from this colour.
constexpr uint32_t kFace = 0xFF303030;

struct Buttons : test::WidgetTest
{
    // Children are placed relative to the form, so one at (10, 10) appears at (30, 30) on the
    // screen. The mouse positions and search areas below are screen positions.
    test::CPlainForm form{20, 20, 300, 200};
};

CGUISprite* Skin(SkinType type)
{
    // The tests compare the returned pointers, which works because the registry hands out the same
    // sprite each time a skin is asked for.
    return GetSpriteRegistry().CreateSkinSprite(0, 0, type);
}

TEST_F(Buttons, AButtonWithoutPicturesShowsTheSkinOfEachState)
{
    CGUIButton button(&form);
    form.Place(button, 10, 10, 80, 16);
    const Image frame = CaptureGUI("button-skin");
    EXPECT_EQ(button.GetStateImage(0), Skin(SkinType::ButtonNormal));
    // The button was placed 80 wide, but drawing it with a skin gives it the skin's width.
    EXPECT_EQ(button.GetWidth(), Skin(SkinType::ButtonNormal)->GetWidth());
    EXPECT_EQ(test::FindDrawn(frame, {0, 0, 400, 300}, test::WidgetTest::kCanvas), (GUIRect{30, 30, 45, 45}));

    // A state receives its skin only when the button is drawn in it, hence a frame after each
    // change. Nothing is drawn while the mouse merely hovers, so image 2 is still null at the end.
    button.Enable(false);
    DrawGUI();
    button.Enable(true);
    DrawGUI();
    gui.Press(35, 35);
    DrawGUI();
    EXPECT_EQ(button.GetStateImage(3), Skin(SkinType::ButtonDisabled));
    EXPECT_EQ(button.GetStateImage(1), Skin(SkinType::ButtonDown));
    EXPECT_EQ(button.GetStateImage(2), nullptr);
}

TEST_F(Buttons, TheCaptionIsCentredShiftedWhenPressedAndGreyedWhenDisabled)
{
    CGUIButton button(&form);
    for (int state = 0; state < 4; ++state)
        button.SetStateImage(state, test::SolidSprite(100, 24, kFace));
    form.Place(button, 10, 10, 100, 24);
    button.SetCaption("Confirm");
    const GUIRect area = {30, 30, 130, 54};

    const Image normal = CaptureGUI("button-caption");
    const GUIRect text = test::FindDrawn(normal, area, kFace);
    // The found rectangle's right is the last drawn column, while the area's right lies one past
    // the end, hence the - 1. Two pixels allow for rounding and for blank columns in the glyphs.
    EXPECT_LE(std::abs((text.left - area.left) - (area.right - 1 - text.right)), 2) << "centred across";
    EXPECT_GT(test::CountPixels(test::Crop(normal, 30, 30, 100, 24), 0xFFFFFF, 8), 10u) << "white";

    gui.Press(50, 40);
    const Image pressed = DrawGUI();
    EXPECT_EQ(test::FindDrawn(pressed, area, kFace), text.Moved(1, 1));
    // Without the release the greyed captions below would still be shifted by the press.
    gui.Release(50, 40);

    // Disabling and check state 5 both grey the caption. The plus signs turn the lambdas into
    // function pointers, giving the list one element type.
    for (const auto grey : {+[](CGUIButton& b) { b.Enable(false); }, +[](CGUIButton& b) { b.SetCheckState(5); }})
    {
        // Undoes the previous round, as the button would otherwise still be disabled when the
        // check state is tried.
        button.SetCheckState(0);
        button.Enable(true);
        grey(button);
        const Image greyed = DrawGUI();
        EXPECT_EQ(test::FindDrawn(greyed, area, kFace), text);
        EXPECT_EQ(test::CountPixels(test::Crop(greyed, 30, 30, 100, 24), 0xFFFFFF, 8), 0u);
        EXPECT_GT(test::CountPixels(test::Crop(greyed, 30, 30, 100, 24), 0x808080, 8), 10u);
    }
}

TEST_F(Buttons, TheSameCaptionIsNotLaidOutAgain)
{
    CGUIButton button(&form);
    for (int state = 0; state < 4; ++state)
        button.SetStateImage(state, test::SolidSprite(100, 24, kFace));
    form.Place(button, 10, 10, 100, 24);
    button.SetCaption("Go");
    DrawGUI();
    const GUIPoint laidOut = button.GetCaptionOffset();
    // Setting the same text again keeps the old offset even though the size has changed. Only a
    // different text is laid out for the new size.
    button.SetSize(60, 40);
    button.SetCaption("Go");
    DrawGUI();
    EXPECT_EQ(button.GetCaptionOffset(), laidOut);
    button.SetCaption("Stop");
    DrawGUI();
    // A text 12 pixels high would start at (40 - 12) / 2 + 1 = 15.
    EXPECT_EQ(button.GetCaptionOffset().y, (40 - GetTextHeight("Stop")) / 2 + 1);
}

TEST_F(Buttons, AnAnimatedButtonCyclesItsFramesAndRestartsOnAStateChange)
{
    CManualClock clock;
    CGUIHintButton button(&form);
    // Each frame is cut one pixel further to the right, so that every frame has a sprite of its
    // own. This fills the state, and the refused extra frame must not change the width to 30.
    for (int frame = 0; frame < CGUIHintButton::kMaxFrames; ++frame)
        EXPECT_TRUE(button.AddFrame(kButtonSheet, {frame, 0, frame + 20, 20}, 0));
    EXPECT_FALSE(button.AddFrame(kButtonSheet, {0, 0, 30, 30}, 0));
    EXPECT_EQ(button.GetWidth(), 20);
    button.AddFrame(kButtonSheet, {0, 40, 20, 60}, 2);
    // State 0 cycles through frames 0 to 2 only, though more have been added.
    button.SetFrameRange(0, 2, 0);
    button.SetFrameInterval(100);
    form.Place(button, 10, 10, 20, 20);

    std::vector<CGUISprite*> shown;
    for (int step = 0; step < 5; ++step)
    {
        DrawGUI();
        shown.push_back(button.GetStateImage(0));
        // The frames are drawn at times 0, 50, 151, 252 and 353. The second is still within the
        // interval of 100, and each later one is past it, which shows frames 0, 0, 1, 2, 0.
        clock.Advance(step == 0 ? 50 : 101);
    }
    EXPECT_EQ(shown[0], shown[1]) << "within the interval";
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_NE(shown[2], shown[3]);
    EXPECT_EQ(shown[4], shown[0]);
    EXPECT_EQ(button.GetCurrentFrame(0), 0);

    gui.MoveTo(35, 35);
    DrawGUI();
    EXPECT_EQ(button.GetDrawState(), GUIDrawState::Hover);
    EXPECT_NE(button.GetStateImage(2), nullptr);
    EXPECT_EQ(button.GetWidth(), 20);
}

TEST_F(Buttons, ACheckBoxShowsSkinsOrTheSheetAndPutsItsCaptionBeside)
{
    CGUICheckBox skinned(&form);
    form.Place(skinned, 10, 10, 16, 16);
    skinned.SetCaption("Skinned", false, false, 0xFFFFFFFF);
    CGUICheckBox sheet(&form);
    sheet.SetDefaultImages();
    form.Place(sheet, 10, 40, 16, 16);
    sheet.SetCaption("Sheet", false, false, 0xFFFFFFFF);
    // The caption starts 2 pixels after the box: 16 + 2 = 18.
    EXPECT_EQ(sheet.GetCaptionOffset(), (GUIPoint{18, (16 - GetTextHeight("Sheet")) / 2 + 1}));

    DrawGUI();
    EXPECT_EQ(skinned.GetImage(0), Skin(SkinType::Unchecked));
    EXPECT_EQ(skinned.GetCaptionOffset().x, Skin(SkinType::Unchecked)->GetWidth() + 2);
    gui.Click(35, 35);
    EXPECT_TRUE(skinned.IsChecked());
    const Image frame = CaptureGUI("check-boxes");
    EXPECT_EQ(skinned.GetImage(1), Skin(SkinType::Checked));
    // The box ends at 30 + 16 = 46 and the caption starts at 30 + 18 = 48. Searching from 48 keeps
    // the box out, and the limit of 52 leaves room for blank columns in the first letter.
    const GUIRect caption = test::FindDrawn(frame, {48, 60, 200, 80}, test::WidgetTest::kCanvas);
    EXPECT_GE(caption.left, 48);
    EXPECT_LT(caption.left, 52);
}

TEST_F(Buttons, TheSheetPicturesOfAButtonGoWithIt)
{
    const CGUISpriteRegistry& registry = GetSpriteRegistry();
    // The registry is shared and may already hold sprites, so only the difference counts.
    const size_t before = registry.GetCount();
    {
        CGUIButton button(&form);
        button.SetButtonClass(2);
        EXPECT_EQ(registry.GetCount(), before + 4);
        button.SetButtonClass(3);
        EXPECT_EQ(registry.GetCount(), before + 4) << "a picture set again replaces the one before";
    }
    EXPECT_EQ(registry.GetCount(), before);
}

TEST_F(Buttons, TheSheetPicturesOfACheckBoxOrATabGoWithIt)
{
    const CGUISpriteRegistry& registry = GetSpriteRegistry();
    const size_t before = registry.GetCount();
    {
        CGUICheckBox box(&form);
        box.SetDefaultImages();
        EXPECT_EQ(registry.GetCount(), before + CGUICheckBox::kImageCount);
        box.SetDefaultImages();
        EXPECT_EQ(registry.GetCount(), before + CGUICheckBox::kImageCount)
            << "a picture set again replaces the one before";
    }
    EXPECT_EQ(registry.GetCount(), before);
    {
        CGUIRadioGroup tabs(&form);
        tabs.AddTab("One", 3);
        tabs.AddTab("Two", 3);
        ASSERT_NE(tabs.GetTab(1), nullptr);
        // Two tabs with a picture for each of four states.
        EXPECT_EQ(registry.GetCount(), before + 8);
    }
    EXPECT_EQ(registry.GetCount(), before);
}
/// A control's sheet pictures are drawn only at their size, so their textures hold their largest level alone: each
/// smaller level would be one more lock, and a lock waits for the device. A close button's four pictures of 11 x 9 and
/// a check box's six of 16 x 16 each lie in a texture of 16 x 16 texels of 4 bytes; with every level they would take
/// 1,364 bytes apiece.
TEST_F(Buttons, SheetPicturesOfControlsHoldOnlyTheLevelThatIsDrawn)
{
    // Tracking has to begin before the first texture is made, or the byte counts would miss it.
    const test::CDeviceObjectTracking tracking(Device());
    constexpr int64_t kTextureBytes = 16 * 16 * 4;
    const int64_t before = test::DeviceObjectBytes();
    constexpr int kCloseSheet = 0;
    CGUIButton close(&form);
    for (const int state : {0, 1, 2, 3})
        close.SetImage(kCloseSheet, {202, 9 * (state % 3), 213, 9 * (state % 3) + 9}, state);
    EXPECT_EQ(test::DeviceObjectBytes() - before, 4 * kTextureBytes);
    CGUICheckBox box(&form);
    box.SetDefaultImages();
    EXPECT_EQ(test::DeviceObjectBytes() - before, (4 + CGUICheckBox::kImageCount) * kTextureBytes);

    // Drawn at its size, a picture is the same as with every level.
    form.Place(box, 10, 10, 16, 16);
    const Image drawn = CaptureGUI("check-box-one-level");
    // The frame without the box shows that it was visible at all, as two empty frames would also
    // be equal. It also clears the place for the button drawn there next.
    box.Show(false);
    const Image without = DrawGUI();
    EXPECT_GT(test::CountChangedPixels(drawn, without), 20u) << "the check box is seen";
    CGUIButton everyLevel(&form);
    everyLevel.SetStateImage(0, CGUISprite::CreateFromRect({181, 220, 197, 236}, kControlSheet));
    form.Place(everyLevel, 10, 10, 16, 16);
    EXPECT_EQ(test::CountChangedPixels(DrawGUI(), drawn), 0u);
    // This sprite was made by the test and not by the button, so it is taken out by hand, after
    // the last frame that draws it.
    GetSpriteRegistry().Remove(everyLevel.GetStateImage(0));
}
} // namespace
