#pragma once

#include "client/engine/effect/element/EffSurfaceElement.h"

/// An open tube or cone about the effect's vertical axis, with the texture wrapped once around it.
class CEffCylinderElement final : public CEffSurfaceElement
{
public:
    CEffCylinderElement(const EffectContext& owner, const CylinderBody& body);

private:
    bool UpdateShape(float frame) override;
    void RestartShape() override { m_upperHeight = m_upperRadius = m_lowerDepth = m_lowerRadius = 0; }
    void WriteVertices(std::span<LitVertex> vertices, const FloatRect& uv, uint32_t color) const override;

    const CylinderBody& m_body;
    float m_upperHeight = 0;
    float m_upperRadius = 0;
    float m_lowerDepth = 0;
    float m_lowerRadius = 0;
};
