/*
 * Draws a sky that follows the eye: a coloured dome with stars, and three cloud layers that scroll
 * at their own speeds. Build() makes the geometry and must come before SetColors(), because new
 * fans start with zeroed colours. ScrollClouds() only advances an offset per layer, which
 * RenderClouds() adds to copies of the vertices. RenderSky() and RenderClouds() share BeginPass()
 * for the transform and texture stages.
 */
#include "client/engine/graphics/sky/SkyDome.h"

#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/base/Random.h"

#include <cmath>

namespace
{
constexpr float kRimRadius = 500000;
constexpr float kRimStep = -0.6283194f;
constexpr float kDomeHeight = 120000;
constexpr float kDomeRimDrop = 100000;
constexpr float kCloudHeight = 50000;
constexpr float kCloudRimDrop = 80000;
constexpr float kCloudTiling = 3.5f;
constexpr float kStarDistance = 100000;
constexpr int kDimmestStar = 155;
constexpr DWORD kCloudAlphaReference = 17;
constexpr DWORD kSceneAlphaReference = 238;

struct CloudLayerRule
{
    float heightOffset;
    float scrollPerTick;
};

// From the highest layer to the lowest: the centres lie at 100000, 90000 and 50000, and each rim
// 80000 below its centre. RenderClouds() draws in this order without a depth test, so lower clouds
// blend over higher ones.
constexpr CloudLayerRule kCloudLayers[CSkyDome::kCloudLayerCount] = {
    {50000, 0.0002f}, {40000, 0.00008f}, {0, 0.00006f}};

constexpr RenderState kSkyStates[] = {
    {D3DRS_ZWRITEENABLE, FALSE},
    {D3DRS_LIGHTING, FALSE},
    {D3DRS_FOGENABLE, TRUE},
    {D3DRS_ALPHABLENDENABLE, FALSE},
};

constexpr RenderState kCloudStates[] = {
    {D3DRS_ALPHATESTENABLE, TRUE}, {D3DRS_ALPHAREF, kCloudAlphaReference},
    {D3DRS_ZENABLE, D3DZB_FALSE},  {D3DRS_ZWRITEENABLE, FALSE},
    {D3DRS_LIGHTING, FALSE},       {D3DRS_FOGENABLE, TRUE},
    {D3DRS_CULLMODE, D3DCULL_CCW},
};

constexpr RenderState kStatesAfterClouds[] = {
    {D3DRS_ALPHABLENDENABLE, FALSE},        {D3DRS_ZWRITEENABLE, TRUE},     {D3DRS_ZENABLE, D3DZB_TRUE},
    {D3DRS_ALPHAREF, kSceneAlphaReference}, {D3DRS_ALPHATESTENABLE, FALSE},
};

LitVertex MakeStar()
{
    // x and z range from -0.5 to just under 0.5, but y from -0.2 to just under 0.8, so most stars
    // stand above the horizon and a few below. Normalizing then puts them all at the same
    // distance.
    const float x = RandomBelow(200) * 0.005f - 0.5f;
    const float z = RandomBelow(200) * 0.005f - 0.5f;
    const float y = RandomBelow(100) * 0.01f - 0.2f;
    // Gives a grey from 155 to 254, which stays within a colour byte.
    const int grey = kDimmestStar + RandomBelow(100);
    return {CVector3{x, y, z}.GetNormalized() * kStarDistance, D3DCOLOR_XRGB(grey, grey, grey), 0, 0, 0};
}

/// Both passes take their colour from the vertices alone.
void BeginPass(IDirect3DDevice8* device, CStateScope& scope, IDirect3DTexture8* texture)
{
    const CVector3& eye = CViewCamera::GetInstance().GetPosition();
    // Adds the eye's x and z to the current world transform, so the rim can never be reached. The
    // height is left out: the sky does not rise with the camera.
    CMatrix world = GetTransform(device, D3DTS_WORLD);
    world.SetTranslation(world.GetTranslation() + CVector3{eye.x, 0, eye.z});
    scope.SetTransform(D3DTS_WORLD, world);

    device->SetTexture(0, texture);
    device->SetTexture(1, nullptr);
    SetColorOp(device, 0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_DIFFUSE);
    // The texture's alpha gives the clouds their shape, while their tint comes from SetColors().
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
}
} // namespace

