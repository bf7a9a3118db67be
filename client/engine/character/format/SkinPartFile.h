#pragma once

#include "common/base/Bytes.h"
#include "common/base/math/Vector2.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <optional>

constexpr size_t kSkinDetailLevels = 4;

/// As stored in the file.
struct SkinVertex
{
    CVector3 position;
    float weight = 0; ///< Of the first bone; the second gets the rest.
    /// Only the skeleton that wears the part can tell whether these exist.
    std::array<uint8_t, 2> bones{};
    std::array<uint8_t, 2> padding{};
    CVector3 normal;
    CVector3 tangent;
    CVector2 uv;
    uint8_t lastDetailLevel = 0; ///< Coarser levels than this do not use the vertex.
    std::array<uint8_t, 3> endPadding{};
};

static_assert(sizeof(SkinVertex) == 56);

/// The mesh of one outfit piece.
struct SkinPartFile
{
    int16_t slot = 0;
    std::vector<SkinVertex> vertices;
    /// A triangle list for each level of detail, finest first.
    std::array<std::vector<uint16_t>, kSkinDetailLevels> indices;
};

/// Nothing if the file is truncated or an index names no vertex.
std::optional<SkinPartFile> ReadSkinPartFile(ByteView file);
