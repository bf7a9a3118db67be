/*
 * Draws a rigid mesh whose vertices are transformed on the CPU. LoadMesh takes the shared mesh
 * from the cache, looks up the texture requests, sizes the pooled buffers and writes the indices.
 * UpdateMesh must follow before a draw, since it alone fills the vertex buffer, and it skips the
 * work while neither buffer nor matrix has changed. The draw methods then add only the owner's
 * translation and share DrawMesh.
 */
#include "client/engine/character/attachment/AttachmentObject.h"

#include "client/engine/character/mesh/SkinVertices.h"
#include "client/engine/character/RequestTable.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "common/base/math/Scalar.h"

#include <string>

namespace
{
/// Capacities grow in steps, so that swapping weapons of a like size reuses the buffers.
constexpr size_t kVertexStep = 100;
constexpr size_t kIndexStep = 400;

// An empty name gives null, which the users of the request take as no texture.
const CTextureLoadRequest* RequestTexture(std::string_view name)
{
    return name.empty() ? nullptr : TextureRequestTable().GetTexture(name);
}

// One template serves both vertex layouts: the tangent is written only where the output type has
// one. `out` must have room for every vertex of the mesh.
template <class Vertex>
void MoveVertices(const AttachmentMeshFile& mesh, const CMatrix& world, Vertex* out)
{
    for (const AttachmentVertex& vertex : mesh.vertices)
    {
        out->position = Vec3TransformPoint(vertex.position, world);
        out->normal = Vec3TransformNormal(vertex.normal, world);
        out->u = vertex.uv.x;
        out->v = vertex.uv.y;
        if constexpr (requires { out->tangent; })
            out->tangent = Vec3TransformNormal(vertex.tangent, world);
        ++out;
    }
}
/// Rewritten whole, so the driver may hand out a fresh buffer rather than wait on the frames that draw from this one.
template <class Vertex>
bool MoveIntoBuffer(const AttachmentMeshFile& mesh, const CMatrix& world, IDirect3DVertexBuffer8* buffer)
{
    const CVertexLock<Vertex> lock(buffer, mesh.vertices.size(), D3DLOCK_DISCARD);
    if (lock)
        MoveVertices(mesh, world, lock.Elements().data());
    return static_cast<bool>(lock);
}
} // namespace

CY3DResourceCache<CY3DAttachmentMesh>& AttachmentMeshCache()
{
    static CY3DResourceCache<CY3DAttachmentMesh> cache;
    return cache;
}

CY3DAttachmentObject::CY3DAttachmentObject() : CRegisteredRenderObject(true) {}

CY3DAttachmentObject::~CY3DAttachmentObject()
{
    Unlink();
    m_mesh.Release();
}

bool CY3DAttachmentObject::LoadMesh(std::string_view meshName, std::string_view textureName,
                                    std::string_view secondTextureName)
{
    // The old mesh goes first, so after a failed read the object has no mesh and HasBuffers keeps
    // every draw from running.
    m_mesh.Release();
    // The new mesh may reuse the same buffer under an unchanged matrix. Without this reset
    // UpdateMesh would find its key equal and leave the old mesh's vertices in place.
    m_movedBy.reset();
    auto [read, mesh] = AttachmentMeshCache().Acquire(std::string(meshName).c_str());
    if (!read)
        return false;
    m_mesh = mesh;

    m_textureRequest = RequestTexture(textureName);
    m_secondTextureRequest = RequestTexture(secondTextureName);
    m_texture = GetTexture();

    const bool shaders = UsesCharacterShaders();
    const size_t vertexCount = m_mesh.object->GetVertexCount();
    // A change of layout also needs a new buffer, because the stride differs; a smaller mesh of
    // the same layout keeps the larger buffer.
    if (m_vertexCapacity < vertexCount || shaders != m_shaderLayout)
    {
        // 130 vertices reserve 200. If the layout then changes for a mesh of 90, the maximum keeps
        // the capacity at 200 instead of shrinking it to 100.
        m_vertexCapacity = std::max(RoundUpToMultiple(vertexCount, kVertexStep), m_vertexCapacity);
        m_shaderLayout = shaders;
        m_vertexBuffer.reset();
        // Rewritten whole every frame, so the driver may hand out a fresh one rather than wait on the last frames.
        m_vertexBuffer = CBufferPool::GetInstance().GetVertexBuffer(m_vertexCapacity * GetSkinVertexStride(shaders),
                                                                    BufferUsage::Dynamic);
        // Capacity zero makes the next LoadMesh of a mesh with vertices ask for a buffer again.
        if (!m_vertexBuffer)
            m_vertexCapacity = 0;
    }
    const size_t indexCount = m_mesh.object->GetIndexCount();
    if (m_indexCapacity < indexCount)
    {
        // No maximum is needed here, as this branch only runs when the count exceeds the capacity:
        // 450 indices reserve 800.
        m_indexCapacity = RoundUpToMultiple(indexCount, kIndexStep);
        m_indexBuffer.reset();
        m_indexBuffer = CBufferPool::GetInstance().GetIndexBuffer(m_indexCapacity * sizeof(uint16_t));
        if (!m_indexBuffer)
            m_indexCapacity = 0;
    }
    if (!m_indexBuffer)
        return false;
    // Indices do not depend on the pose, so they are written once per load, while the vertices
    // wait for UpdateMesh.
    return indexCount == 0 || FillBuffer(m_indexBuffer.get(), m_mesh.object->Get().indices);
}

