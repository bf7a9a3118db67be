/*
 * Writes character meshes and textures as flat binary files, with the counts ahead of the data
 * they measure.
 */
#include "tools/sample/writers/CharacterMeshWriter.h"

#include "common/base/ByteWriter.h"

namespace sample
{
Bytes WriteSkinPart(const SkinPartFile& part)
{
    CByteWriter out;
    out.I16(part.slot).I32(static_cast<int32_t>(part.vertices.size()));
    // All levels' index counts come before the vertices, and the indices follow in the same level
    // order.
    for (const std::vector<uint16_t>& level : part.indices)
        out.I32(static_cast<int32_t>(level.size()));
    out.Values(part.vertices);
    for (const std::vector<uint16_t>& level : part.indices)
        out.Values(level);
    return out.Take();
}

Bytes WriteAttachmentMesh(const AttachmentMeshFile& mesh)
{
    CByteWriter out;
    // Both counts are 16 bits wide, so a mesh with more than 65535 vertices or indices would get a
    // wrapped count.
    out.U16(static_cast<uint16_t>(mesh.vertices.size())).U16(static_cast<uint16_t>(mesh.indices.size()));
    out.Values(mesh.vertices).Values(mesh.indices).U16(mesh.trailBase).U16(mesh.trailTip);
    return out.Take();
}

Bytes WriteRawTexture(const RawTexture& texture)
{
    // There must be at least one level. The place and size of the first are the only ones written.
    const RawTextureLevel& top = texture.levels.front();
    CByteWriter out;
    out.I16(texture.slot).U32(texture.format).I16(static_cast<int16_t>(texture.levels.size()));
    out.I16(static_cast<int16_t>(top.x)).I16(static_cast<int16_t>(top.y));
    out.I16(static_cast<int16_t>(top.width)).I16(static_cast<int16_t>(top.height));
    for (const RawTextureLevel& level : texture.levels)
        out.Values(level.texels);
    return out.Take();
}
} // namespace sample
