#pragma once

#include "client/engine/world/format/GrassTable.h"

#include <memory>

/// The grass tables of the viewer's sector and the eight around it. It outlives every table taken from it.
class CGrassTablePool
{
    struct Slot : GrassTable
    {
        bool isBusy = false;
    };

    struct GiveBack
    {
        void operator()(Slot* slot) const { slot->isBusy = false; }
    };

public:
    static constexpr size_t kSlotCount = 9;

    /// Points to a `GrassTable`, and frees its slot when it is dropped.
    using Lease = std::unique_ptr<Slot, GiveBack>;

    /// Reads the sector's table from the current zone's map data; a missing file gives a bare table.
    /// Null when all slots are busy.
    Lease Load(SectorCell cell);

private:
    std::array<Slot, kSlotCount> m_slots;
};
