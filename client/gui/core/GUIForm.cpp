/*
 * Passes pointer events from a top-level form to its children, draws them, and moves the form when
 * its bare area is dragged. ChildAt picks the one child that a press, click or release goes to,
 * while a move is offered to the whole of both child lists. A drag spans three handlers:
 * OnMouseDown notes the pointer, OnMouseMove shifts the form by the pointer's way since then, and
 * OnMouseUp ends it. Handlers may destroy the form, so code that follows Survives touches members
 * only when it returned true.
 */
#include "client/gui/core/GUIForm.h"

#include "client/gui/core/GUIEditBase.h"
#include "client/gui/core/GUIHooks.h"
#include "client/gui/core/GUIManager.h"

namespace
{
constexpr int kDragAlpha = 100;
// In pixels. A left edge at 2 snaps to 0 and one at 3 stays; on a screen 800 wide, a right edge at
// 798 snaps and one at 797 stays.
constexpr int kSnapMargin = 3;
} // namespace

CGUIForm::CGUIForm() : CGUIObject(nullptr, GUIKind::Form)
{
    SetParentForm(this);
    // The form's own Show(false) would end the modal state of whichever form has it, so the base
    // version is called.
    CGUIObject::Show(false);
    if (CGUIManager* manager = CGUIManager::GetInstance())
        manager->AddForm(this);
}

CGUIForm::~CGUIForm()
{
    if (CGUIManager* manager = CGUIManager::GetInstance())
        manager->RemoveForm(this);
}

void CGUIForm::AddControl(CGUIObject* control)
{
    if (!control)
        return;
    if (auto* edit = dynamic_cast<CGUIEditBase*>(control); edit && CGUIManager::Exists())
        CGUIManager::GetInstance()->RegisterEdit(edit);
    m_controls.Add(control);
}

void CGUIForm::AddPopup(CGUIObject* popup)
{
    if (popup)
        m_popups.Add(popup);
}

bool CGUIForm::RemoveControl(CGUIObject* control)
{
    return m_popups.RemoveFirst(control) || m_controls.RemoveFirst(control);
}

void CGUIForm::HideAllChildren()
{
    const auto hide = [](CGUIObject& child) { child.Show(false); };
    if (Survives([&] { m_controls.ForEach(*this, hide); }))
        m_popups.ForEach(*this, hide);
}

std::vector<CGUIObject*> CGUIForm::GetChildren() const
{
    std::vector<CGUIObject*> children;
    const auto collect = [&](CGUIObject& child) { children.push_back(&child); };
    m_popups.ForEach(*this, collect);
    m_controls.ForEach(*this, collect);
    return children;
}

GUIPoint CGUIForm::GetControlScreenPos(const CGUIObject& control) const
{
    return {GetX() + control.GetX(), GetY() + control.GetY()};
}

void CGUIForm::Show(bool visible)
{
    CGUIManager* manager = CGUIManager::GetInstance();
    if (manager && !visible)
        manager->SetModal(nullptr);
    if (visible != IsVisible())
    {
        if (manager)
            manager->BringToFront(this);
        // Lets the controls that override Show refresh their parts.
        m_controls.ForEach(*this, [](CGUIObject& control) { control.Show(control.IsVisible()); });
    }
    CGUIObject::Show(visible);
}

void CGUIForm::LeavePlace()
{
    if (CGUIManager* manager = CGUIManager::GetInstance(); manager && IsVisible())
        manager->KeepPressesFromVacatedPlace(GetCoveredRect());
}

void CGUIForm::Withdraw()
{
    // Must come before Show(false), because LeavePlace does nothing once the form is hidden.
    LeavePlace();
    Show(false);
}

void CGUIForm::ShowModal()
{
    if (Survives([this] { Show(true); }) && CGUIManager::Exists())
        CGUIManager::GetInstance()->SetModal(this);
}

