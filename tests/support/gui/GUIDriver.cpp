/*
 * Drives the GUI through a real window whose procedure passes each message to the GUI manager. The
 * procedure leaves the manager's verdict in a file-wide flag, and sending a message returns that
 * flag once the procedure has run. Presses, clicks, keys and typed text are all built from such
 * single sends, so they take effect before the call returns.
 */
#include "tests/support/gui/GUIDriver.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/gui/core/GUIHooks.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "tests/support/Environment.h"

namespace test
{
namespace
{
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Overwritten by every message that reaches the window, so it is only meaningful right after a
// send.
bool g_consumed = false;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CurrentTooltip() = nullptr;
    // The manager may not exist yet: creating the window already sends messages here, before the
    // GUI is started.
    g_consumed = CGUIManager::Exists() && CGUIManager::GetInstance()->HandleMessage(window, message, wParam, lParam);
    const bool isInput =
        (message >= WM_KEYFIRST && message <= WM_IME_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    // Input that the GUI leaves alone stops here too, so Windows' default handling, such as
    // closing the window on Alt+F4, never acts on it.
    return g_consumed || isInput ? 0 : DefWindowProcA(window, message, wParam, lParam);
}
} // namespace

CGUIDriver::CGUIDriver()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.lpszClassName = "GUIDriver";
    // The class stays registered after a driver goes, so for a later driver this call fails and
    // its window uses the class already there.
    RegisterClassA(&windowClass);
    m_window.reset(CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, kScreenWidth, kScreenHeight,
                                   nullptr, nullptr, nullptr, nullptr));
    SetDataPaths(SampleInstall());
    GUIStart(Window(), kScreenWidth, kScreenHeight);
}

CGUIDriver::~CGUIDriver()
{
    // A box that a test left shown holds its texts' textures, and its own, past the device.
    CMessageBoxMgr::GetInstance().Shutdown();
    // The window is a member and so is destroyed after this body, when the GUI has already
    // stopped.
    GUIStop();
    TheGUIHooks() = {};
}

bool CGUIDriver::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    // SendMessageA would hold back a lead byte, or recode the character, depending on the system's code page.
    if (message == WM_CHAR)
        WindowProcedure(Window(), message, wParam, lParam);
    else
        SendMessageA(Window(), message, wParam, lParam);
    return g_consumed;
}

bool CGUIDriver::Press(int x, int y)
{
    MoveTo(x, y);
    return Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
}

bool CGUIDriver::Click(int x, int y)
{
    Press(x, y);
    return Release(x, y);
}

// After the move the window gets down, up, double-click, up; the result is that of the last
// release alone.
bool CGUIDriver::DoubleClick(int x, int y)
{
    Click(x, y);
    Mouse(WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
    return Release(x, y);
}

bool CGUIDriver::Key(WPARAM key)
{
    // The press decides the result; the release that follows overwrites the flag.
    const bool consumed = Send(WM_KEYDOWN, key);
    Send(WM_KEYUP, key);
    return consumed;
}

void CGUIDriver::Chord(WPARAM modifier, std::initializer_list<WPARAM> keys)
{
    Send(WM_KEYDOWN, modifier);
    for (const WPARAM key : keys)
        Key(key);
    Send(WM_KEYUP, modifier);
}

void CGUIDriver::Type(std::string_view text)
{
    // Without the cast, a byte such as 0xB0 would be sign-extended where char is signed and no
    // longer arrive as 0xB0.
    for (const char byte : text)
        Send(WM_CHAR, static_cast<uint8_t>(byte));
}

CPlainForm::CPlainForm(int x, int y, int width, int height)
{
    SetPosition(x, y);
    SetSize(width, height);
    Show(true);
}

void CPlainForm::Place(CGUIObject& control, int x, int y, int width, int height)
{
    control.SetPosition(x, y);
    control.SetSize(width, height);
    AddControl(&control);
}

// Reports the mouse as handled exactly when the test has set takesMouse, and counts its calls.
void CPlainForm::Update(bool& handled, bool&)
{
    ++updates;
    handled = takesMouse;
}
} // namespace test
