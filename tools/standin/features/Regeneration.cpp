// The character's natural regeneration: while it is in the world, alive and below its maxima, its hit points and mana
// come back a little at every turn, and the game server tells the client their new values, as it does after a
// draught.

#include "tools/standin/InWorldTicker.h"
#include "tools/standin/OwnVitals.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

namespace standin
{
void AddRegeneration(CResponders& responders)
{
    AddInWorldTicker(responders, &ServerOptions::regenerationPeriod, [](CConnection& client, WorldState& world) {
        if (world.RegenerateOwnVitals())
            SendOwnVitals(client, world);
    });
}
} // namespace standin
