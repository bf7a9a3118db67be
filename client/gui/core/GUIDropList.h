#pragma once

#include "client/gui/core/GUIItemArray.h"
#include "client/gui/core/GUIObject.h"
#include "client/gui/sprite/GUIDrawable.h"

/// The list that drops out of a combo box: borrowed items, of which the pointer highlights one. It starts hidden.
class CGUIDropList : public CGUIObject
{
public:
    static constexpr int kNoItem = -1;
    static constexpr int kRowHeight = 16;
    static constexpr int kMargin = 2;

    explicit CGUIDropList(CGUIForm* parentForm);

    /// Also makes the list as high as its items.
    void AddItem(CGUIItem* item);
    void RemoveItem(int index) { m_items.Remove(index); }
    void ClearItems() { m_items.Clear(); }
    /// Null out of range.
    CGUIItem* GetItem(int index) const { return m_items.Get(index); }
    int GetItemCount() const { return m_items.Count(); }
    int GetSelectedIndex() const { return m_items.Has(m_selected) ? m_selected : kNoItem; }
    void SetSelectedIndex(int index) { m_selected = index; }

    int GetRowHeight() const { return kRowHeight; }
    void SetOpensDownward(bool downward) { m_opensDownward = downward; }
    bool OpensDownward() const { return m_opensDownward; }
    void SetBackground(CGUIDrawable* sprite) { m_background = sprite; }

    void OnClick(CGUIObject* sender, int x, int y) override;
    void OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y) override;
    void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void Render(int x, int y) override;

    virtual void OnSelectionChanged(CGUIObject* /*sender*/) {}
    virtual void DrawBackground(CGUIObject* sender, const GUIRect& rect, GUIDrawState state);
    virtual void BeginItems(CGUIObject* /*sender*/) {}
    virtual void DrawItem(CGUIObject* sender, int index, const GUIRect& rect, bool selected);
    virtual void EndItems(CGUIObject* /*sender*/) {}

    GUIDrawItemCallback onDrawItem;

private:
    bool Takes(const CGUIObject* sender) const { return sender == this && IsActive(); }
    /// `y` is relative to the list. True if that moved the highlight.
    bool HighlightAt(int y);

    CGUIItemArray m_items;
    CGUIDrawable* m_background = nullptr;
    int m_selected = kNoItem;
    bool m_opensDownward = true;
};
