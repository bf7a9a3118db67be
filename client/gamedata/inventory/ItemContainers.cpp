/*
 * Keeps the player's items and moves them by handing over their pointers, so that an item has one
 * owner at a time. Equipment, special and quick slots are plain arrays that swap their contents,
 * while the inventory, storage, exchange and stall are grids that share one way of adding. A
 * change to the inventory also recounts the quick slots, and one that has run out is released by a
 * request through the status host rather than emptied here. Pending items wait in a queue with the
 * time at which its head came up.
 */
#include "client/gamedata/inventory/ItemContainers.h"

#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/StatusHost.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "common/base/Clock.h"

#include <utility>

namespace
{
constexpr std::string_view kItemSoundFolder = "\\Sound\\Item\\";
constexpr std::string_view kNoSound = "NONE";
constexpr int kItemSoundBuffers = 5;
constexpr int kMaxQuickSlotCount = 99;

// The array runs from 0 to 17, but only 0, 1, 3 and 14 to 17 may be filled. SetSpecialItem hands
// an item for 2, or for 4 to 13, straight back.
bool Exists(SpecialSlot slot)
{
    using enum SpecialSlot;
    return slot == UpgradeTarget || slot == UpgradeMaterial || slot == AwaitingUse ||
           (slot >= GraftTarget && slot <= Compensation);
}

/// A slot that does not exist gives the item back.
SlotPtr SwapSlot(std::span<SlotPtr> slots, size_t slot, SlotPtr item)
{
    // After the swap `item` holds what was in the slot, so passing null takes the contents out and
    // leaves the slot empty.
    if (slot < slots.size())
        slots[slot].swap(item);
    return item;
}
} // namespace

void PlayItemSound(const CSlotItem& item)
{
    const std::string_view name = item.GetInfo().soundName;
    // The sound name is appended to a folder path, and the host is given the whole path.
    if (!name.empty() && name != kNoSound)
        GetStatusHost().PlayItemSound(std::string(kItemSoundFolder).append(name), kItemSoundBuffers);
}

// Destroys every item held and resets the selection, the room check and the pending time with
// them. No quick-slot release is requested, and what a derived class adds keeps its values.
void CItemContainers::ClearContainers()
{
    *this = {};
}

CSlotItem* CItemContainers::GetItemAtPos(ItemPos pos) const
{
    const uint16_t index = pos.Index();
    switch (pos.Kind())
    {
    case ContainerKind::Equipment:
        return GetEquipItem(index);
    case ContainerKind::Inventory:
        return FindInventoryItem(index);
    case ContainerKind::Special:
        return index < m_special.size() ? m_special[index].get() : nullptr;
    case ContainerKind::Exchange:
        return FindExchangeItem(index, ExchangeSide::Own);
    case ContainerKind::Storage:
        return FindStorageItem(index);
    case ContainerKind::Pending:
        // The waiting items form a queue: only the first one is ever moved.
        return GetFirstTempItem();
    default:
        return nullptr;
    }
}

// Arrays give up an item by swapping in null. Grids remove by pointer, so the position is looked
// up first. The inventory goes through its own remove function, which recounts the quick slots;
// for Pending the index is ignored and the head is taken.
SlotPtr CItemContainers::RemoveItemAtPos(ItemPos pos)
{
    switch (pos.Kind())
    {
    case ContainerKind::Equipment:
        return SwapSlot(m_equipment, pos.Index(), nullptr);
    case ContainerKind::Inventory:
        return RemoveInventoryItem(GetItemAtPos(pos));
    case ContainerKind::Special:
        return SwapSlot(m_special, pos.Index(), nullptr);
    case ContainerKind::Exchange:
        return RemoveExchangeItem(GetItemAtPos(pos), ExchangeSide::Own);
    case ContainerKind::Storage:
        return RemoveStorageItem(GetItemAtPos(pos));
    case ContainerKind::Pending:
        return PopPendingItem();
    default:
        return nullptr;
    }
}

SlotPtr CItemContainers::PutOn(size_t slot, SlotPtr item, bool withSound)
{
    // The sound comes before the swap because `item` is moved away below. The range test keeps an
    // item silent that is about to be handed back.
    if (withSound && item && slot < kEquipmentSlotCount)
        PlayItemSound(*item);
    return SwapSlot(m_equipment, slot, std::move(item));
}

ItemType CItemContainers::GetEquipType(size_t slot) const
{
    const CSlotItem* item = GetEquipItem(slot);
    return item ? item->GetType() : ItemType::None;
}

