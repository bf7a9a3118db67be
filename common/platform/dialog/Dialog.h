#pragma once

#include "common/platform/Win32.h"

#include <optional>
#include <string>

/// A modal dialog from one of the program's templates. A derived class overrides the events that it cares about.
class CDialog
{
public:
    explicit CDialog(int templateId) : m_templateId(templateId) {}
    virtual ~CDialog() = default;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    /// Runs the dialog until it is ended and gives the result passed to End; -1 if it could not be created.
    INT_PTR DoModal(HWND owner = nullptr);

    /// Null unless the dialog is running.
    HWND Handle() const { return m_window; }

protected:
    virtual void OnInitDialog() {}
    virtual void OnOK() { End(IDOK); }
    /// Also runs when the window is closed.
    virtual void OnCancel() { End(IDCANCEL); }
    /// A notification from a control other than OK and Cancel.
    virtual void OnCommand(int /*control*/, int /*notification*/) {}
    /// Sees every message first. A value is the message's result and ends its handling.
    virtual std::optional<LRESULT> OnMessage(UINT /*message*/, WPARAM, LPARAM) { return std::nullopt; }

    void End(INT_PTR result) { EndDialog(m_window, result); }

    /// Makes an icon of the program the window's big, small and drag icon, and what it shows while minimised.
    void SetIcon(int iconId);

    /// Sets the whole window's size in pixels and puts it in the middle of the screen.
    void ResizeAndCenter(SIZE size, HWND insertAfter = HWND_TOP) const;

    HWND Item(int control) const { return GetDlgItem(m_window, control); }
    void SetItemText(int control, const std::string& text) const { SetDlgItemTextA(m_window, control, text.c_str()); }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void PaintIcon() const;

    int m_templateId;
    HWND m_window = nullptr;
    HICON m_icon = nullptr;
};
