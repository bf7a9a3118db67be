#include "login/controls/BitmapButton3.h"

#include <commctrl.h>
#include <utility>
#include <windowsx.h>

void CBitmapButton3::LoadBitmaps(HMODULE skin, int normal, int hover, int pressed)
{
    m_bitmaps = {LoadSkinBitmap(skin, normal), LoadSkinBitmap(skin, hover), LoadSkinBitmap(skin, pressed)};
}

void CBitmapButton3::DrawItem(const DRAWITEMSTRUCT& item) const
{
    DrawBitmap(CMemoryDC(item.hDC, item.rcItem).Get(), m_bitmaps[m_state].get());
}

std::optional<LRESULT> CBitmapButton3::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_MOUSEMOVE:
        OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case WM_CAPTURECHANGED:
        // Without the capture the button would not see the pointer leave, as when a box that opened meanwhile takes
        // the mouse: it goes out, and lights again at the pointer's next move over it.
        if (reinterpret_cast<HWND>(lParam) != Handle() && std::exchange(m_tracking, false))
            Show(Normal);
        break;
    case WM_LBUTTONDOWN:
        Show(Pressed);
        break;
    case WM_LBUTTONUP: {
        Show(Hover);
        // The click is reported from the default handling, and what it starts may hold the pointer meanwhile, as a
        // message box does: the button may be left behind without a mouse move to tell it so.
        const LRESULT result = DefSubclassProc(Handle(), message, wParam, lParam);
        if (IsWindowVisible(Handle()))
            FollowPointer();
        return result;
    }
    }
    return std::nullopt;
}

void CBitmapButton3::FollowPointer()
{
    POINT pointer{};
    RECT client;
    GetCursorPos(&pointer);
    ScreenToClient(Handle(), &pointer);
    GetClientRect(Handle(), &client);
    if (PtInRect(&client, pointer))
    {
        SetCapture(Handle());
        m_tracking = true;
        Show(Hover);
    }
    else
    {
        m_tracking = false;
        if (GetCapture() == Handle())
            ReleaseCapture();
        Show(Normal);
    }
}

void CBitmapButton3::OnMouseMove(POINT point)
{
    RECT client;
    GetClientRect(Handle(), &client);
    if (!m_tracking || GetCapture() != Handle())
    {
        SetCapture(Handle());
        m_tracking = true;
        Show(Hover);
    }
    else if (!PtInRect(&client, point))
    {
        m_tracking = false;
        ReleaseCapture();
        Show(Normal);
    }
}

void CBitmapButton3::Show(State state)
{
    m_state = state;
    Invalidate();
}
