/*
 * Converts directions into yaw, pitch and roll and applies them to offsets and rotations.
 */
#include "client/engine/effect/script/EffectScriptMath.h"

#include <cmath>

FlightAngles AnglesFromPoints(const CVector3& from, const CVector3& to)
{
    const CVector3 a = from.GetNormalized();
    const CVector3 b = to.GetNormalized();
    const CVector3 d = (b - a).GetNormalized();
    const CVector3 c = Vec3Cross(b, d);
    const CVector3 e = Vec3Cross(c, b).GetNormalized();
    // `e` is the part of the change of direction `d` at right angles to `b`, so `t` measures how
    // sharp the turn is, from 0 to 1.
    const float t = Vec3Dot(d, e);

    FlightAngles angles;
    const float horizontal = std::sqrt(b.x * b.x + b.z * b.z);
    // Straight up or down has no horizontal part; the pitch is then a quarter turn.
    angles.pitch = horizontal > 0 ? -std::atan(b.y / horizontal) : (b.y > 0 ? -1.570795f : b.y < 0 ? 1.570795f : 0);
    angles.yaw = std::atan2(b.x, b.z);
    // Equals atan(t / 9.80665), the bank angle against gravity: the sharpest turn, t = 1, leans by
    // about 0.1 radians.
    angles.roll = t == 0 ? 0 : 1.570795f - std::atan2(9.80665f, t);
    return angles;
}

FlightAngles FacingOf(const CVector3& origin, const CVector3& direction)
{
    constexpr float kFar = 1000000;
    // At this distance the position of `origin` hardly matters, so the result is the direction's
    // own yaw with a pitch near 0.
    return AnglesFromPoints(origin, origin + CVector3{direction.x * kFar, 0, direction.z * kFar});
}

CVector3 TurnOffset(const CVector3& offset, const FlightAngles& angles)
{
    return Vec3TransformPoint(offset, MatrixRotationYawPitchRoll(angles.yaw, angles.pitch, angles.roll));
}

CQuaternion RotationOf(const FlightAngles& angles)
{
    return QuaternionRotationYawPitchRoll(angles.yaw, angles.pitch, angles.roll);
}
