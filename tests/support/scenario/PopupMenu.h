#pragma once

// The character menu as the player uses it: opened on a target as a click on it opens it, then one entry clicked.

#include "client/net/protocol/WireTypes.h"
#include "tests/support/scenario/Scenario.h"

#include <windows.h>

#include <cstdint>
#include <optional>

namespace test
{
/// Where a click finds a character in the world: its name label, or its model off the label.
enum class PointOn
{
    Label,
    Model,
};

/// A screen point on the creature's label or model, when the creature is in sight.
std::optional<POINT> PointOnCreature(CreatureId target, PointOn where);
/// Runs frames until that point has stood still from one frame to the next, as it does once the camera rests; the
/// point then, or nothing when the creature stayed out of sight or the point kept moving.
std::optional<POINT> RestingPointOnCreature(CScenario& game, CreatureId target, PointOn where);
/// Waits until the point on the creature stands still, then clicks it through the system's pointer with Shift held,
/// as the player opens the menu of another player or of a castle or camp object. Fails unless its menu opened.
void ShiftClickForMenu(CScenario& game, CreatureId target, PointOn where);

/// Opens the menu of an NPC or a player as a click on it within reach builds it, waits until the menu stands still
/// beside its target, and clicks the entry of that command (and parameter) through the system's pointer. Failures are
/// the test's.
void ChooseFromMenu(CScenario& game, CreatureId target, int32_t command, std::optional<int32_t> param = {});
/// The second half of that, for a menu that the test opened itself: waits until the open menu stands still and clicks
/// the entry of the command (and parameter).
void ChooseFromOpenMenu(CScenario& game, int32_t command, std::optional<int32_t> param = {});
/// The screen point that those click on the entry of the command (and parameter) of the open menu, where it stands
/// now; nothing when the menu is shut or has no such entry.
std::optional<POINT> PointOnMenuEntry(int32_t command, std::optional<int32_t> param = {});
} // namespace test
