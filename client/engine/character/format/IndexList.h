#pragma once

#include "common/base/ByteReader.h"

#include <algorithm>

/// Reads 16-bit vertex indices, and fails the reader if one of them names no vertex.
inline std::vector<uint16_t> ReadIndexList(CByteReader& in, int64_t count, size_t vertexCount)
{
    std::vector<uint16_t> indices = in.Vector<uint16_t>(count);
    in.Require(std::all_of(indices.begin(), indices.end(), [=](uint16_t index) { return index < vertexCount; }));
    return indices;
}
