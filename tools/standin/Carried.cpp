/*
 * Keeps the character's gold and items, the items in a map from position word to item and in a
 * queue for the temporary inventory. Find chooses between the two for lookups and Put for changes;
 * Take, Move and Swap are built on them, so a count of 0 handed to Put is how an item disappears.
 * The search for a free place works from the same map and reads the sizes from the item table, so
 * each item put down counts as an obstacle for the next search. The functions at the end turn
 * items into wire records and back.
 */
#include "tools/standin/Carried.h"

#include "client/gamedata/item/ShopPrices.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/ItemTable.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace standin
{
namespace
{
constexpr int kInventoryColumns = 6;
constexpr int kInventoryLines = 6;
constexpr int kInventoryTabs = 4;

bool IsWaiting(uint16_t position)
{
    return CCarried::KindOf(position) == CCarried::kWaitingKind;
}

/// Whether an item of that size at the position covers that cell of the inventory.
bool Covers(uint16_t position, Footprint size, int tab, int column, int line)
{
    const int x = position >> 4 & 0x0F;
    const int y = position >> 8 & 0x0F;
    return CCarried::KindOf(position) == CCarried::kInventoryKind && (position >> 12) == tab && column >= x &&
           column < x + size.width && line >= y && line < y + size.height;
}
} // namespace

Footprint FootprintOf(const CItemTable& table, uint16_t prototype)
{
    // A size of 0 in the table is raised to 1, since an item without cells would block nothing and
    // another could be laid on top of it.
    const ItemInfo* info = table.Find(prototype);
    return info ? Footprint{.width = std::max<int>(info->width, 1), .height = std::max<int>(info->height, 1)}
                : Footprint{};
}

bool CCarried::Pay(uint32_t amount)
{
    // Tested before the subtraction, which would wrap round to a huge purse.
    if (m_gold < amount)
        return false;
    m_gold -= amount;
    return true;
}

void CCarried::Receive(uint32_t amount)
{
    // Compares with the room left, because the sum itself could wrap. With 4294967290 in the
    // purse, 10 more exceed the room of 5 and the purse stops at 4294967295.
    m_gold =
        amount > std::numeric_limits<uint32_t>::max() - m_gold ? std::numeric_limits<uint32_t>::max() : m_gold + amount;
}

void CCarried::PayStorageFee(uint16_t from, uint16_t to, uint32_t level)
{
    // Unlike Pay, this never refuses: a fee of 50 from a purse of 30 takes the 30.
    m_gold -= std::min(m_gold, StorageFee(ItemPos{from}.Kind(), ItemPos{to}.Kind(), level));
}

CarriedItem* CCarried::Find(uint16_t position)
{
    // The index in a waiting position is ignored, so each such position leads to the front of the
    // queue.
    if (IsWaiting(position))
        return m_waiting.empty() ? nullptr : &m_waiting.front();
    const auto found = m_items.find(position);
    return found == m_items.end() ? nullptr : &found->second;
}

const CarriedItem* CCarried::At(uint16_t position) const
{
    return const_cast<CCarried*>(this)->Find(position);
}

void CCarried::Put(uint16_t position, CarriedItem item)
{
    // The capacity is not checked here; a caller that must respect it asks CanWait first, as
    // ReturnServiceItems does.
    if (IsWaiting(position))
    {
        if (item.count != 0)
            m_waiting.push_back(std::move(item));
        else if (!m_waiting.empty())
            m_waiting.pop_front();
    }
    else if (item.count == 0)
        m_items.erase(position);
    else
        m_items[position] = std::move(item);
}

uint8_t CCarried::Take(uint16_t position, uint8_t count)
{
    CarriedItem* found = Find(position);
    if (!found)
        return 0;
    const uint8_t taken = std::min(found->count, count);
    found->count = static_cast<uint8_t>(found->count - taken);
    // The Put destroys the item, so `found` must not be used after it; the result was saved
    // before.
    if (found->count == 0)
        Put(position, {});
    return taken;
}

void CCarried::Move(uint16_t from, uint16_t to, uint8_t count)
{
    const CarriedItem* source = At(from);
    if (!source || from == to)
        return;
    // A copy, because Take may erase the source. Its count becomes what was really taken, and a
    // request for 0 moves one.
    CarriedItem moving = *source;
    moving.count = Take(from, std::max<uint8_t>(count, 1));
    // Nothing merges in the temporary inventory: an item moved there joins the end of the queue
    // even when the front is of the same kind.
    CarriedItem* target = IsWaiting(to) ? nullptr : Find(to);
    if (target && target->prototype == moving.prototype)
        target->count = static_cast<uint8_t>(std::min(0xFF, target->count + moving.count));
    else
        Put(to, std::move(moving));
}

void CCarried::Swap(uint16_t from, uint16_t to, uint16_t displacedTo)
{
    if (from == to)
        return;
    std::optional<CarriedItem> displaced;
    // Copied out before the place is cleared, and put down last. By then `from` is empty too, so
    // `displacedTo` may be the same place as `from`. With nothing at `from`, the item at `to`
    // still goes to `displacedTo`.
    if (const CarriedItem* found = At(to))
    {
        displaced = *found;
        Put(to, {});
    }
    if (const CarriedItem* found = At(from))
    {
        CarriedItem moving = *found;
        Put(from, {});
        Put(to, std::move(moving));
    }
    if (displaced)
        Put(displacedTo, std::move(*displaced));
}

void CCarried::ReturnServiceItems(const CItemTable& table)
{
    // The positions are gathered first, because the second loop erases from the map and adds to
    // it, which would upset a walk over it.
    std::vector<uint16_t> left;
    for (const auto& [position, item] : m_items)
        if (KindOf(position) == kServiceKind)
            left.push_back(position);
    for (const uint16_t position : left)
    {
        // Moved whole, whatever its count says: a worn-out piece counts 0.
        const std::optional<uint16_t> place = FreeInventoryPlace(table, m_items.at(position).prototype);
        // Goes on to the next item instead of stopping, as a smaller one may still fit.
        if (!place && !CanWait())
            continue;
        CarriedItem item = std::move(m_items.at(position));
        m_items.erase(position);
        // Written straight into the containers: Put would take a count of 0 for a removal and lose
        // a worn-out piece.
        if (place)
            m_items[*place] = std::move(item);
        else
            m_waiting.push_back(std::move(item));
    }
}

std::optional<uint16_t> CCarried::FreeInventoryPlace(const CItemTable& table, uint16_t prototype) const
{
    const Footprint size = FootprintOf(table, prototype);
    const auto blocked = [&](int tab, int column, int line) {
        return std::ranges::any_of(m_items, [&](const auto& entry) {
            const Footprint lying = FootprintOf(table, entry.second.prototype);
            for (int dy = 0; dy < size.height; ++dy)
                for (int dx = 0; dx < size.width; ++dx)
                    if (Covers(entry.first, lying, tab, column + dx, line + dy))
                        return true;
            return false;
        });
    };
    for (int tab = 0; tab < kInventoryTabs; ++tab)
        for (int line = 0; line + size.height <= kInventoryLines; ++line)
            for (int column = 0; column + size.width <= kInventoryColumns; ++column)
                if (!blocked(tab, column, line))
                    return CCarried::InventoryCell(tab, column, line);
    return std::nullopt;
}

bool CCarried::HasStackRoom(const CItemTable& table, uint16_t position, uint16_t prototype, uint8_t count) const
{
    const CarriedItem* lying = KindOf(position) == kInventoryKind ? At(position) : nullptr;
    const ItemInfo* info = table.Find(prototype);
    // The stack must take the full count, as nothing is split over several. With a maximum of 50
    // and 45 lying there, 5 more fit and 6 do not.
    return lying && info && info->IsStackable() && lying->prototype == prototype &&
           info->maxNumOrDurability - lying->count >= count;
}

std::optional<uint16_t> CCarried::InventoryPlaceFor(const CItemTable& table, uint16_t prototype, uint8_t count) const
{
    // Without a free place the loop runs through all items, so a full inventory can still take
    // more onto a stack. With 0x0032 free, a stack with room at 0x0012 wins, while one at 0x0042
    // lies beyond the break.
    const std::optional<uint16_t> free = FreeInventoryPlace(table, prototype);
    for (const auto& [position, item] : m_items)
    {
        // The map orders inventory positions by tab, line and column, the order in which the free place was found.
        if (free && position > *free)
            break;
        if (HasStackRoom(table, position, prototype, count))
            return position;
    }
    return free;
}

Bytes CCarried::NewItemAt(uint16_t position, CarriedItem item)
{
    // Built before the Put, which moves the item away. The serial goes only into the record, as a
    // carried item has no field for it.
    Bytes record = ItemRecordOf(NewSerial(), position, item);
    Put(position, std::move(item));
    return record;
}

Bytes CCarried::RecordAt(uint16_t position) const
{
    const CarriedItem* item = At(position);
    return item ? ItemRecordOf(0, position, *item) : Bytes{};
}

Bytes PlainItemRecord(uint64_t serial, uint16_t prototype, uint16_t position, uint8_t count)
{
    CByteWriter out;
    // 8 + 2 + 2 + 1 + 1 bytes make the 14 of kPlainRecordSize; the size byte counts the whole
    // record, itself included.
    out.U64(serial).U16(prototype).U16(position).U8(CCarried::kPlainRecordSize).U8(count);
    return out.Take();
}

Bytes ItemRecordOf(uint64_t serial, uint16_t position, const CarriedItem& item)
{
    CByteWriter out;
    out.U64(serial).U16(item.prototype).U16(position);
    // The size must fit its byte, which leaves at most 241 bytes for the details; 12 bytes of them
    // give a size of 26.
    out.U8(static_cast<uint8_t>(CCarried::kPlainRecordSize + item.details.size())).U8(item.count).Bytes(item.details);
    return out.Take();
}

CarriedItem CarriedItemOf(ByteView record)
{
    CByteReader in(record);
    in.Skip(8);
    CarriedItem item{.prototype = in.U16()};
    // Passes over the position word and the size byte to reach the count at byte 13.
    in.Skip(3);
    item.count = in.U8();
    // A record shorter than 14 bytes gives an empty item with count 0. The check has to come
    // before the subspan, which needs those 14 bytes to be there.
    if (!in.Ok())
        return {};
    item.details = ToBytes(record.subspan(CCarried::kPlainRecordSize));
    return item;
}
} // namespace standin
