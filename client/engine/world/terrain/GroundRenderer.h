#pragma once

#include "client/engine/graphics/texture/ResourceTexture.h"
#include "client/engine/world/format/ZoneRecords.h"
#include "client/engine/world/terrain/GroundMesh.h"

/// Draws one sector's ground: holds its mesh on the device, and its texture layers.
/// The caller sets the world transform and the states of the ground pass.
class CGroundRenderer
{
public:
    explicit CGroundRenderer(IDirect3DDevice8* device);

    void BuildBuffers(const CGroundMesh& mesh);

    /// Replaces the layers by the record's, which load in the background.
    void LoadTextures(const CMapTextureLayerRecord& record);
    void ReleaseTextures();
    size_t GetLayerCount() const { return m_layerCount; }

    /// From afar: the first layer's colours, tinted by the weather in place of a detail texture, within the states
    /// that `SetGroundStates` set for every such sector.
    static void SetGroundStates(IDirect3DDevice8* device);
    void RenderGround(IDirect3DDevice8* device) const;
    /// From close by: every layer with its detail texture. Without layers, the zone's detail texture alone.
    void RenderGroundLayers(IDirect3DDevice8* device) const;

private:
    struct Layer
    {
        ResourceRef<CResourceTexture> color;
        ResourceRef<CResourceTexture> detail;
    };

    void Draw(IDirect3DDevice8* device, IDirect3DTexture8* color, IDirect3DTexture8* detail) const;

    ComPtr<IDirect3DVertexBuffer8> m_vertices;
    ComPtr<IDirect3DIndexBuffer8> m_indices;
    uint32_t m_vertexCount = 0;
    uint32_t m_triangleCount = 0;

    std::array<Layer, CMapTextureLayerRecord::kMaxLayers> m_layers;
    size_t m_layerCount = 0;
};
