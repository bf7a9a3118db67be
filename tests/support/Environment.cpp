/*
 * Reads the settings that a test run passes in through environment variables, and offers a polling
 * wait. Folders and the loopback address go through one lookup that throws when its variable is
 * missing, while the delay is optional.
 */
#include "tests/support/Environment.h"

#include "common/base/File.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace test
{
namespace
{
std::string Setting(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        throw std::runtime_error(std::string(name) + " is not set; run this through ./test or scripts/under-wine");
    return value;
}
} // namespace

std::string SampleInstall(std::string_view relativePath)
{
    const std::string folder = Setting("TEST_SAMPLE_INSTALL");
    return relativePath.empty() ? folder : JoinPath(folder, relativePath);
}

std::string CapturePath(std::string_view fileName)
{
    return JoinPath(Setting("TEST_CAPTURES"), fileName);
}

std::string LoopbackAddress()
{
    return Setting("TEST_LOOPBACK");
}

std::chrono::milliseconds StandinDelay()
{
    const char* value = std::getenv("TEST_STANDIN_DELAY");
    if (!value)
        return {};
    const std::string_view text(value);
    uint32_t milliseconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
    // Parsing stops at the first character that is no digit, so the end check turns away "20ms".
    // An empty value or one beyond 32 bits comes back as an error.
    if (error != std::errc{} || end != text.data() + text.size())
        throw std::runtime_error("TEST_STANDIN_DELAY is " + std::string(text) + ", not a number of milliseconds");
    return std::chrono::milliseconds(milliseconds);
}

bool WaitUntil(const std::function<bool()>& condition)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 120s;
    // The condition is tested again after each sleep and before the clock is looked at, so a
    // change during the last sleep still counts.
    while (!condition())
    {
        if (steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}
} // namespace test
