/*
 * Joins a button, which is a child of the box, and a drop list, which is a popup of the form, into
 * one control. A release on the box or the button toggles the list. Showing the list places it,
 * reports the drop-down and begins a capture; hiding it ends the capture, hands the highlighted
 * index to SelectItem and reports the closing. Callbacks on the way may destroy the box, so where
 * Survives returns false the steps that follow are skipped.
 */
#include "client/gui/core/GUIComboBase.h"

#include "client/gui/core/GUIForm.h"

namespace
{
constexpr int kButtonSize = 16;
constexpr GUIPoint kButtonShift = {4, 2};
} // namespace

class CGUIComboBase::CButton : public CGUIControl
{
public:
    explicit CButton(CGUIComboBase& owner) : CGUIControl(owner.GetParentForm()), m_owner(owner)
    {
        SetSize(kButtonSize, kButtonSize);
    }

    void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override
    {
        // The base handler can run callbacks. The box owns this button, so if the button is still
        // there, the owner reference still holds.
        if (IsActive() && Survives([&] { CGUIControl::OnMouseUp(sender, button, modifier, x, y); }))
            m_owner.ToggleDropList();
    }

    void DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override
    {
        m_owner.DrawButton(sender, rect, state);
    }

private:
    CGUIComboBase& m_owner;
};

// The list is no child of the box, so it reaches the box through this reference and forwards its
// own events to it.
class CGUIComboBase::CList : public CGUIDropList
{
public:
    explicit CList(CGUIComboBase& owner) : CGUIDropList(owner.GetParentForm()), m_owner(owner) {}

    void OnShow(CGUIObject* sender) override
    {
        // Placed anew at each showing, since the box's position in the form can change without one
        // of its own setters being called.
        m_owner.LayoutList();
        m_owner.OnDropDown(this);
        if (Survives([&] { CGUIDropList::OnShow(sender); }))
            BeginCapture();
    }

    void OnHide(CGUIObject* sender) override
    {
        EndCapture();
        // The highlight is not cleared here, so a list closed without a new choice hands over the
        // same index again. With nothing highlighted, SelectItem is left out but the closing is
        // still reported.
        const int selected = GetSelectedIndex();
        if (selected != kNoItem && !Survives([&] { m_owner.SelectItem(selected); }))
            return;
        m_owner.OnDropClosed(this);
        CGUIDropList::OnHide(sender);
    }

    void OnClick(CGUIObject* sender, int x, int y) override
    {
        // A click does not select by itself: closing the list leads to OnHide, which passes the
        // highlighted index on.
        if (Survives([&] { CGUIDropList::OnClick(sender, x, y); }))
            Show(false);
    }

    void DrawItem(CGUIObject* sender, int index, const GUIRect& rect, bool selected) override
    {
        // Two callbacks can draw a row: the list's own onDrawItem first, then the box's on top of
        // it.
        CGUIDropList::DrawItem(sender, index, rect, selected);
        m_owner.DrawItem(sender, index, rect, selected);
    }

    void OnSelectionChanged(CGUIObject*) override { m_owner.OnSelectionChanged(this); }
    void BeginItems(CGUIObject*) override { m_owner.OnBeginItems(this); }
    void EndItems(CGUIObject*) override { m_owner.OnEndItems(this); }

private:
    CGUIComboBase& m_owner;
};

CGUIComboBase::CGUIComboBase(CGUIForm* parentForm)
    : CGUIPanel(parentForm, GUIKind::ComboBox), m_button(std::make_unique<CButton>(*this)),
      m_list(std::make_unique<CList>(*this))
{
    // The box keeps ownership of both parts; the child list and the form get plain pointers.
    // Without a form the list still holds items but is nobody's popup.
    AddChild(m_button.get());
    LayoutButton();
    if (parentForm)
        parentForm->AddPopup(m_list.get());
}

