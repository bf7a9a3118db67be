#include "client/game/control/ControlCamera.h"

#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/objects/PropObstacles.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/engine/world/weather/Weather.h"
#include "common/base/FrameTimers.h"
#include "common/base/math/Projection.h"
#include "common/base/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace
{
constexpr CVector3 kUp{0, 1, 0};
constexpr float kGroundClearance = 30.0f;
/// The nearest view that the wheel allows: no clearance from a house brings the eye nearer to the point it looks at,
/// or the device would cut away the character itself.
constexpr float kNearestView = 100.0f;
/// The device draws nothing nearer than this.
constexpr float kDrawnFrom = 50.0f;
/// How finely the eye's way in before a house that comes too near it is found.
constexpr int kClearanceHalvings = 16;
/// The steps by which a wall that holds the eye too near lifts it.
constexpr float kLiftStep = 0.1f;
/// The nearest that a prop brings the eye to the point looked at. Nearer, an eye that a low view has brought down to
/// the ground would look past the character's head with him below the picture; the eye stays beyond the prop instead,
/// and the prop, in the way, is left out of the picture.
constexpr float kNearestPropHold = 300.0f;
/// How far from a prop the eye keeps.
constexpr float kPropClearance = kGroundClearance;
/// How high above the eye a prop that holds it may reach and still lift it over its top; the eye stays in a taller one,
/// which is then left out of the picture, rather than leap up a post.
constexpr float kPropLiftReach = 150.0f;
/// How far short of a prop that holds it the eye stops.
constexpr float kPropRounding = 1.0f;
/// Below this distance the view sinks toward the ground, down to 40 units at 100.
constexpr float kCloseDistance = 200.0f;
constexpr float kHitShakeDepth = 10.0f;
constexpr float kHitShakeStep = 0.08f;
constexpr float kHitShakeEnd = 3.14159f;
constexpr float kHitShakeStart = 0.01f;
/// The post effect that a quake switches on (the first filter), and the one that, while on, keeps it as it is (the
/// eleventh).
constexpr ScreenEffect kQuakeEffect = ScreenEffect::AfterImage;
constexpr ScreenEffect kQuakeKeeper = ScreenEffect::Saturation2;

/// A fade in, a hold and a fade out, counted in whole ticks.
struct TimedCurve
{
    float rise = 0;
    float hold = 0;
    float fall = 0;
    float elapsed = 0;

    bool IsRunning() const { return rise > 0; }
    float Level() const
    {
        if (elapsed <= rise)
            return elapsed / rise;
        if (elapsed < rise + hold)
            return 1.0f;
        return fall > 0 ? 1.0f - (elapsed - rise - hold) / fall : 0.0f;
    }
    bool IsOver() const { return elapsed >= rise + hold + fall; }
};

struct Quake
{
    float length = -1.0f;
    float elapsed = 0;
    CVector3 amplitude;
};

struct CameraEffects
{
    int timer = kNoFrameTimer;
    float ticksPerSecond = 30;
    float hitShake = 0;
    Quake quake;
    TimedCurve weather;
    TimedCurve tint;
    uint32_t tintColor = 0xFFFFFFFF;
    bool quakeFilterOn = false;
};

CameraEffects g_effects;

float FrameTicks()
{
    return GetTimerTicks(g_effects.timer);
}

float WholeFrameTicks()
{
    return std::trunc(FrameTicks());
}

/// Keeps the eye that far above the ground, and above the water where that lies over the ground: nothing is drawn for
/// an eye under the surface but the surface itself, which then fills the picture.
void HoldAboveGround(CVector3& eye)
{
    const CTerrain& terrain = CTerrain::GetInstance();
    const float ground = terrain.GetHeight(eye);
    const float surface = std::max(ground, terrain.GetWaterHeight(eye).value_or(ground));
    eye.y = std::max(eye.y, surface + kGroundClearance);
}

CVector3 HeldAboveGround(CVector3 eye)
{
    HoldAboveGround(eye);
    return eye;
}

/// How far below the point looked at, about the chest, the character's legs are kept in sight too.
constexpr float kLegsBelowLookAt = 100.0f;

/// How far the view sinks toward the ground at that distance from the point looked at.
float CloseSink(float distance)
{
    return distance < kCloseDistance ? 40.0f - (distance - 100.0f) * 0.4f : 0.0f;
}

/// Sinks look-at point and eye when the camera is close; the eye still keeps above the ground, or a low view pulled in
/// would sink it into the grass or under the ground.
void LowerWhenClose(float distance, CVector3& lookAt, CVector3& eye)
{
    if (distance >= kCloseDistance)
        return;
    const float k = CloseSink(distance);
    lookAt.y -= k;
    eye.y -= k;
    HoldAboveGround(eye);
}

/// Whether no house stands between the legs and the eye.
bool SeesLegs(const CVector3& legs, const CVector3& eye)
{
    const float length = Vec3Distance(eye, legs);
    return length > 0 && ReachBeforeHouses(legs, (eye - legs) * (1 / length), length) >= length;
}

/// A low house part beside him, such as a counter or the side of a ramp, may stand so near that no eye brought in
/// before it along its way is as far as the nearest view. The eye is lifted over it instead, by the steps by which a
/// wall behind him lifts it, toward the highest pitch: each step's eye is held before the houses and kept clear of them
/// as the placement keeps it, and the first whose eye, sunk as near views sink, sees his legs, no nearer than the
/// nearest view, is taken. Returns how far from the point looked at the eye then is; with no such step, nothing, and
/// the eye is left where it is.
std::optional<float> LiftOverToLegs(const CVector3& lookAt, const CVector3& legs, CVector3& eye)
{
    const CVector3 way = eye - lookAt;
    const float length = way.Length();
    const float across = std::hypot(way.x, way.z);
    const float nearest = std::min(length, kNearestView);
    if (!(across > 0))
        return std::nullopt;
    const CVector3 flat{way.x / across, 0, way.z / across};
    for (float raised = std::asin(way.y / length) + kLiftStep; raised < CControlCamera::kMaxPitch + kLiftStep;
         raised += kLiftStep)
    {
        const float pitch = std::min(raised, CControlCamera::kMaxPitch);
        const CVector3 unit = flat * std::cos(pitch) + kUp * std::sin(pitch);
        const float reach = ReachClearOfHouses(lookAt, unit, ReachBeforeHouses(lookAt, unit, length), 0);
        if (reach < nearest)
            continue;
        const CVector3 lifted = HeldAboveGround(lookAt + unit * reach);
        if (SeesLegs(legs, HeldAboveGround(lifted - CVector3{0, CloseSink(reach), 0})))
        {
            eye = lifted;
            return reach;
        }
    }
    return std::nullopt;
}

/// Beside a doorway or below a window the line to the point looked at may pass a house while its wall stands between
/// the eye and the character's legs, and the eye would end inside the house with him hidden behind the wall. The eye is
/// then brought in along its way by the share of the line from the legs that reaches the wall, which for an upright
/// wall keeps that line in front of it, where that leaves the eye no nearer than the nearest view, and is otherwise
/// lifted over what hides them. Returns how far from the point looked at the eye then is.
std::optional<float> KeepLegsInSight(const CVector3& lookAt, CVector3& eye)
{
    const CVector3 legs = lookAt - CVector3{0, kLegsBelowLookAt, 0};
    const float length = Vec3Distance(eye, lookAt);
    // The eye as a near view sinks it, which sees less over a low part of a house.
    const CVector3 seen = HeldAboveGround(eye - CVector3{0, CloseSink(length), 0});
    const float legsLength = Vec3Distance(seen, legs);
    if (!(legsLength > 0) || !(length > 0))
        return std::nullopt;
    const float held = ReachBeforeHouses(legs, (seen - legs) * (1 / legsLength), legsLength);
    if (held >= legsLength)
        return std::nullopt;
    const float reach = length * held / legsLength - kPropRounding;
    if (reach < kNearestView)
        return LiftOverToLegs(lookAt, legs, eye);
    const CVector3 unit = (eye - lookAt) * (1 / length);
    const float clear = ReachClearOfHouses(lookAt, unit, reach, kNearestView);
    eye = lookAt + unit * clear;
    HoldAboveGround(eye);
    return clear;
}

/// Lifts an eye that has come into a low prop over it, unless that would bring it too near a house. The eye stays in a
/// taller one, which then holds it and so is left out of the picture, rather than leap up a post.
void LiftOutOfProps(const CVector3& lookAt, CVector3& eye)
{
    const std::optional<float> above = HeightAboveProps(eye, kPropClearance, kPropLiftReach);
    if (!above)
        return;
    const CVector3 lifted{eye.x, *above, eye.z};
    const float length = Vec3Distance(lifted, lookAt);
    if (length > 0 && ReachClearOfHouses(lookAt, (lifted - lookAt) * (1 / length), length, 0) >= length)
        eye = lifted;
}

/// A prop between the point looked at and the eye brings the eye in before it, as a wall does, where that leaves the
/// eye no nearer than `kNearestPropHold`. Otherwise the eye stays beyond the prop, which stands in the way and so is
/// left out of the picture. The line tested ends where the ground has lifted the eye, since that may carry it into a
/// prop. Returns how far from the point looked at a prop has brought the eye in, if one has.
std::optional<float> KeepOutOfProps(const CVector3& lookAt, CVector3& eye)
{
    const CVector3 way = eye - lookAt;
    const float length = way.Length();
    const float share = length > 0 ? ShareBeforeProps(lookAt, eye, kPropClearance) : 1;
    // A little short of the prop, so that an eye that then sinks along its side is not taken to be in it.
    const float held = share * length - kPropRounding;
    if (share < 1 && held >= kNearestPropHold)
    {
        // Along the way in the eye may pass a house's corner, which the wall's own clearance did not look at.
        const CVector3 unit = way * (1 / length);
        const float reach = ReachClearOfHouses(lookAt, unit, held, kNearestView);
        eye = lookAt + unit * reach;
        HoldAboveGround(eye);
        return reach;
    }
    LiftOutOfProps(lookAt, eye);
    return std::nullopt;
}

/// How many times a house that the eye comes too near pushes it away before the eye is left where it is.
constexpr int kClearancePushes = 6;
/// How much beyond its clearance a pushed eye goes, so that rounding does not leave it just inside.
constexpr float kPushMargin = 1.0f;

/// A surface of a house that faces up more than this, more than a roof does, is a floor that one may stand on.
constexpr float kFloorUpright = 0.8f;

/// The point that `from` reaches along `way`, flat, where it stands `nearest` from the point looked at; nothing when
/// the way leads nowhere flat.
std::optional<CVector3> CarriedOut(const CVector3& lookAt, const CVector3& from, const CVector3& way, float nearest)
{
    const CVector3 flat{way.x, 0, way.z};
    const float length = flat.Length();
    if (!(length > 0))
        return std::nullopt;
    const CVector3 unit = flat * (1 / length);
    // |from + unit t - lookAt| = nearest, for the t beyond `from`.
    const CVector3 offset = from - lookAt;
    const float b = Vec3Dot(offset, unit);
    const float c = Vec3Dot(offset, offset) - nearest * nearest;
    const float root = b * b - c;
    if (root < 0)
        return std::nullopt;
    return from + unit * (-b + std::sqrt(root));
}

/// The steps along a line at which it is asked whether it has come into a room, and how finely the place is then found.
constexpr float kRoomStep = 20.0f;
constexpr int kRoomHalvings = 5;

/// How high above a point a house part may stand and still close the room over it.
constexpr float kRoomHeightReach = 2000.0f;

/// The first house triangle along a segment: how far along the segment it lies, and the upright share of its normal.
struct HouseHit
{
    float along;
    float upright;
};

std::optional<HouseHit> FirstHouseHit(const CVector3& from, const CVector3& to)
{
    std::vector<CVector3> points;
    CTerrain::GetInstance().GetHouseTrianglesAlongSegment(from, to, points);
    std::optional<HouseHit> first;
    float nearest = Vec3Distance(from, to);
    for (size_t i = 0; i + 3 <= points.size(); i += 3)
    {
        const TriangleCorners corners(&points[i], 3);
        float hit = 0;
        if (IntersectRayTriangle(from, to, corners, hit) && hit > 0 && hit < nearest)
        {
            nearest = hit;
            first = HouseHit{.along = hit, .upright = std::abs(TriangleNormal(corners).y)};
        }
    }
    return first;
}
} // namespace

