#pragma once

#include "client/engine/graphics/mesh/MeshObject.h"

#include <map>

/// Shares static meshes by file name; the folder is no part of the key. Main thread only.
class CMeshCache
{
public:
    static CMeshCache& GetInstance();

    /// Where new meshes are read from. Names are appended to it as they are, so it ends with a separator.
    void SetFolder(std::string_view folder) { m_folder = folder; }

    /// The mesh with one more use; never null. A new one is loaded at once, which leaves the object textures as the
    /// texture folder. One that cannot be loaded is kept, empty. The mesh is made ready as `lighting` asks: a new one
    /// before its vertices are uploaded, one already held by converting it. With `MeshProfile::Upright` it has its
    /// upright profile, a mesh already held without one by reading its file again.
    CMeshObject* GetMesh(std::string_view name, MeshLighting lighting = MeshLighting::Prelit,
                         MeshProfile profile = MeshProfile::None);

    /// Gives up one use, and destroys the mesh with the last. An empty or unknown name does nothing.
    void ReleaseMesh(std::string_view name);

    /// Destroys every mesh, in use or not.
    void Clear() { m_entries.clear(); }

private:
    struct Entry
    {
        CMeshObject mesh;
        int useCount = 0;
    };

    Entry& Add(std::string_view name, MeshLighting lighting, MeshProfile profile);

    std::string m_folder;
    std::map<std::string, Entry, std::less<>> m_entries;
};
