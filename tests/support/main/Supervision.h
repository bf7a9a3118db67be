#pragma once

namespace test
{
/// Windows only. Makes a test fail when it crashes, aborts, shows a system box that it did not expect, or runs longer
/// than TEST_TIMEOUT seconds.
void SuperviseTests();

/// Windows only. For a test that runs for long and is not stuck: the time counts again from now.
void RestartTestTimeout();
} // namespace test
