#pragma once

#include "common/base/math/Vector3.h"

#include <optional>

namespace control
{
/// The step that a body on foot standing at `feet` takes when it means to take `step` (one movement step, world
/// units): the step itself, unchanged, in the open or away from what it touches; along a wall, prop, trunk or character
/// that it meets at a slant, at the same pace, so that it slides past rather than presses on; none when it walks
/// straight into one (within about 15 degrees: the keys, which steer, turn off it until it slides), or into a corner,
/// where it can only stand.
std::optional<CVector3> StepPastObstacles(const CVector3& feet, const CVector3& step);

/// The same for a run toward a goal that lies along `toGoal` (level, world units) from `feet`, a place or a creature:
/// at any plain slant it slides along what it meets, as the collision takes a body, so that it gets round a short
/// obstacle; it stands where the goal lies straight across the obstacle, within a step or about 2 degrees, which is as
/// near as sliding along it brings the body.
std::optional<CVector3> StepTowardGoal(const CVector3& feet, const CVector3& step, const CVector3& toGoal);
} // namespace control
