#pragma once

// What ./test provides to a test program.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace test
{
/// The folder of the sample install, or a path inside it. Tests share it, so they must not change it.
std::string SampleInstall(std::string_view relativePath = {});

/// Where a picture or recording meant for a person's eyes is saved: build/captures.
std::string CapturePath(std::string_view fileName);

/// A dotted 127.x address on which no other running test program listens.
std::string LoopbackAddress();

/// How late the stand-in of a scenario answers, as TEST_STANDIN_DELAY asks in milliseconds: 0 when it is not set.
std::chrono::milliseconds StandinDelay();

/// Polls until another thread or process has made `condition` true. False if that has not happened within a time that
/// even a heavily loaded machine does not need. It takes real time, whichever clock the test has installed.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);
} // namespace test
