#pragma once

#include "client/engine/effect/element/EffSurfaceElement.h"

/// One textured rectangle; the two kinds differ in where it faces.
class CEffQuadElement : public CEffSurfaceElement
{
protected:
    CEffQuadElement(const EffectContext& owner, const SurfaceLook& look, const FloatTrack& width,
                    const FloatTrack& height);

    /// `x` and `y` are the corner's distances from the centre, to the right and up.
    virtual CVector3 Corner(float x, float y) const = 0;

private:
    bool UpdateShape(float frame) final;
    void RestartShape() final { m_width = m_height = 0; }
    void WriteVertices(std::span<LitVertex> vertices, const FloatRect& uv, uint32_t color) const final;

    const FloatTrack& m_widthTrack;
    const FloatTrack& m_heightTrack;
    float m_width = 0;
    float m_height = 0;
};

/// Faces the camera, fully or by turning about its long axis.
class CEffPlaneElement final : public CEffQuadElement
{
public:
    CEffPlaneElement(const EffectContext& owner, const PlaneBody& body);

private:
    CVector3 Corner(float x, float y) const override;
    CMatrix WorldMatrix() const override { return {}; }

    const bool m_axial;
};

/// Lies flat in the effect, as a mark on the ground does.
class CEffSpriteElement final : public CEffQuadElement
{
public:
    CEffSpriteElement(const EffectContext& owner, const SpriteBody& body);

private:
    CVector3 Corner(float x, float y) const override { return Place({x, 0, y}); }
};
