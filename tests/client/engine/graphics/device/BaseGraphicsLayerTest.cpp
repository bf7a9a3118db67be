/*
 * Checks the graphics layer on a real device: drawing and depth, projection to the screen,
 * restoring of device state, the state display, the frame rate and device creation. Drawing tests
 * render a frame and compare pixels, while the others compare returned values or text. Camera,
 * clear color and debug lines are set through shared objects or static calls, so each test sets
 * those it relies on before it renders.
 */
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/Error.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/base/ManualClock.h"
#include "common/platform/AdapterTable.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"

namespace
{
using test::IsColor;
using GraphicsLayer = test::GraphicsTest;

TEST_F(GraphicsLayer, DrawsLitAndDepthTestedFromTheViewCamera)
{
    const auto triangleAt = [](float z, D3DCOLOR color) {
        return std::array<ColoredVertex, 3>{
            {{{900, -100, z}, color}, {{1000, 100, z}, color}, {{1100, -100, z}, color}}};
    };
    CViewCamera::GetInstance().LookAt({1000, 0, 0}, {1000, 0, 1});
    BaseGraphicsLayer::SetClearColor(0xFF203040);

    // Lighting ignores the vertex color here, which is why a green triangle comes out white.
    const Image lit = RenderFrame([&] { DrawVertices(Device(), D3DPT_TRIANGLELIST, triangleAt(500, 0xFF00FF00)); });
    EXPECT_TRUE(IsColor(lit.At(160, 120), 0xFFFFFF)) << "white ambient light on a white material";
    EXPECT_TRUE(IsColor(lit.At(5, 5), 0x203040));

    Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Red is drawn after green but lies behind it, so the depth test must reject it. Blue at 45
    // would cover both, but it is nearer than the near plane and is clipped.
    const Image unlit = RenderFrame([&] {
        DrawVertices(Device(), D3DPT_TRIANGLELIST, triangleAt(500, 0xFF00FF00));
        DrawVertices(Device(), D3DPT_TRIANGLELIST, triangleAt(600, 0xFFFF0000));
        DrawVertices(Device(), D3DPT_TRIANGLELIST, triangleAt(45, 0xFF0000FF));
    });
    EXPECT_TRUE(IsColor(unlit.At(160, 120), 0x00FF00));
    EXPECT_EQ(BaseGraphicsLayer::GetPresentParameters().BackBufferFormat, D3DFMT_A8R8G8B8);
}

TEST_F(GraphicsLayer, ProjectsWithoutTheWorldTransform)
{
    // If this offset were applied, x would land near 285 instead of 180.785.
    SetTransform(Device(), D3DTS_WORLD, MatrixTranslation({500, 0, 0}));
    CVector3 screen;
    float w = 0;

    // At 60 degrees, one unit at distance 1000 is 120 / (1000 tan 30) pixels.
    EXPECT_TRUE(BaseGraphicsLayer::ProjectToScreen({100, 200, 1000}, screen, w));
    // The scale is 0.2078 pixels a unit, so x = 160 + 100 x 0.2078 and y = 120 - 200 x 0.2078;
    // screen y grows downward.
    EXPECT_NEAR(screen.x, 180.785, 0.01);
    EXPECT_NEAR(screen.y, 78.43, 0.01);
    EXPECT_NEAR(screen.z, 0.95015, 0.0001);
    EXPECT_EQ(w, 1000);

    // A point behind the camera still succeeds. Only a depth above 1 gives it away, so callers
    // have to look at z.
    EXPECT_TRUE(BaseGraphicsLayer::ProjectToScreen({0, 0, -1000}, screen));
    EXPECT_GT(screen.z, 1);

    // At the camera itself w is 0 and there is nothing to divide by. With the identity matrix w is
    // 1, which shows that -1, the very edge, is already outside while -0.99 is inside.
    EXPECT_FALSE(BaseGraphicsLayer::ProjectToScreen({0, 0, 0}, screen));
    EXPECT_FALSE(BaseGraphicsLayer::ProjectWithMatrix({-1, 0, 0}, MatrixIdentity(), screen, w));
    EXPECT_FALSE(BaseGraphicsLayer::ProjectWithMatrix({0, -1, 0}, MatrixIdentity(), screen, w));
    EXPECT_TRUE(BaseGraphicsLayer::ProjectWithMatrix({-0.99f, -0.99f, 0}, MatrixIdentity(), screen, w));
}

TEST_F(GraphicsLayer, AStateScopePutsBackTheFirstValues)
{
    Device()->SetRenderState(D3DRS_ALPHAREF, 1);
    {
        CStateScope scope(Device());
        // Setting one state twice must not overwrite the saved value: the scope has to return to
        // 1, not to 2.
        scope.SetRenderStates({{D3DRS_ALPHAREF, 2}, {D3DRS_ALPHAREF, 3}});
        scope.SetStageState(1, D3DTSS_MAGFILTER, D3DTEXF_POINT);
        scope.SetTransform(D3DTS_WORLD, MatrixTranslation({1, 2, 3}));
        EXPECT_EQ(GetRenderState(Device(), D3DRS_ALPHAREF), 3u);
    }
    EXPECT_EQ(GetRenderState(Device(), D3DRS_ALPHAREF), 1u);
    EXPECT_EQ(GetStageState(Device(), 1, D3DTSS_MAGFILTER), DWORD{D3DTEXF_LINEAR});
    EXPECT_TRUE(GetTransform(Device(), D3DTS_WORLD) == MatrixIdentity());
}

TEST(StateDisplay, ShowsFiveRedLinesAndTheDebugLinesThatAreSet)
{
    const CManualClock clock(2000);
    test::CTestDevice device({.width = 400, .height = 380, .showState = true});
    CViewCamera::GetInstance().LookAt({70000, 250, 32000}, {});
    // Valid lines run from 0 to 9, so -1 and 10 must be ignored.
    for (const int line : {-1, 0, 9, 10})
        BaseGraphicsLayer::SetDebugLine(line, "A debug line");

    const Image frame =
        device.RenderFrame([&] { EXPECT_EQ(test::HeapUseOf([&] { device.Layer().ShowState(); }).allocations, 0); });
    test::SavePng("state-display", frame);

    const auto inkAt = [&](uint32_t y) { return test::CountOtherPixels(test::Crop(frame, 0, y, 400, 18), 0); };
    size_t inkOnLines = 0;
    for (const uint32_t y : {40, 60, 80, 100, 120, 155, 335})
    {
        EXPECT_GT(inkAt(y), 50u) << y;
        inkOnLines += inkAt(y);
    }
    // Equal sums prove that nothing is drawn outside these seven bands, such as a line for -1 or
    // 10.
    EXPECT_EQ(test::CountOtherPixels(frame, 0), inkOnLines);
    EXPECT_GT(test::CountPixels(frame, 0xFF0000, 40), 200u);
}

TEST(FrameRateCounter, MeasuresOnlyAfterMoreThanASecond)
{
    CManualClock clock(4000);
    CFrameRateCounter counter;
    // The first count measures from time 0: one frame in 4 s is 0.25.
    counter.CountFrame();
    for (int frame = 0; frame < 50; ++frame)
    {
        clock.Advance(20);
        counter.CountFrame();
    }
    // The 50 frames took exactly 1000 ms, which is not yet more than a second, so the old text
    // stays.
    EXPECT_EQ(counter.GetText(), "0.25 fps");

    clock.Advance(500);
    counter.CountFrame();
    // Now 51 frames have passed in 1500 ms, and 51 / 1.5 = 34.
    EXPECT_EQ(counter.GetText(), "34.00 fps");
}

TEST(DeviceCreation, AFailureIsThrown)
{
    ProbeDeviceCaps();
    BaseGraphicsLayer layer;
    try
    {
        // A back buffer of 1048576 pixels a side is more than the device can create, which forces
        // the failure.
        layer.Create(GetDesktopWindow(), true, false, 1 << 20, 1 << 20);
        FAIL();
    }
    catch (CError& error)
    {
        error.Describe();
        EXPECT_STREQ(error.what(), "Graphics Layer Error:BaseGraphicsLayer:Create, CreateDevice is failed");
    }
    EXPECT_FALSE(BaseGraphicsLayer::GetDevice());
}

TEST(DeviceCreation, TheOldestFamilyNamedDecidesTheCardClass)
{
    // Both names match, and the older TNT wins over GeForce2 although it comes later in the text.
    EXPECT_EQ(ClassifyCard("GeForce2 (a faster TNT)"), CardClass::Tnt);
    EXPECT_EQ(ClassifyCard("A GeForce4 card"), CardClass::GeForce4);
    EXPECT_EQ(ClassifyCard("voodoo"), CardClass::Other);
}
} // namespace
