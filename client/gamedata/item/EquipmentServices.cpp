// Equipment: what an NPC can do with it. The client previews the result; the server decides.

#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ClassTable.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/TypeSet.h"

#include <algorithm>

namespace
{
using enum RequirementKind;

// The only level besides 0 that IsPartlyUpgraded accepts. Level 9, for instance, counts as partly
// upgraded.
constexpr uint8_t kFullUpgradeLevel = 10;

/// A compensation list, and the attribute by which a candidate is picked from it.
struct ListChoice
{
    uint8_t list;
    RequirementKind requirement;
};

// Class ids start at 1, so id n takes bit n - 1: Classes({1, 5, 6}) sets bits 0, 4 and 5, which is
// 0x31. An id outside 1 to 32 would shift by an invalid amount.
constexpr uint32_t Classes(std::initializer_list<int> classIds)
{
    uint32_t mask = 0;
    for (const int classId : classIds)
        mask |= 1u << (classId - 1);
    return mask;
}

struct ClassRule
{
    ItemType type;
    uint32_t classMask;
    ListChoice choice;
};

// Scanned from the top, and the first row that fits both the type and the class wins. The shield
// row inverts its mask, so it names the classes that are left out.
constexpr ClassRule kClassRules[] = {
    {ItemType::ConArmour, Classes({1, 5, 6}), {74, Constitution}},
    {ItemType::ConArmour, Classes({4, 11, 12}), {75, Constitution}},
    {ItemType::DexArmour, Classes({2, 7, 8}), {78, Dexterity}},
    {ItemType::DexArmour, Classes({3, 9, 10}), {76, Dexterity}},
    {ItemType::DexHelm, Classes({2, 7, 8}), {79, Dexterity}},
    {ItemType::DexHelm, Classes({3, 9, 10}), {77, Dexterity}},
    {ItemType::Shield, ~Classes({5, 12}), {73, Constitution}},
    {ItemType::DexHead, Classes({18, 24}), {81, Dexterity}},
    {ItemType::DexHead, Classes({22, 23}), {80, Dexterity}},
};

/// The character gets the choice whose attribute is the higher, and `usual` when the two are equal.
struct AttributeRule
{
    CTypeSet types;
    ListChoice usual;
    ListChoice other;
};

// A tie goes to the first choice, which need not be the list of the item's own type: type 15 with
// equal constitution and wisdom is served from list 13.
constexpr AttributeRule kAttributeRules[] = {
    {{11, 13}, {11, Strength}, {13, Constitution}}, {{12, 14}, {12, Strength}, {14, Constitution}},
    {{15}, {13, Constitution}, {15, Wisdom}},       {{16}, {14, Constitution}, {16, Wisdom}},
    {{30, 31}, {31, Strength}, {30, Constitution}}, {{33, 34}, {34, Strength}, {33, Constitution}},
};

// The array is indexed by the enumerator, so its order must follow RequirementKind up to Level.
// Any kind beyond Level gives 0 instead of reading past the end.
uint16_t ValueOf(RequirementKind kind, uint8_t level, const BaseAttributes& attributes)
{
    const uint16_t values[] = {0,
                               attributes.strength,
                               attributes.dexterity,
                               attributes.constitution,
                               attributes.intelligence,
                               attributes.wisdom,
                               level};
    return kind <= Level ? values[static_cast<size_t>(kind)] : 0;
}

// Class rules come before attribute rules, so a match on class settles the list whatever the
// attributes are. A type that neither table covers uses its own number as the list and its own
// requirement. At the attribute rules, type 11 with strength 40 and constitution 50 gets list 13.
ListChoice ChooseList(const ItemInfo& info, uint8_t classId, uint8_t level, const BaseAttributes& attributes)
{
    for (const ClassRule& rule : kClassRules)
    {
        if (rule.type == info.type && IsClassInMask(rule.classMask, classId))
            return rule.choice;
    }
    for (const AttributeRule& rule : kAttributeRules)
    {
        if (!rule.types.Contains(info.type))
            continue;
        const auto value = [&](const ListChoice& choice) { return ValueOf(choice.requirement, level, attributes); };
        return value(rule.usual) < value(rule.other) ? rule.other : rule.usual;
    }
    return {static_cast<uint8_t>(info.type), info.requirementKind};
}

bool IsPartlyUpgraded(const CEquipment& item)
{
    return item.GetUpgradeLevel() != 0 && item.GetUpgradeLevel() != kFullUpgradeLevel;
}

// The discount is a fraction of the fee: 0.1 on 1000 saves 100 and leaves 900. A negative discount
// saves nothing, because TruncateGold turns it into 0, and the minimum keeps the subtraction from
// wrapping below zero.
uint32_t Discounted(uint32_t fee, float discount)
{
    const auto saving = static_cast<uint16_t>(TruncateGold(static_cast<double>(discount) * fee));
    return fee - std::min<uint32_t>(saving, fee);
}
} // namespace

bool CEquipment::CanGraftAttribute(EquipmentKind kind, Attribute attribute)
{
    return AttributeApplies(kind, attribute);
}

