// Each of these must fail. ./test runs them one at a time and checks that it notices, and what it is told.

#include "common/platform/SystemBox.h"

#include <climits>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace
{
[[gnu::noinline]] void WaitForWhatNeverComes(HANDLE never)
{
    WaitForSingleObject(never, INFINITE);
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
