#include "common/platform/CrashDump.h"

#include "common/base/Clock.h"
#include "common/platform/Handles.h"
#include "common/platform/SystemBox.h"

#include <dbghelp.h>

#include <cstdio>
#include <optional>

namespace
{
DumpKind g_dumpKind = DumpKind::Normal;
bool g_dumpsEnabled = false;

/// Set while one of our filters is installed; the filter that it displaced may itself be null.
std::optional<LPTOP_LEVEL_EXCEPTION_FILTER> g_displacedFilter;
} // namespace

void InstallCrashFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter, bool enable)
{
    if (g_displacedFilter)
        SetUnhandledExceptionFilter(*g_displacedFilter);
    g_displacedFilter.reset();

    if (enable)
        g_displacedFilter = SetUnhandledExceptionFilter(filter);
    else
        SetUnhandledExceptionFilter(nullptr);
}

void SetDumpKind(DumpKind kind)
{
    g_dumpKind = kind;
}

void SetDumpsEnabled(bool enabled)
{
    g_dumpsEnabled = enabled;
}

LONG WINAPI CrashDumpFilter(EXCEPTION_POINTERS* exception)
{
    if (g_dumpsEnabled)
    {
        // The heap may be what broke, so the name is formed on the stack.
        const DateTime now = LocalTime();
        char path[MAX_PATH];
        std::snprintf(path, sizeof path, ".\\Errors\\%04d%02d%02d-%02d%02d%02d.dmp", now.year, now.month, now.day,
                      now.hour, now.minute, now.second);
        WriteMiniDump(path, exception);
    }
    ShowSystemBox("QEL Client Error.", "Error", MB_OK, GetActiveWindow());
    return EXCEPTION_EXECUTE_HANDLER;
}

void WriteMiniDump(const char* path, EXCEPTION_POINTERS* exception)
{
    const UniqueHandle file = AdoptFileHandle(
        CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;

    // Outside the NT family the debug library identifies a process by its number.
    const DWORD processId = GetCurrentProcessId();
    const HANDLE process = IsWindowsNT() ? GetCurrentProcess() : ULongToHandle(processId);
    MINIDUMP_EXCEPTION_INFORMATION information{GetCurrentThreadId(), exception, FALSE};
    const MINIDUMP_TYPE type = g_dumpKind == DumpKind::FullMemory ? MiniDumpWithFullMemory : MiniDumpNormal;
    MiniDumpWriteDump(process, processId, file.get(), type, &information, nullptr, nullptr);
}

bool IsWindowsNT()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}
