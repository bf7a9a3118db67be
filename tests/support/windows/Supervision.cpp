#include "tests/support/main/Supervision.h"

#include "common/platform/SystemBox.h"
#include "tests/support/windows/CrashReport.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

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

void WatchForHang(HANDLE testThread)
{
    const char* setting = std::getenv("TEST_TIMEOUT");
    const int timeout = setting ? std::atoi(setting) : kDefaultTimeoutSeconds;
    while (g_secondsInTest++ < timeout)
        Sleep(1000);

    SuspendThread(testThread);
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
