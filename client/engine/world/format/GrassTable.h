#pragma once

#include "client/engine/world/format/WorldGrid.h"
#include "common/base/Bytes.h"

#include <string>

/// What grows on a sector, as one byte for each of 256 x 256 squares. The file is just these bytes, z row by z row.
struct GrassTable
{
    static constexpr int kSide = 256;
    static constexpr float kSquareSize = static_cast<float>(kSectorSize) / kSide;

    static constexpr uint8_t kPlants = 0x80; ///< As the upper four bits: plants grow here.
    static constexpr uint8_t kShaded = 0x01; ///< As the lower four bits: the square lies in shadow.

    static constexpr bool HasPlants(uint8_t square) { return (square & 0xF0) == kPlants; }
    static constexpr bool IsShaded(uint8_t square) { return (square & 0x0F) == kShaded; }

    /// The square under a world position, taken within that position's own sector. 0 at negative coordinates.
    uint8_t At(float x, float z) const;

    /// Takes what the file has; squares beyond its end are bare.
    void Assign(ByteView file);

    std::array<uint8_t, kSide * kSide> squares{};
};

/// `folder` is the zone's map-data folder.
std::string GrassTablePath(std::string_view folder, SectorCell cell);