void CSkyDome::Build()
{
    m_dome = MakeFan(kDomeHeight, kDomeHeight - kDomeRimDrop);
    for (size_t i = 0; i < kCloudLayerCount; ++i)
    {
        const float height = kCloudHeight + kCloudLayers[i].heightOffset;
        // Assigning a whole new layer also sets its scroll back to zero.
        m_clouds[i] = {.fan = MakeFan(height, height - kCloudRimDrop)};
    }
    for (LitVertex& star : m_stars)
        star = MakeStar();
}

void CSkyDome::SetColors(D3DCOLOR rim, D3DCOLOR center, const std::array<D3DCOLOR, kCloudLayerCount>& clouds)
{
    for (LitVertex& vertex : m_dome)
        vertex.color = rim;
    // The first vertex is the middle of the fan, so this must follow the loop, which paints it in
    // the rim colour too. The device blends between the two colours down the dome.
    m_dome.front().color = center;

    for (size_t i = 0; i < kCloudLayerCount; ++i)
    {
        for (LitVertex& vertex : m_clouds[i].fan)
            vertex.color = clouds[i];
    }
}

// At 0.0002 per tick the first layer completes a turn in 5000 ticks; from 0.9999, one more tick
// leaves 0.0001.
void CSkyDome::ScrollClouds(float ticks)
{
    // Whole turns of the texture are dropped, or after some hours a step would be lost in the rounding.
    for (size_t i = 0; i < kCloudLayerCount; ++i)
        m_clouds[i].scroll = std::fmod(m_clouds[i].scroll + ticks * kCloudLayers[i].scrollPerTick, 1.0f);
}

void CSkyDome::RenderSky(IDirect3DDevice8* device) const
{
    CStateScope scope(device);
    BeginPass(device, scope, nullptr);
    // With depth writes off, the dome leaves nothing in the depth buffer that could hide the stars
    // drawn after it, or the scene.
    SetRenderStates(device, kSkyStates);
    DrawVertices(device, D3DPT_TRIANGLEFAN, m_dome);
    DrawVertices(device, D3DPT_POINTLIST, m_stars);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}

void CSkyDome::RenderClouds(IDirect3DDevice8* device, IDirect3DTexture8* cloudTexture) const
{
    CStateScope scope(device);
    BeginPass(device, scope, cloudTexture);
    SetRenderStates(device, kCloudStates);
    SetBlend(device, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    for (const CloudLayer& layer : m_clouds)
    {
        // Works on a copy, because the scroll is already a running total; added to the stored
        // coordinates, it would count again with each draw.
        Fan fan = layer.fan;
        for (LitVertex& vertex : fan)
        {
            vertex.u += layer.scroll;
            vertex.v += layer.scroll;
        }
        DrawVertices(device, D3DPT_TRIANGLEFAN, fan);
    }
    SetRenderStates(device, kStatesAfterClouds);
}

CSkyDome::Fan CSkyDome::MakeFan(float centerHeight, float rimHeight)
{
    Fan fan{};
    fan.front().position = {0, centerHeight, 0};
    // Starts at +z and turns toward -x: the first rim vertex is at (0, 500000) in x and z, the
    // second near (-293900, 404500). The last slot is left for the closing vertex.
    for (size_t i = 1; i < fan.size() - 1; ++i)
    {
        const float angle = kRimStep * static_cast<float>(i - 1);
        fan[i].position = {kRimRadius * std::sin(angle), rimHeight, kRimRadius * std::cos(angle)};
        // The centre keeps (0, 0) and the rim lies 3.5 away, so the texture repeats seven times
        // across the fan.
        fan[i].u = kCloudTiling * std::sin(angle);
        fan[i].v = kCloudTiling * std::cos(angle);
    }
    // Ten steps are a little more than a turn, and the overlap would show as a line where clouds blend twice.
    fan.back() = fan[1];
    return fan;
}
