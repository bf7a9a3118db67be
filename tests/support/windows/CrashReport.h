#pragma once

#include "common/platform/Win32.h"

namespace test
{
/// Prints the reason and the call stack as "at MODULE+OFFSET" lines, which ./test turns into source lines, then the
/// reason once more, and ends the process with a failure code.
[[noreturn]] void ReportAndExit(const char* reason, CONTEXT context);

/// Prints "  at MODULE+OFFSET" for an address in the code, which ./test turns into its function and source line.
void PrintCodeAddress(uintptr_t address);

/// Sends unhandled exceptions and aborts to ReportAndExit.
void ReportCrashes();

/// Has ReportAndExit call `print` after the reason, for what the test was doing; null for nothing. It must not take
/// locks that the crashed thread may hold.
void SetCrashNote(void (*print)());
} // namespace test
