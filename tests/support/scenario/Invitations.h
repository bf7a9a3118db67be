#pragma once

// What the other player of the stand-in's world asks of the character, sent as the server relays it.

#include "tests/support/scenario/Scenario.h"
#include "tools/standin/Connection.h"

#include <cstdint>
#include <string_view>

namespace test
{
/// The other player asks the character into her party.
void SendPartyInvitation(CScenario& game);
/// A player of the given identifier and name asks the character into his party, over the client's game connection
/// (each client's connection is taken from the server once).
void SendPartyInvitation(standin::CConnection& game, uint32_t inviter, std::string_view name);
} // namespace test
