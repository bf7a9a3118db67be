#pragma once

// Whether an attacker reaches a target's hit box. Everything is given in the target's horizontal frame: the attacker's
// position p and facing d, the box by its upper corner U and lower corner L (only x and z of the box count), and a
// reach radius. Single-precision floats throughout, as the hit rules were tuned with them.

#include "common/base/math/Vector3.h"

/// True when p lies closer than `radius` to either corner.
bool HitTestSphere(const CVector3& p, const CVector3& upper, const CVector3& lower, float radius);
/// True when p lies on or beyond the box grown by `radius` on one of its four horizontal sides.
bool IsOutsideAttackBox(const CVector3& p, const CVector3& upper, const CVector3& lower, float radius);
/// The face of normal n through c. The facing's dot product with the normal is compared with `angle` plus the arc
/// cosine of p's distance from the face over `radius`: a rule that mixes a cosine with angles, kept as the hits were
/// balanced on it. Beyond `radius` from the face the arc cosine is not a number and the test fails.
bool HitTestAngle(const CVector3& n, const CVector3& c, const CVector3& p, const CVector3& d, float angle,
                  float radius);
/// The corners first, then the grown box, then the four faces in the order -z, +z, +x, -x.
bool HitTestAttackArea(const CVector3& p, const CVector3& d, float angle, const CVector3& upper, const CVector3& lower,
                       float radius);
