#pragma once

// What the game server does in time while the character is in the world: the world's own turns, the natural
// regeneration, the upkeep of the chants.

#include "tools/standin/Responders.h"

#include <chrono>
#include <functional>

namespace standin
{
struct ServerOptions;
struct WorldState;

/// One turn, on the server's thread and under its lock, with the game link open and the character in the world: from
/// the character login to the logout or the return to the character select.
using InWorldTurn = std::function<void(CConnection& client, WorldState& world)>;

/// Has `turn` come at every period that the server's option `period` gives while the character is in the world; with
/// that option at zero, as in the tests that do not set it, it never comes.
void AddInWorldTicker(CResponders& responders, std::chrono::milliseconds ServerOptions::*period, InWorldTurn turn);
} // namespace standin
