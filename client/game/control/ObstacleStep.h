#pragma once

#include "common/base/math/Vector3.h"

#include <optional>

namespace control
{
/// The step that a body on foot standing at `feet` takes when it means to take `step` (one movement step, world
/// units): the step itself, unchanged, in the open or away from what it touches; along a wall, prop, trunk or character
/// that it meets at a slant, at the same pace, so that it slides past rather than presses on; none when it walks
/// straight into one, or into a corner, where it can only stand.
std::optional<CVector3> StepPastObstacles(const CVector3& feet, const CVector3& step);
} // namespace control
