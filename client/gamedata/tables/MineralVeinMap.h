#pragma once

#include "client/net/protocol/HoldingRecords.h"
#include "common/base/SingleInstance.h"

#include <map>
#include <string>
#include <vector>

/// The rows of the vein grid, and the cells of each.
constexpr size_t kVeinGridSize = 512;
/// Where the grid begins along x and along z, in metres.
constexpr double kVeinGridOrigin = 315;
constexpr double kVeinCellsPerMetre = 0.14776334f;

// Fields of a vein in the file.
constexpr size_t kVeinNameSize = 32;
constexpr size_t kVeinUnusedSize = 20;

struct MineralVein
{
    uint32_t id = 0;
    std::string name{};
    std::vector<MineralRecord> minerals{}; ///< Those with a count of 0 are not shown.
};

/// Where mining yields which minerals, in the one zone that has veins.
class CMineralVeinMap : public CSingleInstance<CMineralVeinMap>
{
public:
    /// Replaces the veins, and leaves none on failure.
    bool Load(std::string_view path);
    /// The same from the file's unpacked contents.
    bool Parse(ByteView contents);

    /// The vein at a position in metres, or null.
    const MineralVein* GetVeinAt(float x, float z) const;

private:
    std::map<uint32_t, MineralVein> m_veins;
    std::vector<uint32_t> m_grid; ///< Vein identifiers; the first row lies at the largest z.
};
