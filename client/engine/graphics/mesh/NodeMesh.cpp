/*
 * Turns an SMR file into a pose, a texture list and one pair of device buffers per part, and draws
 * them through the fixed-function pipeline. The pose keeps the parsed file, and the buffer list
 * follows the order of the file's parts, so one part index serves the pose, the file and the
 * buffers alike. Rendering first moves the pose to the requested time and rewrites the vertices of
 * deformed parts, then places and draws the parts one by one. The texture factor set while placing
 * a part carries its visibility into the draw.
 */
#include "client/engine/graphics/mesh/NodeMesh.h"

#include "client/engine/graphics/buffer/BufferLock.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "common/base/File.h"
#include "common/base/math/Scalar.h"

namespace
{
constexpr DWORD kVertexFormat = static_cast<DWORD>(NodeMeshVertex::kFormat);

// Covers only blending, alpha test, culling and depth. The texture factor, the stage 0 operations
// and the world transform stay as the last part left them.
constexpr RenderState kStatesAfterDrawing[] = {
    {D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_ALPHAFUNC, D3DCMP_LESSEQUAL}, {D3DRS_ALPHATESTENABLE, FALSE},
    {D3DRS_CULLMODE, D3DCULL_CW},    {D3DRS_ZWRITEENABLE, TRUE},          {D3DRS_ZENABLE, D3DZB_TRUE},
};

/// The same byte in all four channels.
D3DCOLOR VisibilityColor(float visibility)
{
    // The multiplication copies one byte into four: 0.5 gives 127, or 0x7F, and so 0x7F7F7F7F. The
    // cast keeps only the low byte, so visibility has to lie between 0 and 1.
    return static_cast<uint8_t>(TruncateToInt(visibility * 255)) * 0x01010101u;
}

CMatrix InverseViewRotation(IDirect3DDevice8* device)
{
    CMatrix view = GetTransform(device, D3DTS_VIEW);
    view.SetTranslation({});
    // A view that cannot be inverted yields the identity, and the part is then simply not turned
    // to the camera.
    return MatrixInverse(view).value_or(MatrixIdentity());
}
} // namespace

void CNodeMesh::Load(std::string_view path)
{
    const std::optional<Bytes> bytes = ReadWholeFile(path);
    // An unreadable file and a failed parse both end as a default SmrFile, so the steps below need
    // no failure path and still replace what an earlier load left.
    m_pose = CNodePose((bytes ? ParseSmr(*bytes) : std::nullopt).value_or(SmrFile{}));
    const SmrFile& file = m_pose.File();

    m_textures.clear();
    for (const std::string& name : file.textures)
    {
        SetTextureFolder(GetDataPaths().EffectTexturePath);
        m_textures.emplace_back().Load(name);
    }

    m_buffers.clear();
    for (const SmrPart& part : file.parts)
        m_buffers.push_back(CreateBuffers(part));
}

void CNodeMesh::SetBlend(DWORD source, DWORD destination)
{
    m_sourceBlend = source;
    m_destinationBlend = destination;
}

void CNodeMesh::Render(IDirect3DDevice8* device, const CVector3& translation, const CVector3& scale,
                       const CQuaternion& rotation, float time)
{
    // The factors apply from left to right: the mesh is rotated, then scaled along the fixed axes.
    // The translation is written in afterwards, so the scale does not stretch it.
    CMatrix placement = MatrixFromQuaternion(rotation) * MatrixScaling(scale);
    placement.SetTranslation(translation);
    Animate(time);

    device->SetPixelShader(0);
    device->SetVertexShader(kVertexFormat);
    for (size_t part = 0; part < m_buffers.size(); ++part)
    {
        if (m_buffers[part].vertices && m_buffers[part].indices)
        {
            PlacePart(device, part, placement);
            DrawPart(device, part);
        }
    }
}

