#pragma once

#include "client/gui/core/GUIControl.h"
#include "client/gui/core/GUIDropList.h"
#include "client/gui/core/GUIPanel.h"

/// A text with a drop button; a release on either opens a list of items, which lies among the form's popups. The
/// highlighted item reaches SelectItem when the list closes. Derived boxes own the items and do the drawing.
class CGUIComboBase : public CGUIPanel
{
public:
    explicit CGUIComboBase(CGUIForm* parentForm);

    void SetText(std::string_view text);
    const std::string& GetText() const { return m_text; }

    virtual void AddItem(CGUIItem* item) { m_list->AddItem(item); }
    virtual void RemoveItem(int index) { m_list->RemoveItem(index); }
    virtual void ClearItems() { m_list->ClearItems(); }
    CGUIItem* GetItem(int index) const { return m_list->GetItem(index); }
    int GetItemCount() const { return m_list->GetItemCount(); }

    CGUIDropList& GetDropList() { return *m_list; }
    CGUIControl& GetDropButton() { return *m_button; }
    const CGUIControl& GetDropButton() const { return *m_button; }
    void LayoutButton();
    void LayoutList();
    /// A list without items stays closed.
    void ToggleDropList();

    void SetX(int x) override;
    void SetY(int y) override;
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    void Show(bool visible) override;
    void Enable(bool enabled) override;
    void OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y) override;
    void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Render(int x, int y) override;

    virtual void SelectItem(int /*index*/) {}
    /// Can come twice for one opening.
    virtual void OnDropDown(CGUIDropList* /*list*/) {}
    virtual void OnDropClosed(CGUIDropList* /*list*/) {}
    virtual void OnSelectionChanged(CGUIDropList* /*list*/) {}
    virtual void OnTextChanged(CGUIObject* sender);
    void DrawBackground(CGUIObject* /*sender*/, const GUIRect& /*rect*/, GUIDrawState /*state*/) override {}
    virtual void DrawButton(CGUIObject* /*sender*/, const GUIRect& /*rect*/, GUIDrawState /*state*/) {}
    virtual void OnBeginItems(CGUIDropList* /*list*/) {}
    virtual void DrawItem(CGUIObject* sender, int index, const GUIRect& rect, bool selected);
    virtual void OnEndItems(CGUIDropList* /*list*/) {}

    GUINotifyCallback onTextChanged;
    GUIDrawItemCallback onDrawItem;

private:
    class CButton;
    class CList;

    void LayoutParts();

    std::string m_text;
    std::unique_ptr<CGUIControl> m_button;
    std::unique_ptr<CGUIDropList> m_list;
};
