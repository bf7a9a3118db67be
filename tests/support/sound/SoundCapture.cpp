/*
 * Cuts the growing recording of the sound device into windows of a twentieth of a second and
 * measures the amplitudes and pitch of each. One file position, set by the constructor to the
 * recording's end, moves on through every wait, so a window that one wait has read is gone for the
 * next. The other waits only pass a predicate to the general one.
 */
#include "tests/support/sound/SoundCapture.h"

#include "tests/support/Environment.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace test
{
namespace
{
constexpr int kSampleRate = 44100;
constexpr int kWindowsPerSecond = 20;
constexpr double kInaudible = 0.002;

using Frame = std::array<int16_t, 2>;
using Window = std::array<Frame, kSampleRate / kWindowsPerSecond>;

// Twice the mean square under the root gives a sine's peak: a sine of 0.5 has a mean square of
// 0.125, and the root of 0.25 is 0.5.
double AmplitudeOf(const Window& window, size_t side)
{
    double sum = 0;
    for (const Frame& frame : window)
        sum += std::pow(frame[side] / double{INT16_MAX}, 2);
    return std::sqrt(2 * sum / window.size());
}

/// From the spacing of the rising zero crossings.
double PitchOf(const Window& window, size_t side)
{
    std::vector<size_t> rises;
    for (size_t index = 1; index < window.size(); ++index)
    {
        if (window[index - 1][side] < 0 && window[index][side] >= 0)
            rises.push_back(index);
    }
    // Rises at 100, 200 and 300 bound two periods: 44100 * 2 / 200 = 441 Hz. With fewer than two
    // rises the pitch is 0.
    return rises.size() < 2 ? 0 : double{kSampleRate} * (rises.size() - 1) / (rises.back() - rises.front());
}

bool IsSilent(const Heard& heard)
{
    return heard.left < kInaudible && heard.right < kInaudible;
}

bool IsNear(double value, double expected, double tolerance)
{
    // The added floor lets an expected 0 be met: a side meant to be silent may still reach 0.002.
    return std::abs(value - expected) <= expected * tolerance + kInaudible;
}
} // namespace

std::ostream& operator<<(std::ostream& out, const Heard& heard)
{
    return out << heard.pitch << " Hz, left " << heard.left << ", right " << heard.right;
}

CSoundCapture::CSoundCapture()
{
    const char* path = std::getenv("TEST_SOUND_CAPTURE");
    m_recording = path ? OpenFileStream(path, "rb") : nullptr;
    if (!m_recording)
        throw std::runtime_error("the sound device is not being recorded; is the target declared with SOUND_CAPTURE?");

    std::fseek(m_recording.get(), 0, SEEK_END);
    m_position = std::ftell(m_recording.get());
    // Back to a whole frame of four bytes, from 1003 to 1000 for example, so that left and right
    // stay apart.
    m_position -= m_position % sizeof(Frame);
}

std::optional<Heard> CSoundCapture::ReadNext()
{
    Window window;
    std::fseek(m_recording.get(), m_position, SEEK_SET);
    // While a window is not fully written the position stays, and the next call reads it again
    // from its start.
    if (std::fread(&window, sizeof window, 1, m_recording.get()) != 1)
        return std::nullopt;
    m_position += sizeof window;

    Heard heard{.left = AmplitudeOf(window, 0), .right = AmplitudeOf(window, 1)};
    heard.pitch = PitchOf(window, heard.left >= heard.right ? 0 : 1);
    return heard;
}

testing::AssertionResult CSoundCapture::WaitFor(const std::function<bool(const Heard&)>& matches)
{
    Heard loudest;
    const bool matched = WaitUntil([&] {
        while (const auto heard = ReadNext())
        {
            if (matches(*heard))
                return true;
            if (heard->left + heard->right > loudest.left + loudest.right)
                loudest = *heard;
        }
        return false;
    });
    return matched ? testing::AssertionSuccess() : testing::AssertionFailure() << "the loudest sound was " << loudest;
}

testing::AssertionResult CSoundCapture::WaitFor(const Heard& expected)
{
    return WaitFor([&](const Heard& heard) {
        return IsNear(heard.pitch, expected.pitch, 0.03) && IsNear(heard.left, expected.left, 0.1) &&
               IsNear(heard.right, expected.right, 0.1);
    });
}

testing::AssertionResult CSoundCapture::WaitForSilence()
{
    int silentWindows = 0;
    return WaitFor([&](const Heard& heard) {
        // Ten quiet windows in a row are needed; an audible one starts the count again.
        silentWindows = IsSilent(heard) ? silentWindows + 1 : 0;
        return silentWindows == kWindowsPerSecond / 2;
    });
}
} // namespace test
