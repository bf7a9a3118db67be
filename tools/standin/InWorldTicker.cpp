/*
 * Wraps an in-world turn in a ticker that looks up the period, the stay and the game client afresh
 * each time it is called, and returns when it wants to be called next.
 */
#include "tools/standin/InWorldTicker.h"

#include "tools/standin/PlayTime.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <utility>

namespace standin
{
void AddInWorldTicker(CResponders& responders, std::chrono::milliseconds ServerOptions::*period, InWorldTurn turn)
{
    responders.AddTicker([period, turn = std::move(turn)](
                             CServer& server, ServerClock::time_point now) -> std::optional<ServerClock::time_point> {
        const std::chrono::milliseconds every = server.Options().*period;
        if (every <= std::chrono::milliseconds::zero())
            return std::nullopt;
        WorldState& world = server.State<WorldState>();
        // The stay must belong to this very character: EndStay clears `staying` but leaves the
        // world's characterId alone, so the id by itself does not show that he is still in the
        // world.
        const bool inWorld = world.characterId != 0 && server.State<PlayTimeState>().staying == world.characterId;
        if (CConnection* client = server.Client(Service::Game); client && inWorld)
            turn(*client, world);
        // Returned even when the turn was skipped, so that turns resume once a character enters.
        return now + every;
    });
}
} // namespace standin
