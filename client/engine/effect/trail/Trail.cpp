/*
 * Builds a ribbon of textured triangle strips along a row of points and draws it. Update makes
 * either a jittered bolt between the first and last point, which shows one more triangle per call,
 * or a strip along a curve, and Render draws what the last Update built. A trail fed through
 * AddPoint is built and drawn by RenderWithTail instead. Both ways share the points, the strips,
 * which are refilled at each build, and a colour that can fade from vertex to vertex.
 */
#include "client/engine/effect/trail/Trail.h"

#include "client/engine/effect/EffectStates.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/base/math/Scalar.h"
#include "common/base/Random.h"

namespace
{
/// Between `least` and `most` on each axis, in thousandths and with either sign.
CVector3 RandomOffset(float least, float most)
{
    // Bounds of 0.5 and 2 give a range of 1500. A draw of 700 makes 0.7 + 0.5 = 1.2, which the
    // second loop may turn into -1.2.
    const int range = TruncateToInt((most - least) * 1000);
    CVector3 offset;
    for (int axis = 0; axis < 3; ++axis)
        offset[axis] = static_cast<float>(RandomBelow(range)) * 0.001f + least;
    for (int axis = 0; axis < 3; ++axis)
        offset[axis] *= RandomBelow(2) == 1 ? -1.0f : 1.0f;
    return offset;
}
} // namespace

CTrail::CTrail(const TrailStyle& style, std::string_view textureName) : m_style(style)
{
    // With fewer than two points there is no strip to build. m_points then stays empty, and Update
    // reports the trail as done.
    if (style.pointCount < 2)
        return;
    m_points.resize(std::min(style.pointCount, kMaxPointCount));
    for (Strip& strip : std::span(m_strips).first(style.crossStrips ? m_strips.size() : 1))
        strip.reserve(2 * m_points.size());

    SetTextureFolder(GetDataPaths().EffectTexturePath);
    m_texture.Load(textureName);
}

void CTrail::SetFirstPoint(const CVector3& point)
{
    if (!m_points.empty())
        m_points.front() = point;
}

void CTrail::SetLastPoint(const CVector3& point)
{
    if (!m_points.empty())
        m_points.back() = point;
}

// Sets only the inner points, with new jitter at each call, so a bolt flickers between fixed ends.
// With 5 points from 0 to 100, the second lies at 25 before its jitter.
void CTrail::FillPoints()
{
    for (size_t i = 1; i + 1 < m_points.size(); ++i)
    {
        const float share = static_cast<float>(i) / static_cast<float>(m_points.size() - 1);
        m_points[i] = m_points.front() + (m_points.back() - m_points.front()) * share +
                      RandomOffset(m_style.jitterMin, m_style.jitterMax);
    }
}

void CTrail::AddPoint(const CVector3& point)
{
    if (m_points.empty())
        return;
    const CVector3 newest = point; // It may be one of the points that are about to move.
    if (m_addedCount == m_points.size())
    {
        std::shift_left(m_points.begin(), m_points.end(), 1);
        --m_addedCount;
    }
    // Places not yet filled lie on the newest point. With room for four, adding A and B gives A B
    // B B and a count of 2, and a fifth point E turns A B C D into B C D E.
    std::fill(m_points.begin() + m_addedCount++, m_points.end(), newest);
}

bool CTrail::Update(bool fixedAlpha)
{
    // Nobody must wait for a trail that will never show.
    if (m_points.empty())
        return true;
    m_scroll += m_style.scrollSpeed;
    m_fixedAlpha = fixedAlpha;
    return m_curve ? UpdateStreak() : UpdateBolt();
}

bool CTrail::UpdateBolt()
{
    FillPoints();
    BuildStrip(false);
    // Five points make 10 vertices and so 8 triangles. True comes only from a call that finds all
    // of them shown already.
    if (m_shownTriangles == CountPrimitives(D3DPT_TRIANGLESTRIP, m_strips[0].size()))
        return true;
    ++m_shownTriangles;
    return false;
}

bool CTrail::UpdateStreak()
{
    // The fraction is cut off, so a rate of 2.5 takes 3 away each time: 255, 252, 249.
    if (m_fixedAlpha && !m_curve->GetHistory().empty())
        m_alpha = std::clamp(TruncateToInt(static_cast<float>(m_alpha) - m_curve->GetParams().alphaFadeRate), 0, 255);
    m_curve->AdvanceCurve(m_points.front(), m_points.back());
    BuildCurveStrip();
    return m_curve->HasArrived();
}

CVector3 CTrail::GetHead() const
{
    if (m_curve && m_curve->GetHistory().size() > 1)
        return m_curve->GetHistory().back();
    return m_points.empty() ? CVector3{} : m_points.front();
}

