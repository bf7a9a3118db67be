#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// Measures frames per second, anew whenever more than a second has passed.
class CFrameRateCounter
{
public:
    void CountFrame();

    /// Such as "59.94 fps"; empty before the first measurement.
    std::string_view GetText() const { return m_text.data(); }

private:
    uint32_t m_frames = 0;
    uint64_t m_measuredAt = 0; ///< Microseconds.
    std::array<char, 32> m_text{};
};
