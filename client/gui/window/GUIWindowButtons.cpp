/*
 * Draws the two title-bar buttons and turns a click into a change of their window. Both create the
 * picture for a draw state the first time that state is drawn, then leave the drawing to the base
 * button. A click handler stops at once when Survives returns false, and touches no member after
 * that.
 */
#include "client/gui/window/GUIWindowButtons.h"

#include "client/gui/format/Skins.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/window/GUIWindow.h"

namespace
{
/// A title-bar button's pictures for the draw states normal, pressed, hover and disabled.
void EnsureSkin(CGUIButton& button, GUIDrawState state, SkinType first)
{
    const int index = static_cast<int>(state);
    if (button.HasStateImage(index))
        return;
    // States up to 3 are offsets from the first skin type, so state 2 gives first + 2. A higher
    // state is itself the skin type, and first is ignored.
    const int type = index <= 3 ? static_cast<int>(first) + index : index;
    button.SetStateImage(index, GetSpriteRegistry().CreateSkinSprite(button.GetWidth(), button.GetHeight(),
                                                                     static_cast<SkinType>(type)));
}
} // namespace

CGUIWindowCloseButton::CGUIWindowCloseButton(CGUIWindow* window) : CGUIButton(window), m_window(window)
{
    SetSize(10, 9);
}

void CGUIWindowCloseButton::OnClick(CGUIObject* sender, int x, int y)
{
    if (!IsEnabled())
        return;
    // The window is hidden before the base class handles the click; the collapse button does these
    // in the opposite order.
    if (m_window && !Survives([this] { m_window->Show(false); }))
        return;
    CGUIButton::OnClick(sender, x, y);
}

void CGUIWindowCloseButton::DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    EnsureSkin(*this, state, SkinType::CloseNormal);
    CGUIButton::DrawState(sender, rect, state);
}

CGUIWindowMinButton::CGUIWindowMinButton(CGUIWindow* window) : CGUIButton(window), m_window(window)
{
    SetSize(16, 16);
}

void CGUIWindowMinButton::OnClick(CGUIObject* sender, int x, int y)
{
    // The base click runs even without a window. m_window is read only after Survives has returned
    // true.
    if (!Survives([&] { CGUIButton::OnClick(sender, x, y); }) || !m_window)
        return;
    // Any state other than Normal goes back to Normal, so only a Normal window collapses.
    m_window->SetWindowState(m_window->GetWindowState() != GUIWindowState::Normal ? GUIWindowState::Normal
                                                                                  : GUIWindowState::Collapsed);
}

void CGUIWindowMinButton::DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    EnsureSkin(*this, state, SkinType::MinimizeNormal);
    CGUIButton::DrawState(sender, rect, state);
}