bool StandsInAHouseRoom(const CVector3& point)
{
    const float ground = CTerrain::GetInstance().GetHeight(point);
    if (!(point.y > ground))
        return false;
    const std::optional<HouseHit> below = FirstHouseHit(point, {point.x, ground - kPushMargin, point.z});
    return below && below->upright >= kFloorUpright &&
           FirstHouseHit(point, point + CVector3{0, kRoomHeightReach, 0}).has_value();
}

namespace
{
/// How far along the direction from the point looked at, up to `reach`, the line goes before it comes into a room;
/// `reach` when its end is in none. A room is entered only by its door, so a line that ends outside one has not passed
/// through it.
float ReachBeforeRooms(const CVector3& lookAt, const CVector3& direction, float reach)
{
    if (!StandsInAHouseRoom(lookAt + direction * reach))
        return reach;
    float outside = 0;
    float inside = reach;
    for (float along = kRoomStep; along < reach; along += kRoomStep)
    {
        if (StandsInAHouseRoom(lookAt + direction * along))
        {
            inside = along;
            break;
        }
        outside = along;
    }
    for (int halving = 0; halving < kRoomHalvings; ++halving)
    {
        const float middle = (outside + inside) / 2;
        (StandsInAHouseRoom(lookAt + direction * middle) ? inside : outside) = middle;
    }
    return outside;
}
} // namespace

