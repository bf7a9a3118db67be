/*
 * Reads a whole file and parses it, replacing the held mesh only once both steps have succeeded.
 */
#include "client/engine/character/attachment/AttachmentMesh.h"

#include "common/base/File.h"

bool CY3DAttachmentMesh::Read(std::string_view path)
{
    const std::optional<Bytes> file = ReadWholeFile(path);
    std::optional<AttachmentMeshFile> mesh = file ? ReadAttachmentMeshFile(*file) : std::nullopt;
    if (!mesh)
        return false;
    m_mesh = std::move(*mesh);
    return true;
}
