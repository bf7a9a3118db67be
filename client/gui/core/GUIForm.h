#pragma once

#include "client/gui/core/GUIObject.h"
#include "client/gui/tooltip/GUITooltipBox.h"

#include <optional>

enum class GUIScreenEdge
{
    None = -1,
    Left = 1,
    Top,
    Right,
    Bottom,
};

/// A top-level element: it has a place in the manager's z-order, can be dragged, and routes pointer events to the
/// children that it borrows. It starts hidden, at the bottom. Of overlapping children the first added is hit and the
/// last added is drawn on top; popups come before controls in both.
class CGUIForm : public CGUIObject
{
public:
    CGUIForm();
    ~CGUIForm() override;

    virtual void SetCaption(std::string_view text) { m_caption = text; }
    const std::string& GetCaption() const { return m_caption; }
    /// A lower layer lies nearer the top. Takes effect when the form is next brought to the front.
    void SetLayer(int layer) { m_layer = layer; }
    int GetLayer() const { return m_layer; }
    /// A plain form has no frame; windows override this.
    virtual int GetFrameType() const { return 0; }
    CGUITooltipList& GetTooltips() { return m_tooltips; }

    void SetDraggable(bool draggable) { m_draggable = draggable; }
    /// In form coordinates. Every resize makes it the whole form again.
    void SetDragArea(const GUIRect& area) { m_dragArea = area; }
    void SetKeepOnScreen(bool keep) { m_keepOnScreen = keep; }
    /// The part of the form that its picture covers, in form coordinates, when it leaves the rest of its rectangle
    /// clear; nothing for the whole form. An empty area covers nothing.
    void SetCoveredArea(std::optional<GUIRect> area) { m_coveredArea = area; }
    /// On the screen.
    GUIRect GetCoveredRect() const { return m_coveredArea ? m_coveredArea->Moved(GetX(), GetY()) : GetRect(); }
    /// A change of size as the player expects it at the screen's edges: a form that touched the right or the bottom
    /// edge keeps touching it, and none reaches past an edge where it fits on the screen.
    void ResizeOnScreen(int width, int height);
    bool IsDragging() const { return m_dragging; }
    GUIScreenEdge GetSnappedEdge() const { return m_snappedEdge; }

    /// An edit also joins the Tab order.
    virtual void AddControl(CGUIObject* control);
    void AddPopup(CGUIObject* popup);
    /// False if it is neither a popup nor a control of this form.
    virtual bool RemoveControl(CGUIObject* control);
    void HideAllChildren();
    /// The popups, then the controls.
    std::vector<CGUIObject*> GetChildren() const;
    GUIPoint GetControlScreenPos(const CGUIObject& control) const;

    /// Hiding any form ends the modal state, whichever form had it.
    void Show(bool visible) override;
    /// The game, and not the player, is about to take the shown form off the screen or out of part of its place, as a
    /// server's answer or a timeout does: the place that it covers now keeps the presses aimed at it from the world
    /// for a moment (`CGUIManager::KeepPressesFromVacatedPlace`). Nothing for a hidden form.
    void LeavePlace();
    /// Hides the form at the game's doing, so.
    void Withdraw();
    virtual void ShowModal();
    /// `rect` is in form coordinates.
    virtual void ShowHintAt(CGUIObject* object, const GUIRect& rect, std::string_view text);

    void OnClick(CGUIObject* sender, int x, int y) override;
    CGUIObject* ClickTargetAt(int x, int y) override;
    void OnDoubleClick(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y) override;
    /// The pointer has left the form, and so each of its controls.
    void OnMouseLeave(CGUIObject* sender) override;
    void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnResize(CGUIObject* sender) override;
    void Render(int x, int y) override;

    virtual void DrawBackground(CGUIObject* sender, const GUIRect& rect) { Notify(onDrawBackground, sender, rect); }
    virtual void DrawForeground(CGUIObject* /*sender*/, const GUIRect& /*rect*/) {}
    /// Once a frame, visible or not. Sets `over` if the pointer is on the form, and `handled` if the form also takes
    /// this frame's mouse input.
    virtual void Update(bool& handled, bool& over) = 0;

    GUIRectCallback onDrawBackground;

private:
    CGUIObject* ChildAt(int x, int y, bool skipIconLabels = false) const;
    void MoveOver(const GUIRefList<CGUIObject>& children, GUIModifier modifier, int x, int y);
    void Drag(const GUIPoint& pointer);
    void SnapToScreen(int screenWidth, int screenHeight);

    GUIRefList<CGUIObject> m_controls;
    GUIRefList<CGUIObject> m_popups;
    CGUITooltipList m_tooltips;
    std::string m_caption;
    GUIRect m_dragArea;
    std::optional<GUIRect> m_coveredArea;
    GUIPoint m_dragReference;
    GUIScreenEdge m_snappedEdge = GUIScreenEdge::None;
    int m_layer = 0;
    bool m_draggable = true;
    bool m_dragging = false;
    bool m_keepOnScreen = true;
};
