#pragma once

#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gamedata/inventory/RoomCheck.h"

#include <deque>
#include <map>

struct CQuestData;

constexpr size_t kQuickSlotCount = 20;

enum class ExchangeSide : uint8_t
{
    Partner,
    Own,
};

/// The indexes of the container Special.
enum class SpecialSlot : uint8_t
{
    UpgradeTarget = 0,
    UpgradeMaterial = 1,
    AwaitingUse = 3,
    GraftTarget = 14,
    GraftMaterial = 15,
    GraftResult = 16,
    Compensation = 17,
};

/// Every container of the player's items, which owns what it holds.
///
/// Add and Set functions put an item where its own position says, or into the slot named. They return what is left
/// over: the item itself if they refuse it, or what it pushed out of a single slot. A grid refuses an item that would
/// leave it, or whose index is taken by anything but a stack; a stack there is destroyed and replaced. Remove functions
/// return the item, or null if it is not there.
class CItemContainers
{
public:
    /// Reaches the equipment, the inventory, the special slots, the own side of the exchange and the storage.
    CSlotItem* GetItemAtPos(ItemPos pos) const;
    SlotPtr RemoveItemAtPos(ItemPos pos);

    CSlotItem* GetEquipItem(size_t slot) const { return slot < m_equipment.size() ? m_equipment[slot].get() : nullptr; }
    /// None for an empty slot.
    ItemType GetEquipType(size_t slot) const;
    /// The worn pieces of each set.
    std::map<uint32_t, std::vector<const CEquipment*>> BuildEquipmentSetIndex() const;

    CSlotItem* GetSpecialItem(SpecialSlot slot) const { return GetItemAtPos(PosOf(slot)); }
    SlotPtr SetSpecialItem(SpecialSlot slot, SlotPtr item);
    static ItemPos PosOf(SpecialSlot slot)
    {
        return ItemPos::Slot(ContainerKind::Special, static_cast<unsigned>(slot));
    }

    const CItemGrid& GetInventory() const { return m_inventory; }
    SlotPtr AddInventoryItem(SlotPtr item, bool withSound);
    SlotPtr RemoveInventoryItem(const CSlotItem* item);
    CSlotItem* FindInventoryItem(uint16_t index) const { return m_inventory.FindByIndex(index); }
    CSlotItem* FindInventoryItemByPos(ItemPos pos) const { return m_inventory.FindByPos(pos); }
    CSlotItem* FindInventoryItemBySerial(ItemUID serial) const { return m_inventory.FindBySerial(serial); }
    CSlotItem* FindInventoryItemById(uint16_t prototypeId) const { return m_inventory.FindById(prototypeId); }
    bool IsInInventory(const CSlotItem* item) const { return m_inventory.Holds(item); }

    /// With `mayStack`, a stack of the same item that has room for `count` will do too.
    std::optional<ItemPos> FindFreeInventoryPos(uint16_t prototypeId, uint8_t count, bool mayStack) const;
    std::optional<ItemPos> FindFreeInventoryPosFor(const CItem& item, bool mayStack) const;
    void ResetRoomCheck() { m_roomCheck = CRoomCheck(m_inventory); }
    /// Whether the item fits beside all those tried since the reset.
    bool SimulatePlaceItem(uint16_t prototypeId, uint8_t count);
    bool CanReceiveQuestItems(const CQuestData* quest);

    const CItemGrid& GetStorage() const { return m_storage; }
    SlotPtr AddStorageItem(SlotPtr item, bool withSound) { return AddTo(m_storage, std::move(item), withSound); }
    SlotPtr RemoveStorageItem(const CSlotItem* item) { return m_storage.Remove(item); }
    CSlotItem* FindStorageItem(uint16_t index) const { return m_storage.FindByIndex(index); }
    CSlotItem* FindStorageItemByPos(ItemPos pos) const { return m_storage.FindByPos(pos); }
    CSlotItem* FindStorageItemBySerial(ItemUID serial) const { return m_storage.FindBySerial(serial); }

