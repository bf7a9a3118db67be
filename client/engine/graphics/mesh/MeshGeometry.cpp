/*
 * Turns a parsed mesh file into device buffers and draws from them. `Create` makes a pair of
 * buffers for each block and fills the index buffers, which no later change touches; the vertices
 * go through `UploadVertices`, and again after each change of alpha or format. Those changes start
 * from the vertices kept in system memory, so they work only while the mesh is prelit, and a
 * conversion to another format is the last one until the next `Create`.
 */
#include "client/engine/graphics/mesh/MeshGeometry.h"

#include "client/engine/graphics/buffer/BufferPool.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/format/MeshNormals.h"
#include "common/base/math/Color.h"

namespace
{
using BufferSource = CMeshGeometry::BufferSource;

// The pool is asked by size alone; `format` matters only to a buffer made by the device. Either
// way the caller owns the raw pointer and must give it up through a `Dispose` of the same source.
IDirect3DVertexBuffer8* NewVertexBuffer(size_t size, MeshVertexFormat format, BufferSource source)
{
    if (source == BufferSource::Pool)
        return CBufferPool::GetInstance().GetVertexBuffer(size).release();

    IDirect3DVertexBuffer8* buffer = nullptr;
    BaseGraphicsLayer::GetDevice()->CreateVertexBuffer(static_cast<UINT>(size), D3DUSAGE_WRITEONLY,
                                                       static_cast<DWORD>(format), D3DPOOL_MANAGED, &buffer);
    return buffer;
}

IDirect3DIndexBuffer8* NewIndexBuffer(size_t size, BufferSource source)
{
    if (source == BufferSource::Pool)
        return CBufferPool::GetInstance().GetIndexBuffer(size).release();

    IDirect3DIndexBuffer8* buffer = nullptr;
    BaseGraphicsLayer::GetDevice()->CreateIndexBuffer(static_cast<UINT>(size), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                                      D3DPOOL_MANAGED, &buffer);
    return buffer;
}
} // namespace

void SetDiffuseAlpha(V3SFile& file, uint8_t alpha)
{
    for (MeshBlock& block : file.blocks)
    {
        if (auto* vertices = std::get_if<std::vector<PrelitMeshVertex>>(&block.vertices))
        {
            for (PrelitMeshVertex& vertex : *vertices)
                vertex.diffuse = WithAlpha(vertex.diffuse, alpha);
        }
    }
}

template <class Buffer>
void CMeshGeometry::Dispose::operator()(Buffer* buffer) const
{
    if (source == BufferSource::Pool)
        ReturnToBufferPool{}(buffer);
    else
        buffer->Release();
}

// Defaulted here because destroying the buffers needs the body of `Dispose`, which is defined
// above.
CMeshGeometry::CMeshGeometry() = default;
CMeshGeometry::~CMeshGeometry() = default;

void CMeshGeometry::Create(V3SFile file, BufferSource source)
{
    m_file = std::move(file);
    m_source = source;
    m_format = MeshVertexFormat::None;
    // The old buffers go back by the source in their own deleters, not by the `m_source` just set.
    m_buffers.clear();
    for (const MeshBlock& block : m_file.blocks)
    {
        const size_t size = std::span(block.indices).size_bytes();
        m_buffers.push_back({{nullptr, {source}}, {size > 0 ? NewIndexBuffer(size, source) : nullptr, {source}}});
        FillBuffer(m_buffers.back().indices.get(), block.indices);
    }
    UploadVertices();
}

void CMeshGeometry::SetDiffuseAlpha(uint8_t alpha)
{
    if (m_format != MeshVertexFormat::Prelit)
        return;
    ::SetDiffuseAlpha(m_file, alpha);
    UploadVertices();
}

void CMeshGeometry::ComputeNormals()
{
    if (m_format != MeshVertexFormat::Prelit)
        return;
    ConvertToSmoothNormals(m_file);
    UploadVertices();
}

void CMeshGeometry::ConvertToSway()
{
    if (m_format != MeshVertexFormat::Prelit)
        return;
    ConvertToSwayVertices(m_file);
    UploadVertices();
}

void CMeshGeometry::UploadVertices()
{
    // Taken before the loop, since the first block already changes `m_format`: compared with that,
    // a second block would keep its old buffer. From None to Prelit makes new buffers, Prelit to
    // Prelit refills them.
    const MeshVertexFormat previousFormat = m_format;
    for (size_t i = 0; i < m_buffers.size(); ++i)
    {
        auto& buffer = m_buffers[i].vertices;
        const auto upload = [&]<class Vertex>(const std::vector<Vertex>& vertices) {
            // One format and stride serve the whole mesh, so all its blocks must hold the same
            // vertex type.
            m_format = Vertex::kFormat;
            m_stride = sizeof(Vertex);
            if (m_format != previousFormat && !vertices.empty())
                buffer.reset(NewVertexBuffer(std::span(vertices).size_bytes(), m_format, m_source));
            FillBuffer(buffer.get(), vertices);
        };
        std::visit(upload, m_file.blocks[i].vertices);
    }
    // Only after the upload, which reads these vertices. Prelit ones stay for later changes.
    if (m_format != MeshVertexFormat::Prelit)
        ReleaseConvertedBlocks(m_file);
}

bool CMeshGeometry::Draw(IDirect3DDevice8* device, const V3SObject& object, bool bind) const
{
    const Buffers& buffers = m_buffers[object.block];
    if (!buffers.vertices || !buffers.indices || object.vertexCount == 0 || object.triangleCount == 0)
        return false;

    if (bind)
    {
        device->SetStreamSource(0, buffers.vertices.get(), m_stride);
        device->SetIndices(buffers.indices.get(), 0);
    }
    // The first vertex and the count only give the range that the indices lie in, 100 to 149 for
    // 100 and 50; they shift nothing. Triangle 10 starts at index 30.
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, object.firstVertex, object.vertexCount, 3 * object.firstTriangle,
                                 object.triangleCount);
    if (m_file.kind != V3SKind::Shared)
        BaseGraphicsLayer::CountDrawn(object.triangleCount, object.vertexCount);
    return true;
}
