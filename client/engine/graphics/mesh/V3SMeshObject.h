#pragma once

#include "client/engine/graphics/mesh/V3SMesh.h"
#include "client/engine/graphics/scene/SceneObject.h"

/// A prop placed in the world. It holds one use of its mesh from `AcquireMesh` until `ReleaseMesh` or its end.
class CV3SMeshObject : public CSceneObject
{
public:
    /// The file name, without a folder.
    const std::string& GetMeshName() const { return m_meshName; }
    void SetMeshName(std::string_view name) { m_meshName = name; }

    /// Asks the registry for the file `folder` + mesh name, unless the mesh is held already.
    void AcquireMesh(std::string_view folder);
    void ReleaseMesh() { m_mesh.Reset(); }

    /// The mesh while it is held, loaded or not.
    CV3SMesh* GetMesh() const { return m_mesh.Get(); }
    /// The mesh while it can be drawn, else null.
    CV3SMesh* GetLoadedMesh() const { return m_mesh.GetLoaded(); }

    /// Takes box and radius from the mesh, the first time that it is found loaded. They outlast the mesh.
    void UpdateBox();
    bool IsBoxComputed() const { return m_boxComputed; }

private:
    std::string m_meshName;
    ResourceRef<CV3SMesh> m_mesh;
    bool m_boxComputed = false;
};
