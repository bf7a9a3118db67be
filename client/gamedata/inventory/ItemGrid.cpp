/*
 * Tells which item lies where in a grid and what a rectangle of cells would collide with. Scan
 * relies on Fits for the borders and on Overlap for collisions, comparing the area with the held
 * items one by one. The grid owns its items: Append takes one over and Remove hands it back, while
 * the finders only lend raw pointers. Append does not call Scan, so a caller that needs free cells
 * scans first.
 */
#include "client/gamedata/inventory/ItemGrid.h"

GridArea GridArea::Of(const CSlotItem& item)
{
    const ItemPos pos = item.GetPos();
    return Of(item.GetInfo(), pos.X(), pos.Y(), pos.Tab());
}

bool CItemGrid::Fits(const GridArea& area) const
{
    // A size of 0 counts as one cell. In 6 columns, a width of 2 allows x from 0 to 4.
    const auto within = [](int start, int size, int limit) { return start >= 0 && start <= limit - std::max(size, 1); };
    return within(area.x, area.width, m_shape.columns) && within(area.y, area.height, m_shape.lines) &&
           (m_shape.tabs == 1 || within(area.tab, 1, m_shape.tabs));
}

bool CItemGrid::Overlap(const GridArea& a, const GridArea& b) const
{
    return (m_shape.tabs == 1 || a.tab == b.tab) && std::max(a.x, b.x) < std::min(a.x + a.width, b.x + b.width) &&
           std::max(a.y, b.y) < std::min(a.y + a.height, b.y + b.height);
}

Placement CItemGrid::Scan(const GridArea& area) const
{
    if (!Fits(area))
        return Placement::Refused();

    CSlotItem* occupant = nullptr;
    for (const SlotPtr& item : m_items)
    {
        if (!Overlap(area, GridArea::Of(*item)))
            continue;
        // One item can be swapped, two cannot. The item being moved is not left out, so it can be
        // its own occupant.
        if (occupant)
            return Placement::Refused();
        occupant = item.get();
    }
    return Placement::Onto(occupant);
}

CSlotItem* CItemGrid::FindBySerial(ItemUID serial) const
{
    return Find([=](const CSlotItem& item) { return item.GetSerial() == serial; });
}

CSlotItem* CItemGrid::FindByPos(ItemPos pos) const
{
    return Find([=](const CSlotItem& item) { return item.GetPos().IsSame(pos); });
}

CSlotItem* CItemGrid::FindByIndex(uint16_t index) const
{
    return Find([=](const CSlotItem& item) { return item.GetPos().Index() == index; });
}

CSlotItem* CItemGrid::FindById(uint16_t prototypeId) const
{
    return Find([=](const CSlotItem& item) { return item.GetInfo().id == prototypeId; });
}

bool CItemGrid::Holds(const CSlotItem* item) const
{
    return Find([=](const CSlotItem& held) { return &held == item; }) != nullptr;
}

CSlotItem& CItemGrid::Append(SlotPtr item)
{
    return *m_items.emplace_back(std::move(item));
}

SlotPtr CItemGrid::Remove(const CSlotItem* item)
{
    const auto found = std::ranges::find(m_items, item, &SlotPtr::get);
    if (found == m_items.end())
        return nullptr;

    SlotPtr removed = std::move(*found);
    m_items.erase(found);
    return removed;
}
