#pragma once

#include "client/engine/effect/element/Atlas.h"
#include "client/engine/effect/element/EffElement.h"
#include "client/engine/effect/format/ElementBodies.h"

/// What planes, sprites, cylinders and spheres share: one textured surface with a place, a colour and a texture
/// rectangle or atlas frame. The kinds supply the shape. What the file describes is borrowed from the effect, which
/// holds its file for as long as its elements live.
class CEffSurfaceElement : public CEffElement
{
public:
    bool Update(float frame) final;
    void Render(IDirect3DDevice8* device) final;
    void Restart() final;

protected:
    CEffSurfaceElement(const EffectContext& owner, const SurfaceLook& look) : CEffElement(owner), m_look(look) {}

    /// For the constructor. Without indices the vertices are a strip.
    void SetTopology(size_t vertexCount, std::vector<uint16_t> indices = {});

    /// Interpolates the kind's own tracks.
    virtual bool UpdateShape(float frame) = 0;
    /// Clears what `UpdateShape` found.
    virtual void RestartShape() = 0;
    virtual void WriteVertices(std::span<LitVertex> vertices, const FloatRect& uv, uint32_t color) const = 0;
    virtual CMatrix WorldMatrix() const { return m_owner.WorldMatrix(); }

    /// Interpolates a track of lengths, which grow with the effect.
    bool InterpolateLength(const FloatTrack& track, float frame, float& length) const;
    /// Turns and moves a point of the shape as the element's tracks say.
    CVector3 Place(const CVector3& point) const { return QuaternionRotateVector(point, m_rotation) + m_offset; }

    CQuaternion m_rotation;
    CVector3 m_offset;

private:
    bool InterpolateTexture(float frame, FloatRect& uv, float& atlasFrame) const;
    void Draw(IDirect3DDevice8* device, std::span<const LitVertex> vertices) const;

    const SurfaceLook& m_look;
    std::vector<LitVertex> m_vertices;
    std::vector<LitVertex> m_nextCellVertices;
    std::vector<uint16_t> m_indices;
};
