// The character's natural regeneration: while it is in the world, alive and below its maxima, its hit points and mana
// come back a little at every turn, and the game server tells the client their new values, as it does after a
// draught.

#include "tools/standin/OwnVitals.h"
#include "tools/standin/PlayTime.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

namespace standin
{
namespace
{
std::optional<ServerClock::time_point> Regenerate(CServer& server, ServerClock::time_point now)
{
    const std::chrono::milliseconds period = server.Options().regenerationPeriod;
    if (period <= std::chrono::milliseconds::zero())
        return std::nullopt;
    WorldState& world = server.State<WorldState>();
    // From the character login to the logout or the return to the character select.
    const bool inWorld = world.characterId != 0 && server.State<PlayTimeState>().staying == world.characterId;
    if (CConnection* client = server.Client(Service::Game); client && inWorld && world.RegenerateOwnVitals())
        SendOwnVitals(*client, world);
    return now + period;
}
} // namespace

void AddRegeneration(CResponders& responders)
{
    responders.AddTicker(Regenerate);
}
} // namespace standin
