/*
 * Ties a world object to a shared mesh and copies the mesh's bounds once, when it is loaded.
 */
#include "client/engine/graphics/mesh/V3SMeshObject.h"

void CV3SMeshObject::AcquireMesh(std::string_view folder)
{
    if (!m_mesh)
        m_mesh = ResourceRef<CV3SMesh>(ResourceKind::Mesh, std::string(folder) + m_meshName);
}

void CV3SMeshObject::UpdateBox()
{
    const CV3SMesh* mesh = GetLoadedMesh();
    if (m_boxComputed || !mesh)
        return;
    SetBox(mesh->GetBox());
    CalcRadius();
    m_boxComputed = true;
}
