#pragma once

#include "client/gamedata/item/Item.h"
#include "client/gamedata/item/ItemRules.h"
#include "client/net/protocol/CharacterRecords.h"

class CItemMgr;

constexpr size_t kRuneSocketCount = 2;

struct GradeInfo
{
    ItemGrade overall = ItemGrade::F; ///< The best of the attributes'.
    uint8_t plus = 0;                 ///< How many more attributes have it.
    PerAttribute<ItemGrade> attributes = [] {
        PerAttribute<ItemGrade> grades;
        grades.values.fill(ItemGrade::F);
        return grades;
    }();

    bool operator==(const GradeInfo&) const = default;
};

struct AttributeLimit
{
    int16_t value = 0;
    bool enforced = false; ///< Otherwise the value is the largest that there is.
};

enum class GraftResult : uint8_t
{
    Grafted = 0,
    WrongAttribute = 2,
    DifferentItems = 3,
    MaterialTooPoor = 4,
    MinAboveMax = 5,
    NotEnoughGold = 13,
    PartlyUpgraded = 15,
};

struct GraftOutcome
{
    GraftResult result = GraftResult::Grafted;
    uint32_t fee = 0; ///< Known once the items and the attribute suit each other.
};

enum class CompensationResult : uint8_t
{
    Exchanged = 0,
    CreationFailed = 1,
    NoCandidate = 2,
    NotPlain = 3,
    NotNeeded = 4, ///< The class reaches the item's requirement by itself.
};

struct Compensation
{
    CompensationResult result = CompensationResult::Exchanged;
    std::unique_ptr<CItem> item{};
    int32_t priceDifference = 0; ///< The old buy price less the new.
};

/// An item with attributes. Each is the prototype's value, plus the item's own gain, plus the bonuses of its gems, its
/// upgrade level and its runes. An attribute of grade S is at its limit and takes neither gains nor bonuses.
class CEquipment final : public CItem
{
public:
    explicit CEquipment(const ItemInfo& info);

    std::unique_ptr<CItem> Clone() const override { return std::make_unique<CEquipment>(*this); }
    Bytes ToRecord() const override;
    size_t Deserialize(ByteView bytes) override;
    CEquipment* AsEquipment() override { return this; }
    const CEquipment* AsEquipment() const override { return this; }

    EquipmentKind GetKind() const { return GetEquipmentKind(GetInfo().flags); }

    const AttributeValues& GetAttributes() const { return m_attributes; }
    int16_t GetAttribute(Attribute attribute) const { return m_attributes[attribute]; }
    /// Leaves the grades and the price as they are.
    void SetAttribute(Attribute attribute, int16_t value) { m_attributes[attribute] = value; }
    void InitAttributesFromProto() { m_attributes = GetInfo().attributes; }

    const GradeInfo& GetGrades() const { return m_grades; }
    ItemGrade GetGrade() const { return m_grades.overall; }
    GradeKind GetGradeKind() const { return m_gradeKind; }
    uint8_t GetGradeValue() const { return m_gradeValue; }
    /// A change of kind clears the grade value.
    void SetGradeKind(GradeKind kind);
    void SetGradeValue(uint8_t value) { m_gradeValue = value; }
    uint8_t GetMaterialMark() const { return m_materialMark; }
    void SetMaterialMark(uint8_t mark) { m_materialMark = mark; }

    /// As many as the item has; 0 is an empty socket.
    std::span<const uint8_t> GetSockets() const { return std::span(m_gems).first(m_socketCount); }
    uint8_t GetSocketCount() const { return m_socketCount; }
    void SetSocketCount(int count);
    uint8_t GetUpgradeLevel() const { return m_upgradeLevel; }
    // These two exchange the old bonuses for the new, and leave the grades and the price as they are.
    void SetUpgradeLevel(uint8_t level);
    /// False for a socket that the item does not have, or an unknown gem.
    bool SetGem(size_t socket, uint8_t gem);

    /// Item prototypes; 0 is an empty socket. Records carry no runes.
    const std::array<uint16_t, kRuneSocketCount>& GetRunes() const { return m_runes; }
    /// Exchanges the old rune's attributes for the new one's.
    void SetRune(size_t socket, uint16_t runeId);
    /// 1 or 2 for the first free socket; 0 if there is none.
    int GetFreeRuneSocket() const;
    /// The highest character level that one of the runes asks for.
    uint16_t GetRuneLevelRequirement() const;
    /// `sign` is 1 or -1.
    void AddRuneAttributes(int sign);
    int16_t GetValueWithoutRunes(Attribute attribute) const;

    void ComputeGrades();
    void ComputePrice();
    AttributeLimit GetAttributeLimit(Attribute attribute) const;
    bool IsAttributeAtLimit(Attribute attribute) const;
    void LimitAttribute(Attribute attribute, int16_t limit);
    void LimitAttributes(const AttributeValues& limits);
    void ApplyAttributeLimits();

    /// Adds random gains of up to `grade`, of which `promotions` are sure to reach it, and draws a durability.
    void ApplyGrade(ItemGrade grade, int promotions);

    static bool CanGraftAttribute(EquipmentKind kind, Attribute attribute);
    /// Moves one attribute halfway to that of `material`. `discount` is a fraction of the fee. A refusal changes
    /// nothing.
    GraftOutcome CheckUpgrade(const CEquipment& material, bool checkUpgradeLevels, Attribute attribute, float discount,
                              uint32_t gold);

    /// The item that a character would get in exchange for this one, to suit its class and attributes.
    Compensation GetCompensationItem(uint8_t classId, uint8_t level, const BaseAttributes& attributes) const;
    /// The same, with the candidates and the new item taken from that item table.
    Compensation GetCompensationItem(const CItemMgr& items, uint8_t classId, uint8_t level,
                                     const BaseAttributes& attributes) const;

private:
    size_t GetRecordRoom() const override { return kMaxItemRecordSize; }
    uint32_t GetPriceMultiplier() const override;

    void BuildGemBonuses();
    void BuildUpgradeBonuses();
    void AddBonuses(int sign);
    void AddToAttribute(Attribute attribute, int amount);
    int GetRuneShare(Attribute attribute) const;
    int GetGain(Attribute attribute) const { return m_attributes[attribute] - GetInfo().attributes[attribute]; }
    ItemGrade GradeOf(Attribute attribute) const;
    void Reassess();
    double GetOptionAtLevel(OptionPlane plane, ItemGrade grade, Attribute attribute, uint16_t level) const;
    void RollAttribute(Attribute attribute, ItemGrade grade, int& promotions);
    void RollDurability();
    void InheritFrom(const CEquipment& old);

    AttributeValues m_attributes;
    GradeInfo m_grades{};
    std::array<uint8_t, kMaxSockets> m_gems{};
    std::array<AttributeBonus, 2 * kMaxSockets> m_gemBonuses{};
    std::array<AttributeBonus, 6> m_upgradeBonuses{};
    std::array<uint16_t, kRuneSocketCount> m_runes{};
    uint8_t m_socketCount = 0;
    uint8_t m_upgradeLevel = 0;
    uint8_t m_materialMark = 0;
    GradeKind m_gradeKind = GradeKind::Plain;
    uint8_t m_gradeValue = 0;
};
