/*
 * Ties a text buffer to the control's focus, mouse and keyboard events. Window messages reach the
 * buffer only while the edit has the focus, and mouse messages are first offered to
 * TakeMouseMessage. The handlers for GUI events pass them to the base only while the edit is
 * active. Whatever alters how the text is laid out, such as the mask, the grouping or the size,
 * drops the stored layout.
 */
#include "client/gui/core/GUIEditBase.h"

#include "client/gui/core/GUIManager.h"

CGUIEditBase::CGUIEditBase(CGUIForm* parentForm) : CGUIObject(parentForm, GUIKind::Edit)
{
    SetSize(kDefaultWidth, kDefaultHeight);
}

void CGUIEditBase::SetMaxLength(size_t length)
{
    m_caretLimit = length;
    m_buffer.SetMaxLength(length);
}

void CGUIEditBase::SetPasswordMode(char mask)
{
    m_passwordMask = mask;
    // The stored layout was made for the characters shown under the former mask.
    m_layout.reset();
}

void CGUIEditBase::SetDigitGrouping(bool grouping)
{
    m_groupsDigits = grouping;
    m_layout.reset();
}

void CGUIEditBase::SetFocus()
{
    CGUIManager* manager = CGUIManager::GetInstance();
    // The mode is switched only after the focus has been given and the edit has outlived the
    // callbacks of that change. Without a manager nothing happens.
    if (manager && Survives([&] { manager->SetFocus(this); }) && m_buffer.IsEnglishOnly())
        m_buffer.SetEnglishMode(true);
}

void CGUIEditBase::SetFocusState(bool focused)
{
    // Set before the callbacks, so that they see the new state.
    m_focused = focused;
    if (focused)
        return OnSetFocus(this);
    // Once the flag is off, HandleImeMessage passes nothing on, so the buffer would miss the
    // release of a key still held.
    m_buffer.ForgetHeldKeys();
    OnKillFocus(this);
}

bool CGUIEditBase::HandleImeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_focused)
        return false;
    // A mouse message that is not taken goes on to the buffer like any other.
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && TakeMouseMessage(message, lParam))
        return true;
    return m_buffer.HandleMessage(window, message, wParam, lParam);
}

void CGUIEditBase::OnClick(CGUIObject* sender, int x, int y)
{
    // The base handler comes first; a click callback that destroys the edit also prevents the
    // focus change.
    if (IsActive() && Survives([&] { CGUIObject::OnClick(sender, x, y); }))
        SetFocus();
}

void CGUIEditBase::OnDoubleClick(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (IsActive())
        CGUIObject::OnDoubleClick(sender, button, modifier, x, y);
}

void CGUIEditBase::OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (IsActive())
        CGUIObject::OnMouseDown(sender, button, modifier, x, y);
}

void CGUIEditBase::OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y)
{
    if (IsActive())
        CGUIObject::OnMouseMove(sender, modifier, x, y);
}

void CGUIEditBase::OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (IsActive())
        CGUIObject::OnMouseUp(sender, button, modifier, x, y);
}

void CGUIEditBase::OnKeyDown(CGUIObject* sender, int key, GUIModifier modifier)
{
    // The buffer is not fed from here; its input comes through HandleImeMessage.
    if (IsActive())
        CGUIObject::OnKeyDown(sender, key, modifier);
}

void CGUIEditBase::OnKeyUp(CGUIObject* sender, int key, GUIModifier modifier)
{
    if (IsActive())
        CGUIObject::OnKeyUp(sender, key, modifier);
}

void CGUIEditBase::OnResize(CGUIObject* sender)
{
    CGUIObject::OnResize(sender);
    // A negative width counts as 0, as the cast would turn it into a huge limit.
    m_caretLimit = static_cast<size_t>(std::max(GetWidth(), 0));
    m_layout.reset();
}
