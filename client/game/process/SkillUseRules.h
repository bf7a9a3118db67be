#pragma once

// The rules that decide whether the selected skill may start: its weapon, its mana cost, the gatherers' tools and
// the texts of the refusals.

#include "client/gamedata/tables/ItemType.h"

#include <cstdint>
#include <optional>

struct SkillProtoType;

namespace skilluse
{
constexpr int kNoText = 0;
/// The chat's refusals of a skill as it starts: one that the tables do not hold, one without a target, one whose
/// mana the character lacks.
constexpr int kUnknownSkillText = 144;
constexpr int kNoTargetText = 145;
constexpr int kNoManaText = 146;

/// What a skill's weapon kind asks of the hands: the refusal's text, kNoText for a silent one, or nothing when the
/// skill may be used. `mainHand` and `offHand` are None when the hand is empty; `slot11` is equipment slot 11.
struct Hands
{
    ItemType mainHand = ItemType::None;
    bool mainHandWornOut = false;
    ItemType offHand = ItemType::None;
    ItemType slot11 = ItemType::None;
};
std::optional<int> CheckWeapon(uint32_t weaponKind, uint16_t skillId, const Hands& hands);

/// Whether a gathering skill of that grade may work a monster of kind `m` (the low 16 bits of its identifier).
bool IsGatheringAllowed(uint16_t skillId, uint8_t grade, uint32_t m);
/// Monster kinds that only gathering works.
constexpr bool IsGatheringKind(uint32_t m)
{
    return m >= 3101 && m <= 3499;
}

/// The text of a refusal reason of the status record, with the number it is formatted with (0 for none).
struct ReasonText
{
    int text = kNoText;
    int argument = 0;
};
ReasonText TextOfReason(int reason);

/// The text of the first status effect that blocks a skill whose grade carries lock code 11, or kNoText.
template <class HasEffect>
int BlockingEffectText(HasEffect&& hasEffect)
{
    struct Block
    {
        uint8_t effect;
        int text;
    };
    static constexpr Block kBlocks[] = {{7, 816},  {19, 802}, {20, 803},  {21, 804}, {22, 805},
                                        {23, 806}, {8, 2224}, {30, 4228}, {31, 4229}};
    for (const Block& block : kBlocks)
        if (hasEffect(block.effect))
            return block.text;
    return kNoText;
}
} // namespace skilluse
