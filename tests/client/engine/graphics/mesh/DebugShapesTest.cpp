/*
 * Draws the debug sphere and the debug box on a black frame, judges their shape by counting
 * pixels, and checks the world matrix and the lighting state they leave behind.
 */
#include "client/engine/graphics/debug/BoundingBox.h"
#include "client/engine/graphics/debug/Sphere.h"
#include "tests/client/engine/graphics/mesh/MeshFixture.h"

namespace test
{
namespace
{
using DebugShapes = MeshFixture;

TEST_F(DebugShapes, TheSphereIsATranslucentWireframeOfItsRadius)
{
    CSphere sphere;
    sphere.Create(Device(), 10, 20);
    sphere.SetColor(0, 1, 0);
    sphere.SetPosition({0, 0, 1000});
    sphere.SetRadius(300);
    const Image frame = RenderFrame([&] { sphere.Render(); });
    SavePng("debug-sphere", frame);

    // Seen from 1000 away, a sphere of radius 300 reaches about 65 pixels from the centre, so this
    // square must hold every pixel drawn.
    const Image around = Crop(frame, 160 - 68, 120 - 68, 136, 136);
    EXPECT_GT(CountPixels(around, 0x005000), 100u);
    // More than half of the square stays black, which a filled sphere would not allow.
    EXPECT_GT(CountPixels(around, kBlack), around.pixels.size() / 2);
    EXPECT_EQ(CountOtherPixels(around, kBlack), CountOtherPixels(frame, kBlack));
    EXPECT_EQ(GetTransform(Device(), D3DTS_WORLD), MatrixIdentity());

    sphere.Release();
    // A released sphere can still be rendered, and draws nothing.
    EXPECT_EQ(CountOtherPixels(RenderFrame([&] { sphere.Render(); }), kBlack), 0u);
}

TEST_F(DebugShapes, TheBoxOutlineIsWhiteWhateverTheLighting)
{
    SetLight(kAxisZ);
    const Image frame = RenderFrame([&] { DrawBoundingBox(Device(), {400, 400, 2000}, {-400, -400, 1000}); });
    SavePng("debug-box", frame);

    // Squares with sides of 166 and 83 pixels, and four edges of 42 between them.
    EXPECT_NEAR(CountPixels(frame, kWhite), 4 * (166 + 83 + 42), 20);
    EXPECT_TRUE(GetRenderState(Device(), D3DRS_LIGHTING));
}
} // namespace
} // namespace test
