#include "client/engine/character/mesh/SkinMesh.h"

#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/mesh/MeshRequestTable.h"
#include "client/engine/character/mesh/Skinning.h"
#include "client/engine/character/RequestTable.h"
#include "client/engine/graphics/buffer/BufferLock.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
bool IsSlot(int slot)
{
    return slot >= 0 && slot <= CY3DSkinMesh::kMaxSlot;
}

/// Shares the cache's counted reference: the last copy to go gives it back.
TextureDataRef ShareHandle(CY3DTextureDataHandle handle)
{
    return TextureDataRef(handle.object, [handle](const CY3DTextureData*) mutable { handle.Release(); });
}
} // namespace

int ParseSlotNumber(std::string_view fileName)
{
    const size_t underscore = fileName.rfind('_');
    const size_t stop = fileName.rfind('.');
    if (underscore == std::string_view::npos || stop == std::string_view::npos || stop < underscore)
        return 0;
    return std::atoi(std::string(fileName.substr(underscore + 1, stop - underscore - 1)).c_str());
}

CY3DSkinMesh::CY3DSkinMesh(SkinMeshType type) : CRegisteredRenderObject(true), m_parts(type)
{
    m_parts.SetBoneCount(0);
}

CY3DSkinMesh::~CY3DSkinMesh()
{
    m_self = nullptr;
}

bool CY3DSkinMesh::SetBones(std::span<const CY3DBone> bones, std::span<const CMatrix> inverseBind)
{
    if (!IsValid())
        return true;
    m_bones = bones;
    m_inverseBind = inverseBind;
    m_matrices.assign(bones.size(), CMatrix{});
    // Which parts are worn depends on the bones.
    m_storedTopBuild.reset();
    m_parts.SetBoneCount(bones.size());
    m_parts.MarkDirty();
    return true;
}

bool CY3DSkinMesh::BeginBuild()
{
    if (!IsValid())
        return true;
    if (m_building)
        return false;
    m_parts.Clear();
    m_pendingParts.clear();
    m_building = true;
    return true;
}

void CY3DSkinMesh::RebuildNow()
{
    m_frame = 0;
    m_parts.Rebuild();
    // A part still loading is merged once it has loaded.
    if (m_parts.IsLoading())
        m_parts.MarkDirty();
}

bool CY3DSkinMesh::AddMesh(std::string_view partName)
{
    if (!IsValid())
        return true;
    const CY3DMeshPartRequest* part = MeshRequestTable().GetMeshPart(partName);
    const int slot = part->GetSlot();
    if (slot == CY3DMeshPartRequest::kUnloadedSlot)
    {
        if (std::find(m_pendingParts.begin(), m_pendingParts.end(), part) == m_pendingParts.end())
            m_pendingParts.push_back(part);
        return false;
    }
    if (!IsSlot(slot) || !m_parts.AddPart(slot, part))
        return false;
    if (!m_building)
        RebuildNow();
    return true;
}

void CY3DSkinMesh::RetryPendingParts()
{
    const auto loaded =
        std::stable_partition(m_pendingParts.begin(), m_pendingParts.end(),
                              [](const CY3DMeshPartRequest* part) { return !part->IsReady() && !part->IsGivenUp(); });
    for (auto part = loaded; part != m_pendingParts.end(); ++part)
    {
        if (IsSlot((*part)->GetSlot()) && m_parts.AddPart((*part)->GetSlot(), *part))
            m_parts.MarkDirty();
    }
    m_pendingParts.erase(loaded, m_pendingParts.end());
}

