#pragma once

#include "common/platform/Win32.h"

#include <string_view>

namespace test
{
/// Prints the reason and the call stack as "at MODULE+OFFSET" lines, which ./test turns into source lines, then the
/// reason once more, and ends the process with a failure code.
[[noreturn]] void ReportAndExit(const char* reason, CONTEXT context);

/// Prints "  at MODULE+OFFSET" for an address in the code, which ./test turns into its function and source line.
void PrintCodeAddress(uintptr_t address);

/// Notes the names of the program's modules, for reports made while other threads are stopped: from then on the call
/// stacks name only the modules noted, and need neither the loader's lock nor the process heap.
void NoteModules();

/// Prints the call stack that starts at this context, as ReportAndExit does.
void PrintStack(CONTEXT context);

/// Writes to the standard output around the C library, whose locks a stopped thread may hold.
void PrintText(std::string_view text);

/// Sends unhandled exceptions and aborts to ReportAndExit.
void ReportCrashes();

/// Has ReportAndExit call `print` after the reason, for what the test was doing; null for nothing. It must not take
/// locks that the crashed thread may hold.
void SetCrashNote(void (*print)());
} // namespace test
