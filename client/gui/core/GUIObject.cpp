/*
 * Holds a control's geometry and state and turns changes and input into events. The size, alpha
 * and visibility setters store the new value before they call the matching handler, so listeners
 * already read the new state. Input handlers run the object's own callback through Notify, then
 * the listener through Forward, and write flags such as m_pressed only after learning that the
 * object is still alive. GetDrawState derives the look from those flags, and the state it records
 * decides whether later pointer events are taken.
 */
#include "client/gui/core/GUIObject.h"

#include "client/gui/core/GUIForm.h"
#include "client/gui/core/GUIHooks.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/core/GUIReleaseOffsets.h"

#include <utility>

namespace
{
/// A tooltip with this placement is anchored as if its object lay on a window's page.
constexpr int kPagePlacement = 3;
constexpr int kPageTop = kTabStripTop + kTabHeight;
} // namespace

CGUIObject::CGUIObject(CGUIForm* parentForm, GUIKind kind) : m_kind(kind), m_parentForm(parentForm) {}

// Reads the reference once, so a dead listener counts as none. With nothing to call the result is
// true, and callers may go on using the object. The listener gets this object as sender, whatever
// sender the handler itself received.
template <typename Event, typename... Arguments>
bool CGUIObject::Forward(Event event, Arguments... arguments)
{
    CGUIObject* listener = m_listener;
    return !listener || Survives([&] { (listener->*event)(this, arguments...); });
}

void CGUIObject::SetParentForm(CGUIForm* form)
{
    m_parentForm = form;
}

void CGUIObject::SetPanel(CGUIPanel* panel)
{
    m_panel = panel;
}

void CGUIObject::SetWidth(int width)
{
    if (std::exchange(m_width, width) != width)
        OnResize(this);
}

void CGUIObject::SetHeight(int height)
{
    if (std::exchange(m_height, height) != height)
        OnResize(this);
}

void CGUIObject::SetPosition(int x, int y)
{
    SetX(x);
    SetY(y);
}

void CGUIObject::SetSize(int width, int height)
{
    // Each dimension raises its own OnResize: going from 80x16 to 100x20 raises it at 100x16 and
    // again at 100x20, so a handler must cope with the mixed size.
    SetWidth(width);
    SetHeight(height);
}

GUIPoint CGUIObject::GetPositionInForm() const
{
    // Recurses through the panels: a control at (5, 7) in a panel at (10, 20) that lies directly
    // in the form gives (15, 27).
    const GUIPoint origin = m_panel ? m_panel->GetPositionInForm() : GUIPoint{};
    return {origin.x + m_x, origin.y + m_y};
}

void CGUIObject::SetAlpha(int alpha)
{
    if (std::exchange(m_alpha, alpha) != alpha)
        OnAlphaChanged(this);
}

void CGUIObject::Show(bool visible)
{
    if (std::exchange(m_visible, visible) == visible)
        return;
    if (visible)
        OnShow(this);
    else
        OnHide(this);
}

void CGUIObject::Enable(bool enabled)
{
    // Unlike Show, this runs a callback even when the value is unchanged.
    m_enabled = enabled;
    Notify(enabled ? onEnable : onDisable, this);
}

void CGUIObject::SetCheckState(int state)
{
    m_checkState = state;
    m_enabled = false;
}

GUIDrawState CGUIObject::GetDrawState()
{
    using enum GUIDrawState;
    // TakesPointer tests the recorded m_drawState as well as m_enabled, so an object last recorded
    // as Disabled goes on ignoring the pointer after Enable(true) until this runs again.
    if (m_enabled)
        m_drawState = m_pressed ? Pressed : m_mouseOver ? Hover : Normal;
    else if (m_kind == GUIKind::CheckBox)
        m_drawState = m_checkState != 0 ? DisabledChecked : DisabledUnchecked;
    else
        m_drawState = Disabled;
    return m_drawState;
}

void CGUIObject::SetTooltip(CGUITooltipList& list, std::string_view text, int id, int placement)
{
    if (!m_tooltip)
    {
        m_tooltip = list.Add(std::make_unique<CGUITooltipBox>());
        m_tooltip->SetAnchor(GetRect().Moved(0, placement == kPagePlacement ? kPageTop : 0));
    }
    m_tooltip->SetText(text, id, placement);
}

