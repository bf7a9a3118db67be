#include "client/game/control/ObstacleStep.h"

#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/format/BodyContacts.h"

namespace control
{
namespace
{
/// A step that keeps less than this share of itself along what it meets, within about 15 degrees of running
/// straight into it, meets it head-on.
constexpr float kHeadOnShare = 0.26f;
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
} // namespace

std::optional<CVector3> StepPastObstacles(const CVector3& feet, const CVector3& step)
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
    // while it runs. Along it at the full pace instead, unless that leaves almost nothing or runs into a second one.
    const CVector3 along = heading - *away * into;
    if (along.Length() < kHeadOnShare)
        return std::nullopt;
    const CVector3 slide = along.GetNormalized() * pace;
    if (const std::optional<CVector3> next = WallAhead(reference, slide);
        next && Vec3Dot(slide / pace, *next) < -kHeadOnShare)
        return std::nullopt;
    return CVector3{slide.x, step.y, slide.z};
}
} // namespace control
