/*
 * Parses the input as a V3S file, converts it in two ways and aborts if an object then names a
 * texture, vertex or index that is not there.
 */
#include "client/engine/graphics/format/MeshNormals.h"

#include <cstdlib>

namespace
{
/// The device reads what the objects name, unseen by any sanitizer.
void CheckDrawRanges(const V3SFile& file)
{
    for (const V3SObject& object : file.objects)
    {
        const MeshBlock& block = file.blocks.at(object.block);
        const size_t vertexCount = std::visit([](const auto& vertices) { return vertices.size(); }, block.vertices);
        // An object starting at triangle 2 with 4 triangles needs 3 * 6 = 18 indices in its block.
        if (object.material >= file.textures.size() || size_t{object.firstVertex} + object.vertexCount > vertexCount ||
            3 * (size_t{object.firstTriangle} + object.triangleCount) > block.indices.size())
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<V3SFile> file = ParseV3S({data, size}))
    {
        for (const auto convert : {ConvertToSmoothNormals, ConvertToSwayVertices})
        {
            // The conversion changes the file in place, so each one starts from its own copy.
            V3SFile converted = *file;
            convert(converted);
            CheckDrawRanges(converted);
        }
    }
    return 0;
}
