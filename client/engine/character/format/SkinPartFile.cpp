/*
 * Parses the mesh of an outfit piece in file order through one byte reader, whose state decides
 * the result at the end.
 */
#include "client/engine/character/format/SkinPartFile.h"

#include "client/engine/character/format/IndexList.h"

std::optional<SkinPartFile> ReadSkinPartFile(ByteView file)
{
    CByteReader in(file);
    SkinPartFile part{.slot = in.I16()};
    const int32_t vertexCount = in.I32();
    // All the counts come before the vertices, so they are read ahead of the lists they describe.
    const auto indexCounts = in.Array<int32_t, kSkinDetailLevels>();

    part.vertices = in.Vector<SkinVertex>(vertexCount);
    for (size_t level = 0; level < kSkinDetailLevels; ++level)
        part.indices[level] = ReadIndexList(in, indexCounts[level], part.vertices.size());
    return in.Ok() ? std::optional(std::move(part)) : std::nullopt;
}
