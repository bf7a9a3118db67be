#include "client/engine/effect/element/EffSphereElement.h"

namespace
{
/// As many as 16-bit indices reach.
constexpr int64_t kMaxVertices = 65536;
} // namespace

CEffSphereElement::CEffSphereElement(const EffectContext& owner, const SphereBody& body)
    : CEffSurfaceElement(owner, body.look), m_body(body)
{
    const int64_t half = (int64_t{m_body.rings} + 1) * (int64_t{m_body.segments} + 1);
    const int halves = m_body.upper.shown + m_body.lower.shown;
    if (m_body.rings < 1 || m_body.segments < 1 || halves == 0 || half > kMaxVertices / halves)
        return;

    std::vector<uint16_t> indices;
    indices.reserve(6 * static_cast<size_t>(m_body.rings) * static_cast<size_t>(m_body.segments) * halves);
    if (m_body.upper.shown)
        AddIndices(indices, 0, m_body.upper.fromPole);
    if (m_body.lower.shown)
        AddIndices(indices, m_body.upper.shown ? static_cast<size_t>(half) : 0, !m_body.lower.fromPole);
    SetTopology(static_cast<size_t>(half) * halves, std::move(indices));
}

void CEffSphereElement::AddIndices(std::vector<uint16_t>& indices, size_t firstVertex, bool reversed) const
{
    const size_t row = m_body.segments + 1;
    for (int ring = 0; ring < m_body.rings; ++ring)
    {
        for (int step = 0; step < m_body.segments; ++step)
        {
            const size_t a = firstVertex + ring * row + step;
            const size_t b = a + row;
            for (const size_t index :
                 reversed ? std::array{a, a + 1, b, a + 1, b + 1, b} : std::array{a, b, a + 1, b, b + 1, a + 1})
                indices.push_back(static_cast<uint16_t>(index));
        }
    }
}

bool CEffSphereElement::UpdateShape(float frame)
{
    return m_body.heightFactor.Interpolate(frame, m_heightFactor) &&
           InterpolateLength(m_body.radius, frame, m_radius) && m_body.upper.extent.Interpolate(frame, m_upperExtent) &&
           m_body.lower.extent.Interpolate(frame, m_lowerExtent);
}

float CEffSphereElement::RingV(bool upper, float share, const FloatRect& uv) const
{
    const Hemisphere& half = upper ? m_body.upper : m_body.lower;
    const float stretch = !half.textureFollowsExtent ? 1 : upper ? m_upperExtent : m_lowerExtent;
    const float way = (uv.bottom - uv.top) / 2 * share;
    const float equator = (uv.top + uv.bottom) / 2;
    if (upper)
        return half.fromPole ? uv.top + way * stretch : equator + uv.top - (way + uv.top) * stretch;
    return half.fromPole ? 2 * equator - (way + uv.top) * stretch : equator + way * stretch;
}

void CEffSphereElement::WriteVertices(std::span<LitVertex> vertices, const FloatRect& uv, uint32_t color) const
{
    const auto segments = static_cast<float>(m_body.segments);
    auto vertex = vertices.begin();
    for (const bool upper : {true, false})
    {
        const Hemisphere& half = upper ? m_body.upper : m_body.lower;
        for (int ring = 0; half.shown && ring <= m_body.rings; ++ring)
        {
            const float share = static_cast<float>(ring) / static_cast<float>(m_body.rings);
            const float swept = (upper ? m_upperExtent : m_lowerExtent) * share * kHalfPi;
            const float latitude = half.fromPole ? kHalfPi - swept : swept;
            const float height = std::sin(latitude) * m_heightFactor * (upper ? m_radius : -m_radius);
            const float radius = std::cos(latitude) * m_radius;
            const float v = RingV(upper, share, uv);
            for (int step = 0; step <= m_body.segments; ++step)
            {
                const float angle = kTwoPi * static_cast<float>(step % m_body.segments) / segments;
                *vertex++ = {Place({radius * std::cos(angle), height, radius * std::sin(angle)}), color, kOpaqueWhite,
                             Lerp(uv.left, uv.right, static_cast<float>(step) / segments), v};
            }
        }
    }
}
