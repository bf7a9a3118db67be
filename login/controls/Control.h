#pragma once

#include "common/platform/Win32.h"

#include <optional>

/// Sees the messages of a dialog's control before the control does. It must outlive the control's window.
class CControl
{
public:
    CControl() = default;
    CControl(const CControl&) = delete;
    virtual ~CControl() = default;

    void Attach(HWND window);
    void Place(const RECT& rect) const;
    void Invalidate() const { InvalidateRect(m_window, nullptr, FALSE); }
    HWND Handle() const { return m_window; }

protected:
    /// A value is the message's result and keeps it from the control.
    virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR self);

    HWND m_window = nullptr;
};
