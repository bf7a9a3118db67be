#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Vector3.h"

#include <cstdint>

/// Makes `color` the result of the texture stages, alpha included.
void SetTextureFactorStages(IDirect3DDevice8* device, D3DCOLOR color);

/// A translucent wireframe sphere in one colour, to show a range.
class CSphere
{
public:
    /// Without a buffer from the device, the sphere draws nothing.
    void Create(IDirect3DDevice8* device, uint32_t rings, uint32_t segments);
    void Release();

    /// Each from 0 to 1.
    void SetColor(float red, float green, float blue);
    void SetAlpha(uint8_t alpha) { m_alpha = alpha; }
    void SetPosition(const CVector3& position) { m_position = position; }
    void SetRadius(float radius) { m_radius = radius; }

    /// Leaves blending off and the fill mode solid.
    void Render() const;

private:
    IDirect3DDevice8* m_device = nullptr;
    ComPtr<IDirect3DVertexBuffer8> m_vertices;
    size_t m_vertexCount = 0;
    D3DCOLOR m_rgb = 0;
    uint8_t m_alpha = 80;
    CVector3 m_position{};
    float m_radius = 0;
};
