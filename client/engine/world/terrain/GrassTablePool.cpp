/*
 * Fills the first free slot from the cell's file and lends it out; dropping the lease only clears
 * the busy mark for the next Load.
 */
#include "client/engine/world/terrain/GrassTablePool.h"

#include "client/engine/graphics/DataPaths.h"
#include "common/base/File.h"

#include <algorithm>

CGrassTablePool::Lease CGrassTablePool::Load(SectorCell cell)
{
    const auto slot = std::ranges::find(m_slots, false, &Slot::isBusy);
    if (slot == m_slots.end())
        return nullptr;

    slot->isBusy = true;
    slot->Assign(ReadWholeFile(GrassTablePath(GetDataPaths().MapDataPath, cell)).value_or(Bytes()));
    return Lease(&*slot);
}
