#include "client/engine/effect/element/EffSurfaceElement.h"

#include <algorithm>

void CEffSurfaceElement::SetTopology(size_t vertexCount, std::vector<uint16_t> indices)
{
    if (!m_owner.visible)
        return;
    m_vertices.resize(vertexCount);
    m_nextCellVertices.resize(m_look.atlas ? vertexCount : 0);
    m_indices = std::move(indices);
}

void CEffSurfaceElement::Restart()
{
    m_rotation = {};
    m_offset = {};
    std::ranges::fill(m_vertices, LitVertex{});
    std::ranges::fill(m_nextCellVertices, LitVertex{});
    RestartShape();
}

bool CEffSurfaceElement::InterpolateLength(const FloatTrack& track, float frame, float& length) const
{
    if (!track.Interpolate(frame, length))
        return false;
    length *= m_owner.scale.x;
    return true;
}

bool CEffSurfaceElement::InterpolateTexture(float frame, FloatRect& uv, float& atlasFrame) const
{
    if (m_look.atlas)
        return m_look.atlasFrame.Interpolate(frame, atlasFrame);
    return m_look.u0.Interpolate(frame, uv.left) && m_look.v0.Interpolate(frame, uv.top) &&
           m_look.u1.Interpolate(frame, uv.right) && m_look.v1.Interpolate(frame, uv.bottom);
}

bool CEffSurfaceElement::Update(float frame)
{
    uint32_t color = 0;
    FloatRect uv{};
    float atlasFrame = 0;
    if (!m_look.offset.Interpolate(frame, m_offset) || !m_look.rotation.Interpolate(frame, m_rotation) ||
        !UpdateShape(frame) || !m_look.color.Interpolate(frame, color) || !InterpolateTexture(frame, uv, atlasFrame))
        return false;
    m_offset *= m_owner.scale.x;

    if (m_vertices.empty())
        return true;
    if (m_look.atlas)
    {
        const float fade = CrossFade(atlasFrame);
        WriteVertices(m_vertices, AtlasCell(TruncateToInt(atlasFrame)), ScaleAlpha(color, 1 - fade));
        WriteVertices(m_nextCellVertices, AtlasCell(TruncateToInt(std::ceil(atlasFrame))), ScaleAlpha(color, fade));
    }
    else
    {
        WriteVertices(m_vertices, uv, color);
    }
    return true;
}

void CEffSurfaceElement::Render(IDirect3DDevice8* device)
{
    if (m_vertices.empty())
        return;

    SetTransform(device, D3DTS_WORLD, WorldMatrix());
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetTexture(0, m_texture.GetTexture());
    SetBlendFactors(device, m_look.blend.source, m_look.blend.destination);
    Draw(device, m_vertices);
    if (m_look.atlas)
    {
        SetBlendFactors(device, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
        Draw(device, m_nextCellVertices);
    }
}

void CEffSurfaceElement::Draw(IDirect3DDevice8* device, std::span<const LitVertex> vertices) const
{
    if (m_indices.empty())
        DrawVertices(device, D3DPT_TRIANGLESTRIP, vertices);
    else
        DrawIndexedVertices(device, vertices, m_indices);
}
