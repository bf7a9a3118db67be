/*
 * Draws a flat ground with a small darker patch as the world, sends it through the post effect and
 * compares single pixels with known colours. The fixture creates the filters before each test, and
 * a frame then runs Begin, the world, End and Render in that order. One effect object serves a
 * whole test, so switches, locks, health and the pictures of past frames carry over from one frame
 * to the next, and the order of the calls in a test matters.
 */
#include "client/engine/graphics/filter/PostEffect.h"

#include "client/engine/graphics/device/DeviceStates.h"
#include "tests/support/graphics/DeviceMethods.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"

using test::IsColor;

namespace
{
/// (0.4, 0.6, 0.2), with no alpha.
constexpr D3DCOLOR kGround = 0x00669933;
/// 25 darker in every channel.
constexpr D3DCOLOR kPatch = 0x004D801A;
constexpr D3DRECT kPatchArea{10, 10, 20, 20};

class PostEffect : public test::GraphicsTest
{
protected:
    PostEffect() { effect.CreateFilters(Device()); }

    // The patch is cleared between Begin and End, because what is drawn there is the world that
    // Render then puts on the screen.
    void DrawWorld(D3DCOLOR ground)
    {
        effect.Begin(ground);
        Device()->Clear(1, &kPatchArea, D3DCLEAR_TARGET, kPatch, 1, 0);
        effect.End();
        effect.Render();
    }

    Image Frame(D3DCOLOR ground = kGround)
    {
        return RenderFrame([&] { DrawWorld(ground); });
    }

    // Pixel (40, 40) lies far outside the patch, so filters that compare neighbouring pixels see
    // plain ground there.
    uint32_t GroundOfFrame(D3DCOLOR ground = kGround) { return Frame(ground).At(40, 40); }

    CPostEffect effect;
};
} // namespace

TEST_F(PostEffect, WithoutEffectsThePictureIsTheWorldPixelForPixel)
{
    // The world's colours carry alpha 0, so this alpha test, if it were still in force while the
    // picture is drawn to the screen, could reject it.
    SetRenderStates(Device(), {{D3DRS_ALPHATESTENABLE, TRUE}, {D3DRS_ALPHAFUNC, D3DCMP_GREATER}, {D3DRS_ALPHAREF, 16}});
    const Image frame = Frame();
    for (uint32_t y = 0; y < frame.height; ++y)
    {
        for (uint32_t x = 0; x < frame.width; ++x)
        {
            // The right and bottom edges of a D3DRECT are exclusive, so the patch covers pixels 10
            // to 19.
            const bool inPatch = x >= 10 && x < 20 && y >= 10 && y < 20;
            ASSERT_EQ(frame.At(x, y) & 0xFFFFFF, inPatch ? kPatch : kGround) << x << ", " << y;
        }
    }
}

TEST_F(PostEffect, EachFilterGivesItsColours)
{
    // Negative turns 0x66 into 0xFF - 0x66 = 0x99. Sharpen adds the step of 25 at the patch's
    // border, so 0x66 becomes 0x7F there, and leaves the open ground alone.
    const struct
    {
        ScreenEffect filter;
        uint32_t inTheOpen;
        uint32_t nextToPatch;
    } cases[] = {
        {ScreenEffect::Brightness, 0xB2E57F, 0xB2E57F}, {ScreenEffect::Black, 0xD4D4D4, 0xD4D4D4},
        {ScreenEffect::Edges, 0x000000, 0x323232},      {ScreenEffect::Negative, 0x9966CC, 0x9966CC},
        {ScreenEffect::Sepia, 0x735926, 0x735926},      {ScreenEffect::Edge2, 0xFFFFFF, 0x626262},
        {ScreenEffect::Edge3, 0xFDFDFD, 0xAFAFAF},      {ScreenEffect::Sharpen, 0x669933, 0x7FB24C},
        {ScreenEffect::Saturation, 0x759A50, 0x759A50}, {ScreenEffect::Saturation2, 0x669933, 0x669933},
    };
    // The earlier filters stay on: the last one decides.
    for (const auto& [filter, inTheOpen, nextToPatch] : cases)
    {
        SCOPED_TRACE(static_cast<int>(filter));
        effect.SetEffect(filter, true);
        const Image frame = Frame();
        test::SavePng("filter-" + std::to_string(static_cast<int>(filter)), test::Crop(frame, 0, 0, 30, 30));
        // Column 21 is one pixel clear of the patch, while column 20 and row 9 touch it from the
        // right and from above.
        EXPECT_TRUE(IsColor(frame.At(21, 15), inTheOpen));
        EXPECT_TRUE(IsColor(frame.At(20, 15), nextToPatch));
        EXPECT_TRUE(IsColor(frame.At(15, 9), nextToPatch));
    }
}

