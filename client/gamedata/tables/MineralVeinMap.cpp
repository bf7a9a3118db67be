/*
 * Reads a square grid of vein identifiers and the veins they refer to, then answers which vein
 * lies under a position. Parse fills both members from one stream, in which the grid comes before
 * the veins. A failed read empties the veins, and GetVeinAt takes an empty vein list to mean that
 * the grid must not be indexed.
 */
#include "client/gamedata/tables/MineralVeinMap.h"

#include "common/base/ByteReader.h"
#include "common/base/Container.h"

namespace
{
constexpr size_t kVeinHeadSize = 60;
constexpr size_t kMineralSize = 4;

MineralVein ReadVein(CByteReader& in)
{
    // The mineral count opens the head, but the minerals follow its 60 bytes (4 + 32 + 4 + 20), so
    // it is kept until then.
    const uint32_t mineralCount = in.U32();
    MineralVein vein;
    vein.name = in.FixedText(kVeinNameSize);
    vein.id = in.U32();
    in.Skip(kVeinUnusedSize);
    vein.minerals.resize(in.Count(mineralCount, kMineralSize));
    for (MineralRecord& mineral : vein.minerals)
    {
        mineral.prototypeId = in.U16();
        in.Skip(1);
        mineral.count = in.U8();
    }
    return vein;
}

/// Whether a coordinate, once truncated toward zero, names a row or a column.
bool IsOnGrid(double coordinate)
{
    return coordinate > -1 && coordinate < kVeinGridSize;
}
} // namespace

bool CMineralVeinMap::Load(std::string_view path)
{
    return Parse(LoadContainer(path, kMineralVeinRow).value_or(Bytes()));
}

bool CMineralVeinMap::Parse(ByteView contents)
{
    CByteReader in(contents);
    const uint32_t veinCount = in.U32();
    m_grid = in.Vector<uint32_t>(kVeinGridSize * kVeinGridSize);
    m_veins.clear();
    for (size_t left = in.Count(veinCount, kVeinHeadSize); left > 0; --left)
    {
        MineralVein vein = ReadVein(in);
        const uint32_t id = vein.id;
        // If an identifier occurs twice, the first vein stays.
        m_veins.emplace(id, std::move(vein));
    }

    if (!in.Ok())
        m_veins.clear();
    return in.Ok();
}

const MineralVein* CMineralVeinMap::GetVeinAt(float x, float z) const
{
    // For x = z = 415, the column is 14.78 and the row 512 - 14.78 = 497.22, which gives cell 497
    // * 512 + 14 = 254478. At z = 315 the row is 512, already off the grid.
    const double column = (x - kVeinGridOrigin) * kVeinCellsPerMetre;
    const double row = kVeinGridSize - (z - kVeinGridOrigin) * kVeinCellsPerMetre;
    if (m_veins.empty() || !IsOnGrid(column) || !IsOnGrid(row))
        return nullptr;

    const uint32_t id = m_grid[static_cast<int>(row) * kVeinGridSize + static_cast<int>(column)];
    const auto found = m_veins.find(id);
    return id != 0 && found != m_veins.end() ? &found->second : nullptr;
}
