#pragma once

#include "common/platform/Handles.h"

#include <string>

namespace test
{
/// A file that the build put beside the test program, such as "Optwerk.exe". Name its target under RUNS.
std::string BuiltFile(std::string_view name);

/// The tests' display has no window manager, and Wine waits two seconds for one each time that a window is hidden.
/// This tells it not to expect one for the program of that name.
void BypassWindowManager(std::string_view programName);

/// One of our programs in a process of its own, which is killed if it outlives this object.
class CDrivenProgram
{
public:
    /// Starts it in its own folder. Throws when that fails.
    explicit CDrivenProgram(const std::string& path, std::string commandLine = {});
    ~CDrivenProgram();

    /// Waits for a visible top-level window of the program with this title. Throws when none comes.
    HWND WaitForWindow(const std::string& title) const;
    /// Gives the exit code. Throws when the program goes on running.
    DWORD WaitForExit() const;
    bool IsRunning() const;
    void Kill() const;

    HANDLE Process() const { return m_process.get(); }

private:
    UniqueHandle m_process;
};

// A player's hands and eyes: real input through the system, real pixels from the screen.
// Input is only queued, so follow it by waiting for its effect.

POINT ScreenPoint(HWND window, POINT client);
POINT CenterOf(HWND window);
void MoveMouse(POINT screen);
void PressMouse();
void ReleaseMouse();
void Click(POINT screen);
void Click(HWND window);
void ClickLine(HWND listBox, LRESULT line);
/// Down and up, to whichever window has the keyboard.
void PressKey(WORD virtualKey);

/// Also of another process's control.
std::string TextOf(HWND window);
/// The text of a system message box.
std::string TextOfBox(HWND box);
/// The text of a system message box, which is then closed with its first button.
std::string DismissBox(HWND box);
/// Saves the window, as the screen shows it, in build/captures.
void CaptureWindow(HWND window, std::string_view name);
/// How much of the window, as the screen shows it, is pure black: near 1 for a window that was never painted.
double BlackShare(HWND window);
} // namespace test
