/*
 * Reads the input as a gem file, then computes each mesh's transform and morph at three times.
 */
#include "client/engine/effect/format/GemAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<GemFile> gem = ReadGemFile({data, size});
    if (!gem)
        return 0;

    const CGemHierarchy hierarchy(gem->meshes);
    for (size_t node = 0; node < gem->meshes.size(); ++node)
    {
        const CGemMesh& mesh = gem->meshes[node];
        // A copy, because the morph writes into it; it is reused from one time to the next.
        GemShape shape = mesh.shape;
        for (const float ticks : {0.0f, 100.0f, 2000.0f})
        {
            hierarchy.ComputeMeshTransform(node, {}, ticks, {});
            if (!mesh.morphKeys.empty())
                InterpolateMorph(mesh, ticks, shape);
        }
    }
    return 0;
}
