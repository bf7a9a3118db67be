/*
 * Loads a static mesh in two steps and draws it. Load parses on a loader thread and touches only
 * the parsed file; Finish then moves that data into the geometry on the main thread and requests a
 * texture for each material name. Texture slots follow the material order, which lets Render look
 * them up by material index.
 */
#include "client/engine/graphics/mesh/V3SMesh.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/debug/BoundingBox.h"
#include "client/engine/graphics/format/MeshNormals.h"

#include <algorithm>
#include <utility>

namespace
{
/// Stored prelit, but drawn lit.
constexpr std::string_view kArenaStageName = "tournament_arena_stage1.v3s";
} // namespace

bool CV3SMesh::Load()
{
    std::optional<V3SFile> parsed = GetBuffer() ? ParseV3S(GetBuffer()->Data()) : std::nullopt;
    if (!parsed || parsed->kind == V3SKind::Shared)
        return false;
    m_parsed = std::move(*parsed);
    return true;
}

bool CV3SMesh::Finish()
{
    // Collision meshes load like the others but are never drawn by Render.
    m_visible = !IsCollisionMeshName(GetName());
    // Smoothed before the upload, so that the vertices go to the device once.
    if (m_needsNormals || GetName().find(kArenaStageName) != std::string::npos)
        ConvertToSmoothNormals(m_parsed);
    // The exchange leaves the member empty, so the parsed copy does not outlive the upload.
    m_geometry.Create(std::exchange(m_parsed, {}), CMeshGeometry::BufferSource::Pool);

    SetResourceTextureFolder(GetDataPaths().ObjectTexturePath);
    for (const std::string& name : m_geometry.GetTextureNames())
        m_textures.push_back(name.empty() ? ResourceRef<CResourceTexture>() : GetResourceTexture(name));
    return true;
}

void CV3SMesh::ComputeNormals()
{
    // The flag serves a mesh that is still loading, since Finish reads it; the call below serves
    // one whose geometry exists.
    m_needsNormals = true;
    m_geometry.ComputeNormals();
}

void CV3SMesh::Render(IDirect3DDevice8* device) const
{
    if (!m_visible)
        return;
    m_geometry.Render(device, [this](size_t material) {
        const CResourceTexture* texture = m_textures[material].GetLoaded();
        return texture ? texture->GetTexture() : nullptr;
    });
}

void CV3SMesh::DrawBox(IDirect3DDevice8* device) const
{
    DrawBoundingBox(device, GetBox().maximum, GetBox().minimum);
}

bool CV3SMesh::AreTexturesLoaded() const
{
    // A material without a texture name has an empty reference, which must not hold the answer at
    // false.
    return std::all_of(m_textures.begin(), m_textures.end(),
                       [](const auto& texture) { return !texture || texture.GetLoaded(); });
}