void CGUIObject::BeginCapture()
{
    if (m_parentForm && CGUIManager::Exists())
        CGUIManager::GetInstance()->SetCapture(this);
}

void CGUIObject::EndCapture()
{
    if (m_parentForm && CGUIManager::Exists())
        CGUIManager::GetInstance()->ReleaseCapture();
}

void CGUIObject::OnClick(CGUIObject* sender, int x, int y)
{
    if (!TakesPointer())
        return;
    if (onClick)
    {
        const bool alive = Notify(onClick, sender, x, y);
        // This call uses no member, so the sound is played even when the callback destroyed the
        // object; only then is the result tested.
        TheGUIHooks().playClickSound();
        if (!alive)
            return;
        m_clicked = true;
    }
    // Forward also returns true without a listener, so m_listener is tested first to keep
    // m_clicked from recording a click that reached nobody.
    if (m_listener && Forward(&CGUIObject::OnClick, x, y))
        m_clicked = true;
}

void CGUIObject::OnDoubleClick(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!TakesPointer() || (!onDoubleClick && !m_listener))
        return;
    if (Notify(onDoubleClick, sender, button, modifier, x, y) &&
        Forward(&CGUIObject::OnDoubleClick, button, modifier, x, y))
        m_clicked = true;
}

void CGUIObject::OnMouseEnter(CGUIObject* sender)
{
    if (TakesPointer() && Notify(onMouseEnter, sender))
        m_mouseOver = true;
}

void CGUIObject::OnMouseLeave(CGUIObject* sender)
{
    if (sender && TakesPointer() && Notify(onMouseLeave, sender))
        m_mouseOver = false;
}

void CGUIObject::OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!TakesPointer() || !Notify(onMouseDown, sender, button, modifier, x, y))
        return;
    BeginCapture();
    if (Forward(&CGUIObject::OnMouseDown, button, modifier, x, y))
        m_pressed = true;
}

void CGUIObject::ReportHint()
{
    if (!m_hasHint || !m_parentForm)
        return;
    // A control in a panel lies at the panel's place plus its own, which is where the pointer finds it.
    const GUIPoint at = GetPositionInForm();
    // A form's own position is on the screen, while the other rectangles here are in form
    // coordinates, so the form itself starts at the origin.
    m_parentForm->ShowHintAt(this, m_parentForm.Get() == this ? RectAt(0, 0) : RectAt(at.x, at.y), m_hint);
}

void CGUIObject::OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y)
{
    if (!TakesPointer() || !Survives([this] { ReportHint(); }))
        return;
    if (Notify(onMouseMove, sender, modifier, x, y) && Forward(&CGUIObject::OnMouseMove, modifier, x, y))
        m_clicked = false;
}

void CGUIObject::OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!TakesPointer() || !Notify(onMouseUp, sender, button, modifier, x, y))
        return;
    EndCapture();
    if (Forward(&CGUIObject::OnMouseUp, button, modifier, x, y))
        m_pressed = m_clicked = false;
}

void CGUIObject::OnKeyDown(CGUIObject* sender, int key, GUIModifier modifier)
{
    // Neither m_enabled nor TakesPointer is tested, so a disabled object still reports keys.
    if (Notify(onKeyDown, sender, key, modifier))
        Forward(&CGUIObject::OnKeyDown, key, modifier);
}

void CGUIObject::OnKeyUp(CGUIObject* sender, int key, GUIModifier modifier)
{
    if (Notify(onKeyUp, sender, key, modifier))
        Forward(&CGUIObject::OnKeyUp, key, modifier);
}

void CGUIObject::OnShow(CGUIObject* sender)
{
    if (Notify(onShow, sender))
        Forward(&CGUIObject::OnShow);
}

void CGUIObject::OnHide(CGUIObject* sender)
{
    if (Notify(onHide, sender))
        Forward(&CGUIObject::OnHide);
}

void CGUIObject::OnResize(CGUIObject*)
{
    Forward(&CGUIObject::OnResize);
}
