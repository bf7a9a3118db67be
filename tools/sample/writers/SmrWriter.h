#pragma once

#include "client/engine/graphics/format/SmrFile.h"
#include "tools/sample/writers/MeshBuilder.h"

namespace sample
{
/// A node-mesh part with the name and triangles of a built one.
SmrPart ToSmrPart(const MeshPart& part, int32_t texture);

/// Node 0 is the root, and every other node names its parent.
Bytes WriteSmr(const SmrFile& file);
} // namespace sample
