/*
 * Turns a world position into a cell and a pixel of its picture, and reads the fixed-size names of
 * the file formats.
 */
#include "client/engine/sound/format/RegionMap.h"

std::optional<MapPlace> LocateOnMap(const CVector3& position)
{
    constexpr float kBeyondInt32 = 2147483648.0f;
    // Written as a negated test so that not-a-number is refused too; converting it to an integer
    // would be undefined.
    if (!(position.x >= 0 && position.x < kBeyondInt32 && position.z >= 0 && position.z < kBeyondInt32))
        return std::nullopt;

    constexpr int kCell = RegionMap::kCellSize;
    constexpr int kSide = RegionMap::kSide;
    const auto x = static_cast<int32_t>(position.x);
    const auto z = static_cast<int32_t>(position.z);
    // Multiplying first keeps the precision: x = 40000 lies 8493 into cell 1, and 8493 * 128 /
    // 31507 gives column 34.
    const int column = x % kCell * kSide / kCell;
    const int row = kSide - 1 - z % kCell * kSide / kCell;
    return MapPlace{{x / kCell, z / kCell}, static_cast<size_t>(row * kSide + column)};
}

std::string ReadNameField(CByteReader& in)
{
    std::string name = in.FixedText(RegionMap::kNameSize);
    in.Require(name.size() < RegionMap::kNameSize);
    return name;
}
