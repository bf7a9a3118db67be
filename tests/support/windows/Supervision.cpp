#include "tests/support/main/Supervision.h"

#include "common/platform/SystemBox.h"
#include "tests/support/windows/CrashReport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <tlhelp32.h>

namespace test
{
namespace
{
// A hang, not a slow run: a scenario that enters the world several times takes over two minutes where every core
// runs a test, and several times that on a machine that is busy with other work as well.
constexpr int kDefaultTimeoutSeconds = 600;

std::atomic<int> g_secondsInTest;

class CRestartTimeout : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { g_secondsInTest = 0; }
};

/// A hang may be a wait on another thread: the stacks of all of them, the test's own last, where the report expects
/// it. Each stays stopped, so that none changes what the others wait for while they are read.
void PrintOtherThreads(DWORD testThread)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    THREADENTRY32 entry{.dwSize = sizeof entry};
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == GetCurrentThreadId() ||
            entry.th32ThreadID == testThread)
            continue;
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, entry.th32ThreadID);
        if (!thread)
            continue;
        CONTEXT context{.ContextFlags = CONTEXT_FULL};
        if (SuspendThread(thread) != static_cast<DWORD>(-1) && GetThreadContext(thread, &context))
        {
            char title[64];
            std::snprintf(title, sizeof title, "Thread %lu:\n", entry.th32ThreadID);
            PrintText(title);
            PrintStack(context);
        }
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    PrintText("The test's thread:\n");
}

void WatchForHang(HANDLE testThread)
{
    const char* setting = std::getenv("TEST_TIMEOUT");
    const int timeout = setting ? std::atoi(setting) : kDefaultTimeoutSeconds;
    while (g_secondsInTest++ < timeout)
        Sleep(1000);

    SuspendThread(testThread);
    PrintOtherThreads(GetThreadId(testThread));
    CONTEXT context{.ContextFlags = CONTEXT_FULL};
    GetThreadContext(testThread, &context);
    ReportAndExit("Timed out", context);
}
} // namespace

void RestartTestTimeout()
{
    g_secondsInTest = 0;
}

void SuperviseTests()
{
    ReportCrashes();
    SetSystemBoxHandler([](const SystemBox& box) {
        ADD_FAILURE() << "Unexpected system box \"" << box.caption << "\": " << box.text;
        return IDOK;
    });
    testing::UnitTest::GetInstance()->listeners().Append(new CRestartTimeout);
    std::thread(WatchForHang, OpenThread(THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId())).detach();
}
} // namespace test
