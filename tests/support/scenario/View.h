#pragma once

// The world as the player looks at it: the character entering it at a place of the sample village, from which the
// tests see its townsfolk, and the view turned with the mouse.

#include "common/base/math/Vector3.h"
#include "tests/support/scenario/Scenario.h"

#include <functional>

namespace test
{
/// South of the market, where the camera behind the character sees the elder, the smith and the traders.
constexpr CVector3 kSouthOfTheMarket{1418.0f, 10.0f, 1440.0f};

/// The character enters the world at that place, and every box of the entry has gone; failures are the test's.
void ReachWorldAt(CScenario& game, const CVector3& place);

/// The player holds Space and moves the pointer sideways, `step` pixels a frame, until `there` holds, and lets Space
/// go; when it no longer holds a few frames later, the turn goes on. Near a side of the screen Space goes up while the
/// pointer goes back to the middle. False when the view never brought it within a wait's patience; Space is up then
/// too.
bool TurnTheViewUntil(CScenario& game, int step, const std::function<bool()>& there);

/// The player rolls the mouse wheel toward him by that many notches, a few frames apart so that each one counts.
void BringTheViewNearer(CScenario& game, int notches);
} // namespace test
