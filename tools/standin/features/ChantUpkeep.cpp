// The upkeep of the chants: while a chant that costs mana is on, it draws its cost again at every turn, and once the
// mana no longer covers that, it ends, as the skill's tooltip tells the player.

#include "tools/standin/Chants.h"
#include "tools/standin/InWorldTicker.h"
#include "tools/standin/OwnVitals.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

namespace standin
{
namespace
{
void PayUpkeep(CConnection& client, WorldState& world)
{
    if (world.ownHitPoints == 0)
        return;
    bool paid = false;
    for (auto chant = world.ownChants.begin(); chant != world.ownChants.end();)
    {
        const uint16_t upkeep = chant->second.upkeep;
        if (upkeep == 0)
        {
            ++chant;
            continue;
        }
        if (upkeep > world.ownMana)
        {
            SendEnchantNotice(client, world.characterId, 0, chant->second.effect, false);
            chant = world.ownChants.erase(chant);
            continue;
        }
        world.ownMana = static_cast<uint16_t>(world.ownMana - upkeep);
        paid = true;
        ++chant;
    }
    if (paid)
        SendOwnVitals(client, world);
}
} // namespace

void AddChantUpkeep(CResponders& responders)
{
    AddInWorldTicker(responders, &ServerOptions::chantUpkeepPeriod, PayUpkeep);
}
} // namespace standin