// Before a house's open door the line to the eye may pass the doorway, and the eye would end in the room, where the
// front wall hides the character, or on its floor beside his feet, looking up at him, and a click's ray from there
// would meet the room rather than the ground outside.
CVector3 EyeKeptOutOfRooms(const CVector3& lookAt, const CVector3& eye, float nearest)
{
    const CVector3 way = eye - lookAt;
    const float length = way.Length();
    if (!(length > 0) || !StandsInAHouseRoom(eye))
        return eye;
    const CVector3 unit = way * (1 / length);
    // Short of the doorway by the eye's clearance from its sides and its lintel, as before a wall.
    const float held =
        ReachClearOfHouses(lookAt, unit, std::max(ReachBeforeRooms(lookAt, unit, length) - kPushMargin, 0.0f), 0);
    CVector3 kept = lookAt + unit * held;
    if (held < nearest)
    {
        if (const std::optional<CVector3> carried = CarriedOut(lookAt, kept, -way, nearest))
            kept = *carried;
    }
    HoldAboveGround(kept);
    return kept;
}

namespace
{
/// A character who stands nearer to a wall than the eye's clearance, or in a corner under a low ceiling, leaves no eye
/// on his own side clear of the houses: whatever the placement and the steps after it left, the wall would be cut open
/// and the outdoors show through it. Each house triangle still too near pushes the eye straight away from itself,
/// into the room, over or past him, as far as the clearance. The pushed eye is taken when no house stands between it
/// and the point looked at and none is left too near; otherwise it stays where it was.
void PushClearOfHouses(const CVector3& lookAt, CVector3& eye, float nearest)
{
    if (const std::optional<CVector3> pushed = EyePushedClearOfHouses(lookAt, eye, nearest))
        eye = *pushed;
}

} // namespace

