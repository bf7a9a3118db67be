/*
 * Copies a sector's mesh into device buffers and draws it with one or more pairs of colour and
 * detail textures. BuildBuffers sets the counts on which Draw relies, and Draw does nothing while
 * there are no triangles. The far view takes one pass with the first colour texture, while the
 * near view draws the same triangles again for each further layer and blends it over the ones
 * below. Textures are looked up at every draw, so a layer shows up once it has loaded.
 */
#include "client/engine/world/terrain/GroundRenderer.h"

#include "client/engine/graphics/buffer/BufferLock.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/weather/Weather.h"

namespace
{
constexpr float kDetailRepeats = 75;

// Stage 1 reuses the first coordinate set, which runs from 0 to 1 over the sector. The texture
// transform scales it, so the detail texture repeats 75 times along each side.
constexpr StageState kDetailStage[] = {
    {1, D3DTSS_TEXCOORDINDEX, 0},
    {1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2},
    {1, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP},
    {1, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP},
};

constexpr RenderState kUpperLayers[] = {
    {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_ZWRITEENABLE, FALSE},
};

// Null while the texture isn't loaded; the callers deal with that in different ways.
IDirect3DTexture8* LoadedTextureOf(const ResourceRef<CResourceTexture>& texture)
{
    const CResourceTexture* loaded = texture.GetLoaded();
    return loaded ? loaded->GetTexture() : nullptr;
}
} // namespace

CGroundRenderer::CGroundRenderer(IDirect3DDevice8* device)
{
    // Sized for the finest mesh, so that every rebuild fits: a sample becomes at most one vertex.
    // Direct3D keeps its own copy of managed buffers, which therefore outlast a device reset.
    device->CreateVertexBuffer(kSampleCount * sizeof(TexturedVertex), D3DUSAGE_WRITEONLY, TexturedVertex::kFvf,
                               D3DPOOL_MANAGED, m_vertices.Put());
    device->CreateIndexBuffer(CGroundMesh::kMaxTriangles * 3 * sizeof(uint16_t), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                              D3DPOOL_MANAGED, m_indices.Put());
}

void CGroundRenderer::BuildBuffers(const CGroundMesh& mesh)
{
    // The counts stay at 0 if a buffer can't be filled, so Draw never uses half-written data.
    m_vertexCount = 0;
    m_triangleCount = 0;

    const CVertexLock<TexturedVertex> vertices(m_vertices.Get(), mesh.GetVertexSamples().size());
    if (!vertices || !FillBuffer(m_indices.Get(), mesh.GetIndices()))
        return;

    std::ranges::transform(mesh.GetVertexSamples(), vertices.begin(), [&](int sample) {
        return TexturedVertex{mesh.GetSamplePosition(sample),
                              static_cast<float>(sample % kSamplesPerSide) / kCellsPerSide,
                              static_cast<float>(sample / kSamplesPerSide) / kCellsPerSide};
    });
    m_vertexCount = static_cast<uint32_t>(mesh.GetVertexSamples().size());
    m_triangleCount = static_cast<uint32_t>(mesh.GetTriangleCount());
}

void CGroundRenderer::LoadTextures(const CMapTextureLayerRecord& record)
{
    ReleaseTextures();
    SetResourceTextureFolder(GetDataPaths().WideTexturePath);
    for (const GroundLayer& layer : record.layers)
    {
        // The first layer without a detail texture ends the list, even if later entries have one.
        if (layer.detailTexture.empty())
            break;
        m_layers[m_layerCount++] = {GetResourceTexture(layer.colorTexture), GetResourceTexture(layer.detailTexture)};
    }
}

void CGroundRenderer::ReleaseTextures()
{
    m_layers = {};
    m_layerCount = 0;
}

void CGroundRenderer::SetGroundStates(IDirect3DDevice8* device)
{
    device->SetRenderState(D3DRS_TEXTUREFACTOR, CWeather::GetInstance().GetTerrainFactor());
    // The doubling means that a factor of one half leaves the colour unchanged; larger factors
    // brighten it.
    SetColorOp(device, 1, D3DTOP_MODULATE2X, D3DTA_CURRENT, D3DTA_TFACTOR);
}

void CGroundRenderer::RenderGround(IDirect3DDevice8* device) const
{
    // No detail texture is needed, because stage 1 combines the result of stage 0 with the texture
    // factor.
    Draw(device, LoadedTextureOf(m_layers[0].color), nullptr);
}

void CGroundRenderer::RenderGroundLayers(IDirect3DDevice8* device) const
{
    CStateScope states(device);
    states.SetStageStates(kDetailStage);
    states.SetTransform(D3DTS_TEXTURE1, MatrixScaling({kDetailRepeats, kDetailRepeats, 1}));
    SetColorOp(device, 1, D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_CURRENT);

    // Returning here also keeps m_layerCount - 1 below from wrapping around at 0.
    if (m_layerCount == 0)
        return Draw(device, nullptr, CSceneLayer::DetailTexture.GetTexture());
    Draw(device, LoadedTextureOf(m_layers[0].color), LoadedTextureOf(m_layers[0].detail));

    states.SetRenderStates(kUpperLayers);
    for (const Layer& layer : std::span(m_layers).subspan(1, m_layerCount - 1))
    {
        // The white texture that Draw puts in place of a missing one would be blended over the
        // layers below, so an upper layer waits for its colours.
        if (IDirect3DTexture8* color = LoadedTextureOf(layer.color))
            Draw(device, color, LoadedTextureOf(layer.detail));
    }
}

void CGroundRenderer::Draw(IDirect3DDevice8* device, IDirect3DTexture8* color, IDirect3DTexture8* detail) const
{
    if (m_triangleCount == 0)
        return;

    // A stage without a texture would end the chain, and the next stage with it.
    device->SetTexture(0, color ? color : CTexture::GetWhiteTexture());
    device->SetTexture(1, detail);
    SetVertexSource<TexturedVertex>(device, m_vertices.Get());
    device->SetIndices(m_indices.Get(), 0);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, m_vertexCount, 0, m_triangleCount);
    BaseGraphicsLayer::CountDrawn(m_triangleCount, m_vertexCount);
}
