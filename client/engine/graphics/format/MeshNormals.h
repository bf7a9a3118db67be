#pragma once

#include "client/engine/graphics/format/V3SFile.h"

#include <span>

// Rebuild the `PrelitMeshVertex` blocks of a mesh for lit drawing; blocks of any other layout stay as they are.
// A vertex first takes the normal of the last triangle that uses it.

/// To `NormalMeshVertex`, without smoothing.
void ConvertToFaceNormals(V3SFile& mesh);

/// To `NormalMeshVertex`; vertices at one position share a normal where their faces are at most 60 degrees apart.
void ConvertToSmoothNormals(V3SFile& mesh);

/// To `SwayMeshVertex`; all vertices at one position share a normal, and the weight is the square of the relative
/// height within the mesh (0 in a flat one).
void ConvertToSwayVertices(V3SFile& mesh);

/// Empties the mesh's blocks, and keeps the memory of the vertices that a conversion made for the next conversion on
/// this thread: a large mesh's vertices would otherwise have fresh pages from the system at each conversion.
void ReleaseConvertedBlocks(V3SFile& mesh);

/// Gives each of `vertices` (as many as `source`) the position and place of its source vertex, and each triangle's
/// corners its face's normal, in the order of `indices`. Made for `NormalMeshVertex` and `SwayMeshVertex`.
template <typename Vertex>
void WriteFaceNormals(std::span<const PrelitMeshVertex> source, std::span<const uint16_t> indices,
                      std::span<Vertex> vertices);
