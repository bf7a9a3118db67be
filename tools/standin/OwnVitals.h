#pragma once

#include "tools/standin/Connection.h"
#include "tools/standin/WorldState.h"

namespace standin
{
/// Tells the client the character's hit points and mana as the server now has them, after anything but a fight, whose
/// replies carry them.
void SendOwnVitals(CConnection& client, const WorldState& world);
} // namespace standin
