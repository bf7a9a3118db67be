#pragma once

#include "client/gamedata/inventory/ItemGrid.h"

/// Tries out whether several items would fit into the inventory together. They stack with each other, never with what
/// the inventory holds.
class CRoomCheck
{
public:
    CRoomCheck() = default;
    explicit CRoomCheck(const CItemGrid& inventory);

    /// Takes the room if there is any.
    bool Place(const ItemInfo& info, uint8_t count);

private:
    struct Cell
    {
        bool covered = false;
        const ItemInfo* stack = nullptr; ///< Placed here by this check.
        int count = 0;
    };

    Cell& At(int x, int y, int tab) { return m_cells[(tab * kInventoryShape.lines + y) * kInventoryShape.columns + x]; }
    template <class Visit>
    void ForEachCell(const GridArea& area, Visit visit);
    void Cover(const GridArea& area);

    std::array<Cell, kInventoryShape.tabs * kInventoryShape.lines * kInventoryShape.columns> m_cells{};
};
