/*
 * Moves a fixed number of point sprites and draws them as one point list. Positions and colours
 * lie in one array that goes to the device as it is, lives in a second one, and the same index
 * means the same particle in both. Update passes a living particle to Fall and, while enabled, a
 * dead one to Birth, so particles are reused in place after Create. Both work in the area stored
 * by that update, so the box can follow a moving centre.
 */
#include "client/engine/world/weather/Precipitation.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/world/terrain/Terrain.h"
#include "common/base/math/Color.h"
#include "common/base/Random.h"

namespace
{
constexpr RenderState kSpriteStates[] = {
    {D3DRS_POINTSPRITEENABLE, TRUE},      {D3DRS_POINTSCALEENABLE, TRUE},
    {D3DRS_POINTSIZE_MIN, FloatState(1)}, {D3DRS_POINTSCALE_A, FloatState(0)},
    {D3DRS_POINTSCALE_B, FloatState(0)},  {D3DRS_POINTSCALE_C, FloatState(1)},
    {D3DRS_POINTSIZE, FloatState(4)},     {D3DRS_LIGHTING, FALSE},
    {D3DRS_ZWRITEENABLE, FALSE},          {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},  {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_CULLMODE, D3DCULL_CCW},
};

// The count loses its fraction before the draw. A count of 1000 with a step of 0.001 gives 0 to
// 0.999.
float RandomSteps(float count, float step)
{
    return static_cast<float>(RandomBelow(static_cast<int>(count))) * step;
}

// Works in hundredths and draws the sign apart: a half extent of 5 gives 0 to 4.99 to either side.
float RandomOffset(float halfExtent)
{
    const float offset = RandomSteps(halfExtent * 100, 0.01f);
    return Random() % 2 == 0 ? offset : -offset;
}

// The alpha must lie within 0 to 1, where 0.5 becomes 127. A negative one has no defined
// conversion to an unsigned number.
D3DCOLOR White(float alpha)
{
    return WithAlpha(kOpaqueWhite, static_cast<uint32_t>(alpha * 255));
}
} // namespace

void CPrecipitation::SetMotion(const CVector3& direction, const CVector3& spread, std::string_view textureName)
{
    m_direction = direction;
    m_spread = spread;
    // The motion is already stored here, so a call without a name still changes how the particles
    // fall.
    if (textureName.empty())
        return;
    SetTextureFolder(GetDataPaths().EffectTexturePath);
    m_texture.Load(textureName);
}

void CPrecipitation::Create(size_t count, const Area& area)
{
    m_points.assign(count, {});
    m_lives.assign(count, {});
    // Fresh lives are not alive, so this enabled update gives birth to the whole set at once.
    Update(area, true);
}

void CPrecipitation::Birth(ColoredVertex& point, Life& life) const
{
    // Starts are spread over one and a half times the way from the top to the centre, so the
    // particles do not come down as one sheet. With the top at 20 and the centre at 0 they start
    // between 20 and -9. One that starts below the ground dies at its next fall.
    point.position.y = m_area.top - RandomSteps((m_area.top - m_area.center.y) * 1.5f, 1);
    point.position.x = m_area.center.x + RandomOffset(m_area.halfWidth);
    point.position.z = m_area.center.z + RandomOffset(m_area.halfDepth);
    // The alpha starts between 0.3 and 1, and the cap makes about three in ten start at full. The
    // fade lies between 0.001 and about 0.011 per update, so an alpha of 0.3 with a fade of 0.01
    // lasts some 30 updates.
    life = {true, std::min(RandomSteps(1000, 0.001f) + 0.3f, 1.0f), RandomSteps(1000, 0.00001f) + 0.001f};
    point.color = White(life.alpha);
}

void CPrecipitation::Fall(ColoredVertex& point, Life& life) const
{
    constexpr int kSpreadOdds = 5;
    CVector3& position = point.position;
    position += m_direction;
    if (RandomBelow(kSpreadOdds) == 0)
        position += m_spread;
    life.alpha -= life.fade;
    // A spent particle keeps its last colour, since White cannot take a negative alpha.
    if (life.alpha > 0)
        point.color = White(life.alpha);
    // The sides are measured from the centre of this update. When the area moves on, particles
    // left behind die and can be born again inside it.
    life.alive = life.alpha > 0 && CTerrain::GetInstance().GetHeight(position) <= position.y &&
                 std::abs(m_area.center.x - position.x) <= m_area.halfWidth &&
                 std::abs(m_area.center.z - position.z) <= m_area.halfDepth;
}

void CPrecipitation::Update(const Area& area, bool enable)
{
    if (!enable && !m_active)
        return;
    m_area = area;
    // A living particle sets the flag again below, even if it dies in this very update. The
    // emitter therefore rests one update after the last death.
    m_active = enable;
    for (size_t i = 0; i < m_points.size(); ++i)
    {
        if (m_lives[i].alive)
        {
            m_active = true;
            Fall(m_points[i], m_lives[i]);
        }
        else if (enable)
            Birth(m_points[i], m_lives[i]);
    }
}

void CPrecipitation::Render(IDirect3DDevice8* device) const
{
    if (!m_active)
        return;
    CStateScope states(device);
    states.SetRenderStates(kSpriteStates);
    // The points are already in world space.
    states.SetTransform(D3DTS_WORLD, MatrixIdentity());
    device->SetTexture(0, m_texture.GetTexture());
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
    DisableStage(device, 1);
    DrawVertices(device, D3DPT_POINTLIST, m_points);
}