std::optional<CVector3> EyePushedClearOfHouses(const CVector3& lookAt, const CVector3& eye, float nearest)
{
    const float clearance = EyeClearance();
    CVector3 pushed = eye;
    std::vector<CVector3> points;
    bool carried = false;
    for (int push = 0; push <= kClearancePushes; ++push)
    {
        points.clear();
        CTerrain::GetInstance().GetHouseTrianglesAroundSegment(pushed, pushed, clearance, points);
        std::optional<CVector3> nearestPoint;
        float nearestDistance = clearance;
        for (size_t first = 0; first + 3 <= points.size(); first += 3)
        {
            const CVector3 point = TriangleNearestPoint(TriangleCorners(&points[first], 3), pushed);
            if (const float distance = Vec3Distance(point, pushed); distance < nearestDistance)
            {
                nearestDistance = distance;
                nearestPoint = point;
            }
        }
        if (!nearestPoint)
        {
            // Pushed off a wall right behind him, or out of a corner, the eye may come nearer to the point looked at
            // than the nearest view, where it looks down on him more steeply than any tilt that the player can set:
            // it goes on the way the walls pushed it, out to the nearest view, and is pushed again from there.
            if (carried || Vec3Distance(pushed, lookAt) >= nearest || pushed == eye)
                break;
            carried = true;
            const std::optional<CVector3> past = CarriedOut(lookAt, pushed, pushed - eye, nearest);
            if (!past)
                return std::nullopt;
            pushed = *past;
            continue;
        }
        if (push == kClearancePushes || !(nearestDistance > 0))
            return std::nullopt;
        pushed = *nearestPoint + (pushed - *nearestPoint) * ((clearance + kPushMargin) / nearestDistance);
    }
    if (pushed == eye || Vec3Distance(pushed, lookAt) < nearest - kPushMargin)
        return std::nullopt;
    const CVector3 way = pushed - lookAt;
    const float length = way.Length();
    // Straight above the point looked at the view has no up.
    if (std::hypot(way.x, way.z) < kPushMargin)
        return std::nullopt;
    if (ReachBeforeHouses(lookAt, way * (1 / length), length) < length)
        return std::nullopt;
    return HeldAboveGround(pushed);
}

std::optional<CVector3> EyeRestingAboveFloor(const CVector3& lookAt, const CVector3& direction, float distance)
{
    const float clearance = EyeClearance();
    const CVector3 end = lookAt + direction * distance;
    const std::optional<HouseHit> hit = FirstHouseHit(lookAt, end);
    if (!hit || hit->upright < kFloorUpright)
        return std::nullopt;
    const float floor = lookAt.y + direction.y * hit->along;
    // Never above the point looked at, which would turn the view that the player sank into one that looks down.
    return CVector3{end.x, std::min(floor + clearance + kPushMargin, lookAt.y), end.z};
}

std::optional<CVector3> EyeMovedOffHouses(const CVector3& lookAt, const CVector3& direction, float held)
{
    // A little short of the house that holds the line, from which the eye could not be pushed away.
    const float along = std::max(held - kPushMargin, 0.0f);
    return EyePushedClearOfHouses(lookAt, lookAt + direction * along, 0);
}

CVector3 EyeDirection(float yaw, float pitch)
{
    return {std::cos(pitch) * std::cos(yaw), std::sin(pitch), -std::cos(pitch) * std::sin(yaw)};
}

float ReachBeforeHouses(const CVector3& lookAt, const CVector3& direction, float distance)
{
    const CVector3 candidate = lookAt + direction * distance;
    float reach = distance;
    std::vector<CVector3> points;
    CTerrain::GetInstance().GetHouseTrianglesAlongSegment(lookAt, candidate, points);
    for (size_t i = 0; i + 3 <= points.size(); i += 3)
    {
        float hit = 0;
        if (IntersectRayTriangle(lookAt, candidate, TriangleCorners(&points[i], 3), hit) && hit > 0 && hit < reach)
            reach = hit;
    }
    return reach;
}

float EyeClearance()
{
    const CViewCamera& view = CViewCamera::GetInstance();
    const float up = std::tan(view.GetFieldOfView() / 2);
    const float across = view.GetAspect() > 0 ? up / view.GetAspect() : up;
    return kDrawnFrom * std::sqrt(1 + up * up + across * across);
}

