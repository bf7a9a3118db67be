/*
 * Draws the skinned vertex buffer in a plain, an override, a geometry-only and a glow pass. Each
 * pass checks that buffers exist, sets the vertex format and world matrix it needs, and hands over
 * to DrawParts, which walks the merged buffers part by part. What differs between parts, such as
 * textures, grade effects or glow colour, is set by the callback that a pass gives to DrawParts.
 */
#include "client/engine/character/mesh/MeshPartRequest.h"
#include "client/engine/character/mesh/SkinMesh.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/texture/TextureLoadRequest.h"

#include <algorithm>

namespace
{
void SetWorld(IDirect3DDevice8* device, const CVector3& position)
{
    const CMatrix world = MatrixTranslation(position);
    device->SetTransform(D3DTS_WORLD, reinterpret_cast<const D3DMATRIX*>(&world));
}

// Levels out of range fall to the nearest valid one, so HasGeometry tests the same index buffer
// that the draws then use.
size_t ClampLevel(int level)
{
    return static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kSkinDetailLevels) - 1));
}
} // namespace

bool CY3DSkinMesh::HasGeometry(int level) const
{
    return m_parts.GetVertexBuffer() && m_parts.GetIndexBuffer(ClampLevel(level));
}

template <class EachPart>
void CY3DSkinMesh::DrawParts(IDirect3DDevice8* device, size_t level, EachPart&& eachPart)
{
    device->SetStreamSource(0, m_parts.GetVertexBuffer(), GetSkinVertexStride(m_parts.HasShaderLayout()));
    device->SetIndices(m_parts.GetIndexBuffer(level), 0);
    // The merged indices already count from the start of the vertex buffer, so a part's first vertex is its minimum
    // index, not a base to add.
    UINT firstVertex = 0;
    UINT firstIndex = 0;
    const std::vector<const CY3DMeshPartRequest*>& parts = m_parts.GetParts();
    for (size_t index = 0; index < parts.size(); ++index)
    {
        const auto vertexCount = static_cast<UINT>(parts[index]->GetVertexCount());
        const auto indexCount = static_cast<UINT>(parts[index]->GetIndices(level).size());
        // The callback runs even for a part without indices and can veto a draw, but it cannot
        // force an empty one.
        if (eachPart(index, indexCount > 0) && indexCount > 0)
        {
            device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, firstVertex, vertexCount, firstIndex, indexCount / 3);
            BaseGraphicsLayer::CountDrawn(indexCount / 3, vertexCount);
        }
        // The offsets advance past undrawn parts too, since their vertices still fill the buffer:
        // after parts of 100 and 50 vertices with 300 and 0 indices, the third starts at vertex
        // 150 and index 300.
        firstVertex += vertexCount;
        firstIndex += indexCount;
    }
}

void CY3DSkinMesh::RenderSimple()
{
    if (!IsValid() || m_building || !HasGeometry(m_level))
        return;
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    const size_t level = ClampLevel(m_level);
    // With the shader layout, the vertex shader already set on the device stays in force.
    if (!m_parts.HasShaderLayout())
        device->SetVertexShader(NormalVertex::kFvf);
    SetWorld(device, m_position);

    if (m_parts.GetIndexCount(level) > 0)
    {
        const bool partTextures = m_parts.GetType() == SkinMeshType::PartTextures;
        if (!partTextures)
        {
            device->SetTexture(0, m_parts.GetColorTexture());
            device->SetTexture(1, m_parts.GetSecondTexture());
        }
        DrawParts(device, level, [&](size_t part, bool drawn) {
            if (!drawn)
                return false;
            if (partTextures)
            {
                const CTextureLoadRequest* texture = m_parts.GetPartTexture(part);
                device->SetTexture(0, texture ? texture->GetTexture() : nullptr);
            }
            m_parts.GetGradeEffect(part).Apply(device);
            return true;
        });
    }
    // The frame advances even when the level had no indices; the lower limit of 1 keeps the
    // remainder from dividing by zero.
    m_frame = (m_frame + 1) % std::max(m_frameModulus, 1);
}

void CY3DSkinMesh::RenderOverride(IDirect3DDevice8* device, IDirect3DBaseTexture8* texture)
{
    if (!IsValid() || m_building || !HasGeometry(m_level))
        return;
    const size_t level = ClampLevel(m_level);
    if (!m_parts.HasShaderLayout())
        device->SetVertexShader(NormalVertex::kFvf);
    SetWorld(device, m_position);
    if (m_parts.GetIndexCount(level) == 0)
        return;
    device->SetTexture(0, texture);
    // Stage 1 is switched off so that a second texture left bound there does not blend in; it is
    // not switched back on here.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    DrawParts(device, level, [](size_t, bool drawn) { return drawn; });
}

void CY3DSkinMesh::RenderPass(IDirect3DDevice8* device, int vertexFormat, int level)
{
    if (!IsValid())
        return;
    // Resolved before HasGeometry, because clamping would turn -1 into level 0.
    if (level == -1)
        level = m_level;
    if (!HasGeometry(level))
        return;
    if (vertexFormat == -1)
        device->SetVertexShader(GetSkinVertexFormat(m_parts.HasShaderLayout()));
    else if (vertexFormat != 0)
        device->SetVertexShader(static_cast<DWORD>(vertexFormat));
    SetWorld(device, m_position);
    if (m_parts.GetIndexCount(ClampLevel(level)) == 0)
        return;
    DrawParts(device, ClampLevel(level), [](size_t, bool drawn) { return drawn; });
    // Unbinding makes the device drop its references to the skin's buffers after the pass.
    device->SetStreamSource(0, nullptr, 0);
    device->SetIndices(nullptr, 0);
}

void CY3DSkinMesh::RenderGlow(IDirect3DDevice8* device)
{
    if (!IsValid() || !HasGeometry(m_level))
        return;
    const size_t level = ClampLevel(m_level);
    // The layout's own format: its stride must agree with the buffer's.
    device->SetVertexShader(GetSkinVertexFormat(m_parts.HasShaderLayout()));
    SetWorld(device, m_position);
    if (m_parts.GetIndexCount(level) == 0)
        return;
    // The drawn flag can be ignored here, as DrawParts itself skips parts without indices.
    DrawParts(device, level, [&](size_t part, bool) {
        m_parts.GetGlowItem(part).ApplyColor();
        return true;
    });
    device->SetStreamSource(0, nullptr, 0);
    device->SetIndices(nullptr, 0);
}
