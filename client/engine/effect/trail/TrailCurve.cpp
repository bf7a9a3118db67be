#include "client/engine/effect/trail/TrailCurve.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
{
struct Bend
{
    float sideways;
    float upward;
};

constexpr Bend kBends[] = {{1, 0}, {3, 1},  {2, 1},  {3, 2},  {1, 1},  {2, 3},  {1, 2},  {1, 3},
                           {0, 1}, {-1, 3}, {-1, 2}, {-2, 3}, {-1, 1}, {-3, 2}, {-2, 1}, {-3, 1}};
} // namespace

CTrailCurve::CTrailCurve(const TrailCurveParams& params) : m_params(params)
{
    m_history.reserve(kMaxPoints);
}

void CTrailCurve::AdvanceCurve(const CVector3& start, const CVector3& end)
{
    if (m_history.empty())
        return m_history.push_back(start);
    Extend(start, end);
    Trim();
    m_params.speed += m_params.acceleration;
}

CVector3 CTrailCurve::FindControlPoint(const CVector3& way) const
{
    // Measured from the tail, so the bend moves on as the streak is trimmed.
    const CVector3 middle = m_history.front() + m_params.midFactor * way;
    if (static_cast<size_t>(m_params.preset) >= std::size(kBends))
        return middle;

    const Bend& bend = kBends[m_params.preset];
    const CVector3 sideways = Vec3Cross(way, kAxisY).GetNormalized();
    return middle + m_params.controlDistance * (bend.sideways * sideways + bend.upward * kAxisY).GetNormalized();
}

void CTrailCurve::Extend(const CVector3& start, const CVector3& end)
{
    const CVector3 control = FindControlPoint(end - start);
    const auto takeStep = [&] {
        const float t = static_cast<float>(++m_stepsTaken) / (kMaxPoints - 1);
        return m_history.emplace_back((1 - t) * (1 - t) * start + 2 * (1 - t) * t * control + t * t * end);
    };

    const CVector3 oldHead = m_history.back();
    while (!HasArrived())
    {
        const CVector3 head = takeStep();
        // The end comes with the last point before it, whatever the speed.
        if (m_stepsTaken == kMaxPoints - 2)
            takeStep();
        if (Vec3Distance(head, oldHead) > m_params.speed)
            break;
    }
}

void CTrailCurve::Trim()
{
    while (m_history.size() >= 2 && Vec3Distance(m_history.front(), m_history.back()) > m_params.maxLength)
        m_history.erase(m_history.begin());
    if (!HasArrived())
        return;

    const int lost = std::clamp(m_params.shrink, 0, static_cast<int>(m_history.size()));
    m_history.erase(m_history.begin(), m_history.begin() + lost);
    m_params.shrink =
        static_cast<int>(std::clamp<int64_t>(int64_t{m_params.shrink} + m_params.shrinkStep, INT_MIN, INT_MAX));
}
