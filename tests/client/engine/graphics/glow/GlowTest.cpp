/*
 * Checks the glow in two halves: the colour an item runs through tick by tick, and the pass that
 * draws glowing parts to a target and adds them to the picture. A frame calls BeginGlowPass, draws
 * the part in the item's colour, then calls EndGlowPass and CompositeGlow. InitGlow has to come
 * first and decides how many composite passes follow. The pass keeps its state outside the
 * fixture, so the fixture releases it after each test.
 */
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/glow/GlowItem.h"
#include "client/engine/graphics/glow/GlowPass.h"
#include "tests/support/graphics/DeviceMethods.h"
#include "tests/support/graphics/TestDevice.h"

using test::IsColor;

namespace
{
// UpdateGlowItems names no item, so it reaches the test's item through state they share.
void Advance(int ticks)
{
    while (ticks-- > 0)
        UpdateGlowItems();
}

constexpr D3DCOLOR kBackground = 0xFF101010;

class GlowPass : public test::GraphicsTest
{
protected:
    GlowPass() { item.SetLevel(7); }
    // Runs before the base class destructor, so the glow's resources go while the test's device is
    // still there.
    ~GlowPass() override { ReleaseGlow(); }

    /// A frame in which a part covering the middle half of the view glows.
    Image Frame()
    {
        return RenderFrame([&] {
            Device()->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1, 0);
            // With identity matrices the vertex positions are already clip coordinates, so ±0.5
            // runs from a quarter to three quarters of the view.
            SetTransform(Device(), D3DTS_VIEW, MatrixIdentity());
            SetTransform(Device(), D3DTS_PROJECTION, MatrixIdentity());
            BeginGlowPass();
            // The vertices are white, so the glow gets its colour from the item.
            item.ApplyColor();
            constexpr ColoredVertex kPart[] = {{{-0.5f, -0.5f, 0.5f}, kOpaqueWhite},
                                               {{-0.5f, 0.5f, 0.5f}, kOpaqueWhite},
                                               {{0.5f, -0.5f, 0.5f}, kOpaqueWhite},
                                               {{0.5f, 0.5f, 0.5f}, kOpaqueWhite}};
            DrawVertices(Device(), D3DPT_TRIANGLESTRIP, kPart);
            EndGlowPass();
            CompositeGlow();
        });
    }

    CGlowItem item;
};
} // namespace

TEST(GlowItem, RunsThroughTheColoursOfItsLevel)
{
    // Ticks count from SetLevel, which restarts the run even at the same level; level 1 is back at
    // its first colour after 270. Level 9 starts with the colour of level 7, and a negative level
    // is black.
    const struct
    {
        int level;
        int ticks;
        uint32_t color;
    } cases[] = {
        {1, 0, 0x2F2D27},   {1, 30, 0x4F2F17},  {1, 200, 0x000000}, {1, 260, 0x1F1E1A}, {1, 270, 0x2F2D27},
        {2, 60, 0x416E6F},  {3, 330, 0x836725}, {4, 95, 0x89767A},  {5, 111, 0xA40E51}, {6, 101, 0x101375},
        {6, 293, 0x800B8A}, {7, 140, 0x918288}, {9, 0, 0x3B828F},   {-3, 5, 0x000000},
    };
    CGlowItem item;
    for (const auto& [level, ticks, color] : cases)
    {
        item.SetLevel(level);
        Advance(ticks);
        EXPECT_EQ(ToArgb(item.GetColor()), kOpaqueBlack | color) << "level " << level << ", tick " << ticks;
    }
}

TEST_F(GlowPass, SixPassesAddUpToThePresetColourAndSpreadIntoAHalo)
{
    for (const bool smallTarget : {true, false})
    {
        ASSERT_TRUE(InitGlow(Device(), smallTarget));
        const Image frame = Frame();
        test::SavePng("glow", frame);

        // (59, 130, 143) in sixths is (9, 21, 23).
        const uint32_t row = frame.height / 2;
        // The packed sum works because no channel passes 255: blue is 16 + 6 * 23 = 154.
        EXPECT_TRUE(IsColor(frame.At(frame.width / 2, row), kBackground + 6 * 0x091517));

        // The first column left of the part. Its blue must lie between one and four passes' worth,
        // and ten columns further out the halo has ended.
        const uint32_t outside = frame.width / 4 - 1;
        EXPECT_GT(BlueOf(frame.At(outside, row)), BlueOf(kBackground) + 23);
        EXPECT_LT(BlueOf(frame.At(outside, row)), BlueOf(kBackground) + 4 * 23);
        EXPECT_TRUE(IsColor(frame.At(outside - 10, row), kBackground));
    }
}

TEST_F(GlowPass, ASixteenBitDisplayGetsTwoPassesOfHalfTheColour)
{
    test::WithAnswer(Device(), &IDirect3DDevice8::GetDisplayMode, {800, 600, 60, D3DFMT_R5G6B5},
                     [&] { EXPECT_TRUE(InitGlow(Device(), true)); });
    Image frame;
    // One call draws the part and two composite it. The frame comes after the faked display mode,
    // so InitGlow has settled the number of passes.
    EXPECT_EQ(test::DeviceUseOf([&] { frame = Frame(); }).drawCalls, 1 + 2);
    // Each pass may lose one step of five bits.
    EXPECT_TRUE(IsColor(frame.At(frame.width / 2, frame.height / 2), kBackground + 0x3B828F, 16));
}

TEST_F(GlowPass, AFrameWithoutGlowSkipsTheComposite)
{
    ASSERT_TRUE(InitGlow(Device(), true));
    EXPECT_EQ(test::DeviceUseOf([&] { Frame(); }).drawCalls, 1 + 6);
    // The part is still drawn at level 0, which leaves one call, and the six composite passes fall
    // away.
    item.SetLevel(0);
    EXPECT_EQ(test::DeviceUseOf([&] { Frame(); }).drawCalls, 1);
}

TEST_F(GlowPass, WithoutItsTargetItLeavesNoTrace)
{
    // The set-up fails when the device has no depth surface to take the format from.
    ComPtr<IDirect3DSurface8> depth;
    Device()->GetDepthStencilSurface(depth.Put());
    // A null render target keeps the current one, while a null depth surface detaches the depth
    // buffer. The reference taken above keeps that surface alive until it is put back.
    Device()->SetRenderTarget(nullptr, nullptr);
    EXPECT_FALSE(InitGlow(Device(), true));
    Device()->SetRenderTarget(nullptr, depth.Get());

    const Image frame = Frame();
    EXPECT_TRUE(IsColor(frame.At(frame.width / 2, frame.height / 2), kBackground));
}
