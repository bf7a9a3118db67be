/*
 * Turns an unhandled exception or an abort into a printed report and ends the process. Filter,
 * through OnException, and OnAbort lead to ReportAndExit, which prints the reason, the optional
 * note and the stack; PrintStack hands each code address to PrintCodeAddress, which writes it as a
 * module path and an offset. ReportCrashes installs the two handlers, and NoteModules fills the
 * table of modules that PrintCodeAddress then uses instead of asking the loader.
 */
#include "tests/support/windows/CrashReport.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <tlhelp32.h>
#include <utility>

namespace test
{
namespace
{
constexpr UINT kFailureCode = 3;

LONG WINAPI OnException(EXCEPTION_POINTERS* exception)
{
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    char reason[64];
    std::snprintf(reason, sizeof reason, "Crashed with exception %08lX%s", code,
                  code == EXCEPTION_ILLEGAL_INSTRUCTION ? " (undefined behaviour)" : "");
    ReportAndExit(reason, *exception->ContextRecord);
}

void OnAbort(int)
{
    CONTEXT context;
    RtlCaptureContext(&context);
    ReportAndExit("Aborted", context);
}

/// The program's modules, once noted: their names are then found without the loader's lock and the process heap,
/// which a stopped thread may hold.
struct NotedModule
{
    uintptr_t base;
    char path[MAX_PATH];
};
constexpr size_t kMostNotedModules = 512;
NotedModule g_modules[kMostNotedModules];
size_t g_moduleCount = 0;
bool g_modulesNoted = false;

LPTOP_LEVEL_EXCEPTION_FILTER g_runtimeFilter;
void (*g_crashNote)() = nullptr;

LONG WINAPI Filter(EXCEPTION_POINTERS* exception)
{
    // An uncaught C++ exception goes on to std::terminate, which says what it was.
    constexpr DWORD kGccThrow = 0x20474343;
    if (exception->ExceptionRecord->ExceptionCode == kGccThrow && g_runtimeFilter)
        return g_runtimeFilter(exception);
    return OnException(exception);
}
} // namespace

void PrintText(std::string_view text)
{
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

#ifdef _WIN64
void PrintStack(CONTEXT context)
{
    // Enough to reach the test from deep inside a frame of the client.
    constexpr int kMaxFrames = 40;
    // Frame 0 is printed even when Rip is 0, as after a call through a null pointer; in later
    // frames a zero Rip ends the walk.
    for (int frame = 0; frame < kMaxFrames && (frame == 0 || context.Rip != 0); ++frame)
    {
        // A return address belongs to the line after the call.
        PrintCodeAddress(frame == 0 ? context.Rip : context.Rip - 1);

        DWORD64 imageBase, frameBase;
        void* handlerData;
        // Code without an unwind entry is taken for a leaf function, whose return address lies at
        // Rsp: with Rsp 0x1000, Rip becomes the 8 bytes stored there and Rsp becomes 0x1008.
        if (auto* function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr))
            RtlVirtualUnwind(0, imageBase, context.Rip, function, &context, &handlerData, &frameBase, nullptr);
        else if (context.Rsp == 0)
            break;
        else
            context.Rip = *reinterpret_cast<DWORD64*>(std::exchange(context.Rsp, context.Rsp + 8));
    }
}
#else
void PrintStack(CONTEXT context)
{
    PrintCodeAddress(context.Eip);
}
#endif

void NoteModules()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    MODULEENTRY32 entry{.dwSize = sizeof entry};
    g_moduleCount = 0;
    for (BOOL more = Module32First(snapshot, &entry); more && g_moduleCount < kMostNotedModules;
         more = Module32Next(snapshot, &entry))
    {
        NotedModule& noted = g_modules[g_moduleCount++];
        noted.base = reinterpret_cast<uintptr_t>(entry.modBaseAddr);
        std::snprintf(noted.path, sizeof noted.path, "%s", entry.szExePath);
    }
    CloseHandle(snapshot);
    g_modulesNoted = true;
}

void PrintCodeAddress(uintptr_t address)
{
    MEMORY_BASIC_INFORMATION memory{};
    char module[MAX_PATH] = "?";
    if (VirtualQuery(reinterpret_cast<void*>(address), &memory, sizeof memory) && memory.AllocationBase)
    {
        const auto base = reinterpret_cast<uintptr_t>(memory.AllocationBase);
        // Once the modules are noted the loader is not asked, and a module that is not in the
        // table stays "?".
        if (!g_modulesNoted)
            GetModuleFileNameA(static_cast<HMODULE>(memory.AllocationBase), module, MAX_PATH);
        for (size_t i = 0; i < g_moduleCount; ++i)
            if (g_modules[i].base == base)
                std::memcpy(module, g_modules[i].path, sizeof module);
    }

    char line[MAX_PATH + 32];
    // Without an allocation the base is null, so the address is printed whole: 0x10 gives "?+10".
    std::snprintf(line, sizeof line, "  at %s+%zx\n", module,
                  address - reinterpret_cast<uintptr_t>(memory.AllocationBase));
    PrintText(line);
}

void ReportAndExit(const char* reason, CONTEXT context)
{
    PrintText("\n");
    PrintText(reason);
    PrintText("\n");
    if (g_crashNote)
        g_crashNote();
    PrintStack(context);
    // Once more after the stack, for a reader that is shown only the end of a long output.
    PrintText(reason);
    PrintText(", at the first call of the stack above\n");
    // TerminateProcess runs no destructors or exit handlers, which could wait for a lock that a
    // stopped thread holds; _Exit stands behind it because this function must not return.
    TerminateProcess(GetCurrentProcess(), kFailureCode);
    std::_Exit(kFailureCode);
}

void SetCrashNote(void (*print)())
{
    g_crashNote = print;
}

void ReportCrashes()
{
    // Must run once: a second call would store Filter itself in g_runtimeFilter, and a C++
    // exception would then make it call itself without end.
    g_runtimeFilter = SetUnhandledExceptionFilter(Filter);
    std::signal(SIGABRT, OnAbort);
}
} // namespace test