void CGUIComboBase::SetText(std::string_view text)
{
    m_text = text;
    OnTextChanged(this);
}

void CGUIComboBase::LayoutButton()
{
    const int size = m_button->GetWidth();
    // Right-aligned and centred, then shifted. In a box of 100 by 20 the button of 16 lands at x
    // 88 and y 4, so it reaches 4 beyond the right edge.
    m_button->SetPosition(GetWidth() - size + kButtonShift.x, (GetHeight() - size) / 2 + kButtonShift.y);
}

void CGUIComboBase::LayoutList()
{
    const GUIPoint position = GetPositionInForm();
    m_list->SetWidth(GetWidth());
    // With a box at y 100 that is 20 high and a list of three rows, 48 high, the list starts at
    // 120 when it opens downward and at 52 otherwise, ending where the box begins.
    m_list->SetPosition(position.x, position.y + (m_list->OpensDownward() ? GetHeight() : -m_list->GetHeight()));
}

void CGUIComboBase::LayoutParts()
{
    LayoutButton();
    LayoutList();
}

void CGUIComboBase::ToggleDropList()
{
    if (GetItemCount() > 0)
    {
        // Read before Show, which changes the visibility.
        const bool opens = !m_list->IsVisible();
        if (!Survives([&] { m_list->Show(opens); }))
            return;
        if (opens)
            OnDropDown(m_list.get());
    }
    // This is the box's own capture, not the list's, and it ends even if there are no items to
    // show.
    EndCapture();
}

void CGUIComboBase::SetX(int x)
{
    // The base stores the value first, because the layout reads it back. The other three setters
    // keep the same order.
    CGUIPanel::SetX(x);
    LayoutParts();
}

void CGUIComboBase::SetY(int y)
{
    CGUIPanel::SetY(y);
    LayoutParts();
}

void CGUIComboBase::SetWidth(int width)
{
    CGUIPanel::SetWidth(width);
    LayoutParts();
}

void CGUIComboBase::SetHeight(int height)
{
    CGUIPanel::SetHeight(height);
    LayoutParts();
}

void CGUIComboBase::Show(bool visible)
{
    // The list belongs to the form's popups, so hiding the box has to close it explicitly.
    if (Survives([&] { CGUIPanel::Show(visible); }) && !visible)
        m_list->Show(false);
}

void CGUIComboBase::Enable(bool enabled)
{
    if (!Survives([&] { CGUIPanel::Enable(enabled); }))
        return;
    // The drop button shows the box's state.
    m_button->Enable(enabled);
    if (!enabled)
        m_list->Show(false);
}

void CGUIComboBase::OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y)
{
    if (sender == this)
        CGUIPanel::OnMouseMove(sender, modifier, x, y);
}

void CGUIComboBase::OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    // The button toggles the list by itself; toggling here for another sender too could undo that.
    if (sender == this && IsActive() && Survives([&] { CGUIPanel::OnMouseUp(sender, button, modifier, x, y); }))
        ToggleDropList();
}

void CGUIComboBase::OnShow(CGUIObject* sender)
{
    if (sender == this && Survives([&] { CGUIPanel::OnShow(sender); }))
        LayoutParts();
}

void CGUIComboBase::OnHide(CGUIObject* sender)
{
    if (sender == this)
        CGUIPanel::OnHide(sender);
}

void CGUIComboBase::Render(int x, int y)
{
    if (!IsVisible())
        return;
    // The panel draws the background once more; a translucent face owes its shade to that.
    DrawBackground(this, RectAt(x, y), GetDrawState());
    CGUIPanel::Render(x, y);
}

void CGUIComboBase::OnTextChanged(CGUIObject* sender)
{
    if (sender == this)
        Notify(onTextChanged, sender);
}

void CGUIComboBase::DrawItem(CGUIObject* sender, int index, const GUIRect& rect, bool selected)
{
    Notify(onDrawItem, sender, index, rect, selected);
}
