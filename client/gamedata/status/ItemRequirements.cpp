/*
 * Checks a wearer's attributes, level and class against an item. `MeetsItemRequirements` builds on
 * `MayWear` and adds the conditions for a worn item to count.
 */
#include "client/gamedata/status/ItemRequirements.h"

namespace
{
int GetEffectiveLevel(const CItem& item, const Wearer& wearer)
{
    const CEquipment* equipment = item.AsEquipment();
    // Enhancement helps only with the item's own requirements: level 40, bonus 2 and grade value 3
    // make 45 for this item.
    const bool enhanced = equipment && equipment->GetGradeKind() == GradeKind::Enhanced;
    return wearer.level + wearer.levelBonus + (enhanced ? equipment->GetGradeValue() : 0);
}
} // namespace

bool MayWear(const CItem& item, const Wearer& wearer)
{
    const ItemInfo& info = item.GetInfo();
    const int level = GetEffectiveLevel(item, wearer);
    if (IsCharacterAttribute(info.requirementKind) && wearer.stats.Get(info.requirementKind) < info.requirementValue)
        return false;
    if (info.requirementKind == RequirementKind::Level && level < info.requirementValue)
        return false;
    if (const CEquipment* equipment = item.AsEquipment(); equipment && level < equipment->GetRuneLevelRequirement())
        return false;
    return IsClassInMask(info.classMask, wearer.classId);
}

bool MeetsItemRequirements(const CEquipment* item, const Wearer& wearer)
{
    if (!item || item->GetNumOrDurability() == 0 || !MayWear(*item, wearer))
        return false;

    const ItemInfo& info = item->GetInfo();
    const int level = GetEffectiveLevel(*item, wearer);
    // Two zeros mean that the item has no level range.
    const bool anyLevel = info.minLevel == 0 && info.maxLevel == 0;
    // The range uses the effective level and includes both ends; the rune check uses the bare
    // level.
    return (anyLevel || (level >= info.minLevel && level <= info.maxLevel)) &&
           wearer.level >= item->GetRuneLevelRequirement();
}
