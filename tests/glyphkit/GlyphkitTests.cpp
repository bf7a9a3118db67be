/*
 * Tests the text drawing of Glyphkit.dll through its binding, mostly by comparing rendered frames
 * pixel by pixel. Text reaches the screen either directly or through a string texture that
 * SetString fills and later calls draw. The fixture sets up the library and one such texture for
 * each test, and the tests then cover appearance, reuse of a texture, refused arguments and the
 * loss of the device.
 */
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gui/text/GlyphkitBinding.h"
#include "tests/support/graphics/TestDevice.h"

using test::CountChangedPixels;

namespace
{
constexpr uint32_t kInk = 0xFFFFFF;
constexpr uint32_t kRing = 0xFF0000;
constexpr char kLongText[] = "The quick brown fox jumps over the lazy dog, twice over";

class Glyphkit : public test::GraphicsTest
{
protected:
    void SetUp() override
    {
        // Empty if the library could not be loaded. The test body is then skipped, but TearDown
        // still runs and has to check again.
        ASSERT_TRUE(m_kit);
        ASSERT_EQ(m_kit->InitDeviceObjects(Device()), 0);
        ASSERT_EQ(m_kit->CreateStringTexture(&m_string, 300, 16), 0);
        // Fog would tint the pixels, whose exact colours are compared.
        SetRenderStates(Device(), {{D3DRS_FOGENABLE, FALSE}});
    }

    void TearDown() override
    {
        if (!m_kit)
            return;
        // The texture goes back while the library that made it is still set up.
        m_kit->ReleaseStringTexture(m_string);
        m_kit->FinalCleanup();
    }

    Image DrawBordered()
    {
        return RenderFrame([&] { m_kit->DrawStringBorderImage(m_string, 10, 20, 1, 1, 255, kInk, kRing); });
    }

    // Frames start out black, so any other pixel was drawn.
    static size_t CountLit(const Image& frame) { return test::CountOtherPixels(frame, 0); }

    std::optional<GlyphkitBinding> m_kit = GlyphkitBinding::Load("Glyphkit.dll");
    TD3FontFormatData* m_string = nullptr;
};
} // namespace

TEST_F(Glyphkit, AStringTextureLooksLikeDirectTextAndHasAnUnbrokenRing)
{
    // As much as fits, which reaches across both seams between the strips.
    std::string text = std::string(kLongText) + kLongText;
    // 300 is the width that SetUp gave m_string.
    while (m_kit->TextWidth(nullptr, text.c_str()) > 300)
        text.pop_back();
    m_kit->SetString(nullptr, m_string, text.c_str());
    const Image direct = RenderFrame([&] { m_kit->DrawText(nullptr, 10, 20, text.c_str(), kInk); });
    EXPECT_GT(CountLit(direct), 300u);
    // Both ways draw at (10, 20), so not a single pixel may differ.
    EXPECT_EQ(CountChangedPixels(direct, RenderFrame([&] { m_kit->DrawStringImage(m_string, 10, 20, kInk); })), 0u);

    const Image bordered = DrawBordered();
    // The mask leaves out alpha; ink means that red, green and blue are all full.
    const auto isInk = [&](int x, int y) { return (direct.At(x, y) & kInk) == kInk; };
    // The area reaches some pixels beyond the texture's 300 by 16 at (10, 20) on every side, so
    // stray pixels outside it fail too.
    for (int y = 15; y < 40; ++y)
    {
        for (int x = 5; x < 315; ++x)
        {
            // Only the four direct neighbours count. A pixel that touches ink just at a corner
            // must stay black.
            const bool touches = isInk(x - 1, y) || isInk(x + 1, y) || isInk(x, y - 1) || isInk(x, y + 1);
            ASSERT_EQ(bordered.At(x, y) & 0xFFFFFF, isInk(x, y) ? kInk : touches ? kRing : 0) << x << ", " << y;
        }
    }
}

TEST_F(Glyphkit, DrawsEveryWay)
{
    TMFont* large = nullptr;
    ASSERT_EQ(m_kit->CreateFont(&large, "Arial", 18), 0);
    m_kit->SetString(nullptr, m_string, kLongText);
    const Image frame = RenderFrame([&] {
        EXPECT_EQ(m_kit->DrawText(nullptr, 10, 10, "Plain text, 한글", kInk), 0);
        EXPECT_EQ(m_kit->DrawAlphaText(large, 10, 30, "Half there", 128, 0xFF00FF00), 0);
        EXPECT_EQ(m_kit->DrawTextOutBorder(large, 10, 70, "Outlined", 300, kInk, kRing), 0);
        EXPECT_EQ(m_kit->DrawStringBorderImage(m_string, 10, 110, 1, 1, 255, kInk, 0x0040C0), 0);
        EXPECT_EQ(m_kit->DrawStringAlphaImage(m_string, 10, 140, 1.5f, 1.5f, 255, 0xFFE080), 0);
    });
    test::SavePng("glyphkit", frame);
    const auto has = [&](uint32_t color) {
        return std::ranges::any_of(frame.pixels, [&](uint32_t pixel) { return (pixel & 0xFFFFFF) == color; });
    };
    // Green at alpha 128 over black gives 255 * 128 / 255 = 128, which is 0x80. No other call
    // draws in this colour.
    EXPECT_TRUE(has(0x008000));
    // Only the outlined text uses kRing here, since the bordered image has a ring colour of its
    // own.
    EXPECT_TRUE(has(kRing));
    // Blending must not stay on for whatever is drawn next.
    EXPECT_EQ(GetRenderState(Device(), D3DRS_ALPHABLENDENABLE), DWORD{FALSE});
}

