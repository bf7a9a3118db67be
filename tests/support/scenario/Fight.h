#pragma once

// Fights of the sample zone, as the tests that need a wounded or a dead character bring them about.

#include "tests/support/scenario/Scenario.h"

#include <cstdint>

namespace test
{
/// The first wolf of the sample zone's pack.
constexpr uint32_t kFirstWolf = 0x80010001;

/// A plain swing at the creature, as the attack resolution sends it; false when it could not be sent.
bool SwingAt(uint32_t target);
/// The wolves bite the player to death while it swings at the wolf; failures are the test's.
void BittenToDeath(CScenario& game, uint32_t wolf = kFirstWolf);
} // namespace test
