#pragma once

#include "client/gui/core/GUIControl.h"
#include "client/gui/core/GUIItemArray.h"
#include "client/gui/core/GUIPanel.h"

/// The core of every scrolling list: rows of one height, a selection, and a scroll bar kept in step with the top row.
/// Derived lists own the rows and do the drawing.
class CGUIListBase : public CGUIPanel
{
public:
    static constexpr int kNoRow = -1;

    CGUIListBase(CGUIForm* parentForm, bool hasScrollBar);

    virtual void AddRow(CGUIItem* row) { m_rows.Add(row); }
    virtual void RemoveRow(int index) { m_rows.Remove(index); }
    /// Drops the selection but keeps the top row.
    virtual void Clear();
    /// Null out of range.
    CGUIItem* GetRow(int index) const { return m_rows.Get(index); }
    int GetRowCount() const { return m_rows.Count(); }
    int GetSelectedRow() const { return m_selectedRow; }
    void SetSelectedRow(int index) { m_selectedRow = index; }

    int GetRowWidth() const { return GetWidth() - m_marginX - m_thumb.GetWidth(); }
    virtual void SetRowHeight(int height) { m_rowHeight = std::max(height, 1); }
    int GetRowHeight() const { return m_rowHeight; }
    void SetMarginX(int margin) { m_marginX = margin; }
    void SetMarginY(int margin) { m_marginY = margin; }
    bool HasScrollBar() const { return m_hasScrollBar; }
    /// One of the scroll bar's arrows or its thumb.
    bool IsScrollPart(const CGUIObject* object) const;
    /// On the scroll bar, at (x, y) relative to the list: its parts or the track the thumb runs along.
    bool IsOnScrollBar(int x, int y) const;
    void SetUpArrowSize(int width, int height) { ResizePart(m_upArrow, width, height); }
    void SetThumbSize(int width, int height) { ResizePart(m_thumb, width, height); }
    void SetDownArrowSize(int width, int height) { ResizePart(m_downArrow, width, height); }

    /// Every drawing does this; scrolling goes by the last result.
    virtual void ComputeVisibleRows();
    int GetVisibleRowCount() const { return m_visibleRows; }
    int GetTopIndex() const { return m_topRow; }
    void SetTopIndex(int index);
    /// Scrolls so that the rows before `end` are the last in view: the row count scrolls to the bottom.
    void SetTopRow(int end);
    void ScrollUp();
    void ScrollBy(int delta);
    /// Drags a pressed thumb to the pointer's y in the form.
    void SetThumbPos(int y);
    int TopToThumb() const;
    int ThumbToTop() const;

    void OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y) override;
    void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnResize(CGUIObject* sender) override;
    void Render(int x, int y) override;
    /// The rows alone, for a list whose corner is at that point of the screen.
    void DrawRows(int x, int y);

    void DrawBackground(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    virtual void DrawUpArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state);
    virtual void DrawThumb(CGUIObject* sender, const GUIRect& rect, GUIDrawState state);
    virtual void DrawDownArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state);
    virtual void DrawRow(CGUIObject* sender, int index, const GUIRect& rect, bool selected);
    virtual void BeginRows(CGUIObject* /*sender*/) {}
    /// Only follows rows that fill the list.
    virtual void EndRows(CGUIObject* /*sender*/) {}

    GUIDrawItemCallback onDrawRow;
    // These four run only in a list with a scroll bar.
    GUIDrawCallback onDrawBackground;
    GUIDrawCallback onDrawUpArrow;
    GUIDrawCallback onDrawThumb;
    GUIDrawCallback onDrawDownArrow;

private:
    void ConnectScrollBar();
    void LayoutScrollBar();
    void ResizePart(CGUIControl& part, int width, int height);
    void MoveThumb(int position);
    int ThumbTravel() const;
    int HiddenRows() const { return GetRowCount() - m_visibleRows; }
    bool IsInRows(int x, int y) const;

    CGUIItemArray m_rows;
    CGUIControl m_upArrow;
    CGUIControl m_thumb;
    CGUIControl m_downArrow;
    bool m_hasScrollBar;
    bool m_draggingThumb = false;
    int m_pointerY = 0;
    int m_grabOffset = 0;
    int m_thumbPosition = 0;
    int m_rowHeight = 14;
    int m_marginX = 2;
    int m_marginY = 2;
    int m_topRow = 0;
    int m_visibleRows = 0;
    int m_selectedRow = kNoRow;
};
