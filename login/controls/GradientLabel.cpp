/*
 * Paints a label entirely by itself: SetText stores the text and invalidates, and WM_PAINT then
 * draws gradient and text off screen. The static control's own painting is bypassed.
 */
#include "login/controls/GradientLabel.h"

#include "login/controls/Drawing.h"

namespace
{
constexpr int kLeftMargin = 10;

TRIVERTEX Corner(LONG x, LONG y, COLORREF color)
{
    // TRIVERTEX channels have 16 bits with the intensity in the high byte, so 0x80 becomes 0x8000.
    const auto widen = [](BYTE channel) { return static_cast<COLOR16>(channel << 8); };
    return {x, y, widen(GetRValue(color)), widen(GetGValue(color)), widen(GetBValue(color)), 0};
}
} // namespace

void CGradientLabel::SetText(const std::string& text)
{
    // Setting the same text again causes no repaint.
    if (text == m_text)
        return;
    m_text = text;
    SetWindowTextA(Handle(), text.c_str());
    Invalidate();
}

std::optional<LRESULT> CGradientLabel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window keeps the text too, for screen readers, but the static control must not paint it.
    if (message == WM_SETTEXT)
        return (IsWindowUnicode(Handle()) ? DefWindowProcW : DefWindowProcA)(Handle(), message, wParam, lParam);
    if (message != WM_PAINT)
        return std::nullopt;
    PaintBuffered(Handle(), [this](HDC context, const RECT& client) { Paint(context, client); });
    return 0;
}

void CGradientLabel::Paint(HDC context, RECT client) const
{
    // The gradient must come first: it would cover the text, and its success decides the text
    // colour.
    SetTextColor(context, FillGradient(context, client) ? m_style.textColor : GetSysColor(COLOR_BTNTEXT));
    SetBkMode(context, TRANSPARENT);
    if (m_style.font)
        SelectObject(context, m_style.font);
    // `client` is a copy, so the margin does not affect the caller.
    client.left += m_style.centered ? 0 : kLeftMargin;
    DrawTextA(context, m_text.c_str(), -1, &client,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (m_style.centered ? DT_CENTER : DT_LEFT));
}

bool CGradientLabel::FillGradient(HDC context, const RECT& client) const
{
    // Looked up at run time, so a missing library costs only the gradient.
    const auto fill =
        m_gradientLibrary ? FindExport<decltype(&GradientFill)>(m_gradientLibrary.get(), "GradientFill") : nullptr;
    TRIVERTEX corners[] = {Corner(client.left, client.top, m_style.firstColor),
                           Corner(client.right, client.bottom, m_style.secondColor)};
    // Indices of the two corners that span the rectangle.
    GRADIENT_RECT mesh{0, 1};
    return fill && fill(context, corners, std::size(corners), &mesh, 1, GRADIENT_FILL_RECT_H);
}
