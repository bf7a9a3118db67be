// Each of these must fail. ./test runs them one at a time and checks that it notices, and what it is told.

#include "common/platform/SystemBox.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace
{
[[gnu::noinline]] void WaitForWhatNeverComes(HANDLE never)
{
    WaitForSingleObject(never, INFINITE);
}

// The launcher's port, which the stand-in of every scenario listens on.
constexpr u_short kHeldPort = 10101;

sockaddr_in HeldAddress()
{
    const char* loopback = std::getenv("TEST_LOOPBACK");
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(kHeldPort)};
    address.sin_addr.s_addr = inet_addr(loopback ? loopback : "127.0.0.1");
    return address;
}
} // namespace

TEST(Misbehaviour, Crashes)
{
    int* volatile unmapped = reinterpret_cast<int*>(16);
    *unmapped = 1;
}

TEST(Misbehaviour, OverflowsAnInteger)
{
    volatile int largest = INT_MAX;
    largest = largest + 1;
}

TEST(Misbehaviour, BreaksALibraryAssertion)
{
    std::vector<int> empty;
    volatile size_t index = 0;
    EXPECT_EQ(empty[index], 0);
}

TEST(Misbehaviour, Hangs)
{
    Sleep(INFINITE);
}

TEST(Misbehaviour, HangsOnAnotherThread)
{
    HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread waiter(WaitForWhatNeverComes, never);
    waiter.join();
}

/// Listens on the sandbox's address until it is ended.
TEST(Misbehaviour, HoldsAPort)
{
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const sockaddr_in address = HeldAddress();
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << "cannot listen, error " << WSAGetLastError();
    ASSERT_EQ(listen(listener, 1), 0);
    std::printf("listening\n");
    Sleep(INFINITE);
}

/// Starts a program that holds the port and outlives this one, as the child of a death test that hangs does, and
/// hangs until its time is up.
TEST(Misbehaviour, LeavesAProgramBehind)
{
    char path[MAX_PATH];
    ASSERT_NE(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    std::string command = std::string("\"") + path + "\" --gtest_filter=Misbehaviour.HoldsAPort";
    // The child's own time limit would end it soon after this one's.
    SetEnvironmentVariableA("TEST_TIMEOUT", "86400");
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION process;
    ASSERT_TRUE(
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    const sockaddr_in address = HeldAddress();
    for (;;)
    {
        const SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        const bool held = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        closesocket(probe);
        if (held)
            break;
        Sleep(50);
    }
    std::printf("the port is held\n");
    Sleep(INFINITE);
}

TEST(Misbehaviour, BlocksInAMessageBox)
{
    MessageBoxA(nullptr, "Nobody answers this", "Test", MB_OK);
}

TEST(Misbehaviour, ShowsAnUnexpectedSystemBox)
{
    ShowSystemBox("Nobody expects this", "Test");
}

TEST(Misbehaviour, FailsAmidLongOutput)
{
    // Each stretch alone is longer than what is printed of a failure.
    const auto printLines = [](const char* where) {
        for (int line = 0; line < 2000; ++line)
            std::printf("line %d %s\n", line, where);
    };
    printLines("before the failures");
    ADD_FAILURE() << "the first of two failures,\nwhose message\nhas three lines";
    printLines("between the failures");
    EXPECT_EQ(1, 2) << "the second";
    printLines("after the failures");
}
