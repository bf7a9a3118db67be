/*
 * Parses a mounted mesh in one pass through a byte reader and checks the reader's state once, at
 * the end.
 */
#include "client/engine/character/format/AttachmentMeshFile.h"

#include "client/engine/character/format/IndexList.h"

std::optional<AttachmentMeshFile> ReadAttachmentMeshFile(ByteView file)
{
    CByteReader in(file);
    const uint16_t vertexCount = in.U16();
    const uint16_t indexCount = in.U16();
    // Braced initializers are evaluated in the order written, so these reads follow the file's
    // layout.
    AttachmentMeshFile mesh{.vertices = in.Vector<AttachmentVertex>(vertexCount),
                            .indices = ReadIndexList(in, indexCount, vertexCount),
                            .trailBase = in.U16(),
                            .trailTip = in.U16()};
    in.Require(mesh.trailBase < vertexCount && mesh.trailTip < vertexCount);
    return in.Ok() ? std::optional(std::move(mesh)) : std::nullopt;
}
