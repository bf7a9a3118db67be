#pragma once

#include "common/platform/Win32.h"

namespace test
{
/// Prints the reason and the call stack as "at MODULE+OFFSET" lines, which ./test turns into source lines, and ends the
/// process with a failure code.
[[noreturn]] void ReportAndExit(const char* reason, CONTEXT context);

/// Sends unhandled exceptions and aborts to ReportAndExit.
void ReportCrashes();

/// Has ReportAndExit call `print` after the reason, for what the test was doing; null for nothing. It must not take
/// locks that the crashed thread may hold.
void SetCrashNote(void (*print)());
} // namespace test
