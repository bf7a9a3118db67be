#include "tests/support/main/Supervision.h"

#include "common/platform/SystemBox.h"
#include "tests/support/windows/CrashReport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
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

/// The other threads of the program, listed before any of them is stopped.
struct ThreadList
{
    static constexpr size_t kMost = 256;
    DWORD ids[kMost];
    size_t count = 0;
};

ThreadList ListOtherThreads(DWORD testThread)
{
    ThreadList list;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return list;
    THREADENTRY32 entry{.dwSize = sizeof entry};
    for (BOOL more = Thread32First(snapshot, &entry); more && list.count < ThreadList::kMost;
         more = Thread32Next(snapshot, &entry))
    {
        if (entry.th32OwnerProcessID == GetCurrentProcessId() && entry.th32ThreadID != GetCurrentThreadId() &&
            entry.th32ThreadID != testThread)
            list.ids[list.count++] = entry.th32ThreadID;
    }
    CloseHandle(snapshot);
    return list;
}

/// A hang may be a wait on another thread: the stacks of all of them, before the test's own, where the report expects
/// it. Each stays stopped, so that none changes what the others wait for while they are read.
void PrintOtherThreads(const ThreadList& list)
{
    for (size_t i = 0; i < list.count; ++i)
    {
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, list.ids[i]);
        if (!thread)
            continue;
        CONTEXT context{.ContextFlags = CONTEXT_FULL};
        if (SuspendThread(thread) != static_cast<DWORD>(-1) && GetThreadContext(thread, &context))
        {
            char title[64];
            std::snprintf(title, sizeof title, "Thread %lu:\n", list.ids[i]);
            PrintText(title);
            PrintStack(context);
        }
        CloseHandle(thread);
    }
    PrintText("The test's thread:\n");
}

/// Watches each test for a hang. Its thread ends with the tests: one left running when the program returns would be
/// killed by Wine as the process ends, which then races the process's own teardown.
class CHangWatch : public testing::EmptyTestEventListener
{
public:
    explicit CHangWatch(HANDLE testThread) : m_thread(&CHangWatch::Watch, this, testThread) {}
    ~CHangWatch() override { Stop(); }

private:
    void OnTestStart(const testing::TestInfo&) override { g_secondsInTest = 0; }
    void OnTestProgramEnd(const testing::UnitTest&) override { Stop(); }

    void Stop()
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void Watch(HANDLE testThread)
    {
        const char* setting = std::getenv("TEST_TIMEOUT");
        const int timeout = setting ? std::atoi(setting) : kDefaultTimeoutSeconds;
        std::unique_lock lock(m_mutex);
        while (g_secondsInTest++ < timeout)
        {
            if (m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; }))
            {
                CloseHandle(testThread);
                return;
            }
        }

        // Whatever takes a lock comes first, while no thread is stopped.
        NoteModules();
        const ThreadList others = ListOtherThreads(GetThreadId(testThread));
        SuspendThread(testThread);
        PrintOtherThreads(others);
        CONTEXT context{.ContextFlags = CONTEXT_FULL};
        GetThreadContext(testThread, &context);
        ReportAndExit("Timed out", context);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};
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
    testing::UnitTest::GetInstance()->listeners().Append(
        new CHangWatch(OpenThread(THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId())));
}
} // namespace test