IDirect3DTexture8* CY3DAttachmentObject::GetTexture() const
{
    return m_textureRequest ? m_textureRequest->GetTexture() : nullptr;
}

void CY3DAttachmentObject::UpdateMesh()
{
    if (!m_vertexBuffer || !m_mesh.object || m_mesh.object->GetVertexCount() == 0)
        return;
    CMatrix world = worldMatrix;
    // Scales the first three columns of every row, the translation row included, so the mount's
    // offset from the model grows too: an offset of 10 at scale 2 becomes 20. The fourth column
    // stays as it is.
    for (auto& row : world.m)
    {
        for (int column = 0; column < 3; ++column)
            row[column] *= m_scale;
    }
    // The key holds the scaled matrix, so a new scale causes a rewrite just as a movement does.
    const MovedBy movedBy{m_vertexBuffer.get(), world};
    if (m_movedBy == movedBy)
        return;
    const AttachmentMeshFile& mesh = m_mesh.object->Get();
    // The vertex type follows the layout that the buffer was sized for, not the current shader
    // setting, so that writing and drawing use the same stride.
    const bool written = m_shaderLayout ? MoveIntoBuffer<ShaderSkinVertex>(mesh, world, m_vertexBuffer.get())
                                        : MoveIntoBuffer<NormalVertex>(mesh, world, m_vertexBuffer.get());
    // A failed lock clears the key, so the next call tries again even if nothing has moved.
    m_movedBy = written ? std::optional(movedBy) : std::nullopt;
}

// The vertices already carry the node's rotation, scale and offset; only the model's position is
// left to add.
void CY3DAttachmentObject::SetWorldToOwner(IDirect3DDevice8* device) const
{
    const CMatrix world = MatrixTranslation(ownerPosition);
    device->SetTransform(D3DTS_WORLD, reinterpret_cast<const D3DMATRIX*>(&world));
}

void CY3DAttachmentObject::DrawMesh(IDirect3DDevice8* device) const
{
    device->SetStreamSource(0, m_vertexBuffer.get(), GetSkinVertexStride(m_shaderLayout));
    device->SetIndices(m_indexBuffer.get(), 0);
    // Counts come from the mesh, not from the capacities, which are rounded up and may stem from a
    // larger mesh.
    const auto vertexCount = static_cast<UINT>(m_mesh.object->GetVertexCount());
    const auto triangles = static_cast<UINT>(m_mesh.object->GetIndexCount() / 3);
    if (triangles > 0)
    {
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, vertexCount, 0, triangles);
        BaseGraphicsLayer::CountDrawn(triangles, vertexCount);
    }
}

void CY3DAttachmentObject::RenderSimple()
{
    if (!HasBuffers())
        return;
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    // With the shader layout the vertex shader is left as the caller set it.
    if (!m_shaderLayout)
        device->SetVertexShader(NormalVertex::kFvf);
    SetWorldToOwner(device);
    m_texture = GetTexture();
    device->SetTexture(1, m_secondTextureRequest ? m_secondTextureRequest->GetTexture() : nullptr);
    m_gradeEffect.Apply(device);
    DrawMesh(device);
}

void CY3DAttachmentObject::RenderPass(IDirect3DDevice8* device, int vertexFormat)
{
    if (!HasBuffers())
        return;
    // DrawMesh always uses the stride of the buffer's own layout, so a format given by the caller,
    // or left on the device, has to match that layout.
    if (vertexFormat == -1)
        device->SetVertexShader(GetSkinVertexFormat(m_shaderLayout));
    else if (vertexFormat != 0)
        device->SetVertexShader(static_cast<DWORD>(vertexFormat));
    SetWorldToOwner(device);
    DrawMesh(device);
}

void CY3DAttachmentObject::RenderGlow(IDirect3DDevice8* device)
{
    if (!HasBuffers())
        return;
    // The layout's own format: its stride must agree with the buffer's.
    device->SetVertexShader(GetSkinVertexFormat(m_shaderLayout));
    SetWorldToOwner(device);
    m_glowItem.ApplyColor();
    DrawMesh(device);
}

// The points leave out the scale that UpdateMesh applies to the mesh. The trails make up for it by
// putting GetScale into their own world matrix.
bool GetWeaponTrailPoints(const CY3DAttachmentObject& object, CVector3& base, CVector3& tip)
{
    const CY3DAttachmentMesh* mesh = object.GetMesh();
    if (!mesh || mesh->GetVertexCount() == 0)
        return false;
    const AttachmentMeshFile& file = mesh->Get();
    // The two trail marks are indices into the vertex list, which is why an empty mesh is turned
    // away first.
    base = Vec3TransformPoint(file.vertices[file.trailBase].position, object.worldMatrix);
    tip = Vec3TransformPoint(file.vertices[file.trailTip].position, object.worldMatrix);
    return true;
}
