#pragma once

#include "client/gui/core/GUIObject.h"
#include "client/gui/sprite/GUIDrawable.h"

#include <vector>

/// A control that borrows children placed relative to itself. The first child is hit first and drawn on top.
/// Children get moves and releases in form coordinates, just as they do while they hold the capture.
class CGUIPanel : public CGUIObject
{
public:
    explicit CGUIPanel(CGUIForm* parentForm, GUIKind kind = GUIKind::Panel) : CGUIObject(parentForm, kind) {}

    virtual void AddChild(CGUIObject* child);
    /// Makes a child the first: hit before the others and drawn over them.
    void MoveChildToTop(CGUIObject* child);
    virtual void RemoveChild(CGUIObject* child);
    void SetBackground(CGUIDrawable* sprite) { m_background = sprite; }
    std::vector<CGUIObject*> GetChildren() const;

    void OnClick(CGUIObject* sender, int x, int y) override;
    /// Nothing while the panel passes no clicks on.
    CGUIObject* ClickTargetAt(int x, int y) override;
    void OnDoubleClick(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y) override;
    /// The pointer has left the panel, and so each of its children.
    void OnMouseLeave(CGUIObject* sender) override;
    void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void Render(int x, int y) override;

    virtual void DrawBackground(CGUIObject* sender, const GUIRect& rect, GUIDrawState state);

private:
    bool Routes() const { return IsActive() && GetParentForm(); }
    CGUIObject* ChildAt(int x, int y) const;
    CGUIObject* ChildAtFormPoint(int x, int y) const;
    CGUIObject* ClickTarget(const CGUIObject* sender, int x, int y) const;

    GUIRefList<CGUIObject> m_children;
    CGUIDrawable* m_background = nullptr;
};
