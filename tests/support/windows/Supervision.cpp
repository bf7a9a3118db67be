#include "tests/support/main/Supervision.h"

#include "common/platform/SystemBox.h"
#include "tests/support/windows/CrashReport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace test
{
namespace
{
// A hang, not a slow run: a scenario that enters the world several times takes over two minutes where every core
// runs a test, and several times that on a machine that is busy with other work as well.
constexpr int kDefaultTimeoutSeconds = 600;

std::atomic<int> g_secondsInTest;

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

        SuspendThread(testThread);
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
