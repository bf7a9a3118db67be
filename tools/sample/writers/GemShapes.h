#pragma once

#include "client/engine/effect/format/GemFile.h"

namespace sample
{
/// A node of one quad with the whole of texture 0: top left, top right, bottom left and bottom right corner.
inline CGemMesh GemQuad(std::string name, const std::array<CVector3, 4>& corners)
{
    return {.name = std::move(name),
            .texture = 0,
            .shape = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {corners.begin(), corners.end()}},
            .faces = {{{0, 1, 2}, {0, 1, 2}}, {{1, 3, 2}, {1, 3, 2}}}};
}

/// Adds the back of every face, so that the node shows from both sides where culling is on.
inline CGemMesh TwoSided(CGemMesh mesh)
{
    for (GemFace face : std::vector(mesh.faces))
    {
        std::swap(face.corners[0], face.corners[1]);
        std::swap(face.uvs[0], face.uvs[1]);
        mesh.faces.push_back(face);
    }
    return mesh;
}
} // namespace sample
