/*
 * Counts the users of each mesh: a request loads the mesh or converts the one held, and the
 * release that brings the count to zero erases it.
 */
#include "client/engine/graphics/mesh/MeshCache.h"

#include "client/engine/graphics/DataPaths.h"

CMeshCache& CMeshCache::GetInstance()
{
    static CMeshCache cache;
    return cache;
}

CMeshObject* CMeshCache::GetMesh(std::string_view name, MeshLighting lighting, MeshProfile profile)
{
    const auto found = m_entries.find(name);
    Entry* entry = found != m_entries.end() ? &found->second : nullptr;
    if (entry)
    {
        // Converts the one shared mesh, so earlier holders see it change too; one that is no
        // longer prelit keeps its format.
        entry->mesh.PrepareFor(lighting);
        if (profile == MeshProfile::Upright)
            entry->mesh.AddUprightProfile();
    }
    else
        entry = &Add(name, lighting, profile);
    ++entry->useCount;
    return &entry->mesh;
}

void CMeshCache::ReleaseMesh(std::string_view name)
{
    const auto found = m_entries.find(name);
    if (!name.empty() && found != m_entries.end() && --found->second.useCount == 0)
        m_entries.erase(found);
}

CMeshCache::Entry& CMeshCache::Add(std::string_view name, MeshLighting lighting, MeshProfile profile)
{
    Entry& entry = m_entries[std::string(name)];
    // `LoadTextures` reads from the current texture folder, so this comes first.
    SetTextureFolder(GetDataPaths().ObjectTexturePath);
    entry.mesh.LoadForDrawing(m_folder + std::string(name), lighting, profile);
    entry.mesh.LoadTextures();
    return entry;
}
