#include "client/game/control/ObstacleStep.h"

#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/format/BodyContacts.h"

#include <limits>

namespace control
{
namespace
{
/// The least share of a step left along what it meets, below which the step meets it head-on: about the sine of 15
/// degrees for a steered step, of 2 for a run toward a goal.
constexpr float kSteeredShare = 0.26f;
constexpr float kTowardGoalShare = 0.035f;
/// A slide that would run into a second obstacle more nearly head-on than this has come into a corner.
constexpr float kCornerShare = 0.26f;
/// A wall's normal that points this little sideways (a floor's or a ceiling's) gives no way along it.
constexpr float kLeastSideways = 0.001f;

CVector3 Level(const CVector3& v)
{
    return {v.x, 0, v.z};
}

/// The level direction away from the wall that a body at `reference` meets after `step`, when it meets one.
std::optional<CVector3> WallAhead(const CVector3& reference, const CVector3& step)
{
    const std::optional<CVector3> normal = CCollision::GetInstance().FindWall(reference, step);
    if (!normal || Level(*normal).Length() <= kLeastSideways)
        return std::nullopt;
    return Level(*normal).GetNormalized();
}

/// `goalDistance` is how far off the goal lies, which a slide along the obstacle must not run past.
std::optional<CVector3> Step(const CVector3& feet, const CVector3& step, float headOnShare, float goalDistance)
{
    const float pace = Level(step).Length();
    if (pace <= 0)
        return step;
    const CVector3 reference = feet + kAxisY * kBodyHeight;
    const CVector3 heading = Level(step) / pace;
    const std::optional<CVector3> away = WallAhead(reference, Level(step));
    const float into = away ? Vec3Dot(heading, *away) : 0;
    if (into >= 0)
        return step;

    // The collision would take off only the share that presses on the obstacle, and leave the body creeping along it
    // while it runs. Along it at the full pace instead, unless that leaves almost nothing, runs into a second one, or
    // passes the point from which the goal lies straight across, where it would turn about and run back.
    const CVector3 along = heading - *away * into;
    const float share = along.Length();
    if (share < headOnShare || share * goalDistance < pace)
        return std::nullopt;
    const CVector3 slide = along / share * pace;
    if (const std::optional<CVector3> next = WallAhead(reference, slide);
        next && Vec3Dot(slide / pace, *next) < -kCornerShare)
        return std::nullopt;
    return CVector3{slide.x, step.y, slide.z};
}
} // namespace

std::optional<CVector3> StepPastObstacles(const CVector3& feet, const CVector3& step)
{
    return Step(feet, step, kSteeredShare, std::numeric_limits<float>::infinity());
}

std::optional<CVector3> StepTowardGoal(const CVector3& feet, const CVector3& step, const CVector3& toGoal)
{
    return Step(feet, step, kTowardGoalShare, Level(toGoal).Length());
}
} // namespace control
