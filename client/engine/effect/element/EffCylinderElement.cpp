#include "client/engine/effect/element/EffCylinderElement.h"

namespace
{
/// Keeps a damaged file from asking for any amount of memory.
constexpr int32_t kMaxSegments = 32767;
} // namespace

CEffCylinderElement::CEffCylinderElement(const EffectContext& owner, const CylinderBody& body)
    : CEffSurfaceElement(owner, body.look), m_body(body)
{
    if (m_body.segments >= 1 && m_body.segments <= kMaxSegments)
        SetTopology(2 * (m_body.segments + 1));
}

bool CEffCylinderElement::UpdateShape(float frame)
{
    return InterpolateLength(m_body.upperHeight, frame, m_upperHeight) &&
           InterpolateLength(m_body.upperRadius, frame, m_upperRadius) &&
           InterpolateLength(m_body.lowerDepth, frame, m_lowerDepth) &&
           InterpolateLength(m_body.lowerRadius, frame, m_lowerRadius);
}

void CEffCylinderElement::WriteVertices(std::span<LitVertex> vertices, const FloatRect& uv, uint32_t color) const
{
    const auto segments = static_cast<float>(m_body.segments);
    for (int step = 0; step <= m_body.segments; ++step)
    {
        const float angle = kTwoPi * static_cast<float>(step % m_body.segments) / segments;
        const CVector3 outward{std::cos(angle), 0, std::sin(angle)};
        const float u = Lerp(uv.left, uv.right, static_cast<float>(step) / segments);
        vertices[2 * step] = {Place(outward * m_lowerRadius - kAxisY * m_lowerDepth), color, kOpaqueWhite, u,
                              uv.bottom};
        vertices[2 * step + 1] = {Place(outward * m_upperRadius + kAxisY * m_upperHeight), color, kOpaqueWhite, u,
                                  uv.top};
    }
}
