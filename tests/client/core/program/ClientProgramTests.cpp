// The program itself, as the launcher starts it. Its folder beside the tests has no language files, so once it gets
// past the launcher test it stops at the language script.

#include "client/core/ClientApp.h"
#include "common/platform/LauncherWindow.h"
#include "tests/support/driver/DrivenProgram.h"
#include "tests/support/Environment.h"
#include "tests/support/scenario/SampleSetup.h"

#include <gtest/gtest.h>

namespace
{
// A window procedure is a plain function that cannot capture a test's variables, so the count is
// global and is reset before use.
int g_closeMessages = 0;

LRESULT CALLBACK LauncherProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kClientStartedMessage)
        ++g_closeMessages;
    return DefWindowProcA(window, message, wParam, lParam);
}

/// The text of one of the program's message boxes, which is then closed.
std::string CloseBox(HWND box)
{
    // Windows gives the static text of a standard message box this control ID.
    constexpr int kTextControl = 0xFFFF;
    const std::string text = test::TextOf(GetDlgItem(box, kTextControl));
    // The text is read before this, as the box goes away once it handles the command. Posting
    // returns at once and does not wait for the other process.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return text;
}

class ClientProgram : public testing::Test
{
protected:
    ClientProgram() : m_key(test::SampleInstall()) { test::BypassWindowManager("Client.exe"); }

    test::CSampleClientKey m_key;
    const std::string m_arguments = test::LoopbackAddress() + " 0 tail";
};

// No launcher window is created here, so the program stops at its first test, with the exit code
// that belongs to it.
TEST_F(ClientProgram, RefusesToStartWithoutTheLauncher)
{
    const test::CDrivenProgram client(test::BuiltFile("Client.exe"), m_arguments);
    EXPECT_EQ(CloseBox(client.WaitForWindow("Program Error")), "Please execute login.exe");
    EXPECT_EQ(client.WaitForExit(), static_cast<DWORD>(StartFailure::NoLauncher));
}

TEST_F(ClientProgram, TellsTheLoginWindowToCloseAndEndsWithItsOwnCode)
{
    // Stands in for the launcher: a window titled "Login" that belongs to this thread and is never
    // shown, as it lacks WS_VISIBLE.
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = LauncherProcedure;
    windowClass.lpszClassName = "TestLauncher";
    RegisterClassA(&windowClass);
    const UniqueWindow launcher(
        CreateWindowExA(0, "TestLauncher", "Login", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    // Reset before the program starts, so that only messages sent during its run are counted.
    g_closeMessages = 0;

    const test::CDrivenProgram client(test::BuiltFile("Client.exe"), m_arguments);
    HWND box = nullptr;
    // The client sends to this thread's window, which must go on handling messages meanwhile.
    ASSERT_TRUE(test::WaitUntil([&] {
        MSG message;
        // PeekMessageA also delivers messages sent from other threads, straight to the window
        // procedure and without returning them. The count can therefore rise although the loop
        // sees only posted messages.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        box = FindWindowA(nullptr, "Program Error");
        return box != nullptr;
    }));
    EXPECT_EQ(g_closeMessages, 1);
    EXPECT_EQ(CloseBox(box), "Can't load Language Script.");
    EXPECT_EQ(client.WaitForExit(), static_cast<DWORD>(StartFailure::LanguageScript));
}
} // namespace

namespace
{
// The flag tells how the line begins. From the login window it holds the arguments alone;
// otherwise the program's path comes first, quoted or not, and has to be skipped.
TEST(LaunchArguments, AreReadBoundedAfterTheProgramsPath)
{
    struct Case
    {
        const char* line;
        bool fromLoginWindow;
        const char* address;
        int32_t group;
    };
    // What is missing becomes empty or 0: an address without a group gives group 0, and a path
    // whose quote never closes gives no address at all.
    const Case cases[] = {
        {"127.0.0.1 2 tail", true, "127.0.0.1", 2},
        {"\"C:\\Game\\Client.exe\" 10.1.2.3 1", false, "10.1.2.3", 1},
        {"C:\\Game\\Client.exe 10.1.2.3 3", false, "10.1.2.3", 3},
        {"\"C:\\Game\\Client.exe", false, "", 0},
        {"", true, "", 0},
        {"127.0.0.1", true, "127.0.0.1", 0},
    };
    for (const Case& c : cases)
    {
        const LaunchArguments arguments = ParseLaunchArguments(c.line, c.fromLoginWindow);
        EXPECT_EQ(arguments.serverAddress, c.address) << c.line;
        EXPECT_EQ(arguments.serverGroup, c.group) << c.line;
    }
    // The address is cut to 255 characters, which leaves room for the terminating zero. The rest
    // of the long word is skipped and not taken for the group, which is still read as 1.
    const LaunchArguments longer = ParseLaunchArguments(std::string(1000, 'a') + " 1", true);
    EXPECT_EQ(longer.serverAddress.size(), 255u) << "the address fits its 256-byte buffer";
    EXPECT_EQ(longer.serverGroup, 1);
}
} // namespace
