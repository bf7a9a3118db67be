/*
 * Runs a program as a separate process and works it from outside, with system-wide input and
 * pixels read from the screen. A test starts the program, waits for its window, sends input and
 * then waits for the effect. The mouse functions share one remembered position, so a press or
 * release happens wherever the last move went. Waits are bounded by WaitUntil, and most failures
 * surface as exceptions.
 */
#include "tests/support/driver/DrivenProgram.h"

#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/platform/Module.h"
#include "common/platform/Registry.h"
#include "tests/support/driver/MouseFilter.h"
#include "tests/support/Environment.h"
#include "tests/support/Png.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace test
{
namespace
{
POINT g_pointer;

void SendMouse(DWORD buttons)
{
    // Made at the first mouse event and kept until the test program exits. If it cannot be made,
    // that first event throws.
    static const CMouseFilter filter;
    // Absolute coordinates divide the screen into 65536 steps, and the added half aims at the
    // middle of a pixel. On a screen 1024 wide, pixel 512 becomes 32800, which maps back to 512.5;
    // without the half, rounding could land one pixel short.
    const auto scaled = [](LONG pixel, int metric) { return (pixel * 65536 + 32768) / GetSystemMetrics(metric); };
    mouse_event(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons, scaled(g_pointer.x, SM_CXSCREEN),
                scaled(g_pointer.y, SM_CYSCREEN), 0, 0);
}
} // namespace

std::string BuiltFile(std::string_view name)
{
    return JoinPath(FolderOf(ProgramPath()), name);
}

void BypassWindowManager(std::string_view programName)
{
    CRegistryKey::Create(HKEY_CURRENT_USER, Format("Software\\Wine\\AppDefaults\\%s\\X11 Driver", programName))
        .WriteString("Managed", "N");
}

CDrivenProgram::CDrivenProgram(const std::string& path, std::string commandLine)
{
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(path.c_str(), commandLine.empty() ? nullptr : commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, std::string(FolderOf(path)).c_str(), &startup, &started))
        throw std::runtime_error("cannot start " + path);
    // Only the process handle is needed later. An open thread handle would leak.
    CloseHandle(started.hThread);
    m_process.reset(started.hProcess);
}

CDrivenProgram::~CDrivenProgram()
{
    Kill();
}

HWND CDrivenProgram::WaitForWindow(const std::string& title) const
{
    HWND found = nullptr;
    // Titles are not unique, so the search goes on past windows of other processes. It also ends
    // when the program has exited: `found` is then null, and the failure is reported at once
    // instead of at the deadline.
    const auto appeared = [&] {
        for (found = nullptr; (found = FindWindowExA(nullptr, found, nullptr, title.c_str()));)
        {
            DWORD owner = 0;
            GetWindowThreadProcessId(found, &owner);
            if (owner == GetProcessId(Process()) && IsWindowVisible(found))
                return true;
        }
        return !IsRunning();
    };
    if (!WaitUntil(appeared) || !found)
        throw std::runtime_error("no window titled \"" + title + '"');
    return found;
}

DWORD CDrivenProgram::WaitForExit() const
{
    DWORD code = 0;
    // The exit code is read only after the end, since a running process reports a placeholder
    // code.
    if (!WaitUntil([&] { return !IsRunning(); }) || !GetExitCodeProcess(Process(), &code))
        throw std::runtime_error("the program did not end");
    return code;
}

bool CDrivenProgram::IsRunning() const
{
    return WaitForSingleObject(Process(), 0) == WAIT_TIMEOUT;
}

void CDrivenProgram::Kill() const
{
    // Termination is only begun by this call, so the wait makes sure that the process is gone. For
    // one that has already ended the call fails and the wait returns at once, so the destructor
    // can follow WaitForExit or an earlier Kill.
    TerminateProcess(Process(), 1);
    WaitForSingleObject(Process(), INFINITE);
}

POINT ScreenPoint(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    return client;
}

POINT CenterOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void MoveMouse(POINT screen)
{
    g_pointer = screen;
    SendMouse(0);
}

void PressMouse()
{
    SendMouse(MOUSEEVENTF_LEFTDOWN);
}

void ReleaseMouse()
{
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void Click(POINT screen)
{
    MoveMouse(screen);
    PressMouse();
    ReleaseMouse();
}

void Click(HWND window)
{
    Click(CenterOf(window));
}

void ClickLine(HWND listBox, LRESULT line)
{
    const LRESULT height = SendMessageA(listBox, LB_GETITEMHEIGHT, 0, 0);
    Click(ScreenPoint(listBox, {10, static_cast<LONG>(line * height + height / 2)}));
}

void PressKey(WORD virtualKey)
{
    for (const DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}})
    {
        INPUT input{.type = INPUT_KEYBOARD, .ki = {.wVk = virtualKey, .dwFlags = flags}};
        SendInput(1, &input, sizeof input);
    }
}

std::string TextOf(HWND window)
{
    char text[1024] = {};
    // Sent as a message because GetWindowText does not fetch the text of a control in another
    // process. Text beyond 1023 characters is cut off.
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string TextOfBox(HWND box)
{
    constexpr int kTextControl = 0xFFFF;
    return TextOf(GetDlgItem(box, kTextControl));
}

std::string DismissBox(HWND box)
{
    // Read before the click, since the text goes away with the box.
    std::string text = TextOfBox(box);
    Click(GetNextDlgTabItem(box, nullptr, FALSE));
    if (!WaitUntil([&] { return !IsWindow(box); }))
        throw std::runtime_error("the box did not close: " + text);
    return text;
}

namespace
{
/// The window's rectangle as the screen shows it, top row first.
struct ScreenCopy
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

ScreenCopy CopyFromScreen(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    ScreenCopy copy{rect.right - rect.left, rect.bottom - rect.top};
    if (copy.width <= 0 || copy.height <= 0)
        return {};
    // The negative height asks for the top row first; a positive one would give the picture upside
    // down.
    const BITMAPINFO format{.bmiHeader = {sizeof(BITMAPINFOHEADER), copy.width, -copy.height, 1, 32, BI_RGB}};
    void* pixels = nullptr;
    const UniqueGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0));
    // Declared after the bitmap so that it is destroyed first: a bitmap cannot be deleted while a
    // device context still has it selected.
    const UniqueMemoryDC memory(CreateCompatibleDC(nullptr));
    SelectObject(memory.get(), bitmap.get());

    const HDC screen = GetDC(nullptr);
    BitBlt(memory.get(), 0, 0, copy.width, copy.height, screen, rect.left, rect.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    const auto* first = static_cast<const uint32_t*>(pixels);
    // The pixels belong to the bitmap and vanish with it, so they are copied out here.
    copy.pixels.assign(first, first + static_cast<size_t>(copy.width) * copy.height);
    return copy;
}
} // namespace

void CaptureWindow(HWND window, std::string_view name)
{
    // The picture is for a person and nothing is asserted on it, so a pause for the X server to catch up will do.
    Sleep(300);
    const ScreenCopy copy = CopyFromScreen(window);
    // A window without area gives an empty copy, which SavePng refuses with an exception.
    SavePng(name, copy.width, copy.height, copy.pixels);
}

double BlackShare(HWND window)
{
    const ScreenCopy copy = CopyFromScreen(window);
    // A window without area counts as fully black, which also avoids dividing by zero.
    if (copy.pixels.empty())
        return 1;
    const auto black = std::ranges::count_if(copy.pixels, [](uint32_t pixel) { return (pixel & 0xFFFFFF) == 0; });
    return static_cast<double>(black) / static_cast<double>(copy.pixels.size());
}
} // namespace test
