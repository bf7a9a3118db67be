/*
 * Keeps a trial map of the inventory's cells, on which Place puts items one after another without
 * touching the inventory itself. Successful calls add up, so their order can decide what still
 * fits.
 */
#include "client/gamedata/inventory/RoomCheck.h"

template <class Visit>
void CRoomCheck::ForEachCell(const GridArea& area, Visit visit)
{
    for (int y = area.y; y < area.y + area.height; ++y)
    {
        for (int x = area.x; x < area.x + area.width; ++x)
            visit(At(x, y, area.tab));
    }
}

CRoomCheck::CRoomCheck(const CItemGrid& inventory)
{
    for (const SlotPtr& item : inventory.GetItems())
    {
        // At checks no bounds, so an item reaching outside the grid is left out.
        if (const GridArea area = GridArea::Of(*item); inventory.Fits(area))
            Cover(area);
    }
}

void CRoomCheck::Cover(const GridArea& area)
{
    ForEachCell(area, [](Cell& cell) { cell.covered = true; });
}

bool CRoomCheck::Place(const ItemInfo& info, uint8_t count)
{
    const auto takesMore = [&](const Cell& cell) {
        // With a maximum of 20, a stack of 15 takes 5 more but not 6. The count is kept in the
        // corner cell alone, so only items of one cell can join a stack.
        return cell.stack == &info && info.IsStackable() && cell.count + count <= info.maxNumOrDurability;
    };
    const std::optional<GridArea> area = FindInventoryArea(info, [&](const GridArea& candidate) {
        bool fits = true;
        ForEachCell(candidate, [&](const Cell& cell) { fits &= !cell.covered || takesMore(cell); });
        return fits;
    });
    if (!area)
        return false;

    Cover(*area);
    Cell& corner = At(area->x, area->y, area->tab);
    corner.stack = &info;
    corner.count += count;
    return true;
}
