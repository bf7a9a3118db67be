// Equipment: its record, and the gems, upgrade levels and runes that add to its attributes.

#include "client/gamedata/item/Equipment.h"

#include "client/gamedata/item/ItemRules.h"
#include "client/gamedata/tables/ItemMgr.h"

#include <algorithm>

namespace
{
/// An item of a single cell holds no more sockets, and no more gains in its record, than this.
constexpr size_t kSmallItemCapacity = 6;

bool IsSmall(const ItemInfo& info)
{
    return info.width == 1 && info.height == 1;
}

const ItemInfo* FindRune(uint16_t runeId)
{
    // Null stands for an empty socket, so callers test the result before they read it.
    return runeId != 0 ? CItemMgr::GetInstance().GetItemInfo(runeId) : nullptr;
}

/// Moves `room` past the bonuses that it takes.
void Append(std::span<AttributeBonus>& room, const BonusPair& bonuses)
{
    for (const AttributeBonus& bonus : bonuses)
    {
        // An amount of 0 ends the pair: a bonus after it is not taken. Once the room is full,
        // further bonuses are dropped.
        if (bonus.amount == 0 || room.empty())
            return;
        room.front() = bonus;
        room = room.subspan(1);
    }
}
} // namespace

CEquipment::CEquipment(const ItemInfo& info) : CItem(info), m_attributes(info.attributes)
{
    SetSocketCount(IsSmall(info) ? std::min<int>(info.socketCount, kSmallItemCapacity) : info.socketCount);
    // ComputeGrades leaves items of level 0 alone, so this grade stays.
    if (info.level == 0)
        m_grades.overall = std::min(info.fixedGrade, ItemGrade::X);
}

Bytes CEquipment::ToRecord() const
{
    const ItemInfo& info = GetInfo();
    EquipmentRecord record{
        .materialMark = m_materialMark,
        .upgradeLevel = m_upgradeLevel,
        .extraSockets = static_cast<int8_t>(m_socketCount - info.socketCount),
        .gradeKind = m_gradeKind,
        .extraDurability = static_cast<uint8_t>(GetMaxNumOrDurability() - info.maxNumOrDurability),
        .gradeValue = m_gradeValue,
    };
    for (const uint8_t gem : m_gems)
    {
        // Empty sockets are skipped, so the gems move together: one in the third socket alone
        // comes back in the first.
        if (gem != 0 && record.gems.size() < m_socketCount)
            record.gems.push_back(gem);
    }

    // The reader works the bonuses out again.
    CEquipment bare = *this;
    // Done on a copy, so this item keeps its bonuses. What then still differs from the prototype
    // is the item's own gain. Runes come off as well, or their attributes would be saved as gains.
    bare.AddBonuses(-1);
    bare.AddRuneAttributes(-1);
    const size_t maxGains = IsSmall(info) ? kSmallItemCapacity : kMaxAttributeEntries;
    for (const Attribute attribute : kAllAttributes)
    {
        const int gain = bare.GetGain(attribute);
        if (gain != 0 && AttributeApplies(GetKind(), attribute) && record.gains.size() < maxGains)
            record.gains.push_back({attribute, static_cast<uint16_t>(gain)});
    }
    return WriteItemRecord(MakeItemRecord(), record);
}

size_t CEquipment::Deserialize(ByteView bytes)
{
    const std::optional<ItemRecord> item = ReadOwnRecord(bytes);
    // The equipment part may read no further than the size that the item part states. If either
    // part fails, 0 is returned before any field is set here.
    const std::optional<EquipmentRecord> record = item ? ReadEquipmentRecord(bytes.first(item->size)) : std::nullopt;
    if (!record)
        return 0;

    const ItemInfo& info = GetInfo();
    Apply(*item);
    // Wraps on purpose of the byte format: a maximum of 40 against a prototype of 60 is stored as
    // 236, and 60 + 236 = 296 becomes 40 again.
    SetMaxNumOrDurability(static_cast<uint8_t>(info.maxNumOrDurability + record->extraDurability));
    SetSocketCount(info.socketCount + record->extraSockets);
    m_upgradeLevel = record->upgradeLevel;
    m_materialMark = record->materialMark;
    m_gradeKind = record->gradeKind;
    m_gradeValue = record->gradeValue;
    m_runes = {};
    m_gems = {};
    std::copy(record->gems.begin(), record->gems.end(), m_gems.begin());

    // A grade S left over from the item's former state would keep its attribute from taking the new gains.
    m_grades.attributes = GradeInfo().attributes;
    InitAttributesFromProto();
    for (const AttributeBonus& gain : record->gains)
    {
        if (AttributeApplies(GetKind(), gain.attribute))
            AddToAttribute(gain.attribute, gain.amount);
    }
    // The bonuses go on before Reassess. Afterwards an attribute may have grade S, and
    // AddToAttribute would no longer change it.
    BuildGemBonuses();
    BuildUpgradeBonuses();
    AddBonuses(1);
    Reassess();
    return item->size;
}