float ReachClearOfHouses(const CVector3& lookAt, const CVector3& direction, float reach, float nearest)
{
    const float least = std::min(reach, nearest);
    if (!(reach > least))
        return reach;
    const float clearance = EyeClearance();
    std::vector<CVector3> points;
    CTerrain::GetInstance().GetHouseTrianglesAroundSegment(lookAt + direction * least, lookAt + direction * reach,
                                                           clearance, points);
    const auto isHeldAt = [&](size_t first, float along) {
        return TrianglePointDistance(TriangleCorners(&points[first], 3), lookAt + direction * along) < clearance;
    };

    // Along a line the distance from a triangle grows on both sides of its least, so the points that a triangle holds
    // form one stretch: the eye goes in to where the stretch begins, or to the least reach when it begins nearer. Once
    // below a triangle's stretch the eye never comes back into it, but it may come into the stretch of a triangle that
    // let it through before, so the triangles are tried again until none holds it.
    float along = reach;
    for (bool moved = true; moved && along > least;)
    {
        moved = false;
        for (size_t first = 0; first + 3 <= points.size() && along > least; first += 3)
        {
            if (!isHeldAt(first, along))
                continue;
            if (isHeldAt(first, least))
                return least;
            float free = least;
            float held = along;
            for (int halving = 0; halving < kClearanceHalvings; ++halving)
            {
                const float middle = (free + held) / 2;
                (isHeldAt(first, middle) ? held : free) = middle;
            }
            along = free;
            moved = true;
        }
    }
    return along;
}

namespace
{
/// The distance from the point to the nearest point of the box.
float BoxDistance(const CVector3& point, const CVector3& low, const CVector3& high)
{
    return Vec3Max(Vec3Max(low - point, point - high), {}).Length();
}

/// The steps by which the eye is lifted from a pitch toward the highest one, as many as one gathering of the house
/// triangles answers, and how far the eye goes at each before a house holds it, as `ReachBeforeHouses` tells, where
/// that is nearer than the nearest view.
///
/// Only the houses that a step's own query would ask count for it, and of them only the triangles that it could meet
/// within the nearest view. A triangle reaches as far as its test lets a hit through about its edges, and a hit lies
/// no nearer than the box around that reach: the triangles are tried from the nearest box on, and once a hit is
/// nearer than the next box the rest are left untried.
class CLiftSteps
{
public:
    CLiftSteps(const CVector3& lookAt, float yaw, float from, float distance, float nearest)
        : m_lookAt(lookAt), m_nearest(nearest)
    {
        for (float raised = from; m_count < kMaxSteps && raised < CControlCamera::kMaxPitch; ++m_count)
        {
            raised = std::min(raised + kLiftStep, CControlCamera::kMaxPitch);
            m_pitches[m_count] = raised;
            m_directions[m_count] = EyeDirection(yaw, raised);
            m_ends[m_count] = lookAt + m_directions[m_count] * distance;
            m_nearEnds[m_count] = lookAt + m_directions[m_count] * (nearest + kRounding);
        }
        SegmentFanTriangles found;
        CTerrain::GetInstance().GetHouseTrianglesAlongSegments(lookAt, std::span(m_ends.data(), m_count),
                                                               nearest + kRounding, found);
        KeepThoseInReach(found, CVector3{std::sin(yaw), 0, std::cos(yaw)});
    }

    size_t Count() const { return m_count; }
    float Pitch(size_t step) const { return m_pitches[step]; }
    const CVector3& Direction(size_t step) const { return m_directions[step]; }

    /// Up to the nearest view; once the reach is no farther than `beaten`, any value up to that.
    ///
    /// The triangle that held the last step is tried first: a wall that holds the eye at one step mostly holds it at
    /// the next as well, and then the rest need not be tried.
    float Reach(size_t step, float beaten)
    {
        float reach = m_nearest;
        if (m_lastHolder < m_candidates.size())
            reach = std::min(reach, HitWithin(m_candidates[m_lastHolder], step, reach));
        for (size_t index = 0; index < m_candidates.size(); ++index)
        {
            const Candidate& candidate = m_candidates[index];
            if (candidate.distance >= reach || reach <= beaten)
                break;
            if (const float hit = HitWithin(candidate, step, reach); hit < reach)
            {
                reach = hit;
                m_lastHolder = index;
            }
        }
        return reach;
    }

private:
    static constexpr size_t kMaxSteps = SegmentFanTriangles::kMaxSegments;
    /// How far a step's segment may stray from the upright plane in which all steps lie, and a hit from where it
    /// should lie, by rounding.
    static constexpr float kRounding = 1;

    struct Candidate
    {
        std::array<CVector3, 3> corners;
        /// The box around the triangle's reach, and its distance from the point looked at.
        CVector3 low;
        CVector3 high;
        float distance = 0;
        uint32_t segments = 0;
    };

    /// Where the step's segment meets the triangle, if nearer than `reach`; otherwise `reach`.
    float HitWithin(const Candidate& candidate, size_t step, float reach) const
    {
        float hit = 0;
        if ((candidate.segments & (1u << step)) != 0 &&
            SegmentMeetsBox(m_lookAt, m_nearEnds[step], candidate.low, candidate.high) &&
            IntersectRayTriangle(m_lookAt, m_ends[step], candidate.corners, hit) && hit > 0 && hit < reach)
            return hit;
        return reach;
    }

