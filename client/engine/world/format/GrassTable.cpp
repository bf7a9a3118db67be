/*
 * Finds, fills and names the byte squares of one sector; the lookup reduces a world position to a
 * row and column within its own sector, so the caller must hold that sector's table.
 */
#include "client/engine/world/format/GrassTable.h"

#include "common/base/Format.h"

#include <algorithm>

uint8_t GrassTable::At(float x, float z) const
{
    // Written as a negated test so that NaN also gives 0.
    if (!(x >= 0 && z >= 0))
        return 0;

    const CVector3 origin = SectorCellOf(x, z).Origin();
    const auto square = [](float offset) { return std::clamp(TruncateToInt(offset / kSquareSize), 0, kSide - 1); };
    return squares[square(z - origin.z) * kSide + square(x - origin.x)];
}

void GrassTable::Assign(ByteView file)
{
    const auto end = std::copy_n(file.begin(), std::min(file.size(), squares.size()), squares.begin());
    std::fill(end, squares.end(), uint8_t{0});
}

std::string GrassTablePath(std::string_view folder, SectorCell cell)
{
    return Format("%s\\GrassTable%d_%d", folder, cell.x, cell.z);
}
