/*
 * Computes the character's maxima and moves its hit points, mana and place through entry,
 * restoring and regeneration. Maxima are never stored: each use derives them from the current
 * level, class and attributes, so a change to those counts at once. EnterAs swaps the state of two
 * characters through leftCharacters.
 */
#include "tools/standin/WorldState.h"

#include "client/gamedata/status/AttributeSet.h"
#include "client/gamedata/status/StatusRecord.h"

#include <algorithm>

namespace standin
{
namespace
{
StatusRecord BaseStatusOf(const WorldState& world)
{
    // Fixes the meaning of the array's five places; whoever fills ownAttributes must keep this
    // order.
    const auto& [strength, dexterity, constitution, intelligence, wisdom] = world.ownAttributes;
    const BaseAttributes attributes{.strength = strength,
                                    .dexterity = dexterity,
                                    .constitution = constitution,
                                    .intelligence = intelligence,
                                    .wisdom = wisdom};
    StatusRecord status;
    status.ComputeBase(AttributeSet::From(attributes), world.ownLevel, static_cast<uint8_t>(world.ownClass));
    return status;
}

/// Never lowers a value that lies above the maximum already.
uint16_t Raised(uint16_t value, int gain, uint16_t maximum)
{
    // The sum is an int, so it cannot wrap near 65535. With a maximum of 100, 95 + 10 gives 100,
    // while 120 stays 120.
    return static_cast<uint16_t>(std::clamp(value + gain, int{value}, std::max(int{value}, int{maximum})));
}
} // namespace

uint16_t WorldState::OwnMaxHitPoints() const
{
    return BaseStatusOf(*this).maxHP;
}

uint16_t WorldState::OwnMaxMana() const
{
    return BaseStatusOf(*this).maxMP;
}

void WorldState::EnterAs(uint32_t id)
{
    // Entering again as the same character keeps its current place and bars.
    if (characterId == id)
        return;
    if (characterId != 0)
    {
        // Saved before the lines below overwrite them. Level, class and attributes are not kept
        // here, since the character login gives them.
        leftCharacters[characterId] = {
            .place = own, .hitPoints = ownHitPoints, .mana = ownMana, .experience = ownExperience};
        const auto found = leftCharacters.find(id);
        // A copy: the entry stays in the map until this character leaves again and overwrites it.
        const LeftCharacter back = found != leftCharacters.end()
                                       ? found->second
                                       : LeftCharacter{.place = kVillage, .hitPoints = kFull, .mana = kFull};
        own = back.place;
        ownHitPoints = back.hitPoints;
        ownMana = back.mana;
        ownExperience = back.experience;
    }
    characterId = id;
}

void WorldState::RestoreOwnVitals()
{
    ownHitPoints = OwnMaxHitPoints();
    ownMana = OwnMaxMana();
}

bool WorldState::RegenerateOwnVitals()
{
    // The dead stay dead until something else restores them.
    if (ownHitPoints == 0)
        return false;
    const StatusRecord status = BaseStatusOf(*this);
    const uint16_t hitPoints = Raised(ownHitPoints, status.hpRegen, status.maxHP);
    const uint16_t mana = Raised(ownMana, status.mpRegen, status.maxMP);
    // Compares the capped results, so full bars report no change even when the regeneration is
    // above 0.
    const bool changed = hitPoints != ownHitPoints || mana != ownMana;
    ownHitPoints = hitPoints;
    ownMana = mana;
    return changed;
}
} // namespace standin
