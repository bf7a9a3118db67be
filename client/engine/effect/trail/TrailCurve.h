#pragma once

#include "common/base/math/Vector3.h"

#include <span>
#include <vector>

/// How a streak bends and how fast it runs. Speeds and rates are per step.
struct TrailCurveParams
{
    float midFactor = 0.5f;     ///< How far along the way the bend is.
    float controlDistance = 30; ///< How far it reaches out.
    float speed = 0;
    float acceleration = 0;
    float alphaFadeRate = 0;
    float maxLength = 0;
    int preset = 0; ///< The bend's direction: 0 is sideways, 8 straight up, 15 almost the other side; above that none.
    int shrink = 0; ///< Points that the tail loses per step once the head has arrived.
    int shrinkStep = 0;
    bool textureByPoint = false; ///< The texture is stretched over the streak instead of repeating and scrolling.
};

/// A streak that races along a bent path and, once at its end, shrinks from the back until it is gone.
class CTrailCurve
{
public:
    /// The start and the twenty steps of the path.
    static constexpr size_t kMaxPoints = 21;

    explicit CTrailCurve(const TrailCurveParams& params = {});

    void AdvanceCurve(const CVector3& start, const CVector3& end);

    /// Oldest first.
    std::span<const CVector3> GetHistory() const { return m_history; }
    bool HasArrived() const { return m_stepsTaken == kMaxPoints - 1; }
    const TrailCurveParams& GetParams() const { return m_params; }

private:
    CVector3 FindControlPoint(const CVector3& way) const;
    void Extend(const CVector3& start, const CVector3& end);
    void Trim();

    TrailCurveParams m_params; ///< Its speed and shrink grow as the streak runs.
    std::vector<CVector3> m_history;
    size_t m_stepsTaken = 0;
};
