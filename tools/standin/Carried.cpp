#include "tools/standin/Carried.h"

#include "client/gamedata/item/ShopPrices.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace standin
{
namespace
{
constexpr int kInventoryColumns = 6;
constexpr int kInventoryLines = 6;
constexpr int kInventoryTabs = 4;

const std::map<uint16_t, Footprint> kFootprints = {
    {301, {2, 3}},  {302, {2, 3}},  {401, {2, 2}},  {501, {2, 2}},  {601, {2, 2}},  {701, {1, 3}},
    {702, {1, 3}},  {801, {1, 3}},  {1001, {2, 4}}, {1301, {2, 3}}, {1501, {1, 4}}, {1601, {1, 2}},
    {1701, {2, 2}}, {1801, {1, 2}}, {1802, {1, 2}}, {3301, {1, 2}}, {3302, {1, 2}}, {3303, {1, 2}},
    {3501, {2, 2}}, {3704, {2, 2}}, {5401, {1, 3}}, {5801, {1, 2}},
};

uint16_t InventoryCell(int tab, int column, int line)
{
    return static_cast<uint16_t>(CCarried::kInventoryKind | column << 4 | line << 8 | tab << 12);
}

/// Whether the item at the position covers that cell of the inventory.
bool Covers(uint16_t position, uint16_t prototype, int tab, int column, int line)
{
    const Footprint size = FootprintOf(prototype);
    const int x = position >> 4 & 0x0F;
    const int y = position >> 8 & 0x0F;
    return CCarried::KindOf(position) == CCarried::kInventoryKind && (position >> 12) == tab && column >= x &&
           column < x + size.width && line >= y && line < y + size.height;
}
} // namespace

Footprint FootprintOf(uint16_t prototype)
{
    const auto found = kFootprints.find(prototype);
    return found == kFootprints.end() ? Footprint{} : found->second;
}

bool CCarried::Pay(uint32_t amount)
{
    if (m_gold < amount)
        return false;
    m_gold -= amount;
    return true;
}

void CCarried::Receive(uint32_t amount)
{
    m_gold =
        amount > std::numeric_limits<uint32_t>::max() - m_gold ? std::numeric_limits<uint32_t>::max() : m_gold + amount;
}

void CCarried::PayStorageFee(uint16_t from, uint16_t to, uint32_t level)
{
    m_gold -= std::min(m_gold, StorageFee(ItemPos{from}.Kind(), ItemPos{to}.Kind(), level));
}

const CarriedItem* CCarried::At(uint16_t position) const
{
    const auto found = m_items.find(position);
    return found == m_items.end() ? nullptr : &found->second;
}

void CCarried::Put(uint16_t position, CarriedItem item)
{
    if (item.count == 0)
        m_items.erase(position);
    else
        m_items[position] = std::move(item);
}

uint8_t CCarried::Take(uint16_t position, uint8_t count)
{
    const auto found = m_items.find(position);
    if (found == m_items.end())
        return 0;
    const uint8_t taken = std::min(found->second.count, count);
    found->second.count = static_cast<uint8_t>(found->second.count - taken);
    if (found->second.count == 0)
        m_items.erase(found);
    return taken;
}

void CCarried::Move(uint16_t from, uint16_t to, uint8_t count)
{
    const auto source = m_items.find(from);
    if (source == m_items.end() || from == to)
        return;
    CarriedItem moving = source->second;
    moving.count = Take(from, std::max<uint8_t>(count, 1));
    const auto target = m_items.find(to);
    if (target != m_items.end() && target->second.prototype == moving.prototype)
        target->second.count = static_cast<uint8_t>(std::min(0xFF, target->second.count + moving.count));
    else
        m_items[to] = std::move(moving);
}

void CCarried::Swap(uint16_t from, uint16_t to, uint16_t displacedTo)
{
    if (from == to)
        return;
    std::optional<CarriedItem> displaced;
    if (const auto found = m_items.find(to); found != m_items.end())
        displaced = m_items.extract(found).mapped();
    if (const auto moving = m_items.find(from); moving != m_items.end())
        m_items[to] = m_items.extract(moving).mapped();
    if (displaced)
        m_items[displacedTo] = *displaced;
}

std::optional<uint16_t> CCarried::FreeInventoryPlace(uint16_t prototype) const
{
    const Footprint size = FootprintOf(prototype);
    const auto blocked = [&](int tab, int column, int line) {
        return std::ranges::any_of(m_items, [&](const auto& entry) {
            for (int dy = 0; dy < size.height; ++dy)
                for (int dx = 0; dx < size.width; ++dx)
                    if (Covers(entry.first, entry.second.prototype, tab, column + dx, line + dy))
                        return true;
            return false;
        });
    };
    for (int tab = 0; tab < kInventoryTabs; ++tab)
        for (int line = 0; line + size.height <= kInventoryLines; ++line)
            for (int column = 0; column + size.width <= kInventoryColumns; ++column)
                if (!blocked(tab, column, line))
                    return InventoryCell(tab, column, line);
    return std::nullopt;
}

Bytes CCarried::NewItemAt(uint16_t position, CarriedItem item)
{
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
    out.U64(serial).U16(prototype).U16(position).U8(CCarried::kPlainRecordSize).U8(count);
    return out.Take();
}

Bytes ItemRecordOf(uint64_t serial, uint16_t position, const CarriedItem& item)
{
    CByteWriter out;
    out.U64(serial).U16(item.prototype).U16(position);
    out.U8(static_cast<uint8_t>(CCarried::kPlainRecordSize + item.details.size())).U8(item.count).Bytes(item.details);
    return out.Take();
}

CarriedItem CarriedItemOf(ByteView record)
{
    CByteReader in(record);
    in.Skip(8);
    CarriedItem item{.prototype = in.U16()};
    in.Skip(3);
    item.count = in.U8();
    if (!in.Ok())
        return {};
    item.details = ToBytes(record.subspan(CCarried::kPlainRecordSize));
    return item;
}
} // namespace standin
