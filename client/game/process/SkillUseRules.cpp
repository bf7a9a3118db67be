/*
 * Judges from plain values whether a skill may start, and picks the number of the text that
 * explains a refusal. CheckWeapon turns the weapon kind into a test of the main hand, the off hand
 * or slot 11. In its answer an empty optional means allowed, while kNoText is a refusal without
 * words, so callers must test for a value and not for zero. Gathering is looked up in a table of
 * monster ranges, and nothing here keeps state.
 */
#include "client/game/process/SkillUseRules.h"

#include "client/gamedata/tables/SkillProtoType.h"

#include <algorithm>
#include <initializer_list>

namespace skilluse
{
namespace
{
/// The first skill whose dagger counts as a one-handed sword.
constexpr uint16_t kDaggerSkill = 0x8104;

bool IsOneOf(ItemType type, std::initializer_list<ItemType> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Relies on the order of the ItemType enumerators: a type inserted between `first` and `last`
// passes as well.
bool InRange(ItemType type, ItemType first, ItemType last)
{
    return type >= first && type <= last;
}

/// A main-hand rule: no weapon refuses silently, a worn-out one with text 271, a wrong one with its text.
std::optional<int> MainHand(const Hands& hands, bool fits, int text)
{
    if (hands.mainHand == ItemType::None)
        return kNoText;
    // The fit is tested before the wear, so a wrong weapon that is also worn out gets the text for
    // the wrong weapon.
    if (!fits)
        return text;
    if (hands.mainHandWornOut)
        return 271;
    return std::nullopt;
}

// Unlike the main hand, an empty off hand is refused with the text, and wear is not looked at.
std::optional<int> OffHand(const Hands& hands, ItemType wanted, int text)
{
    if (hands.offHand != wanted)
        return text;
    return std::nullopt;
}

// One permission: `skill` works the monster kinds `from` to `to`, both included, from `grade`
// upward.
struct GatheringRow
{
    uint16_t skill;
    uint32_t from;
    uint32_t to;
    uint8_t grade;
};

constexpr GatheringRow kGatheringRows[] = {
    {40449, 3101, 3150, 0},
    {40450, 3151, 3200, 0},
    {40451, 3201, 3225, 0},
    {40452, 3226, 3250, 0},
    {40451, 3251, 3275, 1},
    {40452, 3276, 3300, 1},
    {40451, 3301, 3325, 2},
    {40452, 3326, 3350, 2},
    {40451, 3351, 3375, 3},
    {40452, 3376, 3400, 3},
    {40451, 3401, 3425, 4},
    {40452, 3426, 3450, 4},
    // Besides the rows, two skills work the first kinds at any grade.
    {40451, 3101, 3150, 0},
    {40452, 3151, 3200, 0},
};
} // namespace

std::optional<int> CheckWeapon(uint32_t weaponKind, uint16_t skillId, const Hands& hands)
{
    using enum ItemType;
    ItemType main = hands.mainHand;
    switch (weaponKind)
    {
    case 0:
        return std::nullopt;
    case 1:
        // Only the local copy changes. MainHand still reads the real hand for emptiness and wear,
        // so a worn-out dagger is refused with 271 here too.
        if (skillId == kDaggerSkill && main == Dagger)
            main = OneHandedSword;
        return MainHand(hands, InRange(main, OneHandedSword, TwoHandedBlunt), 147);
    case 3:
        return MainHand(hands, IsOneOf(main, {TwoHandedSword, TwoHandedAxe, TwoHandedBlunt}), 800);
    case 4:
        return MainHand(hands, IsOneOf(main, {OneHandedSword, OneHandedAxe, OneHandedBlunt}), 149);
    case 5:
        return MainHand(hands, main == Dagger, 148);
    case 7:
        return MainHand(hands, main == Bow || main == Crossbow, 150);
    case 8:
        // Whatever lies in the off hand will do.
        if (hands.offHand == None)
            return 501;
        return std::nullopt;
    case 9:
        return OffHand(hands, SkillAGuard, 502);
    case 10:
        // Slot 11 has rules of its own: empty refuses silently, a wrong type gives 149, and wear
        // is not tested.
        if (hands.slot11 == None)
            return kNoText;
        if (!InRange(hands.slot11, ComBlunt, OppSlusher))
            return 149;
        return std::nullopt;
    case 11:
        return OffHand(hands, SkillAAttack, 503);
    case 12:
        return OffHand(hands, SkillAGun, 505);
    case 13:
        return OffHand(hands, SkillAKnife, 506);
    case 14:
        return MainHand(hands, main == OppTalon, 500);
    default:
        // Kinds 2 and 6, and any unknown one, cannot be used.
        return kNoText;
    }
}

// One matching row is enough, so a skill may have several ranges. Skill 40451 on kind 3260 falls
// in the row 3251 to 3275: grade 0 is refused and grade 1 allowed.
bool IsGatheringAllowed(uint16_t skillId, uint8_t grade, uint32_t m)
{
    return std::any_of(std::begin(kGatheringRows), std::end(kGatheringRows), [&](const GatheringRow& row) {
        return row.skill == skillId && m >= row.from && m <= row.to && grade >= row.grade;
    });
}

// Reasons 9 and 10 alone carry a number for their text; an unknown reason gives kNoText and 0.
ReasonText TextOfReason(int reason)
{
    switch (reason)
    {
    case 1:
        return {814};
    case 2:
        return {143};
    case 3:
        return {815};
    case 4:
        return {817};
    case 5:
        return {2722};
    case 6:
    case 7:
        return {2723};
    case 8:
        return {2724};
    case 9:
        return {4236, 10000};
    case 10:
        return {4237, 4000};
    case 11:
        return {4238};
    default:
        return {};
    }
}
} // namespace skilluse