    /// Leaves out the triangles that keep clear of the upright plane through the point looked at in which all steps
    /// lie (whose normal is `across`) or of the ball of the nearest view around it, and orders the others.
    void KeepThoseInReach(const SegmentFanTriangles& found, const CVector3& across)
    {
        m_candidates.reserve(found.segments.size());
        for (size_t triangle = 0; triangle < found.segments.size(); ++triangle)
        {
            const TriangleCorners corners(&found.points[3 * triangle], 3);
            const float reach = EdgeTestReach(corners) + kRounding;
            float lowest = PlaneDistance(across, m_lookAt, corners[0]);
            float highest = lowest;
            for (const CVector3& corner : corners.subspan<1>())
            {
                lowest = std::min(lowest, PlaneDistance(across, m_lookAt, corner));
                highest = std::max(highest, PlaneDistance(across, m_lookAt, corner));
            }
            const CVector3 grown{reach, reach, reach};
            Candidate candidate{.corners = {corners[0], corners[1], corners[2]},
                                .low = Vec3Min(corners[0], Vec3Min(corners[1], corners[2])) - grown,
                                .high = Vec3Max(corners[0], Vec3Max(corners[1], corners[2])) + grown,
                                .segments = found.segments[triangle]};
            candidate.distance = BoxDistance(m_lookAt, candidate.low, candidate.high);
            if (lowest <= reach && highest >= -reach && candidate.distance < m_nearest)
                m_candidates.push_back(candidate);
        }
        std::ranges::sort(m_candidates, {}, &Candidate::distance);
    }

    CVector3 m_lookAt;
    float m_nearest;
    size_t m_count = 0;
    std::array<float, kMaxSteps> m_pitches{};
    std::array<CVector3, kMaxSteps> m_directions{};
    std::array<CVector3, kMaxSteps> m_ends{};
    /// Where each step's segment leaves the nearest view.
    std::array<CVector3, kMaxSteps> m_nearEnds{};
    std::vector<Candidate> m_candidates;
    /// The candidate whose hit was the last step's reach, if any was.
    size_t m_lastHolder = SIZE_MAX;
};

void SwitchQuakeFilter(bool quaking)
{
    CPostEffect* postEffect = CSceneLayer::GetPostEffect();
    if (!postEffect)
        return;
    const bool kept = postEffect->IsEffectOn(kQuakeKeeper);
    if (quaking)
    {
        if (!kept)
            postEffect->SetEffect(kQuakeEffect, true);
        g_effects.quakeFilterOn = true;
    }
    else if (g_effects.quakeFilterOn)
    {
        // Only what the quake switched on is switched off.
        g_effects.quakeFilterOn = false;
        if (!kept)
            postEffect->SetEffect(kQuakeEffect, false);
    }
}
} // namespace

CControlCamera::CControlCamera()
{
    g_effects.tintColor = 0xFFFFFFFF;
}

void CControlCamera::ResetView()
{
    mode = kFollow;
    nextMode = kOrbit;
    path = {};
    yaw = kStartYaw;
    pitch = kStartPitch;
    secondPitch = kStartSecondPitch;
    followYaw = 0;
    distance = kStartDistance;
    secondDistance = kStartSecondDistance;
}

CVector3 CControlCamera::TakeQuakeOffset()
{
    Quake& quake = g_effects.quake;
    if (quake.length <= 0)
        return {};
    quake.elapsed += WholeFrameTicks();
    if (quake.elapsed > quake.length)
        quake.length = -1.0f;
    CVector3 offset;
    offset.z = static_cast<float>(Random() % 1000 - 500);
    offset.y = static_cast<float>(Random() % 1000 - 500);
    offset.x = static_cast<float>(Random() % 1000 - 500);
    return Vec3Scale(offset.GetNormalized(), quake.amplitude);
}

void CControlCamera::UpdateOrbit(float x, float y, float z, float heightOffset, float depthOffset)
{
    if (mode >= kPath)
        return UpdatePath();
    CVector3 lookAt{x, y + heightOffset, z + depthOffset};
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    const CVector3 offset = TakeQuakeOffset();
    // A house that holds the eye nearer than the distance brings the view as close as the wheel would, and it sinks
    // as far, or the character would stand below the picture beneath the point looked at.
    float reach = distance;
    CVector3 eye = PlaceEye(lookAt, -yaw, pitch, distance, reach);
    reach = std::min(reach, KeepLegsInSight(lookAt, eye).value_or(reach));
    reach = std::min(reach, KeepOutOfProps(lookAt, eye).value_or(reach));
    LowerWhenClose(std::min(distance, reach), lookAt, eye);
    LiftOutOfProps(lookAt, eye);
    PushClearOfHouses(lookAt, eye, std::min(distance, kNearestView));
    LookAt(eye, offset, lookAt);
}

