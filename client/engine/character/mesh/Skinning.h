#pragma once

#include "client/engine/character/format/SkinPartFile.h"
#include "client/engine/character/mesh/SkinVertices.h"
#include "common/base/math/Matrix.h"

/// Blends each vertex's two bone matrices by its weight and writes the moved vertex, scaled about the model's origin,
/// to the same place in `output`, widening `bounds`. Every vertex is written, whatever level of detail draws it, so
/// that the whole of `output` is new. Every bone index must be below the number of matrices.
template <class Output>
void SkinVertices(std::span<const SkinVertex> vertices, std::span<const CMatrix> matrices, float scale, Output* output,
                  SkinBounds& bounds);

extern template void SkinVertices<NormalVertex>(std::span<const SkinVertex>, std::span<const CMatrix>, float,
                                                NormalVertex*, SkinBounds&);
extern template void SkinVertices<ShaderSkinVertex>(std::span<const SkinVertex>, std::span<const CMatrix>, float,
                                                    ShaderSkinVertex*, SkinBounds&);

/// The largest bone index that the vertices use, or -1 for none.
int FindLastBone(std::span<const SkinVertex> vertices);
