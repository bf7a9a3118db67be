#include "common/base/math/Quaternion.h"

#include <algorithm>
#include <iterator>

CQuaternion QuaternionNormalize(const CQuaternion& q)
{
    const float length = std::sqrt(QuaternionDot(q, q));
    return std::isnormal(length) ? q * (1 / length) : CQuaternion{};
}

CQuaternion QuaternionFromAxisAngle(const CVector3& axis, float angle)
{
    constexpr float kShortestAxis = 0.00001f;
    const CVector3 v = axis / std::max(axis.Length(), kShortestAxis) * std::sin(angle / 2);
    return {v.x, v.y, v.z, std::cos(angle / 2)};
}

CQuaternion QuaternionRotationYawPitchRoll(float yaw, float pitch, float roll)
{
    const CQuaternion tilt =
        QuaternionMultiply(QuaternionFromAxisAngle(kAxisZ, roll), QuaternionFromAxisAngle(kAxisX, pitch));
    return QuaternionMultiply(tilt, QuaternionFromAxisAngle(kAxisY, yaw));
}

CQuaternion QuaternionFromMatrix(const CMatrix& rotation)
{
    // Each candidate is the answer times four times one of its components. The largest is the best conditioned, which
    // matters for half turns, where w is 0.
    const auto& m = rotation.m;
    const float xy = m[0][1] + m[1][0], xz = m[0][2] + m[2][0], yz = m[1][2] + m[2][1];
    const float xw = m[1][2] - m[2][1], yw = m[2][0] - m[0][2], zw = m[0][1] - m[1][0];
    const CQuaternion candidates[] = {
        {xw, yw, zw, 1 + m[0][0] + m[1][1] + m[2][2]},
        {1 + m[0][0] - m[1][1] - m[2][2], xy, xz, xw},
        {xy, 1 - m[0][0] + m[1][1] - m[2][2], yz, yw},
        {xz, yz, 1 - m[0][0] - m[1][1] + m[2][2], zw},
    };
    const auto isShorter = [](const CQuaternion& a, const CQuaternion& b) {
        return QuaternionDot(a, a) < QuaternionDot(b, b);
    };
    const CQuaternion q = QuaternionNormalize(*std::max_element(candidates, std::end(candidates), isShorter));
    return q.w < 0 ? -q : q;
}

CQuaternion QuaternionSlerp(CQuaternion from, CQuaternion to, float t)
{
    if (from.w < 0)
        from = -from;
    if (to.w < 0)
        to = -to;
    if (QuaternionDot(from, to) < 0)
        to = -to;

    constexpr float kLinearBelow = 0.001f;
    const float cosine = QuaternionDot(from, to);
    if (1 - cosine <= kLinearBelow)
        return from * (1 - t) + to * t;

    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    return from * (std::sin((1 - t) * angle) / sine) + to * (std::sin(t * angle) / sine);
}