void CControlCamera::UpdateFollow(float x, float y, float z, float givenYaw, float heightOffset, float depthOffset)
{
    if (mode >= kPath)
        return UpdatePath();
    followYaw = givenYaw;
    CVector3 lookAt{x, y + heightOffset, z + depthOffset};
    secondPitch = std::clamp(secondPitch, kMinPitch, kMaxPitch);

    if (g_effects.hitShake > 0)
    {
        lookAt.y -= kHitShakeDepth * std::sin(g_effects.hitShake);
        g_effects.hitShake += WholeFrameTicks() * kHitShakeStep;
        if (g_effects.hitShake > kHitShakeEnd)
            g_effects.hitShake = 0;
    }

    const CVector3 offset = TakeQuakeOffset();
    SwitchQuakeFilter(g_effects.quake.length > 0);
    float reach = secondDistance;
    CVector3 eye = PlaceEye(lookAt, givenYaw, secondPitch, secondDistance, reach);
    reach = std::min(reach, KeepLegsInSight(lookAt, eye).value_or(reach));
    reach = std::min(reach, KeepOutOfProps(lookAt, eye).value_or(reach));
    LowerWhenClose(std::min(secondDistance, reach), lookAt, eye);
    LiftOutOfProps(lookAt, eye);
    PushClearOfHouses(lookAt, eye, std::min(secondDistance, kNearestView));
    LookAt(eye, offset, lookAt);
}

void CControlCamera::UpdatePath()
{
    if (mode == kOff)
        return;
    const float dt = FrameTicks();
    path.elapsed += dt;
    path.position += path.velocity * dt;
    path.velocity += path.acceleration * dt;
    // A path of no length ends at once: it only places the eye.
    const float length = Vec3Distance(path.start, path.end);
    if (Vec3Distance(path.start, path.position) > length || length == 0)
        mode = nextMode;
    WriteView(path.position, path.target, path.position);
}

CVector3 CControlCamera::SetCollisionPosition(const CVector3& lookAt, float yaw, float pitch, float distance)
{
    float reach = distance;
    return PlaceEye(lookAt, yaw, pitch, distance, reach);
}

namespace
{
CVector3 PlaceEyeBeforeHouses(const CVector3& lookAt, float yaw, float pitch, float distance, float& reach, bool inRoom)
{
    constexpr float kMaxPitch = CControlCamera::kMaxPitch;
    CVector3 direction = EyeDirection(yaw, pitch);
    const float clearance = EyeClearance();
    // A view sunk below the point looked at whose line meets a house's floor first, in a room, would bring the eye in
    // to the floor beside him, from where it looks up past his head with him below the picture. The floor holds the
    // eye as the ground does outdoors: the eye rests above it, out where the line would have ended, and looks up at
    // him from there, brought in before the walls as any eye is. Only for a character in the room: outdoors, before
    // an open door, the floor beyond it would take the eye into the room.
    if (direction.y < 0 && inRoom)
    {
        if (const std::optional<CVector3> rest = EyeRestingAboveFloor(lookAt, direction, distance))
        {
            distance = Vec3Distance(*rest, lookAt);
            pitch = std::asin((rest->y - lookAt.y) / distance);
            direction = EyeDirection(yaw, pitch);
        }
    }
    const float held = ReachBeforeHouses(lookAt, direction, distance);
    reach = ReachClearOfHouses(lookAt, direction, held, 0);
    // A house so near behind the point looked at that the eye, kept clear of it, would come nearer to that point than
    // the nearest view lifts the eye over the point instead: along a wall the view would look past the character's
    // head, who stands below the picture, while from above it looks down on him. The pitch that the player set is
    // kept. The first step that leaves the eye clear at the nearest view wins; while none does, the one that leaves it
    // clear farthest out. The steps are asked for together, since each of them would ask the houses of the same place
    // anew. An eye clear at some point stands at least its clearance in front of the house that holds its line, so a
    // step held nearer than that is not looked at.
    const float nearest = std::min(distance, kNearestView);
    // A wall beside the line, which the line runs along or meets only aslant, would bring the eye in along it as far
    // as the wall stays that near, which beside the wall is up to the character: the eye is instead moved off the wall
    // from where the line ends, and keeps the view's distance and tilt, wherever that leaves it farther out.
    if (reach < held)
    {
        if (const std::optional<CVector3> moved = EyeMovedOffHouses(lookAt, direction, held);
            moved && Vec3Distance(*moved, lookAt) > std::max(reach, nearest))
        {
            reach = Vec3Distance(*moved, lookAt);
            return *moved;
        }
    }
    if (reach >= nearest)
        return HeldAboveGround(lookAt + direction * reach);
    // A step's eye goes no farther than the distance, nor, since only the nearest view has to be cleared, much beyond.
    const float liftedReach = std::min(distance, nearest + clearance);
    CVector3 farthestWay = direction;
    float farthest = held;
    for (float raised = pitch; reach < nearest && raised < kMaxPitch;)
    {
        CLiftSteps steps(lookAt, yaw, raised, distance, liftedReach);
        for (size_t step = 0; step < steps.Count() && reach < nearest; ++step)
        {
            raised = steps.Pitch(step);
            const CVector3& way = steps.Direction(step);
            // Below the full reach, so that a step that no house holds is told as such.
            const float beaten = std::min({farthest, reach + clearance, std::nextafter(liftedReach, 0.0f)});
            const float liftedHeld = steps.Reach(step, beaten);
            if (liftedHeld <= beaten)
                continue;
            if (liftedHeld > farthest)
            {
                farthest = liftedHeld;
                farthestWay = way;
            }
            if (liftedHeld < liftedReach && liftedHeld <= reach + clearance)
                continue;
            if (const float clear = ReachClearOfHouses(lookAt, way, liftedHeld, 0); clear > reach)
            {
                reach = clear;
                direction = way;
            }
        }
    }
    // Nowhere clear even where the device begins to draw, the character himself would be cut away: the eye goes as
    // far out as the houses let it, up to the nearest view.
    if (reach < kDrawnFrom)
    {
        direction = farthestWay;
        reach = ReachClearOfHouses(lookAt, direction, std::min(farthest, distance), nearest);
    }
    return HeldAboveGround(lookAt + direction * reach);
}
} // namespace

