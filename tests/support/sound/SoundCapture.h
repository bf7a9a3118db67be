#pragma once

#include "common/base/File.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace test
{
/// A twentieth of a second of what reached the sound device.
struct Heard
{
    double pitch = 0; ///< In hertz, of the louder side. It means something only for a single tone.
    double left = 0;  ///< The amplitude of a sine of the same power; 1 is full scale.
    double right = 0;
};

std::ostream& operator<<(std::ostream& out, const Heard& heard);

/// Listens to the sound device from the moment it is made. It needs a test target declared with SOUND_CAPTURE.
///
/// Each wait goes on from where the last one ended, so a row of waits checks the order of sounds. A busy machine delays
/// the sound and tears holes into it, so there is no way to ask when or for how long something was heard.
class CSoundCapture
{
public:
    CSoundCapture();

    /// The pitch must match within 3% and the amplitudes within 10%.
    [[nodiscard]] testing::AssertionResult WaitFor(const Heard& expected);
    [[nodiscard]] testing::AssertionResult WaitFor(const std::function<bool(const Heard&)>& matches);

    /// Half a second of it.
    [[nodiscard]] testing::AssertionResult WaitForSilence();

private:
    std::optional<Heard> ReadNext();

    FileStream m_recording;
    long m_position = 0;
};
} // namespace test