CNodeMesh::PartBuffers CNodeMesh::CreateBuffers(const SmrPart& part)
{
    PartBuffers buffers;
    // The empty pair still takes its place in the list, which keeps the later parts at their own
    // index; Render skips it.
    if (part.vertices.empty() || part.indices.empty())
        return buffers;

    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    // The dynamic usage is what permits the discarding locks here and in Animate. The indices are
    // written once, so their buffer does without it.
    device->CreateVertexBuffer(static_cast<UINT>(std::span(part.vertices).size_bytes()),
                               D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kVertexFormat, D3DPOOL_DEFAULT,
                               buffers.vertices.Put());
    device->CreateIndexBuffer(static_cast<UINT>(std::span(part.indices).size_bytes()), D3DUSAGE_WRITEONLY,
                              D3DFMT_INDEX16, D3DPOOL_DEFAULT, buffers.indices.Put());
    FillBuffer(buffers.vertices.Get(), part.vertices, D3DLOCK_DISCARD);
    FillBuffer(buffers.indices.Get(), part.indices);
    return buffers;
}

void CNodeMesh::Animate(float time)
{
    // When the pose reports no change, the buffers keep the vertices of the last update and
    // nothing is locked.
    if (!m_pose.Update(time))
        return;
    for (size_t part = 0; part < m_buffers.size(); ++part)
    {
        if (!m_pose.IsDeformed(part))
            continue;
        // Rewritten whole, so the driver may hand out a fresh buffer rather than wait on the frames that draw from it.
        const size_t count = m_pose.File().parts[part].vertices.size();
        if (const CVertexLock<NodeMeshVertex> lock(m_buffers[part].vertices.Get(), count, D3DLOCK_DISCARD); lock)
            m_pose.WriteVertices(part, lock.Elements());
    }
}

/// A part without a node keeps the world transform of whatever was drawn before it.
void CNodeMesh::PlacePart(IDirect3DDevice8* device, size_t part, const CMatrix& placement) const
{
    const std::optional<size_t> node = m_pose.NodeOfPart(part);
    // Set before the early return, so that a part without a node is drawn at full visibility and
    // does not inherit the factor of the part before it.
    device->SetRenderState(D3DRS_TEXTUREFACTOR, VisibilityColor(node ? m_pose.GetNode(*node).visibility : 1));
    if (!node)
        return;

    const CMatrix& matrix = m_pose.GetNode(*node).matrix;
    // Skin is tested first, so a skinned part is never turned to the camera. For a part that faces
    // it, the inverse view rotation stands before the placement, whose own rotation therefore
    // still applies.
    if (m_pose.File().nodes[*node].skin)
        SetTransform(device, D3DTS_WORLD, MatrixIdentity());
    else if (m_pose.File().parts[part].FacesCamera())
        SetTransform(device, D3DTS_WORLD, matrix * InverseViewRotation(device) * placement);
    else
        SetTransform(device, D3DTS_WORLD, matrix * placement);
}

void CNodeMesh::DrawPart(IDirect3DDevice8* device, size_t part) const
{
    const SmrPart& source = m_pose.File().parts[part];
    ::SetBlend(device, m_sourceBlend, m_destinationBlend);
    SetRenderStates(device, {{D3DRS_ALPHATESTENABLE, FALSE},
                             {D3DRS_CULLMODE, source.IsTwoSided() ? D3DCULL_NONE : D3DCULL_CCW},
                             {D3DRS_ZWRITEENABLE, source.WritesDepth()},
                             {D3DRS_ZENABLE, source.TestsDepth()}});
    // Visibility scales colour and alpha alike, and vertex colours play no part. With the default
    // blend, a visibility of 0.5 leaves an opaque white texel adding about 0.5 * 0.5, a quarter of
    // its brightness.
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_TEXTURE);
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_TEXTURE);
    DisableStage(device, 1);
    device->SetTexture(0, m_textures[source.texture].GetTexture());

    device->SetStreamSource(0, m_buffers[part].vertices.Get(), sizeof(NodeMeshVertex));
    device->SetIndices(m_buffers[part].indices.Get(), 0);
    // A triangle list takes three indices per triangle, so 36 indices draw 12 triangles.
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(source.vertices.size()), 0,
                                 static_cast<UINT>(source.indices.size() / 3));
    SetRenderStates(device, kStatesAfterDrawing);
}