CVector3 CControlCamera::PlaceEye(const CVector3& lookAt, float yaw, float pitch, float distance, float& reach)
{
    const bool inRoom = StandsInAHouseRoom(lookAt);
    const CVector3 eye = PlaceEyeBeforeHouses(lookAt, yaw, pitch, distance, reach, inRoom);
    if (inRoom)
        return eye;
    // After every lift and move of the eye, each of which may have taken it through a doorway.
    const CVector3 kept = EyeKeptOutOfRooms(lookAt, eye, std::min(distance, kNearestView));
    if (kept != eye)
        reach = Vec3Distance(kept, lookAt);
    return kept;
}

void CControlCamera::WriteView(const CVector3& eye, const CVector3& target, const CVector3& viewTarget)
{
    lastEye = eye;
    lookAtPoint = viewTarget;
    CViewCamera& view = CViewCamera::GetInstance();
    view.SetViewMatrix(MatrixLookAt(eye, target, kUp));
    view.SetLookAtPoint(viewTarget);
}

void CControlCamera::LookAt(const CVector3& eye, const CVector3& offset, const CVector3& target)
{
    WriteView(eye + offset, target, target);
    lastEye = eye;

    TimedCurve& weather = g_effects.weather;
    if (weather.IsRunning())
    {
        weather.elapsed += WholeFrameTicks();
        const float level = weather.Level();
        if (weather.IsOver())
        {
            CWeather::GetInstance().SetOverride(std::nullopt);
            weather = {};
        }
        else if (level >= 0)
            CWeather::GetInstance().SetOverride(level);
    }

    TimedCurve& tint = g_effects.tint;
    if (tint.IsRunning())
    {
        tint.elapsed += WholeFrameTicks();
        if (tint.IsOver())
        {
            CSceneLayer::ScreenFlashColor = 0;
            tint = {};
        }
        else
        {
            uint32_t color = 0;
            CSceneLayer::ScreenFlashColor = LerpColor(color, 0, g_effects.tintColor, tint.Level());
        }
    }
}

void SetCameraTimer(int timer, float ticksPerSecond)
{
    g_effects.timer = timer;
    g_effects.ticksPerSecond = ticksPerSecond;
}

float GetCameraTicksPerSecond()
{
    return g_effects.ticksPerSecond;
}

void StartCameraHitShake()
{
    g_effects.hitShake = kHitShakeStart;
}

float GetCameraHitShake()
{
    return g_effects.hitShake;
}

void StartCameraQuake(float length, const CVector3& amplitude)
{
    g_effects.quake = {.length = length, .elapsed = 0, .amplitude = amplitude};
}

bool IsCameraQuakeRunning()
{
    return g_effects.quake.length > 0;
}

void StartWeatherBlend(float rise, float hold, float fall)
{
    g_effects.weather = {.rise = rise, .hold = hold, .fall = fall, .elapsed = 0};
}

bool IsWeatherBlendRunning()
{
    return g_effects.weather.IsRunning();
}

void StartScreenTint(float rise, float hold, float fall, uint32_t color)
{
    g_effects.tint = {.rise = rise, .hold = hold, .fall = fall, .elapsed = 0};
    g_effects.tintColor = color;
}

void ResetCameraEffects()
{
    const CameraEffects kept = g_effects;
    g_effects = {};
    g_effects.timer = kept.timer;
    g_effects.ticksPerSecond = kept.ticksPerSecond;
}

uint32_t LerpColor(uint32_t& out, uint32_t a, uint32_t b, float fraction)
{
    if (fraction > 1)
        fraction -= std::trunc(fraction);
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int from = static_cast<int>((a >> shift) & 0xFF);
        const int to = static_cast<int>((b >> shift) & 0xFF);
        const int channel = (from + static_cast<int>(fraction * static_cast<float>(to - from))) & 0xFF;
        result |= static_cast<uint32_t>(channel) << shift;
    }
    out = result;
    return result;
}