// Despite its name, this also carries out the graft on this item once every check has passed. The
// first check that fails decides the result, and the item is then unchanged. The material and the
// gold are only read, so using them up is left to the caller. Results from the gold check onwards
// carry the discounted fee.
GraftOutcome CEquipment::CheckUpgrade(const CEquipment& material, bool checkUpgradeLevels, Attribute attribute,
                                      float discount, uint32_t gold)
{
    if (!CanGraftAttribute(GetKind(), attribute))
        return {GraftResult::WrongAttribute};
    if (material.GetPrototypeID() != GetPrototypeID())
        return {GraftResult::DifferentItems};
    // Grades run from S upwards in value, so the smaller enumerator is the better grade. A
    // material of equal or better grade passes.
    if (GetGrade() < material.GetGrade())
        return {GraftResult::MaterialTooPoor};

    const uint32_t fee = Discounted(GetGraftPrice(), discount);
    if (gold < fee)
        return {GraftResult::NotEnoughGold, fee};
    if (checkUpgradeLevels && (IsPartlyUpgraded(*this) || IsPartlyUpgraded(material)))
        return {GraftResult::PartlyUpgraded, fee};

    // Runes are left out on both sides, so they neither raise the average nor get grafted in.
    const int own = GetValueWithoutRunes(attribute);
    // The average of both values, with a half rounded up: 10 and 13 give (13 + 10 + 1) / 2 = 12. A
    // material that is weaker in this attribute lowers it: own 14 and material 10 also give 12, a
    // change of -2.
    const int grafted = (material.GetValueWithoutRunes(attribute) + own + 1) / 2;
    if (attribute == Attribute::MinDamage && grafted > GetValueWithoutRunes(Attribute::MaxDamage))
        return {GraftResult::MinAboveMax, fee};

    AddToAttribute(attribute, grafted - own);
    BuildGemBonuses();
    Reassess();
    // From here on the item is no longer Plain, so GetCompensationItem answers NotPlain for it.
    SetGradeKind(GradeKind::Rolled);
    return {GraftResult::Grafted, fee};
}

Compensation CEquipment::GetCompensationItem(uint8_t classId, uint8_t level, const BaseAttributes& attributes) const
{
    Compensation exchange = GetCompensationItem(CItemMgr::GetInstance(), classId, level, attributes);
    // The factory's CreateItem leaves the serial number at 0, so a real one is assigned here.
    // Refused exchanges use up no number.
    if (exchange.item)
        exchange.item->SetUID(CItemFactory::GetInstance().NewSerial());
    return exchange;
}

Compensation CEquipment::GetCompensationItem(const CItemMgr& items, uint8_t classId, uint8_t level,
                                             const BaseAttributes& attributes) const
{
    const ItemInfo& info = GetInfo();
    if (m_gradeKind != GradeKind::Plain)
        return {CompensationResult::NotPlain};
    // InheritFrom divides by this level, so a level of 0 has to be turned away before the
    // exchange.
    if (info.level == 0)
        return {CompensationResult::NoCandidate};

    const ListChoice choice = ChooseList(info, classId, level, attributes);
    // This looks at what the class has at this level, not at the character's own attributes. If
    // that is 120, its half of 60 covers a requirement of 60 and no exchange is needed, while 61
    // goes on.
    if (GetClassAttributeAtLevel(classId, choice.requirement, level) / 2 >= info.requirementValue)
        return {CompensationResult::NotNeeded};

    // Here the character's actual attribute counts, as the bound for the search in the chosen
    // list.
    const auto limit = static_cast<int16_t>(ValueOf(choice.requirement, level, attributes));
    const uint16_t candidate = items.GetBestItemOfCategory(choice.list, limit);
    if (candidate == 0)
        return {CompensationResult::NoCandidate};

    const ItemInfo* candidateInfo = items.GetItemInfo(candidate);
    std::unique_ptr<CItem> item = candidateInfo ? CItemFactory::CreateItem(*candidateInfo) : nullptr;
    if (!item || !item->AsEquipment())
        return {CompensationResult::CreationFailed};

    // This must come before the price difference is taken, because it changes the durability and
    // the computed price on which GetBuyPrice depends.
    item->AsEquipment()->InheritFrom(*this);
    // The unsigned subtraction may wrap, and the cast brings the sign back: 100 - 250 becomes
    // -150. A positive difference means that the old item was worth more.
    const auto difference = static_cast<int32_t>(GetBuyPrice() - item->GetBuyPrice());
    return {CompensationResult::Exchanged, std::move(item), difference};
}

// Runs on the new item. It scales the old gains to the new level, then grades the result, trims
// attributes that came out better than the old item's grade, and grades again. The old item's
// level must not be 0.
void CEquipment::InheritFrom(const CEquipment& old)
{
    const uint16_t oldLevel = old.GetInfo().level;
    SetNumOrDurability(old.GetNumOrDurability());
    SetMaxNumOrDurability(old.GetMaxNumOrDurability());
    for (const Attribute attribute : kAllAttributes)
    {
        // The product is formed in 64 bits before the division, which cuts off the fraction: a
        // gain of 30 at level 40 becomes 45 at level 60.
        const int64_t gain = int64_t{old.GetGain(attribute)} * GetInfo().level / oldLevel;
        AddToAttribute(attribute, static_cast<int16_t>(gain));
    }

    // The exchange must not improve the grade.
    ComputeGrades();
    for (const Attribute attribute : kAllAttributes)
    {
        const ItemGrade grade = m_grades.attributes[attribute];
        // Smaller means better, so this picks attributes graded above the old item as a whole. An
        // attribute of grade S keeps its scaled value.
        if (grade < old.GetGrade() && grade != ItemGrade::S)
        {
            const double value = GetOptionAtLevel(OptionPlane::RollHigh, old.GetGrade(), attribute, oldLevel);
            m_attributes[attribute] = static_cast<int16_t>(static_cast<int>(value));
        }
    }
    // The loop may have replaced attributes, which makes the grades from the first pass stale.
    ComputeGrades();
    ComputePrice();
}
