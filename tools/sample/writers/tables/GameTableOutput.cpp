// What CGameTableSet works out from its entries: the icon sheets, and the files that are not plain tables.

#include "client/gamedata/tables/WordFilter.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <algorithm>
#include <cmath>

namespace sample
{
namespace
{
constexpr int kIconSheetSize = 256;
constexpr int kInventoryCellSize = 26;
constexpr int kSkillIconSize = 24;

/// Hands out rectangles in rows, on as many sheets as it takes, with a pixel between them.
class CIconPacker
{
public:
    // Moves to a new row when the width does not fit, then to a new sheet when the height does
    // not; the row test must come first, as it changes m_y. Width and height may be at most
    // kIconSheetSize.
    IconRect Place(int width, int height)
    {
        if (m_x + width > kIconSheetSize)
        {
            m_x = 0;
            m_y = m_nextRow;
        }
        if (m_y + height > kIconSheetSize)
        {
            m_x = m_y = m_nextRow = 0;
            ++m_sheet;
        }
        const auto pixel = [](int value) { return static_cast<uint16_t>(value); };
        const IconRect rect{pixel(m_x), pixel(m_y), pixel(m_x + width), pixel(m_y + height)};
        m_x = rect.right + 1;
        // The tallest rectangle of a row decides where the next row starts.
        m_nextRow = std::max(m_nextRow, rect.bottom + 1);
        return rect;
    }

    /// That of the last rectangle.
    int Sheet() const { return m_sheet; }

private:
    int m_sheet = 1;
    int m_x = 0;
    int m_y = 0;
    int m_nextRow = 0;
};

// Tests the middle of the cell against the circles, edge included. The first match wins where
// patches overlap, and 0 means no vein.
uint32_t VeinOfCell(std::span<const VeinPatch> veins, size_t column, size_t row)
{
    const double x = kVeinGridOrigin + (column + 0.5) / kVeinCellsPerMetre;
    // Rows run against z: row 0 has the greatest.
    const double z = kVeinGridOrigin + (kVeinGridSize - row - 0.5) / kVeinCellsPerMetre;
    for (const VeinPatch& patch : veins)
    {
        if (std::hypot(x - patch.x, z - patch.z) <= patch.radius)
            return patch.vein.id;
    }
    return 0;
}
} // namespace

void CGameTableSet::LayOutIcons()
{
    CIconPacker itemIcons;
    for (auto& [id, item] : items)
    {
        // Subtracting 1 leaves room for the packer's gap inside the cell size: a width of 2 gives
        // 2 * 26 - 1 = 51 pixels, and the next icon in the row starts 52 after this one.
        item.iconRect = itemIcons.Place(item.width * kInventoryCellSize - 1, item.height * kInventoryCellSize - 1);
        // Sheet is asked after Place, which may have just begun a new one.
        item.iconFile.Assign(Format("items%02d", itemIcons.Sheet()));
    }

    CIconPacker skillIcons;
    for (auto& [id, skill] : skills)
    {
        const IconRect rect = skillIcons.Place(kSkillIconSize, kSkillIconSize);
        for (SkillGradeInfo& grade : skill.grades)
        {
            grade.iconRect = rect;
            grade.iconFile.Assign(Format("skills%02d.dds", skillIcons.Sheet()));
        }
    }
}

Bytes CGameTableSet::CompensationContents() const
{
    CByteWriter out;
    // An empty list still adds its closing zero, so the lists after it keep their positions.
    for (const std::vector<uint16_t>& list : compensation)
        out.Values(list).U16(0);
    return out.Take();
}

Bytes CGameTableSet::WordContents() const
{
    CByteWriter out;
    for (const std::string& word : words)
        out.PaddedText(word, kForbiddenWordSize);
    return out.Take();
}

Bytes CGameTableSet::VeinContents() const
{
    CByteWriter out;
    out.U32(static_cast<uint32_t>(veins.size()));
    // The grid stands between the vein count and the vein records, and refers to veins by id.
    for (size_t row = 0; row < kVeinGridSize; ++row)
    {
        for (size_t column = 0; column < kVeinGridSize; ++column)
            out.U32(VeinOfCell(veins, column, row));
    }
    for (const VeinPatch& patch : veins)
    {
        const MineralVein& vein = patch.vein;
        out.U32(static_cast<uint32_t>(vein.minerals.size())).FixedText(vein.name, kVeinNameSize);
        out.U32(vein.id).Zeros(kVeinUnusedSize);
        for (const MineralRecord& mineral : vein.minerals)
            out.U16(mineral.prototypeId).U8(0).U8(static_cast<uint8_t>(mineral.count));
    }
    return out.Take();
}
} // namespace sample
