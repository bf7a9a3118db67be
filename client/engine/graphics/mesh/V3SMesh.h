#pragma once

#include "client/engine/graphics/mesh/MeshGeometry.h"
#include "client/engine/graphics/resource/FileResource.h"
#include "client/engine/graphics/resource/ResourceRef.h"
#include "client/engine/graphics/texture/ResourceTexture.h"

/// A static mesh shared through the resource registry: houses, castle parts and props. Its textures are resources
/// too, and arrive after it; until then it draws untextured.
class CV3SMesh : public CFileResource
{
public:
    /// Takes prelit files and those with normals.
    bool Load() override;
    bool Finish() override;

    /// Gives a prelit mesh smoothed normals in place of its colours and lightmap coordinates, for every holder.
    /// May be called while the mesh is still loading, and then takes effect when it has loaded.
    void ComputeNormals();

    /// Draws with the caller's transforms and states.
    void Render(IDirect3DDevice8* device) const;

    /// Outlines the bounding box.
    void DrawBox(IDirect3DDevice8* device) const;

    const MeshBox& GetBox() const { return m_geometry.GetBox(); }
    MeshVertexFormat GetVertexFormat() const { return m_geometry.GetVertexFormat(); }

    bool AreTexturesLoaded() const;

private:
    V3SFile m_parsed; ///< Between `Load` and `Finish`; all else is the main thread's.
    CMeshGeometry m_geometry;
    std::vector<ResourceRef<CResourceTexture>> m_textures; ///< One for each material; empty where it has no name.
    bool m_visible = true;
    bool m_needsNormals = false;
};
