/*
 * Tests an attacker against a box on the ground, quickest answers first: a point near a corner is
 * accepted, one outside the grown box is rejected, and the rest pass as soon as one face accepts
 * them.
 */
#include "client/game/control/AttackArea.h"

#include <cmath>

bool HitTestSphere(const CVector3& p, const CVector3& upper, const CVector3& lower, float radius)
{
    return Vec3Distance(p, lower) < radius || Vec3Distance(p, upper) < radius;
}

bool IsOutsideAttackBox(const CVector3& p, const CVector3& upper, const CVector3& lower, float radius)
{
    return upper.x + radius <= p.x || upper.z + radius <= p.z || lower.x - radius >= p.x || lower.z - radius >= p.z;
}

bool HitTestAngle(const CVector3& n, const CVector3& c, const CVector3& p, const CVector3& d, float angle, float radius)
{
    // With radius 200, a point 100 inside the face gives s = 0.5 and theta = 1.05; at 250, s is
    // 1.25 and theta is NaN.
    const float s = Vec3Dot(p - c, n) / radius;
    const float theta = std::acos(s);
    return Vec3Dot(d, n) < angle + theta;
}

bool HitTestAttackArea(const CVector3& p, const CVector3& d, float angle, const CVector3& upper, const CVector3& lower,
                       float radius)
{
    if (HitTestSphere(p, upper, lower, radius))
        return true;
    if (IsOutsideAttackBox(p, upper, lower, radius))
        return false;
    struct Face
    {
        CVector3 normal;
        const CVector3& point;
    };
    // The normals point into the box, so s is positive on the inner side.
    const Face faces[] = {
        {{0, 0, -1}, upper},
        {{0, 0, 1}, lower},
        {{1, 0, 0}, lower},
        {{-1, 0, 0}, upper},
    };
    for (const Face& face : faces)
        if (HitTestAngle(face.normal, face.point, p, d, angle, radius))
            return true;
    return false;
}
