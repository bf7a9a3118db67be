#pragma once

#include "client/gamedata/slot/SlotItem.h"

#include <algorithm>
#include <vector>

struct GridShape
{
    int columns = 0;
    int lines = 0;
    int tabs = 1; ///< With one, the tab of a position is ignored.
};

constexpr GridShape kInventoryShape{6, 6, 4};
constexpr GridShape kStorageShape{8, 12, 4};
constexpr GridShape kExchangeShape{8, 4};
constexpr GridShape kStallShape{10, 8};

/// A rectangle of cells in one tab.
struct GridArea
{
    int x = 0;
    int y = 0;
    int tab = 0;
    int width = 1;
    int height = 1;

    static GridArea Of(const ItemInfo& info, int x, int y, int tab) { return {x, y, tab, info.width, info.height}; }
    static GridArea Of(const CSlotItem& item);
};

/// Whether an item may go somewhere, and what it would be swapped with there.
struct Placement
{
    bool allowed = false;
    CSlotItem* occupant = nullptr;

    static Placement Refused() { return {}; }
    /// Free for null.
    static Placement Onto(CSlotItem* occupant) { return {true, occupant}; }

    bool IsFree() const { return allowed && !occupant; }
    bool operator==(const Placement&) const = default;
};

/// A container whose items cover rectangles of cells. Which cells those are follows from each item's position and size,
/// so there is nothing to mark or to keep in step. Finders answer the first match, or null.
class CItemGrid
{
public:
    explicit CItemGrid(GridShape shape) : m_shape(shape) {}

    /// In the order in which they were added.
    const std::vector<SlotPtr>& GetItems() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }

    bool Fits(const GridArea& area) const;
    /// Refused if the area leaves the grid or touches two items.
    Placement Scan(const GridArea& area) const;

    CSlotItem* FindBySerial(ItemUID serial) const;
    CSlotItem* FindByPos(ItemPos pos) const;
    CSlotItem* FindByIndex(uint16_t index) const;
    CSlotItem* FindById(uint16_t prototypeId) const;
    bool Holds(const CSlotItem* item) const;

    /// Checks nothing.
    CSlotItem& Append(SlotPtr item);
    /// Null unless the grid holds the item.
    SlotPtr Remove(const CSlotItem* item);
    void Clear() { m_items.clear(); }

private:
    template <class Matches>
    CSlotItem* Find(Matches matches) const
    {
        const auto found = std::ranges::find_if(m_items, [&](const SlotPtr& item) { return matches(*item); });
        return found != m_items.end() ? found->get() : nullptr;
    }

    bool Overlap(const GridArea& a, const GridArea& b) const;

    GridShape m_shape;
    std::vector<SlotPtr> m_items;
};

/// The first place in the inventory, by tab, line and column, at which `accepts` takes an item of this size.
template <class Accepts>
std::optional<GridArea> FindInventoryArea(const ItemInfo& info, Accepts accepts)
{
    for (int tab = 0; tab < kInventoryShape.tabs; ++tab)
    {
        for (int y = 0; y + std::max<int>(info.height, 1) <= kInventoryShape.lines; ++y)
        {
            for (int x = 0; x + std::max<int>(info.width, 1) <= kInventoryShape.columns; ++x)
            {
                if (const GridArea area = GridArea::Of(info, x, y, tab); accepts(area))
                    return area;
            }
        }
    }
    return std::nullopt;
}