bool CY3DSkinMesh::AddMeshWithTextures(std::string_view partName, std::string_view textureName,
                                       std::string_view bumpName, int grade, int glowLevel)
{
    if (!IsValid())
        return true;
    const CY3DMeshPartRequest* part = MeshRequestTable().GetMeshPart(partName);
    const int slot = ParseSlotNumber(partName);
    if (!IsSlot(slot))
        return false;
    m_parts.SetPartGrade(slot, grade);
    m_parts.SetPartGlow(slot, glowLevel);

    // The textures go in first, so that an immediate rebuild already lists them.
    if (!textureName.empty())
        m_parts.SetTextureRequest(slot, TextureRequestTable().GetTexture(textureName));
    else
        m_parts.RemoveTextureRequest(slot);
    bool result = true;
    if (!bumpName.empty())
        result = m_parts.SetBumpRequest(slot, TextureRequestTable().GetTexture(bumpName));
    else
        m_parts.RemoveBumpRequest(slot);

    if (m_parts.AddPart(slot, part) && !m_building)
        RebuildNow();
    return result;
}

int CY3DSkinMesh::StoreData(std::string_view name, bool second)
{
    auto [read, handle] = TextureDataCache().Acquire(std::string(name).c_str());
    if (!read)
        return -1;
    if (!IsSlot(handle.object->GetSlot()))
    {
        handle.Release();
        return -1;
    }
    const int slot = handle.object->GetSlot();
    TextureDataRef data = ShareHandle(handle);
    if (!(second ? m_parts.SetSecondTexture(slot, std::move(data)) : m_parts.SetTexture(slot, std::move(data))))
        return 0;
    if (!m_building)
        second ? m_parts.UploadSecondTextures() : m_parts.UploadTextures();
    return 1;
}

bool CY3DSkinMesh::AddTextureData(std::string_view name, std::string_view secondName)
{
    if (!IsValid())
        return true;
    if (StoreData(name, false) < 0)
        return false;
    return secondName.empty() || StoreData(secondName, true) > 0;
}

bool CY3DSkinMesh::Finish()
{
    if (!IsValid())
        return true;
    if (!m_building)
        return false;
    if (m_parts.GetType() == SkinMeshType::SharedTexture)
    {
        // The shared texture is made here, once every rectangle of the build is known.
        if (m_parts.HasTextureData())
            m_parts.UploadTextures();
        else
            m_parts.ReleaseColorTexture();
        if (m_parts.HasSecondTextureData())
            m_parts.UploadSecondTextures();
        else
            m_parts.ReleaseSecondTexture();
    }
    m_parts.MarkDirty();
    m_frame = 0;
    m_building = false;
    return true;
}

void CY3DSkinMesh::ComputeMatrices()
{
    for (size_t bone = 0; bone < m_matrices.size(); ++bone)
    {
        if (m_bindPose)
            m_matrices[bone] = CMatrix{};
        else if (bone < m_inverseBind.size())
            m_matrices[bone] = m_inverseBind[bone] * m_bones[bone].worldMatrix;
        else
            m_matrices[bone] = m_bones[bone].worldMatrix;
    }
}

template <class Vertex>
void CY3DSkinMesh::SkinInto(Vertex* vertices)
{
    for (const CY3DMeshPartRequest* part : m_parts.GetParts())
    {
        const std::span<const SkinVertex> source = part->GetPart().vertices;
        if (part->GetLastBone() < static_cast<int>(m_matrices.size()))
            SkinVertices(source, m_matrices, m_scale, vertices, m_bounds);
        vertices += source.size();
    }
}

bool CY3DSkinMesh::SkinsEveryPart() const
{
    return std::ranges::all_of(m_parts.GetParts(), [&](const CY3DMeshPartRequest* part) {
        return part->GetLastBone() < static_cast<int>(m_matrices.size());
    });
}

template <class Vertex>
bool CY3DSkinMesh::SkinIntoBuffer(IDirect3DVertexBuffer8* buffer)
{
    // Rewritten whole, at every level of detail, the buffer may be swapped by the driver for a fresh one rather than
    // waited for while the last frames still draw from it. Only a part whose bones the skin lacks is not written, and
    // keeps what it held, so then the buffer is rewritten in place.
    const CVertexLock<Vertex> lock(buffer, m_parts.GetVertexCount(), SkinsEveryPart() ? D3DLOCK_DISCARD : 0);
    if (lock)
        SkinInto(lock.Elements().data());
    return static_cast<bool>(lock);
}

