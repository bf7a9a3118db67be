/*
 * Averages the frames counted by CountFrame() over slightly more than a second, then rewrites the
 * text and starts a new count.
 */
#include "client/engine/graphics/device/FrameRateCounter.h"

#include "common/base/Clock.h"

#include <cstdio>

void CFrameRateCounter::CountFrame()
{
    ++m_frames;
    const uint64_t now = MicrosecondCount();
    const double seconds = static_cast<double>(now - m_measuredAt) / 1e6;
    if (seconds <= 1)
        return;

    std::snprintf(m_text.data(), m_text.size(), "%.02f fps", m_frames / seconds);
    m_frames = 0;
    m_measuredAt = now;
}
