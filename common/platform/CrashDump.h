#pragma once

#include "common/platform/Win32.h"

// What happens when an exception reaches the top of any thread: a dump in the folder "Errors" of the working directory,
// a box for the player, and the end of the process. The folder is not made here; without it there is no dump.

enum class DumpKind
{
    Normal = 0,
    FullMemory = 2,
};

/// Takes back the filter that an earlier call installed, then installs `filter`, or no filter at all when not `enable`.
void InstallCrashFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter, bool enable);

void SetDumpKind(DumpKind kind);
void SetDumpsEnabled(bool enabled);

LONG WINAPI CrashDumpFilter(EXCEPTION_POINTERS* exception);

/// Call it on the thread that raised the exception.
void WriteMiniDump(const char* path, EXCEPTION_POINTERS* exception);

bool IsWindowsNT();
