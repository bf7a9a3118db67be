/*
 * Draws text with CTextureFont and judges it by counting the pixels that differ from the black
 * background. InitDeviceObjects and then RestoreDeviceObjects must run before anything is drawn,
 * and after InvalidateDeviceObjects nothing appears.
 */
#include "client/engine/graphics/texture/TextureFont.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "tests/support/graphics/TestDevice.h"

namespace
{
class TextureFont : public test::GraphicsTest
{
protected:
    TextureFont() : GraphicsTest({.width = 640, .height = 80})
    {
        EXPECT_EQ(font.InitDeviceObjects(Device()), D3D_OK);
        EXPECT_EQ(font.RestoreDeviceObjects(), D3D_OK);
    }

    Image Draw(std::string_view text)
    {
        return RenderFrame([&] { font.DrawText(4, 4, 0xFF00FF00, text); });
    }

    size_t CountInk(std::string_view text) { return test::CountOtherPixels(Draw(text), 0); }

    CTextureFont font{"Arial", 10};
};

TEST_F(TextureFont, LongTextIsDrawnWholeInBatchesOfFifty)
{
    const size_t one = CountInk("x");
    EXPECT_GT(one, 8u);
    // Fifty characters fit one draw call and sixty need a second. The ink must grow exactly with
    // the length, so no glyph is lost where batches meet.
    EXPECT_EQ(test::DeviceUseOf([&] { EXPECT_EQ(CountInk(std::string(50, 'x')), 50 * one); }).drawCalls, 1);
    EXPECT_EQ(test::DeviceUseOf([&] { EXPECT_EQ(CountInk(std::string(60, 'x')), 60 * one); }).drawCalls, 2);
}

TEST_F(TextureFont, OnlyPrintableAsciiAndNewlinesTakeSpace)
{
    // The tab, the two bytes above 7F and the DEL must neither draw nor move the tilde.
    EXPECT_TRUE(Draw("a\t\xB0\xA1\x7F~") == Draw("a~"));

    const Image twoLines = Draw("    \nH");
    // The crop starts at the x where drawing began, so the H is found whole only if the newline
    // returns there, despite the four spaces.
    EXPECT_EQ(test::CountOtherPixels(test::Crop(twoLines, 4, 17, 12, 24), 0), CountInk("H"));
}

TEST_F(TextureFont, LeavesTheStatesAsTheyWere)
{
    // Values that the font's own drawing has to put back.
    SetRenderStates(Device(), {{D3DRS_ALPHAREF, 77}, {D3DRS_FOGENABLE, TRUE}});
    RenderFrame([&] { font.DrawText(0, 0, 0xFFFFFFFF, "text", TextFilter::Linear); });

    EXPECT_EQ(GetRenderState(Device(), D3DRS_ALPHAREF), 77u);
    EXPECT_TRUE(GetRenderState(Device(), D3DRS_FOGENABLE));
    EXPECT_FALSE(GetRenderState(Device(), D3DRS_ALPHABLENDENABLE));
    EXPECT_EQ(GetStageState(Device(), 0, D3DTSS_MIPFILTER), DWORD{D3DTEXF_LINEAR});

    font.InvalidateDeviceObjects();
    EXPECT_EQ(CountInk("text"), 0u);
}
} // namespace