void CTrail::BuildStrip(bool textureByPoint)
{
    ClearStrips();
    for (size_t i = 0; i < m_points.size(); ++i)
    {
        // The last point has no segment after it and uses the one before. At least two points are
        // needed for next - 1 to be valid.
        const size_t next = std::min(i + 1, m_points.size() - 1);
        const CVector3 along = (m_points[next] - m_points[next - 1]).GetNormalized();
        const CVector3 side = Vec3Cross(along, GetFacing(m_points[i])).GetNormalized();
        const CVector3 sides[] = {side, Vec3Cross(along, side).GetNormalized()};
        AppendEdges(m_points[i], sides, GetTextureV(i, m_points.size(), textureByPoint));
    }
}

void CTrail::BuildCurveStrip()
{
    ClearStrips();
    const std::span<const CVector3> history = m_curve->GetHistory();
    if (history.size() < 2)
        return;

    const CVector3 along = (m_points.back() - m_points.front()).GetNormalized();
    for (size_t i = 0; i < std::min(history.size(), m_points.size()); ++i)
    {
        const CVector3 facing = GetFacing(history[i]);
        const CVector3 side = Vec3Cross(along, facing).GetNormalized();
        // `side` is at right angles to `facing`, so the sum and the difference lie 45 degrees to
        // either side of `facing`.
        const CVector3 sides[] = {side, (side + facing).GetNormalized(), (facing - side).GetNormalized()};
        AppendEdges(history[i], sides, GetTextureV(i, history.size(), m_curve->GetParams().textureByPoint));
    }
}

void CTrail::ClearStrips()
{
    for (Strip& strip : m_strips)
        strip.clear();
}

void CTrail::AppendEdges(const CVector3& point, std::span<const CVector3> sides, float v)
{
    // Cross strips fill one strip per side, two from BuildStrip and three from BuildCurveStrip, so
    // m_strips needs room for three.
    const size_t stripCount = m_style.crossStrips ? sides.size() : 1;
    for (const float u : {0.0f, 1.0f})
    {
        // Taken once per edge and not per strip, since each call can move the fade on. Strips that
        // cross thus have equal colours.
        const uint32_t color = NextVertexColor();
        for (size_t i = 0; i < stripCount; ++i)
            m_strips[i].push_back({point + sides[i] * (m_style.halfWidth * (1 - 2 * u)), color, u, v});
    }
}

CVector3 CTrail::GetFacing(const CVector3& point) const
{
    return m_style.crossStrips ? kAxisY : (CViewCamera::GetInstance().GetPosition() - point).GetNormalized();
}

float CTrail::GetTextureV(size_t point, size_t pointCount, bool textureByPoint) const
{
    const auto index = static_cast<float>(point);
    // By point, five points give 0 to 0.8, one texture over the trail. Otherwise the coordinate
    // grows by 1 per point, and the scroll shifts it.
    return textureByPoint ? index / static_cast<float>(pointCount) : index + m_scroll;
}

uint32_t CTrail::NextVertexColor()
{
    if (m_style.fadeStep > 0)
    {
        // From a fade alpha of 1, a step of 0.25 gives successive edges 255, 191, 127, 63 and 0.
        m_style.color = WithAlpha(kOpaqueWhite, TruncateToInt(m_fadeAlpha * 255));
        m_fadeAlpha = std::max(m_fadeAlpha - m_style.fadeStep, 0.0f);
    }
    if (m_fixedAlpha)
        m_style.color = WithAlpha(kOpaqueWhite, m_alpha);
    return m_style.color;
}

void CTrail::Render(TrailBlend blend) const
{
    // A strip of n triangles has n + 2 vertices.
    DrawStrips(blend, m_curve ? m_strips[0].size() : m_shownTriangles + 2);
}

void CTrail::RenderWithTail(TrailBlend blend)
{
    if (m_tailDivisor && m_addedCount > 0)
    {
        // Copies of the newest point push out the oldest once the row is full, so the tail catches
        // up with a head that rests. With 20 points and a divisor of 10, each call adds two.
        for (size_t i = 0; i < m_points.size() / *m_tailDivisor; ++i)
            AddPoint(GetAddedPoints().back());
    }
    BuildStrip(true);

    CStateScope scope(BaseGraphicsLayer::GetDevice());
    scope.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Two vertices for each added point leave out the places that only repeat the newest.
    DrawStrips(blend, 2 * m_addedCount);
}

void CTrail::DrawStrips(TrailBlend blend, size_t vertexCount) const
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    CStateScope scope(device);
    scope.SetTransform(D3DTS_WORLD, MatrixIdentity());
    // Without depth writes the ribbon does not hide what is drawn behind it later.
    scope.SetRenderStates({{D3DRS_ZWRITEENABLE, FALSE}, {D3DRS_ALPHABLENDENABLE, TRUE}});
    if (blend == TrailBlend::Additive)
        SetBlendFactors(device, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    else if (blend == TrailBlend::Translucent)
        SetBlendFactors(device, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);

    device->SetTexture(0, m_texture.GetTexture());
    FilterLinearly(device);
    ModulateTextureByDiffuse(device);
    // Strips not in use are empty, so the count is cut to the size of each.
    for (const Strip& strip : m_strips)
        DrawVertices(device, D3DPT_TRIANGLESTRIP, std::span(strip).first(std::min(vertexCount, strip.size())));
}
