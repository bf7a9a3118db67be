/*
 * Declares a label that draws its own gradient and text from a stored style and string.
 */
#pragma once

#include "common/platform/Handles.h"
#include "login/controls/Control.h"

#include <string>

/// One line of text over a left-to-right gradient.
class CGradientLabel : public CControl
{
public:
    struct Style
    {
        HFONT font = nullptr; ///< Borrowed; null for the default.
        // System colours are read when a Style is created; later theme changes are not followed.
        COLORREF firstColor = GetSysColor(COLOR_ACTIVECAPTION);
        COLORREF secondColor = GetSysColor(COLOR_BTNFACE);
        COLORREF textColor = GetSysColor(COLOR_CAPTIONTEXT);
        bool centered = false;
    };

    // Does not repaint; the style shows at the next paint.
    void SetStyle(const Style& style) { m_style = style; }
    void SetText(const std::string& text);

private:
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC context, RECT client) const;
    bool FillGradient(HDC context, const RECT& client) const;

    Style m_style;
    std::string m_text;
    // Null if loading fails, which FillGradient reports as false.
    UniqueLibrary m_gradientLibrary{LoadLibraryA("msimg32.dll")};
};