void CEquipment::SetGradeKind(GradeKind kind)
{
    if (kind != m_gradeKind)
        m_gradeValue = 0;
    m_gradeKind = kind;
}

void CEquipment::SetSocketCount(int count)
{
    // Clamped before the cast: 2 sockets with -3 extra make 0, where the bare cast would make 255.
    m_socketCount = static_cast<uint8_t>(std::clamp<int>(count, 0, kMaxSockets));
}

void CEquipment::SetUpgradeLevel(uint8_t level)
{
    // The old bonuses come off while their arrays still hold them; once rebuilt, the old amounts
    // are gone. The gems' bonuses come off and go on again unchanged.
    AddBonuses(-1);
    m_upgradeLevel = level;
    BuildUpgradeBonuses();
    AddBonuses(1);
}

bool CEquipment::SetGem(size_t socket, uint8_t gem)
{
    if (socket >= m_socketCount || gem > kMaxGemNumber)
        return false;

    AddBonuses(-1);
    m_gems[socket] = gem;
    BuildGemBonuses();
    AddBonuses(1);
    return true;
}

void CEquipment::BuildGemBonuses()
{
    // Emptied first, so that a gem taken out leaves no bonus behind. The array has two entries for
    // each possible socket.
    m_gemBonuses = {};
    std::span<AttributeBonus> room = m_gemBonuses;
    for (const uint8_t gem : m_gems)
        Append(room, GetGemBonus(GetKind(), gem));
}

void CEquipment::BuildUpgradeBonuses()
{
    m_upgradeBonuses = {};
    std::span<AttributeBonus> room = m_upgradeBonuses;
    // The levels add up: a higher one keeps the bonuses of those below it. Levels past the last
    // one with a bonus change nothing.
    for (uint8_t level = 1; level <= std::min(m_upgradeLevel, kUpgradeLevelsWithBonus); ++level)
        Append(room, GetUpgradeBonus(GetType(), level));
}

void CEquipment::AddBonuses(int sign)
{
    for (const AttributeBonus& bonus : m_gemBonuses)
        AddToAttribute(bonus.attribute, sign * bonus.amount);
    for (const AttributeBonus& bonus : m_upgradeBonuses)
        AddToAttribute(bonus.attribute, sign * bonus.amount);
}

void CEquipment::AddToAttribute(Attribute attribute, int amount)
{
    // Adding and removing both skip grade S, so a pair of AddBonuses calls cancels out only if the
    // grades stay the same in between.
    if (m_grades.attributes[attribute] != ItemGrade::S)
        m_attributes[attribute] = static_cast<int16_t>(m_attributes[attribute] + amount);
}

void CEquipment::SetRune(size_t socket, uint16_t runeId)
{
    if (socket >= m_runes.size())
        return;

    // The share is worked out from m_runes, so the old rune must come off before its number is
    // overwritten.
    AddRuneAttributes(-1);
    m_runes[socket] = runeId;
    AddRuneAttributes(1);
}

int CEquipment::GetFreeRuneSocket() const
{
    // The answer counts from 1, while SetRune counts from 0. The count for the type must not
    // exceed the size of m_runes.
    for (int socket = 0; socket < CItemMgr::GetRuneSocketCount(GetType()); ++socket)
    {
        if (m_runes[socket] == 0)
            return socket + 1;
    }
    return 0;
}

uint16_t CEquipment::GetRuneLevelRequirement() const
{
    uint16_t level = 0;
    for (const uint16_t runeId : m_runes)
    {
        const ItemInfo* rune = FindRune(runeId);
        // Runes with another kind of requirement do not count.
        if (rune && rune->requirementKind == RequirementKind::Level)
            level = std::max(level, rune->requirementValue);
    }
    return level;
}

int CEquipment::GetRuneShare(Attribute attribute) const
{
    int share = 0;
    for (const uint16_t runeId : m_runes)
    {
        // The same rune in both sockets counts twice.
        if (const ItemInfo* rune = FindRune(runeId))
            share += rune->attributes[attribute];
    }
    return share;
}

void CEquipment::AddRuneAttributes(int sign)
{
    // Written past AddToAttribute, so an attribute of grade S takes runes too.
    for (const Attribute attribute : kAllAttributes)
        m_attributes[attribute] = static_cast<int16_t>(m_attributes[attribute] + sign * GetRuneShare(attribute));
}

int16_t CEquipment::GetValueWithoutRunes(Attribute attribute) const
{
    return static_cast<int16_t>(m_attributes[attribute] - GetRuneShare(attribute));
}