TEST_F(Glyphkit, ANewTextLeavesNothingOfTheOldAndAnUnchangedOneCostsNothing)
{
    // A new string texture is blank before its first SetString.
    EXPECT_EQ(CountLit(DrawBordered()), 0u);
    m_kit->SetString(nullptr, m_string, "AB");
    const Image expected = DrawBordered();

    EXPECT_EQ(m_kit->SetString(nullptr, m_string, kLongText), 0);
    // 1 tells that the text was the same as before, 0 that the texture was written anew.
    EXPECT_EQ(m_kit->SetString(nullptr, m_string, kLongText), 1);
    // The added space makes this a different text that looks like "AB", so any remnant of the long
    // one would show in the comparison.
    EXPECT_EQ(m_kit->SetString(nullptr, m_string, "AB "), 0);
    EXPECT_EQ(CountChangedPixels(DrawBordered(), expected), 0u);
    EXPECT_EQ(m_kit->SetString(nullptr, m_string, ""), 0);
    EXPECT_EQ(CountLit(DrawBordered()), 0u);
}

TEST_F(Glyphkit, RefusesSizesBeyondItsLimitsAndFontsThatAreGone)
{
    TD3FontFormatData* string = nullptr;
    // Each pair breaks one limit: no width, no height, a negative width, too wide, too high.
    for (const auto& [width, height] : {std::pair{0, 16}, {16, 0}, {-1, 16}, {32641, 16}, {16, 1024}})
        EXPECT_EQ(m_kit->CreateStringTexture(&string, width, height), 1) << width << " x " << height;
    EXPECT_EQ(string, nullptr);

    TMFont* font = nullptr;
    EXPECT_EQ(m_kit->CreateFont(&font, "", 9), 1);
    ASSERT_EQ(m_kit->CreateFont(&font, "Arial", 9), 0);
    m_kit->SetString(font, m_string, "AB");
    EXPECT_EQ(m_kit->ReleaseFont(font), 0);
    // The second release must be recognised as one of a font that is gone, and be refused.
    EXPECT_EQ(m_kit->ReleaseFont(font), 1);
    EXPECT_EQ(m_kit->TextWidth(font, "AB"), 0);
    // The texture holds finished glyphs, so it outlives the font they were made with.
    EXPECT_GT(CountLit(DrawBordered()), 0u);
}

TEST_F(Glyphkit, MeasuresWithoutADeviceButDrawsOnlyWithOne)
{
    // One vertex buffer serves every quad. Drawing holds nothing of it afterwards, so that the device can be reset
    // once the library has let it go, and Restore brings it back.
    EXPECT_GT(CountLit(RenderFrame([&] { EXPECT_EQ(m_kit->DrawText(nullptr, 0, 0, "AB", kInk), 0); })), 0u);
    m_kit->InvalidateDeviceObjects();
    EXPECT_EQ(m_kit->DrawText(nullptr, 0, 0, "A", kInk), 1);
    D3DPRESENT_PARAMETERS presentation = BaseGraphicsLayer::GetPresentParameters();
    ASSERT_EQ(Device()->Reset(&presentation), D3D_OK);
    EXPECT_EQ(test::DeviceUseOf([&] { EXPECT_EQ(m_kit->RestoreDeviceObjects(), 0); }).buffers, 1);
    const Image again = RenderFrame([&] {
        const test::DeviceCounts use =
            test::DeviceUseOf([&] { EXPECT_EQ(m_kit->DrawText(nullptr, 0, 0, "AB", kInk), 0); });
        EXPECT_EQ(use.buffers, 0);
        EXPECT_EQ(use.drawCalls, 2);
    });
    EXPECT_GT(CountLit(again), 0u);
    // Unlike after InvalidateDeviceObjects, Restore now has to fail and make no buffer.
    m_kit->DeleteDeviceObjects();
    EXPECT_EQ(test::DeviceUseOf([&] { EXPECT_EQ(m_kit->RestoreDeviceObjects(), 1); }).buffers, 0);

    EXPECT_EQ(m_kit->InitDeviceObjects(nullptr), 1);
    EXPECT_EQ(m_kit->DrawText(nullptr, 0, 0, "A", kInk), 1);
    const int width = m_kit->TextWidth(nullptr, "A");
    EXPECT_GT(width, 0);
    // Advances simply add up, with no kerning between the letters.
    EXPECT_EQ(m_kit->TextWidth(nullptr, "AA"), 2 * width);
    EXPECT_GE(m_kit->TextWidth(nullptr, "A\xB0"), width); // A lead byte with nothing after it.
    EXPECT_GT(m_kit->TextHeight(nullptr, "A"), 8);

    // TearDown releases the string and cleans up again after this, so both calls must also work on
    // a library already cleaned up.
    m_kit->FinalCleanup();
    EXPECT_EQ(m_kit->TextWidth(nullptr, "A"), 0);
}