bool CY3DSkinMesh::IsSkinCurrent(IDirect3DVertexBuffer8* buffer)
{
    const SkinnedFrom now{buffer, m_parts.GetBuildCount(), m_scale};
    if (now != m_skinnedFrom)
        return false;
    if (m_usedBonesBuild != now.build || m_usedBones.size() != m_matrices.size())
        FindUsedBones();
    // A bone that no vertex follows may move as it likes.
    for (size_t bone = 0; bone < m_matrices.size(); ++bone)
    {
        if (m_usedBones[bone] && m_matrices[bone] != m_skinnedMatrices[bone])
            return false;
    }
    return true;
}

void CY3DSkinMesh::FindUsedBones()
{
    m_usedBones.assign(m_matrices.size(), false);
    for (const CY3DMeshPartRequest* part : m_parts.GetParts())
    {
        if (part->GetLastBone() >= static_cast<int>(m_matrices.size()))
            continue;
        for (const SkinVertex& vertex : part->GetPart().vertices)
        {
            // The weight is bone A's share, and bone B has the rest.
            m_usedBones[vertex.bones[0]] = m_usedBones[vertex.bones[0]] || vertex.weight != 0;
            m_usedBones[vertex.bones[1]] = m_usedBones[vertex.bones[1]] || vertex.weight != 1;
        }
    }
    m_usedBonesBuild = m_parts.GetBuildCount();
}

void CY3DSkinMesh::MeasureStoredParts()
{
    if (m_storedTopBuild == m_parts.GetBuildCount())
        return;
    m_storedTopBuild = m_parts.GetBuildCount();
    m_storedTop = 0;
    for (const CY3DMeshPartRequest* part : m_parts.GetParts())
    {
        if (part->GetLastBone() >= static_cast<int>(m_matrices.size()))
            continue;
        for (const SkinVertex& vertex : part->GetPart().vertices)
            m_storedTop = std::max(m_storedTop, vertex.position.y);
    }
}

void CY3DSkinMesh::UpdateSkin()
{
    if (!IsValid() || m_building)
        return;
    RetryPendingParts();
    m_parts.Update();
    IDirect3DVertexBuffer8* buffer = m_parts.GetVertexBuffer();
    if (!buffer || m_parts.GetVertexCount() == 0)
        return;

    ComputeMatrices();
    MeasureStoredParts();
    // The buffer and the bounds keep the last skinning for as long as nothing it was made from has changed.
    if (IsSkinCurrent(buffer))
        return;
    m_bounds = {};
    const bool written =
        m_parts.HasShaderLayout() ? SkinIntoBuffer<ShaderSkinVertex>(buffer) : SkinIntoBuffer<NormalVertex>(buffer);
    m_hasBounds = !m_bounds.IsEmpty();
    m_skinnedFrom = written ? SkinnedFrom{buffer, m_parts.GetBuildCount(), m_scale} : SkinnedFrom{};
    m_skinnedMatrices = m_matrices;
}

void CY3DSkinMesh::GetBounds(CVector3& minimum, CVector3& maximum) const
{
    minimum = maximum = {};
    if (!IsValid() || !m_hasBounds || m_parts.GetParts().empty() || !m_parts.GetVertexBuffer())
        return;
    // What a scan of the vertex buffer from the origin finds: every vertex that the last skinning wrote, at every level
    // of detail. A part whose bones the skin lacks was not written and holds no place of the model.
    minimum = {std::min(m_bounds.minimum.x, 0.0f), std::min(m_bounds.minimum.y, 0.0f),
               std::min(m_bounds.minimum.z, 0.0f)};
    maximum = {std::max(m_bounds.maximum.x, 0.0f), std::max(m_bounds.maximum.y, 0.0f),
               std::max(m_bounds.maximum.z, 0.0f)};
}
