#pragma once

#include "client/engine/graphics/format/V3SFile.h"
#include "tools/sample/writers/MeshBuilder.h"

#include <functional>

namespace sample
{
using LightmapMapping = std::function<MeshUv(const MeshVertex&)>;

/// One object for each part, and one material for each different texture.
///
/// Trees and instance meshes must be `Prelit`, as must a house with a lightmap; props and other houses are `Normal`.
/// Without a mapping, the lightmap coordinates repeat the texture's.
Bytes WriteV3S(const Mesh& mesh, V3SKind kind, const LightmapMapping& lightmap = {});
} // namespace sample
