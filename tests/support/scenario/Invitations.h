#pragma once

// What the other player of the stand-in's world asks of the character, sent as the server relays it.

#include "tests/support/scenario/Scenario.h"

namespace test
{
/// The other player asks the character into her party.
void SendPartyInvitation(CScenario& game);
} // namespace test
