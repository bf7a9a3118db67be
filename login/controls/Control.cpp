/*
 * Routes a window's messages through the attached object's OnMessage, and on to the control when
 * that gives no result.
 */
#include "login/controls/Control.h"

#include <commctrl.h>

void CControl::Attach(HWND window)
{
    m_window = window;
    // The window keeps this raw pointer, so the object must not move once attached.
    SetWindowSubclass(window, Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

void CControl::Place(const RECT& rect) const
{
    MoveWindow(m_window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

LRESULT CALLBACK CControl::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    const std::optional<LRESULT> result = reinterpret_cast<CControl*>(self)->OnMessage(message, wParam, lParam);
    return result ? *result : DefSubclassProc(window, message, wParam, lParam);
}