void CGUIForm::ShowHintAt(CGUIObject* object, const GUIRect& rect, std::string_view text)
{
    if (CGUIManager* manager = CGUIManager::GetInstance())
        manager->ShowHint(*object, rect.Moved(GetX(), GetY()), text);
}

// The label exception holds for controls alone: an icon label among the popups is still hit.
// Skipping a label lets a click reach the control beneath it.
CGUIObject* CGUIForm::ChildAt(int x, int y, bool skipIconLabels) const
{
    if (CGUIObject* popup = m_popups.Find([&](const CGUIObject& child) { return child.IsHit(x, y); }))
        return popup;
    return m_controls.Find([&](const CGUIObject& child) {
        return child.IsHit(x, y) && !(skipIconLabels && child.GetKind() == GUIKind::IconLabel);
    });
}

void CGUIForm::OnClick(CGUIObject*, int x, int y)
{
    if (CGUIObject* child = ChildAt(x, y, true))
        child->OnClick(child, x - child->GetX(), y - child->GetY());
    else
        CGUIObject::OnClick(this, x, y);
}

// Takes the same path as OnClick, icon labels skipped as there, and so must change together with
// it.
CGUIObject* CGUIForm::ClickTargetAt(int x, int y)
{
    CGUIObject* child = ChildAt(x, y, true);
    return child ? child->ClickTargetAt(x - child->GetX(), y - child->GetY()) : this;
}

void CGUIForm::OnDoubleClick(CGUIObject*, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (CGUIObject* child = ChildAt(x, y))
        child->OnDoubleClick(child, button, modifier, x - child->GetX(), y - child->GetY());
    else
        CGUIObject::OnDoubleClick(this, button, modifier, x, y);
}

void CGUIForm::OnMouseDown(CGUIObject*, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    CGUIManager* manager = CGUIManager::GetInstance();
    if (manager && !TheGUIHooks().isMessageBoxOpen())
        manager->BringToFront(this);
    if (CGUIObject* child = ChildAt(x, y))
        return child->OnMouseDown(child, button, modifier, x - child->GetX(), y - child->GetY());

    if (Survives([&] { CGUIObject::OnMouseDown(this, button, modifier, x, y); }) && manager && m_draggable)
    {
        // A further press during a drag keeps it going even outside the drag area.
        m_dragging = m_dragging || m_dragArea.Contains(x, y);
        m_dragReference = manager->GetPointer();
    }
}

void CGUIForm::OnMouseMove(CGUIObject*, GUIModifier modifier, int x, int y)
{
    if (!Survives([&] { CGUIObject::OnMouseMove(this, modifier, x, y); }))
        return;
    if (m_dragging && CGUIManager::Exists())
        Drag(CGUIManager::GetInstance()->GetPointer());
    else if (Survives([&] { MoveOver(m_popups, modifier, x, y); }))
        MoveOver(m_controls, modifier, x, y);
}

void CGUIForm::OnMouseLeave(CGUIObject* sender)
{
    if (!Survives([&] { CGUIObject::OnMouseLeave(sender); }))
        return;
    for (const GUIRefList<CGUIObject>* children : {&m_popups, &m_controls})
        children->ForEach(*this, [](CGUIObject& child) { child.OnMouseLeave(&child); });
}

// Tells each visible child that the pointer left, then enters again those under it. Overlapping
// children all get the move, unlike a press, which goes to one.
void CGUIForm::MoveOver(const GUIRefList<CGUIObject>& children, GUIModifier modifier, int x, int y)
{
    const bool showsTooltips = &children == &m_controls;
    children.ForEach(*this, [&](CGUIObject& entry) {
        // Becomes null if a handler destroys the child, hence the tests between the calls.
        const GUIRef<CGUIObject> child = &entry;
        if (child->IsVisible())
            child->OnMouseLeave(child);
        if (!child || !child->IsHit(x, y))
            return;
        child->OnMouseEnter(child);
        if (!child)
            return;
        if (showsTooltips)
            PointTooltipAt(*child);
        child->OnMouseMove(child, modifier, x, y);
    });
}

