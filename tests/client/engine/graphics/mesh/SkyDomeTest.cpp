/*
 * Renders the sky dome with its stars and three cloud layers and checks colours, star count,
 * blending order and scrolling. The fixture builds the dome, loads the cloud texture and sets up
 * the fog, and a test then sets colours, aims the camera and draws the sky or the clouds.
 * Scrolling adds up inside the dome, so the order of calls matters where clouds move.
 */
#include "client/engine/graphics/sky/SkyDome.h"

#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/graphics/texture/Texture.h"
#include "common/base/math/Color.h"
#include "common/base/math/Projection.h"
#include "common/base/Random.h"
#include "tests/client/engine/graphics/mesh/MeshFixture.h"
#include "tests/support/Environment.h"

namespace test
{
namespace
{
class SkyDome : public MeshFixture
{
protected:
    SkyDome() : MeshFixture({.width = 640, .height = 480, .showState = true})
    {
        // Seeding before Build gives the same dome in every run, which the star count relies on.
        SeedRandom(1);
        m_dome.Build();
        SetTextureFolder(SampleInstall("Texture\\NatureObject"));
        m_clouds.Load("Clouds.dds");
        // The fog starts far beyond everything these tests draw, so it does not tint the colours
        // they compare.
        SetFog(0, 1e7f, 2e7f);
    }

    /// The sky's passes switch fog on and rely on the weather to have set it up.
    void SetFog(D3DCOLOR color, float start, float end)
    {
        // Fog distances are floats handed over as the bits of a DWORD, hence FloatState.
        SetRenderStates(Device(), {{D3DRS_FOGCOLOR, color},
                                   {D3DRS_FOGTABLEMODE, D3DFOG_LINEAR},
                                   {D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR},
                                   {D3DRS_FOGSTART, FloatState(start)},
                                   {D3DRS_FOGEND, FloatState(end)}});
    }

    static void Look(const CVector3& direction, const CVector3& eye = {})
    {
        CViewCamera::GetInstance().LookAt(eye, eye + direction * 1000);
    }

    Image DrawSky()
    {
        return RenderFrame([&] { m_dome.RenderSky(Device()); });
    }

    Image DrawClouds(IDirect3DTexture8* texture)
    {
        return RenderFrame([&] { m_dome.RenderClouds(Device(), texture); });
    }

    CSkyDome m_dome;
    CTexture m_clouds;
};

TEST_F(SkyDome, ShadesFromCenterToRimAndFollowsTheCameraHorizontally)
{
    // The rim colour comes first and the centre colour second: straight up is blue, and red grows
    // towards the corners.
    m_dome.SetColors(0xFFFF0000, 0xFF0000FF, {});
    // The small z keeps the view direction from being parallel to the up axis, where a look-at
    // matrix has no defined right vector.
    Look({0, 1, 0.001f});
    const Image overhead = DrawSky();
    EXPECT_TRUE(IsColor(overhead.At(320, 240), 0x0000FF));
    EXPECT_GT(RedOf(overhead.At(0, 0)), 40);

    Look({0, 1, 0.001f}, {65536, 0, -32768});
    EXPECT_TRUE(IsColor(DrawSky().At(320, 240), 0x0000FF));
}

TEST_F(SkyDome, HasTwoHundredStars)
{
    // From far below, all of them are in view.
    SetTransform(Device(), D3DTS_PROJECTION, MatrixOrthoLH(210000, 210000, 1, 400000));
    Look({0, 1, 0.001f}, {0, -150000, 0});
    const size_t stars = CountOtherPixels(DrawSky(), kBlack);
    // Stars are counted as pixels that are not black, so two on the same pixel count once.
    EXPECT_LE(stars, 200u);
    EXPECT_GE(stars, 197u) << "a few may share a pixel";
}

TEST_F(SkyDome, BlendsThreeCloudLayersInOrder)
{
    m_dome.SetColors(0, 0, {0x80FF0000, 0x8000FF00, 0x800000FF});
    Look({0, 1, 1});
    // Each layer covers half of what lies below. Red is halved three times to 0x20, green twice to
    // 0x40 and blue once to 0x80, so the last layer is on top.
    EXPECT_TRUE(IsColor(DrawClouds(CTexture::GetWhiteTexture()).At(300, 200), 0x204080));
}

TEST_F(SkyDome, EachCloudLayerScrollsAtItsOwnRate)
{
    Look({0, 1, 1});
    constexpr float kTicksPerTurn[] = {5000, 12500, 1 / 0.00006f};
    for (size_t layer = 0; layer < CSkyDome::kCloudLayerCount; ++layer)
    {
        // The other layers stay at alpha 0, so a change in the picture comes from this layer.
        std::array<D3DCOLOR, CSkyDome::kCloudLayerCount> colors{};
        colors[layer] = kOpaqueWhite;
        m_dome.SetColors(0, 0, colors);
        const Image start = DrawClouds(m_clouds.GetTexture());
        // Every call scrolls half a turn further. The first must change the picture and the second
        // completes the turn and must bring it back, so the two checks cannot swap places.
        const auto shareChangedByHalfATurn = [&] {
            m_dome.ScrollClouds(kTicksPerTurn[layer] / 2);
            Image frame = DrawClouds(m_clouds.GetTexture());
            // Overwrites the frame with its differences from the start, so the count below finds
            // changed pixels, with a tolerance of 4.
            std::ranges::transform(frame.pixels, start.pixels, frame.pixels.begin(), ColorDifference);
            return static_cast<double>(CountOtherPixels(frame, 0, 4)) / frame.pixels.size();
        };
        EXPECT_GT(shareChangedByHalfATurn(), 0.2) << layer;
        EXPECT_LT(shareChangedByHalfATurn(), 0.002) << layer;
    }
}

TEST_F(SkyDome, DomeStarsCloudsAndFrameRateShareAFrame)
{
    constexpr D3DCOLOR kHaze = 0xFF6080B0;
    BaseGraphicsLayer::SetClearColor(kHaze);
    // Haze, clear colour and rim colour are the same, so the dome fades into the background at the
    // horizon.
    SetFog(kHaze, 150000, 320000);
    m_dome.SetColors(kHaze, 0xFF102060, {0xFFFFFFFF, 0xFFE0D0C0, 0xFFB0B8D0});
    Look({0, 0.6f, 1});
    const Image frame = RenderFrame([&] {
        m_dome.RenderSky(Device());
        m_dome.RenderClouds(Device(), m_clouds.GetTexture());
        Layer().ShowState();
    });
    // Reset before the checks, since the fixture does not do it and the colour would stay for
    // later tests.
    BaseGraphicsLayer::SetClearColor(0);
    SavePng("sky-dome", frame);

    EXPECT_GT(CountPixels(Crop(frame, 0, 40, 100, 20), kRed, 60), 10u);
    EXPECT_GT(CountPixels(frame, 0x203068, 16), 1000u);
    EXPECT_GT(CountPixels(frame, 0xB0B8D0, 24), 1000u);
}
} // namespace
} // namespace test
