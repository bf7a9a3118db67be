/*
 * Checks the size, place and look of a tooltip box, and how sparing it is with textures. The tests
 * set a text, put the pointer somewhere through the sampled input and draw the box alone into a
 * frame, whose pixels then tell where the shade and the letters lie. The input state and the clear
 * colour are shared with other tests, so both are put back.
 */
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "tests/client/gui/widgets/WidgetTest.h"
#include "tests/support/graphics/Pixels.h"

namespace
{
struct Tooltips : test::WidgetTest
{
    Tooltips() : WidgetTest(800, 600) {}
    ~Tooltips() override { PointAt(0, 0); }

    static void PointAt(int x, int y)
    {
        InputSample sample;
        sample.clientCursor = sample.screenCursor = {x, y};
        CInputState::GetInstance().Update(sample);
    }

    Image DrawBox(CGUITooltipBox& box, std::string_view name)
    {
        const Image frame = RenderFrame([&] { box.Draw(Device()); });
        test::SavePng(name, frame);
        return frame;
    }
};

TEST_F(Tooltips, TheWidthIsTheWidestLinesAndAnEmptyTextKeepsIt)
{
    CGUITooltipBox box;
    // Backslashes at the start, at the end and doubled in the middle give no empty lines. The
    // width is that of the widest line and 10 pixels more.
    box.SetText("\\Sword\\\\Attack 10\\", 1, 0);
    EXPECT_EQ(box.GetLines(), (std::vector<std::string>{"Sword", "Attack 10"}));
    EXPECT_EQ(box.GetWidth(), std::max(TextPixelWidth("Sword"), TextPixelWidth("Attack 10")) + 10);

    const int width = box.GetWidth();
    box.SetText("", 1, 0);
    EXPECT_FALSE(box.HasLines());
    EXPECT_EQ(box.GetWidth(), width);
    // The width kept through the empty text is no lower limit: the next text may make the box
    // narrower.
    box.SetText("ab", 1, 0);
    EXPECT_EQ(box.GetWidth(), TextPixelWidth("ab") + 10);
}

TEST_F(Tooltips, ADarkBoxShowsTheLinesBesideThePointerAndStaysOnTheScreen)
{
    // Fifteen digits make a line 90 pixels wide, so the box is 100 and 6 more.
    CGUITooltipBox box;
    box.SetText("123456789012345\\Attack", 1, 0);
    ASSERT_EQ(box.GetWidth(), 100);
    const D3DCOLOR clear = BaseGraphicsLayer::GetClearColor();
    // On white, anything the box darkens stands out. The old colour is put back at the end of the
    // test.
    BaseGraphicsLayer::SetClearColor(0xFFFFFFFF);

    // The box hangs 7 pixels right of the pointer and 27 below it. From 790, 590 that would be
    // 797, 617, so it is pushed back to 694, 558, where its 106 by 42 pixels end exactly at 800
    // and 600.
    const std::pair<GUIPoint, GUIPoint> cases[] = {{{100, 100}, {107, 127}}, {{790, 590}, {694, 558}}};
    for (const auto& [pointer, corner] : cases)
    {
        PointAt(pointer.x, pointer.y);
        const Image frame = DrawBox(box, pointer.x < 400 ? "tooltip" : "tooltip-corner");
        const GUIRect shade = {corner.x, corner.y, corner.x + 105, corner.y + 41};
        EXPECT_EQ(test::FindDrawn(frame, {0, 0, 800, 600}, 0xFFFFFFFF), shade) << pointer.x;
        // White seen through the shade comes out as 0x66, which is 102 of 255, so two fifths of
        // the backdrop show through.
        EXPECT_TRUE(test::IsColor(frame.At(corner.x + 1, corner.y + 1), 0xFF666666, 3));

        // White text on the shade, from 5 pixels inside, in two rows 18 apart.
        const auto textIn = [&](int x, int y, int width, int height) {
            // The shade is 153 steps from white, far beyond the tolerance of 60, so only letters
            // are counted.
            return test::CountPixels(test::Crop(frame, x, y, width, height), 0xFFFFFFFF, 60);
        };
        EXPECT_EQ(textIn(corner.x, corner.y, 5, 42), 0u);
        EXPECT_EQ(textIn(corner.x, corner.y, 106, 5), 0u);
        EXPECT_GT(textIn(corner.x + 5, corner.y + 5, 101, 18), 40u);
        EXPECT_GT(textIn(corner.x + 5, corner.y + 23, 101, 18), 10u);
    }

    // Emptied, the box keeps its width and loses its lines.
    box.SetText("", 1, 0);
    PointAt(100, 100);
    EXPECT_EQ(test::FindDrawn(DrawBox(box, "tooltip-empty"), {0, 0, 800, 600}, 0xFFFFFFFF),
              (GUIRect{107, 127, 107 + 105, 127 + 5}));
    BaseGraphicsLayer::SetClearColor(clear);
}

TEST_F(Tooltips, ATextSetAgainKeepsItsTextures)
{
    CGUITooltipBox box;
    box.SetText("Sword\\Attack 10", 1, 0);
    // This first draw makes the textures. After the same text is set again the next draw must make
    // none, while one changed digit must make new ones.
    DrawBox(box, "tooltip-again");
    box.SetText("Sword\\Attack 10", 1, 0);
    EXPECT_EQ(test::DeviceUseOf([&] { DrawBox(box, "tooltip-again"); }).textures, 0);
    box.SetText("Sword\\Attack 11", 1, 0);
    EXPECT_GT(test::DeviceUseOf([&] { DrawBox(box, "tooltip-again"); }).textures, 0);
}
} // namespace
