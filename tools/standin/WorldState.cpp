#include "tools/standin/WorldState.h"

#include "client/gamedata/status/AttributeSet.h"
#include "client/gamedata/status/StatusRecord.h"

namespace standin
{
namespace
{
StatusRecord BaseStatusOf(const WorldState& world)
{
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
    if (characterId == id)
        return;
    if (characterId != 0)
    {
        leftCharacters[characterId] = {
            .place = own, .hitPoints = ownHitPoints, .mana = ownMana, .experience = ownExperience};
        const auto found = leftCharacters.find(id);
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
} // namespace standin