// The pointers are borrowed from the equipment and last only as long as the pieces do. Pieces with
// set id 0 are left out, and a set with nothing worn has no entry, so look up with find.
std::map<uint32_t, std::vector<const CEquipment*>> CItemContainers::BuildEquipmentSetIndex() const
{
    std::map<uint32_t, std::vector<const CEquipment*>> sets;
    for (const SlotPtr& slot : m_equipment)
    {
        const CEquipment* item = slot ? slot->GetItem().AsEquipment() : nullptr;
        if (item && item->GetGradeKind() == GradeKind::SetPiece && item->GetInfo().setId != 0)
            sets[item->GetInfo().setId].push_back(item);
    }
    return sets;
}

SlotPtr CItemContainers::SetSpecialItem(SpecialSlot slot, SlotPtr item)
{
    return Exists(slot) ? SwapSlot(m_special, static_cast<size_t>(slot), std::move(item)) : std::move(item);
}

SlotPtr CItemContainers::AddTo(CItemGrid& grid, SlotPtr item, bool withSound)
{
    // Both refusals come before anything is removed, so a refused item leaves the grid unchanged.
    if (!item || !grid.Fits(GridArea::Of(*item)))
        return item;
    if (const CSlotItem* occupant = grid.FindByIndex(item->GetPos().Index()))
    {
        if (!occupant->IsStackable())
            return item;
        // The returned pointer is dropped, which destroys the old stack.
        RemoveFrom(grid, occupant);
    }

    // From here on `item` is empty; the new entry is reached through this reference.
    const CSlotItem& added = grid.Append(std::move(item));
    // The recount reads the grid, so it has to follow the append. Only the inventory feeds the
    // quick slots.
    if (&grid == &m_inventory)
        UpdateQuickSlotsForItem(added);
    if (withSound)
        PlayItemSound(added);
    return nullptr;
}

SlotPtr CItemContainers::RemoveFrom(CItemGrid& grid, const CSlotItem* item)
{
    // Taken out before the recount, so the total no longer includes it, while `removed` keeps the
    // item alive for the comparison of ids.
    SlotPtr removed = grid.Remove(item);
    if (removed && &grid == &m_inventory)
        UpdateQuickSlotsForItem(*removed);
    return removed;
}

SlotPtr CItemContainers::AddInventoryItem(SlotPtr item, bool withSound)
{
    return AddTo(m_inventory, std::move(item), withSound);
}

SlotPtr CItemContainers::RemoveInventoryItem(const CSlotItem* item)
{
    return RemoveFrom(m_inventory, item);
}

SlotPtr CItemContainers::AddExchangeItem(SlotPtr item, ExchangeSide side, bool withSound)
{
    return AddTo(Exchange(side), std::move(item), withSound);
}

CSlotItem* CItemContainers::FindExchangeItem(uint16_t index, ExchangeSide side) const
{
    return GetExchange(side).FindByIndex(index);
}

CSlotItem* CItemContainers::FindExchangeItemByPos(ItemPos pos, ExchangeSide side) const
{
    return GetExchange(side).FindByPos(pos);
}

CSlotItem* CItemContainers::FindExchangeItemBySerial(ItemUID serial, ExchangeSide side) const
{
    return GetExchange(side).FindBySerial(serial);
}

SlotPtr CItemContainers::AddStallItem(SlotPtr item, bool withSound)
{
    if (item && FindStallItem(item->GetPos().Index()))
        return item;
    return AddTo(m_stall, std::move(item), withSound);
}

std::optional<ItemPos> CItemContainers::FindFreeInventoryPos(uint16_t prototypeId, uint8_t count, bool mayStack) const
{
    const ItemInfo* info = CItemMgr::GetInstance().GetItemInfo(prototypeId);
    if (!info)
        return std::nullopt;

    // A candidate area without an occupant is judged by the scan alone. One with an occupant can
    // still serve, but only as a stack to add to.
    const std::optional<GridArea> area = FindInventoryArea(*info, [&](const GridArea& candidate) {
        const Placement placement = m_inventory.Scan(candidate);
        const CSlotItem* stack = placement.occupant;
        if (!stack)
            return placement.allowed;
        // The stack must begin at the candidate's own cell, as that cell becomes the answer. Its
        // maximum durability is the stack limit: with a limit of 99 and 95 held, a count of 4 fits
        // and 5 does not.
        return mayStack && stack->IsStackable() && stack->GetInfo().id == prototypeId &&
               stack->GetPos().X() == candidate.x && stack->GetPos().Y() == candidate.y &&
               stack->GetMaxDurability() - stack->GetCount() >= count;
    });
    if (!area)
        return std::nullopt;
    return ItemPos::Cell(ContainerKind::Inventory, area->x, area->y, area->tab);
}

