#pragma once

#include "client/gui/text/DeviceFont.h"

#include <optional>

/// Plain text outside the GUI's controls, and the hidden edit window that the input state accepts as focused.
/// `TextPixelWidthTable` estimates widths in its font.
class CNativeEdit
{
public:
    static CNativeEdit& GetInstance();

    ~CNativeEdit() { Destroy(); }

    void Create(HWND mainWindow, IDirect3DDevice8* device);
    /// Call it before the device closes.
    void Destroy();

    HWND GetWindow() const { return m_window.get(); }

    /// `format` holds DT_ flags and `color` is ARGB. Does nothing before `Create`.
    void DrawTexture(std::string_view text, const RECT& rect, UINT format, D3DCOLOR color);
    /// The size of what `DrawTexture` draws of the text in the rectangle; nothing before `Create`.
    SIZE TextureSize(std::string_view text, const RECT& rect, UINT format);
    /// How wide `DrawTexture` draws the text with `format`, which holds DT_SINGLELINE; 0 before `Create`.
    int TextWidth(std::string_view text, UINT format);
    /// Empties the edit window and what is being composed in it.
    void ClearText();

private:
    static LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::optional<CDeviceFont> m_font;
    UniqueWindow m_window;
    WNDPROC m_ownProcedure = nullptr;
};
