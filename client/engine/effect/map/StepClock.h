#pragma once

#include "common/base/Clock.h"

#include <algorithm>

/// The map effects move in fixed steps of the clock.
class CStepClock
{
public:
    /// The steps that are due. What is left of a step is dropped, and so is all but the last seconds of a long pause.
    uint32_t TakeSteps()
    {
        const uint32_t now = TickCount();
        const uint32_t steps = (now - m_lastStepTime) / kStepMs;
        if (steps > 0)
            m_lastStepTime = now;
        return std::min(steps, kMaxSteps);
    }

private:
    static constexpr uint32_t kStepMs = 30;
    static constexpr uint32_t kMaxSteps = 100;

    uint32_t m_lastStepTime = TickCount();
};