std::optional<ItemPos> CItemContainers::FindFreeInventoryPosFor(const CItem& item, bool mayStack) const
{
    // For an item that does not stack, the number may be a durability. That has no effect, since
    // the count is compared only with a stack of the same prototype.
    return FindFreeInventoryPos(item.GetPrototypeID(), item.GetNumOrDurability(), mayStack);
}

bool CItemContainers::SimulatePlaceItem(uint16_t prototypeId, uint8_t count)
{
    const ItemInfo* info = CItemMgr::GetInstance().GetItemInfo(prototypeId);
    return info && m_roomCheck.Place(*info, count);
}

bool CItemContainers::CanReceiveQuestItems(const CQuestData* quest)
{
    if (!quest)
        return false;

    // Drops earlier trials, so that the quest's items are tried against the real inventory and
    // then against one another. They stay in the room check afterwards; reset it before an
    // unrelated trial.
    ResetRoomCheck();
    for (const auto& [id, count] : quest->startItems)
    {
        const ItemInfo* info = CItemMgr::GetInstance().GetItemInfo(id);
        // Start items of another type, or unknown to the item table, are passed over and do not
        // cause a refusal.
        if (info && info->type == ItemType::QuestItem && !SimulatePlaceItem(id, count))
            return false;
    }
    return true;
}

void CItemContainers::PushPendingItem(SlotPtr item)
{
    if (!item)
        return;
    // Only an item that becomes the head starts the clock; later ones must not prolong its wait.
    if (m_pending.empty())
        m_pendingSince = TickCount();
    m_pending.push_back(std::move(item));
}

SlotPtr CItemContainers::PopPendingItem()
{
    if (m_pending.empty())
        return nullptr;

    // The next item becomes the head now. With pushes at 1000 and 1500 and a pop at 4000, the
    // second counts from 4000. If none is left, the next push sets the time anew.
    m_pendingSince = TickCount();
    SlotPtr item = std::move(m_pending.front());
    m_pending.pop_front();
    return item;
}

SlotPtr CItemContainers::SetQuickSlot(size_t slot, SlotPtr item)
{
    return SwapSlot(m_quickSlots, slot, std::move(item));
}

bool CItemContainers::CountInventoryItems(CSlotItem& item) const
{
    // Summed as an int because the count has 8 bits: two stacks of 80 make 160, shown as 99.
    int total = 0;
    for (const SlotPtr& held : m_inventory.GetItems())
        total += held->GetInfo().id == item.GetInfo().id ? held->GetCount() : 0;
    if (total != 0)
        item.SetCount(static_cast<uint8_t>(std::min(total, kMaxQuickSlotCount)));
    return total != 0;
}

void CItemContainers::UpdateQuickSlotsForItem(const CSlotItem& item)
{
    if (!item.GetInfo().Has(ItemFlag::QuickSlot))
        return;

    for (size_t slot = 0; slot < kQuickSlotCount; ++slot)
    {
        CSlotItem* shown = GetQuickSlot(slot);
        // The count comes last since it also writes the new total into the slot. Only a total of 0
        // leads to a release.
        if (shown && !shown->IsSkill() && shown->GetInfo().id == item.GetInfo().id && !CountInventoryItems(*shown))
            ReleaseQuickSlot(slot);
    }
}

void CItemContainers::RemoveQuickSlotsForId(uint16_t id)
{
    for (size_t slot = 0; slot < kQuickSlotCount; ++slot)
    {
        if (m_quickSlots[slot] && m_quickSlots[slot]->GetInfo().id == id)
            return ReleaseQuickSlot(slot);
    }
}

/// The slot stays filled until the server has answered.
void CItemContainers::ReleaseQuickSlot(size_t slot)
{
    // The slot must be filled, as it is dereferenced below; both callers test that. The selection
    // is dropped at once, so the next attack does not use an item that is on its way out.
    if (GetSelectedItem() == GetQuickSlot(slot))
        SetSelectedItem(nullptr);
    GetStatusHost().RequestQuickSlotRelease(*m_quickSlots[slot], slot);
}

void CItemContainers::SetSelectedItem(CSlotItem* item)
{
    // Stored before the notice, so the host already finds the new selection.
    m_selected = item;
    if (GetStatusHost().HasOwnCreature())
        GetStatusHost().OnSelectionChanged();
}