    const CItemGrid& GetExchange(ExchangeSide side) const { return m_exchange[side == ExchangeSide::Own]; }
    SlotPtr AddExchangeItem(SlotPtr item, ExchangeSide side, bool withSound);
    SlotPtr RemoveExchangeItem(const CSlotItem* item, ExchangeSide side) { return Exchange(side).Remove(item); }
    CSlotItem* FindExchangeItem(uint16_t index, ExchangeSide side) const;
    CSlotItem* FindExchangeItemByPos(ItemPos pos, ExchangeSide side) const;
    CSlotItem* FindExchangeItemBySerial(ItemUID serial, ExchangeSide side) const;

    /// The goods of the player's stall, or of the one being visited. They are copies.
    const CItemGrid& GetStall() const { return m_stall; }
    /// Never replaces a stack.
    SlotPtr AddStallItem(SlotPtr item, bool withSound);
    SlotPtr RemoveStallItem(const CSlotItem* item) { return m_stall.Remove(item); }
    void ClearStall() { m_stall.Clear(); }
    CSlotItem* FindStallItem(uint16_t index) const { return m_stall.FindByIndex(index); }
    CSlotItem* FindStallItemByPos(ItemPos pos) const { return m_stall.FindByPos(pos); }
    CSlotItem* FindStallItemBySerial(ItemUID serial) const { return m_stall.FindBySerial(serial); }

    /// Items that were picked up and wait for a place, oldest first.
    const std::deque<SlotPtr>& GetPendingItems() const { return m_pending; }
    /// The first of them, or null.
    CSlotItem* GetFirstTempItem() const { return m_pending.empty() ? nullptr : m_pending.front().get(); }
    /// The tick count at which the first of them became the first.
    uint32_t GetPendingSince() const { return m_pendingSince; }
    void PushPendingItem(SlotPtr item);
    SlotPtr PopPendingItem();

    const std::array<SlotPtr, kQuickSlotCount>& GetQuickSlots() const { return m_quickSlots; }
    CSlotItem* GetQuickSlot(size_t slot) const { return slot < kQuickSlotCount ? m_quickSlots[slot].get() : nullptr; }
    SlotPtr SetQuickSlot(size_t slot, SlotPtr item);
    /// Gives `item` the inventory's total of its kind, 99 at most. False, and no change, if there is none.
    bool CountInventoryItems(CSlotItem& item) const;
    /// Recounts the quick slots that show this kind of item, and has those that ran out emptied.
    void UpdateQuickSlotsForItem(const CSlotItem& item);
    /// Has the first quick slot with this item or skill emptied.
    void RemoveQuickSlotsForId(uint16_t id);

    /// The skill or item that the next attack input uses. Null once it has been destroyed.
    CSlotItem* GetSelectedItem() const { return m_selected.Get(); }
    void SetSelectedItem(CSlotItem* item);

protected:
    void ClearContainers();
    SlotPtr PutOn(size_t slot, SlotPtr item, bool withSound);

private:
    static constexpr size_t kSpecialIndexCount = static_cast<size_t>(SpecialSlot::Compensation) + 1;

    CItemGrid& Exchange(ExchangeSide side) { return m_exchange[side == ExchangeSide::Own]; }
    SlotPtr AddTo(CItemGrid& grid, SlotPtr item, bool withSound);
    SlotPtr RemoveFrom(CItemGrid& grid, const CSlotItem* item);
    void ReleaseQuickSlot(size_t slot);

    std::array<SlotPtr, kEquipmentSlotCount> m_equipment;
    std::array<SlotPtr, kSpecialIndexCount> m_special;
    std::array<SlotPtr, kQuickSlotCount> m_quickSlots;
    CItemGrid m_inventory{kInventoryShape};
    CItemGrid m_storage{kStorageShape};
    std::array<CItemGrid, 2> m_exchange{CItemGrid(kExchangeShape), CItemGrid(kExchangeShape)};
    CItemGrid m_stall{kStallShape};
    std::deque<SlotPtr> m_pending;
    uint32_t m_pendingSince = 0;
    CSlotRef m_selected;
    CRoomCheck m_roomCheck;
};

/// Plays the sound of the item's prototype, if it has one.
void PlayItemSound(const CSlotItem& item);
