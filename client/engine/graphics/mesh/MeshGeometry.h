#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/format/V3SFile.h"

#include <memory>
#include <optional>
#include <string_view>

/// Hulls that only serve collision are loaded like any mesh, but never drawn.
inline bool IsCollisionMeshName(std::string_view name)
{
    return name.find("collision") != std::string_view::npos;
}

/// Sets the diffuse alpha of every prelit vertex of the file; vertices of other formats have none.
void SetDiffuseAlpha(V3SFile& file, uint8_t alpha);

/// The triangles of a static mesh on the device, for both mesh classes. Main thread only.
///
/// Prelit vertices are also kept in system memory, so that they can be converted without reading a write-only buffer.
class CMeshGeometry
{
public:
    enum class BufferSource
    {
        Device,
        Pool,
    };

    CMeshGeometry();
    ~CMeshGeometry();

    /// Creates and fills the buffers.
    void Create(V3SFile file, BufferSource source);

    // These rebuild prelit vertices, and leave those of any other format alone.
    void SetDiffuseAlpha(uint8_t alpha);
    void ComputeNormals();
    void ConvertToSway();

    bool IsEmpty() const { return m_buffers.empty(); }
    MeshVertexFormat GetVertexFormat() const { return m_format; }
    const MeshBox& GetBox() const { return m_file.box; }
    const std::vector<std::string>& GetTextureNames() const { return m_file.textures; }

    /// Draws every object with `textureOf(material)` on stage 0.
    template <class TextureOf>
    void Render(IDirect3DDevice8* device, TextureOf textureOf) const
    {
        if (IsEmpty())
            return;
        device->SetVertexShader(static_cast<DWORD>(m_format));
        // Objects of one material or one block follow each other: what an earlier object bound is not bound again.
        std::optional<uint32_t> boundMaterial;
        std::optional<uint32_t> boundBlock;
        for (const V3SObject& object : m_file.objects)
        {
            if (boundMaterial != object.material)
            {
                device->SetTexture(0, textureOf(object.material));
                boundMaterial = object.material;
            }
            if (Draw(device, object, boundBlock != object.block))
                boundBlock = object.block;
        }
    }

private:
    struct Dispose
    {
        BufferSource source;

        template <class Buffer>
        void operator()(Buffer* buffer) const;
    };

    struct Buffers
    {
        std::unique_ptr<IDirect3DVertexBuffer8, Dispose> vertices;
        std::unique_ptr<IDirect3DIndexBuffer8, Dispose> indices;
    };

    void UploadVertices();
    /// False, with the buffers left as they were, when the object has nothing to draw; `bind` sets its block's buffers.
    bool Draw(IDirect3DDevice8* device, const V3SObject& object, bool bind) const;

    V3SFile m_file;
    std::vector<Buffers> m_buffers; ///< One for each block of the file.
    BufferSource m_source = BufferSource::Device;
    MeshVertexFormat m_format = MeshVertexFormat::None;
    UINT m_stride = 0;
};
