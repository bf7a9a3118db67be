/*
 * Draws and measures plain text through a device font and keeps a subclassed child edit window
 * beside it. `Create` sets up both, and the window does not depend on the device: without one,
 * drawing does nothing and sizes are 0. Messages reach `EditProcedure` first, which filters some
 * keys and passes the rest to the control's own procedure. `Destroy` takes down the window, then
 * the font.
 */
#include "client/gui/text/NativeEdit.h"

#include <imm.h>

namespace
{
constexpr std::wstring_view kFace = L"\xB3CB\xC74C";
constexpr UINT_PTR kControlId = 1;

LOGFONTW DescribeFont()
{
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    // `copy` returns how many characters it wrote and adds no terminator, so its result is the
    // index for the null. The limit leaves the last of the LF_FACESIZE places for it.
    font.lfFaceName[kFace.copy(font.lfFaceName, LF_FACESIZE - 1)] = L'\0';
    return font;
}

WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}
} // namespace

CNativeEdit& CNativeEdit::GetInstance()
{
    static CNativeEdit edit;
    return edit;
}

void CNativeEdit::Create(HWND mainWindow, IDirect3DDevice8* device)
{
    Destroy();
    if (device)
        m_font.emplace(device, DescribeFont());

    m_window.reset(CreateWindowExA(0, "edit", nullptr, WS_CHILD | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 0, 0, 0, 0,
                                   mainWindow, reinterpret_cast<HMENU>(kControlId), GetModuleHandleA(nullptr),
                                   nullptr));
    if (!m_window)
        return;
    // The pointer must be stored before the procedure is replaced, because `EditProcedure` finds
    // its object through it.
    SetWindowLongPtrA(GetWindow(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_ownProcedure = ReplaceProcedure(GetWindow(), EditProcedure);
}

void CNativeEdit::Destroy()
{
    // With its own procedure back, the control handles WM_NCDESTROY itself, and `EditProcedure`
    // does not release `m_window` while `reset` is destroying it.
    if (m_window)
        ReplaceProcedure(GetWindow(), m_ownProcedure);
    m_window.reset();
    m_font.reset();
}

void CNativeEdit::DrawTexture(std::string_view text, const RECT& rect, UINT format, D3DCOLOR color)
{
    if (m_font)
        m_font->DrawText(text, rect, format, color);
}

SIZE CNativeEdit::TextureSize(std::string_view text, const RECT& rect, UINT format)
{
    return m_font ? m_font->TextSize(text, format, rect.right - rect.left) : SIZE{};
}

int CNativeEdit::TextWidth(std::string_view text, UINT format)
{
    // The wrap width counts only with DT_WORDBREAK, so 0 stands for none here.
    return m_font ? m_font->TextSize(text, format, 0).cx : 0;
}

void CNativeEdit::ClearText()
{
    if (!m_window)
        return;
    SetWindowTextA(GetWindow(), "");
    if (const HIMC context = ImmGetContext(GetWindow()))
    {
        char empty[] = "";
        ImmSetCompositionStringA(context, SCS_SETSTR, empty, 0, empty, 0);
        ImmReleaseContext(GetWindow(), context);
    }
}

LRESULT CALLBACK CNativeEdit::EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    // These three keys have the codes of their characters. The control would beep at them.
    if ((message == WM_CHAR || message == WM_KEYDOWN) &&
        (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE))
        return 0;

    auto* edit = reinterpret_cast<CNativeEdit*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // The window goes with its parent if that is destroyed first.
    if (message == WM_NCDESTROY)
        static_cast<void>(edit->m_window.release());
    return CallWindowProcA(edit->m_ownProcedure, window, message, wParam, lParam);
}
