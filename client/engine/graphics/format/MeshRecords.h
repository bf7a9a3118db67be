#pragma once

#include "common/base/ByteReader.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

// The fields that V3S and SMR files share. Damage fails the reader and yields an empty value.

constexpr size_t kMeshNameSize = 256;

/// A fixed-size name, which must hold its terminator.
inline std::string ReadMeshName(CByteReader& in)
{
    std::string name = in.FixedText(kMeshNameSize);
    in.Require(name.size() < kMeshNameSize);
    return name;
}

inline std::vector<std::string> ReadMeshNames(CByteReader& in, int32_t count)
{
    std::vector<std::string> names(in.Count(count, kMeshNameSize));
    for (std::string& name : names)
        name = ReadMeshName(in);
    return names;
}

inline bool IsIndexInto(int32_t index, size_t count)
{
    return index >= 0 && static_cast<size_t>(index) < count;
}

inline bool AreIndicesBelow(std::span<const uint16_t> indices, size_t count)
{
    return std::all_of(indices.begin(), indices.end(), [count](uint16_t index) { return index < count; });
}
