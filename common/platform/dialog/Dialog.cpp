/*
 * Runs modal dialogs by tying each window to its C++ object. DoModal passes `this` as the creation
 * parameter, Procedure stores it in the window's DWLP_USER slot at WM_INITDIALOG, and later
 * messages find the object there. HandleMessage offers a message to OnMessage first and then turns
 * the standard ones into virtual calls. An empty optional means "not handled" and leaves the
 * message to the default dialog handling.
 */
#include "common/platform/dialog/Dialog.h"

namespace
{
/// For these few messages a dialog procedure returns the result itself, in place of "handled".
bool ReturnsDirectly(UINT message)
{
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
           message == WM_QUERYDRAGICON || message == WM_COMPAREITEM || message == WM_VKEYTOITEM ||
           message == WM_CHARTOITEM;
}
} // namespace

INT_PTR CDialog::DoModal(HWND owner)
{
    const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_templateId), owner, Procedure,
                                           reinterpret_cast<LPARAM>(this));
    // The window is gone once the call returns, so the old handle must not stay visible through
    // Handle.
    m_window = nullptr;
    return result;
}

void CDialog::SetIcon(int iconId)
{
    m_icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId));
    // LoadIconA gives out a shared icon, so nothing here has to destroy it.
    for (const WPARAM size : {ICON_BIG, ICON_SMALL})
        SendMessageA(m_window, WM_SETICON, size, reinterpret_cast<LPARAM>(m_icon));
}

void CDialog::ResizeAndCenter(SIZE size, HWND insertAfter) const
{
    SetWindowPos(m_window, insertAfter, (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2, size.cx, size.cy, SWP_NOACTIVATE);
}

INT_PTR CALLBACK CDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        reinterpret_cast<CDialog*>(lParam)->m_window = window;
    }

    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, while the slot is still zero. They
    // have no object yet and are answered with FALSE.
    auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    const std::optional<LRESULT> result = dialog ? dialog->HandleMessage(message, wParam, lParam) : std::nullopt;
    if (!result)
        return FALSE;
    if (ReturnsDirectly(message))
        return *result;
    // For other messages Windows takes the return value only as "handled" and reads the result
    // from this slot. Returning a result of 0 directly would count as "not handled".
    SetWindowLongPtrA(window, DWLP_MSGRESULT, *result);
    return TRUE;
}

std::optional<LRESULT> CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto result = OnMessage(message, wParam, lParam))
        return result;

    switch (message)
    {
    case WM_INITDIALOG:
        OnInitDialog();
        // TRUE lets Windows give the focus to the first control.
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            OnOK();
        else if (LOWORD(wParam) == IDCANCEL)
            OnCancel();
        else
            OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(m_icon);
    case WM_PAINT:
        if (!m_icon || !IsIconic(m_window))
            return std::nullopt;
        PaintIcon();
        return 0;
    default:
        return std::nullopt;
    }
}

void CDialog::PaintIcon() const
{
    PAINTSTRUCT paint;
    const HDC context = BeginPaint(m_window, &paint);
    SendMessageA(m_window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(context), 0);
    RECT client;
    GetClientRect(m_window, &client);
    // Centres the icon: a client width of 36 and an icon of 32 give (36 - 32 + 1) / 2 = 2.
    DrawIcon(context, (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2,
             (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2, m_icon);
    EndPaint(m_window, &paint);
}
