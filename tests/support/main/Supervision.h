#pragma once

namespace test
{
/// Windows only. Makes a test fail when it crashes, aborts, shows a system box that it did not expect, or runs longer
/// than TEST_TIMEOUT seconds.
void SuperviseTests();
} // namespace test