void CGUIForm::OnMouseUp(CGUIObject*, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!Survives([&] { CGUIObject::OnMouseUp(this, button, modifier, x, y); }))
        return;
    if (m_dragging)
    {
        m_dragging = false;
        SetAlpha(kOpaque);
    }
    else if (CGUIObject* child = ChildAt(x, y))
        child->OnMouseUp(child, button, modifier, x, y);
}

// Moves by the pointer's step since the last call: with the form at x 100, the reference at 250
// and the pointer at 262, it goes to 112. The reference follows the pointer even when the form
// snaps, so a form kept on the screen leaves the left edge when a single step is 3 pixels or more.
void CGUIForm::Drag(const GUIPoint& pointer)
{
    SetAlpha(kDragAlpha);
    SetPosition(GetX() + pointer.x - m_dragReference.x, GetY() + pointer.y - m_dragReference.y);
    m_dragReference = pointer;
    m_snappedEdge = GUIScreenEdge::None;
    if (m_keepOnScreen)
        SnapToScreen(CGUIManager::GetInstance()->GetScreenWidth(), CGUIManager::GetInstance()->GetScreenHeight());
}

void CGUIForm::ResizeOnScreen(int width, int height)
{
    const CGUIManager* manager = CGUIManager::GetInstance();
    if (!manager)
        return SetSize(width, height);
    const int screenWidth = manager->GetScreenWidth();
    const int screenHeight = manager->GetScreenHeight();
    // Read before SetSize, which changes the rectangle. On a screen 800 wide, a form from 600 to
    // 800 that grows to a width of 300 moves to x 500; one from 550 to 750 is also pulled back to
    // 500 so that it fits.
    const bool atRight = GetRect().right >= screenWidth;
    const bool atBottom = GetRect().bottom >= screenHeight;
    SetSize(width, height);
    const int x = atRight ? screenWidth - width : std::min(GetX(), screenWidth - width);
    const int y = atBottom ? screenHeight - height : std::min(GetY(), screenHeight - height);
    // A form larger than the screen keeps its top left corner on it and reaches past the right or
    // bottom.
    SetPosition(std::max(0, x), std::max(0, y));
}

// Each test reads the position that the earlier ones left. In the top left corner both coordinates
// become 0, and m_snappedEdge ends as Top, the later of the two.
void CGUIForm::SnapToScreen(int screenWidth, int screenHeight)
{
    const auto snap = [this](int x, int y, GUIScreenEdge edge) {
        SetPosition(x, y);
        m_snappedEdge = edge;
    };
    if (GetX() < kSnapMargin)
        snap(0, GetY(), GUIScreenEdge::Left);
    if (GetY() < kSnapMargin)
        snap(GetX(), 0, GUIScreenEdge::Top);
    if (GetRect().right > screenWidth - kSnapMargin)
        snap(screenWidth - GetWidth(), GetY(), GUIScreenEdge::Right);
    if (GetRect().bottom > screenHeight - kSnapMargin)
        snap(GetX(), screenHeight - GetHeight(), GUIScreenEdge::Bottom);
}

void CGUIForm::OnResize(CGUIObject* sender)
{
    CGUIObject::OnResize(sender);
    m_dragArea = RectAt(0, 0);
}

void CGUIForm::Render(int x, int y)
{
    const GUIRect rect = RectAt(x, y);
    const auto draw = [this](CGUIObject& child) {
        if (child.IsVisible())
            child.Render(GetX() + child.GetX(), GetY() + child.GetY());
    };
    DrawBackground(this, rect);
    // Popups are drawn over the controls, which matches ChildAt, where they are hit first.
    m_controls.ForEach(*this, draw);
    m_popups.ForEach(*this, draw);
    DrawForeground(this, rect);
}
