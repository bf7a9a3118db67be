#pragma once

// What the character carries, as the stand-in's game server knows it: the purse, and every item by the item position
// word where it lies (equipment, inventory, storage, the own side of an exchange, the cursor), and the items that wait
// in the temporary inventory for room, first come first.
// It is the one record of the character's belongings: the character login lays it out, the item feature follows the
// moves that it grants, and item uses, splits, shops, stalls, exchanges and quest awards change it.

#include "common/base/Bytes.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <utility>

namespace standin
{
struct CarriedItem
{
    uint16_t prototype = 0;
    uint8_t count = 0; ///< The durability, for equipment.
    /// What an equipment record adds to the plain one, from its byte 14 on: sockets, gems, grades, upgrades and the
    /// maximum durability. Empty for anything else.
    Bytes details;

    bool operator==(const CarriedItem&) const = default;
};

/// The cells of the inventory grid that an item covers.
struct Footprint
{
    int width = 1;
    int height = 1;
};

class CItemTable;

/// The cells that an item of the table covers, as the client's inventory grid has them; an item that the table does
/// not know covers one cell.
Footprint FootprintOf(const CItemTable& table, uint16_t prototype);

class CCarried
{
public:
    static constexpr uint32_t kStartingGold = 5000;
    static constexpr uint8_t kEquipmentKind = 1;
    static constexpr uint8_t kInventoryKind = 2;
    static constexpr uint8_t kCursorKind = 6;
    /// The single slots of the NPC services' windows: upgrade, graft and equipment exchange.
    static constexpr uint8_t kServiceKind = 7;
    static constexpr uint8_t kExchangeKind = 8;
    static constexpr uint8_t kStorageKind = 9;
    /// The temporary inventory: a queue, of which the client only ever moves the first item, whatever the index of
    /// the position word.
    static constexpr uint8_t kWaitingKind = 11;
    /// How many items the temporary inventory holds at most, as the client's window counts them.
    static constexpr size_t kWaitingCapacity = 20;
    static constexpr uint8_t kPlainRecordSize = 14;

    static uint8_t KindOf(uint16_t position) { return position & 0x0F; }
    /// The position word of a cell of the inventory's tabs.
    static constexpr uint16_t InventoryCell(int tab, int column, int line)
    {
        return static_cast<uint16_t>(kInventoryKind | column << 4 | line << 8 | tab << 12);
    }

    uint32_t Gold() const { return m_gold; }
    uint32_t& Gold() { return m_gold; }
    /// False, and nothing paid, when the purse holds less.
    bool Pay(uint32_t amount);
    /// Stops at the largest purse.
    void Receive(uint32_t amount);
    /// The storage takes its fee, as far as the purse goes, for an item that a character of that level moved in from
    /// elsewhere.
    void PayStorageFee(uint16_t from, uint16_t to, uint32_t level);

    /// Forgets every item, as a new login does; the purse stays.
    void ClearItems()
    {
        m_items.clear();
        m_waiting.clear();
    }
    /// The purse and every item change places with those of the other record; the serials go on where they were.
    void SwapBelongings(CCarried& other)
    {
        std::swap(m_gold, other.m_gold);
        m_items.swap(other.m_items);
        m_waiting.swap(other.m_waiting);
    }
    /// In the temporary inventory, the first waiting item.
    const CarriedItem* At(uint16_t position) const;
    /// Every item outside the temporary inventory.
    const std::map<uint16_t, CarriedItem>& Items() const { return m_items; }
    /// The temporary inventory, the first waiting item first.
    const std::deque<CarriedItem>& Waiting() const { return m_waiting; }
    /// Whether one more item can wait in the temporary inventory.
    bool CanWait() const { return m_waiting.size() < kWaitingCapacity; }
    /// The item now lies at that position, with that count; a count of 0 takes it away. In the temporary inventory
    /// the item waits behind the others, and a count of 0 takes the first away.
    void Put(uint16_t position, CarriedItem item);
    /// Takes up to that many from the item at the position; how many were taken.
    uint8_t Take(uint16_t position, uint8_t count);
    /// Part or all of a stack (at least one) goes elsewhere, onto a stack of the same item when one lies there.
    void Move(uint16_t from, uint16_t to, uint8_t count);
    /// The item at `from` takes the place of the one at `to`, which goes to `displacedTo` (the cursor).
    void Swap(uint16_t from, uint16_t to, uint16_t displacedTo);

    /// What was left in the services' slots goes back into the inventory, each item to its first free place, or to
    /// the temporary inventory while the inventory has no room for it; what finds room in neither stays.
    void ReturnServiceItems(const CItemTable& table);

    /// The first place of the inventory, tab by tab and line by line, where the item covers none of the items there;
    /// the table gives the items' sizes.
    std::optional<uint16_t> FreeInventoryPlace(const CItemTable& table, uint16_t prototype) const;
    /// Whether a stack of that item lies at the position with room for so many more.
    bool HasStackRoom(const CItemTable& table, uint16_t position, uint16_t prototype, uint8_t count) const;
    /// Where so many of an item come into the inventory: the first place, tab by tab and line by line, that either is
    /// free for it or holds a stack of the same item with room for them, as the client's inventory looks for one.
    std::optional<uint16_t> InventoryPlaceFor(const CItemTable& table, uint16_t prototype, uint8_t count) const;
    /// A serial that no other item that the stand-in made has.
    uint64_t NewSerial() { return m_nextSerial++; }
    /// The record of a new item, which the character now carries at that place.
    Bytes NewItemAt(uint16_t position, CarriedItem item);
    /// The record of the item at the position, with the serial 0; empty when nothing lies there.
    Bytes RecordAt(uint16_t position) const;

private:
    uint32_t m_gold = kStartingGold;
    CarriedItem* Find(uint16_t position);

    std::map<uint16_t, CarriedItem> m_items;
    std::deque<CarriedItem> m_waiting;
    uint64_t m_nextSerial = 0x5100000000;
};

/// A plain item record: serial, prototype, position word, record size, count.
Bytes PlainItemRecord(uint64_t serial, uint16_t prototype, uint16_t position, uint8_t count);
/// The record of an item at a place: a plain one, followed by the equipment's details when it has some.
Bytes ItemRecordOf(uint64_t serial, uint16_t position, const CarriedItem& item);
/// The item that a record describes, details and all.
CarriedItem CarriedItemOf(ByteView record);
} // namespace standin
