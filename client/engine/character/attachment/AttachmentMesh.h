#pragma once

#include "client/engine/character/format/AttachmentMeshFile.h"

#include <string_view>

/// The rigid mesh of a weapon, a shield or another mounted thing, shared through the attachment-mesh cache.
class CY3DAttachmentMesh
{
public:
    /// False for a file that cannot be read, is truncated, or whose indices name no vertex.
    bool Read(std::string_view path);

    const AttachmentMeshFile& Get() const { return m_mesh; }
    size_t GetVertexCount() const { return m_mesh.vertices.size(); }
    size_t GetIndexCount() const { return m_mesh.indices.size(); }

private:
    AttachmentMeshFile m_mesh;
};
