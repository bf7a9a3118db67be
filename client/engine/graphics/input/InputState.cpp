#include "client/engine/graphics/input/InputState.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"

#include <windowsx.h>

#include <cstdlib>

namespace
{
struct ButtonCodes
{
    BYTE key;
    UINT downMessage;
    UINT doubleClickMessage;
};

/// In the order of `MouseButton`.
constexpr ButtonCodes kButtonCodes[] = {
    {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK},
    {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK},
    {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONDBLCLK},
};

bool IsBetween(int value, int low, int high)
{
    return static_cast<uint16_t>(low) <= static_cast<uint16_t>(value) &&
           static_cast<uint16_t>(value) <= static_cast<uint16_t>(high);
}
} // namespace

CInputState& CInputState::GetInstance()
{
    static CInputState state;
    return state;
}

void CInputState::OnMouseMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_MOUSEWHEEL)
        m_wheelNotchesPending = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        if (message == kButtonCodes[i].doubleClickMessage)
            m_buttons[i].doubleClickPending = true;
    }
}

void CInputState::OnButtonMessage(UINT message, LPARAM lParam)
{
    // Only a press where the pointer is: a message that names another point is not the hand's.
    constexpr int kSlack = 4;
    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(m_mainWindow, &pointer);
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (std::abs(pointer.x - at.x) > kSlack || std::abs(pointer.y - at.y) > kSlack)
        return;
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        if (message == kButtonCodes[i].downMessage)
            m_buttons[i].pressPending = true;
    }
}

InputSample CInputState::SampleSystem() const
{
    InputSample sample;
    GetCursorPos(&sample.screenCursor);
    sample.clientCursor = sample.screenCursor;
    ScreenToClient(m_mainWindow, &sample.clientCursor);

    const HWND focus = GetFocus();
    sample.hasFocus = !m_mainWindow || !m_textInputWindow || focus == m_mainWindow || focus == m_textInputWindow;

    for (size_t key = 0; key < sample.keys.size(); ++key)
        sample.keys[key] = HIBYTE(GetAsyncKeyState(static_cast<int>(key))) != 0;
    return sample;
}

void CInputState::Update()
{
    Update(m_sampleSource ? m_sampleSource() : SampleSystem());
}

void CInputState::Update(const InputSample& sample)
{
    const POINT previous = std::exchange(m_screenCursor, sample.screenCursor);
    m_clientCursor = sample.clientCursor;
    m_active = sample.hasFocus &&
               IsMouseInRect(0, 0, BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight());
    if (!m_active)
        return Reset();

    m_movement = {previous.x - m_screenCursor.x, previous.y - m_screenCursor.y};
    m_lastKeys = std::exchange(m_keys, sample.keys & ~m_forgottenKeys);
    m_forgottenKeys &= sample.keys;
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        Button& button = m_buttons[i];
        button.wasDown = button.down;
        // A press let go before this sample, as a quick click between two slow frames is, still counts: the button
        // is down for this frame and up at the next.
        const bool pressedBetween = std::exchange(button.pressPending, false) && !button.wasDown;
        button.down = IsKeyDown(kButtonCodes[i].key) || pressedBetween;
        button.doubleClick = std::exchange(button.doubleClickPending, false);
    }
    m_wheelNotches = std::exchange(m_wheelNotchesPending, 0);
}

void CInputState::Reset()
{
    m_buttons = {};
    m_movement = {};
    m_wheelNotches = 0;
    m_wheelNotchesPending = 0;
    ShowSystemCursor(true);
}

void CInputState::ForgetKey(BYTE key)
{
    m_keys[key] = false;
    m_lastKeys[key] = false;
    m_forgottenKeys[key] = true;
}

bool CInputState::IsMouseInRect(int left, int top, int right, int bottom) const
{
    return IsBetween(m_clientCursor.x, left, right) && IsBetween(m_clientCursor.y, top, bottom);
}

void CInputState::SetCursorPosition(int x, int y)
{
    m_clientCursor = {x, y};
    // From the client area's corner, not the window's: in a window with a caption the two differ, and the pointer
    // would rest that far above the point that was asked for.
    POINT screen{x, y};
    ClientToScreen(m_mainWindow, &screen);
    SetCursorPos(screen.x, screen.y);
    GetCursorPos(&m_screenCursor);
}

void CInputState::ShowSystemCursor(bool visible)
{
    while ((m_cursorDisplayCount >= 0) != visible)
        m_cursorDisplayCount = ShowCursor(visible);
}
