/*
 * Draws the sun or the moon, their glares and a row of lens ghosts as sprites in screen space.
 * Create reads the textures, and both render methods have them made before they draw. GetSkyPoint
 * gives the one point in the sky that stands for the sun by day and the moon by night, and its
 * projection places the sprites. BeginSprites and EndSprites enclose all drawing, so every way out
 * of a render method has to pass through EndSprites.
 */
#include "client/engine/world/sky/Sky.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/world/SceneLayer.h"
#include "common/base/math/Color.h"
#include "common/base/Random.h"

#include <algorithm>

namespace
{
constexpr float kSkyDistance = 200000;
constexpr float kFlareLineDistance = 10000;
// Compared with the world height of the sky point. For a camera at height 0, the sun's direction
// must rise by more than 0.05.
constexpr float kLowestGhostSun = 10000;
constexpr int kGlareJitter = 30;
/// Half the side of each sprite, in pixels.
constexpr float kMoonHalfSize = 60;
constexpr float kSunHalfSize = 75;
constexpr float kMoonFlareHalfSize = 400;
/// The moon's flare shows from this hour of the evening to that of the morning.
constexpr float kMoonFlareFrom = 20;
// The span crosses midnight, so an hour has to meet just one of the two limits.
constexpr float kMoonFlareUntil = 4;
/// How far the two sun glares turn each frame, the second against the first.
constexpr float kGlareTurn = 0.001f;
// Added per call and not by elapsed time, so the speed follows the frame rate.
constexpr float kSecondGlareTurn = 0.0008f;

struct Ghost
{
    // Half the side in pixels, before RenderGhosts scales it by the spread.
    float size;
    float place;        ///< 0 at the sun, 1 in the middle of the view.
    D3DCOLOR colors[2]; ///< Of alternate frames.
};

// Entry i belongs to texture "Flare" i, so the order counts, and there must be an entry for every
// texture in m_ghosts. Only the last one has two different colours and flickers.
constexpr Ghost kGhosts[] = {
    {60, -0.4f, {0x14FF9696, 0x14FF9696}},  {80, 0.2f, {0x3C8CE6FF, 0x3C8CE6FF}},
    {120, 0.4f, {0x3CFFFFFF, 0x3CFFFFFF}},  {80, 0.8f, {0x238C8CE6, 0x238C8CE6}},
    {135, 0.85f, {0x14FF8CFF, 0x14FF8CFF}}, {120, 1.5f, {0x28FF6464, 0x28FF6464}},
    {300, 1.8f, {0x0FFF9696, 0x0F9696FF}},
};

float FlareStrengthAt(float hour)
{
    constexpr float kFromSix[] = {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f};
    // The range check keeps the index within 0 to 11: 11.5 reads entry 5, which is 0.9, and 18
    // already gives 0.
    return hour >= 6 && hour < 18 ? kFromSix[static_cast<int>(hour) - 6] : 0;
}

std::array<ScreenVertex, 4> MakeSprite(const CVector3& at, float rhw, float half, D3DCOLOR color)
{
    // In triangle strip order. Screen y grows downward, so the corners at y + half are the lower
    // ones and take v = 1.
    return {{{at.x - half, at.y + half, at.z, rhw, color, 0, 1},
             {at.x - half, at.y - half, at.z, rhw, color, 0, 0},
             {at.x + half, at.y + half, at.z, rhw, color, 1, 1},
             {at.x + half, at.y - half, at.z, rhw, color, 1, 0}}};
}

std::array<ScreenVertex, 4> MakeGlare(const CVector3& at, float rhw, float width, float height, float angle,
                                      D3DCOLOR color)
{
    // About 0, 90, 270 and 180 degrees. The last two are swapped because a strip zigzags between
    // the sides.
    constexpr float kCorners[] = {0, 1.57075f, 4.7122498f, 3.1415f};
    // A half size of 0 puts all four corners on the centre and keeps their texture coordinates.
    // The loop then moves each one out, so width and height are half diagonals.
    auto quad = MakeSprite(at, rhw, 0, color);
    for (size_t i = 0; i < quad.size(); ++i)
    {
        quad[i].x += width * std::cos(angle + kCorners[i]);
        quad[i].y += height * std::sin(angle + kCorners[i]);
    }
    return quad;
}

void Draw(IDirect3DDevice8* device, const CTexture& texture, const std::array<ScreenVertex, 4>& quad)
{
    device->SetTexture(0, texture.GetTexture());
    DrawVertices(device, D3DPT_TRIANGLESTRIP, quad);
}

void BeginSprites(IDirect3DDevice8* device)
{
    // In stage 0 the current colour is the vertex colour. The sprites thus take their colour from
    // the vertices and only their shape from the texture's alpha, unless a caller changes the
    // operation.
    SetColorOp(device, 0, D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_DIFFUSE);
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    SetBlend(device, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    SetRenderStates(device, {{D3DRS_FOGENABLE, FALSE}, {D3DRS_ZWRITEENABLE, FALSE}});
    device->SetTexture(1, nullptr);
    DisableStage(device, 1);
}

void EndSprites(IDirect3DDevice8* device)
{
    SetBlend(device, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    SetRenderStates(device, {{D3DRS_FOGENABLE, TRUE}, {D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_ZWRITEENABLE, TRUE}});
}

void DrawSunGlare(IDirect3DDevice8* device, const CTexture& texture, const CVector3& at, float rhw, float cosine,
                  const std::array<float, 2>& angles)
{
    const float strength = std::max(cosine, 0.0f) * FlareStrengthAt(CSceneLayer::HourOfDay);
    const auto level = static_cast<uint32_t>(strength * 170);
    // The level is at most 0.9 * 170 = 153. The second glare has a fixed faint colour that doesn't
    // depend on the hour or the view.
    const D3DCOLOR colors[] = {MakeArgb(level, level, level, level), 0x18444444};
    // The glare swells as the view turns to the sun: half of it measures 1125 pixels at a cosine
    // of 1 and about 92 at 0. The 1.4 keeps the divisor away from 0, as a cosine ends at 1.
    float width = 180 / ((cosine - 1.4f) * (cosine - 1.4f));
    float height = width;
    for (size_t i = 0; i < angles.size(); ++i)
    {
        // The jitter adds up, so the second glare is never smaller than the first.
        width += static_cast<float>(RandomBelow(kGlareJitter));
        height += static_cast<float>(RandomBelow(kGlareJitter));
        Draw(device, texture, MakeGlare(at, rhw, width, height, angles[i], colors[i]));
    }
}

CVector3 AboveHorizon(const CVector3& direction)
{
    // The counterpart of the flip in GetSkyPoint: a sun below the horizon stands for a moon above
    // it.
    return {direction.x, std::abs(direction.y), direction.z};
}
} // namespace

void CSky::Create()
{
    // Has to come before the reads, which give bare file names.
    SetTextureFolder(GetDataPaths().NatureObjectTexturePath);
    m_sun.Read("sun.dds");
    m_sunFlare.Read("sunflare.dds");
    for (size_t i = 0; i < m_ghosts.size(); ++i)
        m_ghosts[i].Read("Flare" + std::to_string(i) + ".dds");
    m_moon.Read("moon.dds");
    m_moonFlare.Read("moonflare.dds");
}

void CSky::MakeTextures() const
{
    for (CTexture* texture : {&m_sun, &m_sunFlare, &m_moon, &m_moonFlare})
        texture->MakeRead();
    for (CTexture& ghost : m_ghosts)
        ghost.MakeRead();
}

void CSky::ResetTextures()
{
    for (CTexture* texture : {&m_sun, &m_sunFlare, &m_moon, &m_moonFlare})
        texture->Unload();
    for (CTexture& ghost : m_ghosts)
        ghost.Unload();
    // Reads everything again; the next render call makes the textures.
    Create();
}

CVector3 CSky::GetSkyPoint() const
{
    CVector3 point = CViewCamera::GetInstance().GetPosition() + kSkyDistance * m_sunDirection;
    // The whole world height is mirrored, that of the camera included: from a camera at 1000 and a
    // direction of -0.5 the point goes from -99000 to 99000.
    if (IsNight())
        point.y = -point.y;
    return point;
}

void CSky::RenderSunMoon(IDirect3DDevice8* device) const
{
    MakeTextures();
    BeginSprites(device);
    CVector3 at;
    float w = 0;
    BaseGraphicsLayer::ProjectToScreen(GetSkyPoint(), at, w);
    if (w > 0 && IsNight())
    {
        // The moon stays invisible until the sun's direction is below -0.3 and is opaque from
        // about -0.8. At -0.5 the alpha is 102.
        const float alpha = std::clamp((-m_sunDirection.y - 0.3f) * 512, 0.0f, 255.0f);
        // Unlike the sun, the moon covers what is behind it and shows the colours of its own
        // texture.
        SetBlend(device, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        SetColorOp(device, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
        Draw(device, m_moon, MakeSprite(at, w, kMoonHalfSize, WithAlpha(kOpaqueWhite, static_cast<uint32_t>(alpha))));
    }
    else if (w > 0)
        Draw(device, m_sun, MakeSprite(at, w, kSunHalfSize, 0xAAFFFFFF));
    EndSprites(device);
}

void CSky::RenderFlares(IDirect3DDevice8* device)
{
    MakeTextures();
    BeginSprites(device);
    const CVector3 point = GetSkyPoint();
    CVector3 at;
    float w = 0;
    // The projection stands first in the condition, so `at` and `w` are filled even when the point
    // is off the screen.
    const bool onScreen = BaseGraphicsLayer::ProjectToScreen(point, at, w) && at.z < 1;
    at.z /= w;
    // Written as a negation so that a NaN, as from 0 / 0 above, also ends here.
    if (!(at.z >= 0 && at.z <= 1))
        return EndSprites(device);

    const float hour = CSceneLayer::HourOfDay;
    const float cosine =
        Vec3Dot(AboveHorizon(m_sunDirection), CViewCamera::GetInstance().GetDirection().GetNormalized());
    m_glareAngle += kGlareTurn;
    m_secondGlareAngle -= kSecondGlareTurn;
    // The glare lies over everything already drawn. The usual test is back before the ghosts.
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    if (!IsNight())
        DrawSunGlare(device, m_sunFlare, at, w, cosine, {m_glareAngle, m_secondGlareAngle});
    else if (hour > kMoonFlareFrom || hour < kMoonFlareUntil)
    {
        device->SetRenderState(D3DRS_TEXTUREFACTOR, kOpaqueWhite);
        SetColorOp(device, 0, D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_TFACTOR);
        // Adds the source times what is already there, so bright parts of the picture gain most
        // and black stays black.
        SetBlend(device, D3DBLEND_DESTCOLOR, D3DBLEND_ONE);
        Draw(device, m_moonFlare, MakeGlare(at, w, kMoonFlareHalfSize, kMoonFlareHalfSize, m_glareAngle, kOpaqueWhite));
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    }
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);

    if (onScreen && point.y > kLowestGhostSun && !IsNight())
    {
        // Changes on each frame that gets here, and picks one of a ghost's two colours.
        m_flicker = !m_flicker;
        if (FlareStrengthAt(hour) > 0)
            RenderGhosts(device, cosine);
    }
    EndSprites(device);
}

void CSky::RenderGhosts(IDirect3DDevice8* device, float cosine) const
{
    const CViewCamera& camera = CViewCamera::GetInstance();
    const CVector3 sun = camera.GetPosition() + kFlareLineDistance * m_sunDirection;
    const CVector3 ahead = camera.GetPosition() + kFlareLineDistance * camera.GetDirection();
    // The root is the sine of the angle between view and sun, so ghosts grow from 0.6 of their
    // size when looking straight at it to 1.6 at a right angle. The maximum guards the root
    // against a cosine rounded above 1.
    const float spread = std::sqrt(std::max(1 - cosine * cosine, 0.0f)) + 0.6f;
    for (size_t i = 0; i < m_ghosts.size(); ++i)
    {
        const Ghost& ghost = kGhosts[i];
        CVector3 at;
        // A negative place lies beyond the sun, and one above 1 on the far side of the view's
        // middle.
        BaseGraphicsLayer::ProjectToScreen(sun + ghost.place * (ahead - sun), at);
        // Replaces the projected depth by one near the front, so that scenery farther away doesn't
        // hide the ghosts.
        at.z = 0.1f;
        Draw(device, m_ghosts[i], MakeSprite(at, 0.001f, spread * ghost.size, ghost.colors[m_flicker]));
    }
}
