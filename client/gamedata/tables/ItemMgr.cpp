/*
 * Holds the item tables and answers lookups in them. Contents arrive from a path or already
 * unpacked, and both ways end in the same state: item flags are completed after each replacement,
 * and compensation lists are rebuilt from nothing. Apart from the lookup by item id, searches scan
 * a table from the front, so the first match wins. Pointers handed out lead into the tables
 * themselves.
 */
#include "client/gamedata/tables/ItemMgr.h"

#include "client/gamedata/tables/ItemTypeTable.h"
#include "client/gamedata/tables/TypeSet.h"
#include "common/base/ByteReader.h"

namespace
{
// Item type numbers. A type in neither set has no rune sockets.
constexpr CTypeSet kOneRuneSocket = {3, 7, 11, 13, 15, 20, 21, 22, 26, 30, 31, 34, 35, 37, 38, 39, 40};
constexpr CTypeSet kTwoRuneSockets = {12, 14, 16, 17, 18, 19, 32, 33, 36};

// The result points into the table and lasts no longer than its records.
template <class Record, class Predicate>
const Record* FindFirst(const CRecordTable<Record>& table, Predicate matches)
{
    const std::span<const Record> records = table.Records();
    const auto found = std::find_if(records.begin(), records.end(), matches);
    return found != records.end() ? &*found : nullptr;
}
} // namespace

bool CItemMgr::Load(std::string_view path)
{
    // The flags are completed even after a failure, when the table is empty and there is nothing
    // to do.
    const bool loaded = m_items.Load(path, kItemTableRow);
    CompleteFlags();
    return loaded;
}

bool CItemMgr::LoadEx(std::string_view path)
{
    return m_extensions.Load(path, kItemTableRow);
}

bool CItemMgr::LoadChemical(std::string_view path)
{
    return m_chemicals.Load(path, kItemTableRow);
}

bool CItemMgr::LoadCompensation(std::string_view path)
{
    const std::optional<Bytes> contents = LoadContainer(path, kItemTableRow);
    // A failed load passes an empty view, which clears the old lists.
    SetCompensation(contents ? ByteView(*contents) : ByteView());
    return contents.has_value();
}

void CItemMgr::Clear()
{
    m_items.Clear();
    m_extensions.Clear();
    m_chemicals.Clear();
    m_compensation = {};
}

void CItemMgr::SetItems(Bytes contents)
{
    m_items.Assign(std::move(contents));
    CompleteFlags();
}

void CItemMgr::SetCompensation(ByteView contents)
{
    m_compensation = {};
    CByteReader in(contents);
    size_t list = 0;
    while (list < m_compensation.size() && in.Remaining() >= sizeof(uint16_t))
    {
        // A zero closes the current list: 5, 7, 0, 9 puts 5 and 7 in list 0 and 9 in list 1. Two
        // zeros in a row leave a list empty, which keeps the later ones at their numbers.
        if (const uint16_t id = in.U16())
            m_compensation[list].push_back(id);
        else
            ++list;
    }
}

// Has to follow every replacement of the items, since the equipment bits are worked out from the
// type and written into the records in memory.
void CItemMgr::CompleteFlags()
{
    for (ItemInfo& info : m_items.Records())
        CItemTypeTable::CompleteItemFlags(info);
}

std::string_view CItemMgr::GetItemName(uint16_t id) const
{
    const ItemInfo* info = GetItemInfo(id);
    return info ? info->partName.View() : std::string_view();
}

const ItemInfo* CItemMgr::GetItemInfoByName(std::string_view partName) const
{
    return FindFirst(m_items, [&](const ItemInfo& info) { return info.partName.View() == partName; });
}

const ItemInfoEx* CItemMgr::GetItemInfoEx(uint32_t setId) const
{
    return FindFirst(m_extensions, [&](const ItemInfoEx& set) { return set.setId == setId; });
}

ChemicalResult CItemMgr::FindChemical(ChemicalInfo& combination) const
{
    // A copy, because the argument is overwritten with the rule while the counts held are still
    // needed.
    const ChemicalInfo held = combination;
    // The items must come in the rule's order. Rules with a zero count are passed over, which also
    // keeps the divisions below from dividing by zero.
    const ChemicalInfo* rule = FindFirst(m_chemicals, [&](const ChemicalInfo& candidate) {
        return candidate.firstId == held.firstId && candidate.secondId == held.secondId && candidate.firstCount != 0 &&
               candidate.secondCount != 0;
    });
    if (!rule)
        return ChemicalResult::NoRule;
    if (held.firstCount < rule->firstCount || held.secondCount < rule->secondCount)
        return ChemicalResult::TooFew;
    if (held.firstCount % rule->firstCount != 0 || held.secondCount % rule->secondCount != 0)
        return ChemicalResult::UnevenCount;

    // The scarcer item decides. With a rule of 2 + 1 and 6 and 2 held, it applies min(3, 2) = 2
    // times, leaving 2 and 0.
    const int times = std::min(held.firstCount / rule->firstCount, held.secondCount / rule->secondCount);
    combination = *rule;
    combination.firstCount = static_cast<uint8_t>(held.firstCount - rule->firstCount * times);
    combination.secondCount = static_cast<uint8_t>(held.secondCount - rule->secondCount * times);
    combination.resultCount = static_cast<uint8_t>(rule->resultCount * times);
    return ChemicalResult::Combined;
}

// The comparison is strict, so among equal requirements the earliest in the list wins, and an item
// with a requirement of 0 is never chosen.
uint16_t CItemMgr::GetBestItemOfCategory(uint8_t list, int16_t limit) const
{
    if (list >= m_compensation.size())
        return 0;

    uint16_t best = 0;
    uint16_t bestRequirement = 0;
    for (const uint16_t id : m_compensation[list])
    {
        const ItemInfo* info = GetItemInfo(id);
        if (info && info->IsCompensationCandidate() && info->requirementValue > bestRequirement &&
            info->requirementValue <= limit)
        {
            best = id;
            bestRequirement = info->requirementValue;
        }
    }
    return best;
}

uint8_t CItemMgr::GetRuneSocketCount(ItemType type)
{
    return kTwoRuneSockets.Contains(type) ? 2 : kOneRuneSocket.Contains(type) ? 1 : 0;
}