TEST_F(PostEffect, ColourDrainsWithThePlayersHealth)
{
    effect.SetEffect(ScreenEffect::Saturation2, true);
    effect.SetHealthFraction(0.1f);
    // At no health the ground is the grey 135. At a tenth, red is 125, three tenths of the way
    // from that grey to its own 102.
    EXPECT_TRUE(IsColor(GroundOfFrame(), 0x7D8C6E));
    effect.SetHealthFraction(0);
    EXPECT_TRUE(IsColor(GroundOfFrame(), 0x878787));
}

TEST_F(PostEffect, AfterImageStartsOneFrameLateAndBlendsTheTwoPreviousFrames)
{
    // Drawn with the effect still off, yet its red shows up two frames later, so pictures are kept
    // whatever the switch says.
    GroundOfFrame(0xFF0000);
    effect.SetEffect(ScreenEffect::AfterImage, true);
    EXPECT_TRUE(IsColor(GroundOfFrame(0x00FF00), 0x00FF00));
    // Blue, then 40% of red over that, then 40% of green.
    EXPECT_TRUE(IsColor(GroundOfFrame(0x0000FF), 0x3D665C));

    // White, then the negatives of the green and the blue frame.
    effect.SetEffect(ScreenEffect::Negative, true);
    EXPECT_TRUE(IsColor(GroundOfFrame(0x000000), 0xFFC299));

    effect.SetEffect(ScreenEffect::Negative, false);
    effect.SetEffect(ScreenEffect::Brightness, true);
    // Brightness lifts black by 0.3 to 0x4C. The grey has no blue cast from the blue frame, so no
    // after-image shows with this filter.
    EXPECT_TRUE(IsColor(GroundOfFrame(0x000000), 0x4C4C4C));
}

TEST_F(PostEffect, AfterImageUsesOnlyCapturesThatHoldAFrame)
{
    effect.SetEffect(ScreenEffect::AfterImage, true);
    // No earlier frame exists yet, so the first picture is the world alone. The second blends in
    // the one red frame: 40% of 255 is 0x66, and green keeps 60%, 0x99.
    EXPECT_TRUE(IsColor(GroundOfFrame(0xFF0000), 0xFF0000));
    EXPECT_TRUE(IsColor(GroundOfFrame(0x00FF00), 0x669900));
}

TEST_F(PostEffect, WithoutPixelShadersOnlyTheAfterImageShows)
{
    D3DCAPS8 caps{};
    Device()->GetDeviceCaps(&caps);
    caps.PixelShaderVersion = 0;
    // The constructor has already created filters with the real caps. Creating them again inside
    // the callback makes the effect read the altered ones.
    test::WithAnswer(Device(), &IDirect3DDevice8::GetDeviceCaps, caps, [&] { effect.CreateFilters(Device()); });

    effect.SetEffect(ScreenEffect::Negative, true);
    effect.SetEffect(ScreenEffect::AfterImage, true);
    EXPECT_TRUE(IsColor(GroundOfFrame(0xFF0000), 0xFF0000));
    EXPECT_TRUE(IsColor(GroundOfFrame(0x00FF00), 0x669900));
}

TEST_F(PostEffect, ALockKeepsItsSwitch)
{
    effect.SetEffect(ScreenEffect::Negative, true);
    effect.SetLocked(ScreenEffect::Negative, true);
    // Has no effect while the lock is on, and neither has the unknown filter number after it: the
    // ground stays negative.
    effect.SetEffect(ScreenEffect::Negative, false);
    effect.SetEffect(static_cast<ScreenEffect>(99), true);
    EXPECT_TRUE(IsColor(GroundOfFrame(), 0x9966CC));

    effect.SetLocked(ScreenEffect::Negative, false);
    effect.SetEffect(ScreenEffect::Negative, false);
    EXPECT_TRUE(IsColor(GroundOfFrame(), kGround));
}

TEST_F(PostEffect, DisabledItLetsTheWorldThroughUnfiltered)
{
    effect.SetEnabled(false);
    effect.CreateFilters(Device());
    effect.SetEffect(ScreenEffect::Negative, true);
    // Reads inside the patch, since the ground colour could come from the clear in Begin alone.
    EXPECT_TRUE(IsColor(Frame().At(15, 15), kPatch));
}

TEST_F(PostEffect, AFrameAllocatesNothing)
{
    effect.SetEffect(ScreenEffect::AfterImage, true);
    effect.SetEffect(ScreenEffect::Sharpen, true);
    // Whatever the first frame sets up is left out of the count.
    Frame();
    // Counts inside the frame and around DrawWorld alone, so the image that RenderFrame returns
    // does not add to it.
    RenderFrame([&] { EXPECT_EQ(test::HeapUseOf([&] { DrawWorld(kGround); }).allocations, 0); });
}
