/*
 * Reads static mesh files and prepares their vertices, textures and profile for `CMeshGeometry`,
 * which draws them. The direct loads do all of it in one call, but for the textures, which need
 * `LoadTextures`. A background load is split: `Load` only parses and converts in memory, and
 * `Finish` makes the device buffers and loads the textures. Both ways meet in `Create`, which
 * replaces what the mesh held before.
 */
#include "client/engine/graphics/mesh/MeshObject.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/Error.h"
#include "client/engine/graphics/format/MeshNormals.h"
#include "client/engine/graphics/mesh/MeshFile.h"
#include "common/base/ThreadScratch.h"

#include <utility>

namespace
{
constexpr uint8_t kDiffuseAlpha = 170;
}

V3SFile CMeshObject::ReadFile(std::string_view path)
{
    // A mesh's bytes are needed only while it is parsed, and are large enough for the system to give each new block
    // of them fresh pages: one block serves every file that this thread reads.
    CMeshFile& file = CThreadScratch::Get<CMeshFile>();
    file.Open(path);
    std::optional<V3SFile> parsed = ParseV3S(file.Remaining());
    // A file that is missing, does not parse or is of the Normal kind becomes an empty one, so
    // callers go on without a check and get an empty mesh.
    if (!parsed || parsed->kind == V3SKind::Normal)
        parsed.emplace();
    return std::move(*parsed);
}

void CMeshObject::LoadFromFile(std::string_view path)
{
    Create(path, ReadFile(path), CMeshGeometry::BufferSource::Device, MeshProfile::None);
}

void CMeshObject::LoadForDrawing(std::string_view path, MeshLighting lighting, MeshProfile profile)
{
    // Kept for `AddUprightProfile`, which does nothing without a path.
    m_path = path;
    V3SFile file = ReadFile(path);
    switch (lighting)
    {
    case MeshLighting::Prelit:
        SetDiffuseAlpha(file, kDiffuseAlpha);
        break;
    case MeshLighting::Smooth:
        ConvertToSmoothNormals(file);
        break;
    case MeshLighting::Sway:
        ConvertToSwayVertices(file);
        break;
    }
    Create(path, std::move(file), CMeshGeometry::BufferSource::Device, profile);
}

void CMeshObject::AddUprightProfile()
{
    // Lighting moves no vertex, so the file's own positions give the profile of the mesh as it is drawn.
    if (!m_hasProfile && !IsEmpty() && !m_path.empty())
    {
        m_profile = CUprightProfile(ReadFile(m_path));
        // Set whatever the file gave, so that later calls do not read it again.
        m_hasProfile = true;
    }
}

void CMeshObject::PrepareFor(MeshLighting lighting)
{
    if (lighting == MeshLighting::Smooth)
        ComputeNormals();
    else if (lighting == MeshLighting::Sway)
        ConvertToSway();
}

void CMeshObject::LoadTextures()
{
    // Texture, name and material share one index; `Create` sized the textures by the same list of
    // names.
    for (size_t i = 0; i < m_textures.size(); ++i)
        m_textures[i].Load(m_geometry.GetTextureNames()[i]);
}

void CMeshObject::CalcBox()
{
    if (IsEmpty())
        throw CSceneLayerError("CMeshObject:CalcBox, This meshobject have not vertex");
    m_geometry.SetDiffuseAlpha(kDiffuseAlpha);
}

void CMeshObject::Render(IDirect3DDevice8* device) const
{
    if (m_visible)
        m_geometry.Render(device, [this](size_t material) { return m_textures[material].GetTexture(); });
}

bool CMeshObject::Load(CFileBuffer& file)
{
    // Cleared first, so that an early return leaves `Finish` nothing from an earlier load.
    m_parsed = {};
    // A known kind other than prelit counts as loaded, and `Finish` then makes an empty mesh; only
    // a file that fails to parse reports failure.
    if (const auto kind = ReadV3SKind(file.Data()); kind && kind != V3SKind::Prelit)
        return true;

    std::optional<V3SFile> parsed = ParseV3S(file.Data());
    if (!parsed)
        return false;
    m_parsed = std::move(*parsed);
    ConvertToFaceNormals(m_parsed);
    return true;
}

bool CMeshObject::Finish()
{
    // Buffers are made here and not in `Load`, because `CMeshGeometry` belongs to the main thread.
    Create(GetFileName(), std::exchange(m_parsed, {}), CMeshGeometry::BufferSource::Pool, MeshProfile::None);
    SetTextureFolder(GetDataPaths().ObjectTexturePath);
    LoadTextures();
    return true;
}

void CMeshObject::Create(std::string_view name, V3SFile file, CMeshGeometry::BufferSource source, MeshProfile profile)
{
    // A collision hull still gets its buffers and textures; `Render` just skips it.
    m_visible = !IsCollisionMeshName(name);
    m_textures = std::vector<CTexture>(file.textures.size());
    m_hasProfile = profile == MeshProfile::Upright;
    m_profile = m_hasProfile ? CUprightProfile(file) : CUprightProfile();
    // Last, because it moves the file away: the texture count and the profile are read from it
    // above.
    m_geometry.Create(std::move(file), source);
}
