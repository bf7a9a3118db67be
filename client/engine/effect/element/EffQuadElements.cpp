#include "client/engine/effect/element/EffQuadElements.h"

CEffQuadElement::CEffQuadElement(const EffectContext& owner, const SurfaceLook& look, const FloatTrack& width,
                                 const FloatTrack& height)
    : CEffSurfaceElement(owner, look), m_widthTrack(width), m_heightTrack(height)
{
    SetTopology(4);
}

bool CEffQuadElement::UpdateShape(float frame)
{
    return InterpolateLength(m_widthTrack, frame, m_width) && InterpolateLength(m_heightTrack, frame, m_height);
}

void CEffQuadElement::WriteVertices(std::span<LitVertex> vertices, const FloatRect& uv, uint32_t color) const
{
    const float x = m_width / 2;
    const float y = m_height / 2;
    WriteQuad(vertices, {Corner(-x, y), Corner(x, y), Corner(-x, -y), Corner(x, -y)}, uv, color);
}

CEffPlaneElement::CEffPlaneElement(const EffectContext& owner, const PlaneBody& body)
    : CEffQuadElement(owner, body.look, body.width, body.height), m_axial(body.axial)
{
}

CVector3 CEffPlaneElement::Corner(float x, float y) const
{
    const CameraAxes camera = m_owner.Camera();
    const CQuaternion turn = QuaternionMultiply(m_rotation, m_owner.Rotation());
    if (m_axial)
    {
        const CVector3 axis = QuaternionRotateVector(kAxisY, turn);
        const CVector3 side = Vec3Cross(axis, -camera.look).GetNormalized();
        return y * axis - x * side + m_offset + m_owner.position;
    }

    const CVector3 turned = QuaternionRotateVector({x, y, 0}, turn);
    return camera.Lay(turned.x, turned.y) + QuaternionRotateVector(m_offset, m_owner.Rotation()) + m_owner.position;
}

CEffSpriteElement::CEffSpriteElement(const EffectContext& owner, const SpriteBody& body)
    : CEffQuadElement(owner, body.look, body.width, body.height)
{
}
