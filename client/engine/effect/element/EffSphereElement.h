#pragma once

#include "client/engine/effect/element/EffSurfaceElement.h"

/// A dome, shell or bubble: two hemispheres, each optional. The texture's upper half covers the upper one.
class CEffSphereElement final : public CEffSurfaceElement
{
public:
    CEffSphereElement(const EffectContext& owner, const SphereBody& body);

private:
    bool UpdateShape(float frame) override;
    void RestartShape() override { m_heightFactor = m_radius = m_upperExtent = m_lowerExtent = 0; }
    void WriteVertices(std::span<LitVertex> vertices, const FloatRect& uv, uint32_t color) const override;
    void AddIndices(std::vector<uint16_t>& indices, size_t firstVertex, bool reversed) const;
    /// The texture's v at a share of the way through a hemisphere's rings.
    float RingV(bool upper, float share, const FloatRect& uv) const;

    const SphereBody& m_body;
    float m_heightFactor = 0;
    float m_radius = 0;
    float m_upperExtent = 0;
    float m_lowerExtent = 0;
};
