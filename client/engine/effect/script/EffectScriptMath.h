#pragma once

#include "common/base/math/Quaternion.h"

/// Pitch, yaw and roll in radians.
struct FlightAngles
{
    float pitch = 0;
    float yaw = 0;
    float roll = 0;
};

/// The turn that faces from `from` towards `to`, both seen from the origin; the roll leans into a curve.
FlightAngles AnglesFromPoints(const CVector3& from, const CVector3& to);

/// The facing of a direction seen from `origin`: its horizontal part only.
FlightAngles FacingOf(const CVector3& origin, const CVector3& direction);

/// `offset` turned by yaw, pitch and roll.
CVector3 TurnOffset(const CVector3& offset, const FlightAngles& angles);

CQuaternion RotationOf(const FlightAngles& angles);

/// Degrees to radians as the scripts convert them.
constexpr float kScriptDegree = 0.0174533f;
