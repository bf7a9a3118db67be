/*
 * Shows part of a column of equally high rows and ties it to a scroll bar of two arrows and a
 * thumb. The first row shown, m_topRow, and the thumb's place, m_thumbPosition, have to agree: the
 * arrows change the row and derive the thumb from it, while a drag moves the thumb and derives the
 * row with ThumbToTop. The move and release handlers store the pointer's height before the panel
 * passes the event on, because a press on the thumb reads it.
 */
#include "client/gui/core/GUIListBase.h"

#include <cmath>

namespace
{
constexpr int kArrowSize = 13;
constexpr int kThumbWidth = 8;
constexpr int kThumbHeight = 21;
/// A dragged thumb's top stays an arrow's height and this much above the down arrow.
constexpr int kThumbClearance = 7;

// Multiplies in 64 bits so that the product cannot overflow an int, and drops the fraction:
// Scale(153, 3, 10) is 45. A denominator of 0 counts as 1.
int Scale(int value, int numerator, int denominator)
{
    return static_cast<int>(int64_t{value} * numerator / (denominator == 0 ? 1 : denominator));
}
} // namespace

CGUIListBase::CGUIListBase(CGUIForm* parentForm, bool hasScrollBar)
    : CGUIPanel(parentForm, GUIKind::List), m_upArrow(parentForm), m_thumb(parentForm), m_downArrow(parentForm),
      m_hasScrollBar(hasScrollBar)
{
    SetUpArrowSize(kArrowSize, kArrowSize);
    SetThumbSize(kThumbWidth, kThumbHeight);
    SetDownArrowSize(kArrowSize, kArrowSize);
    // Without a scroll bar the parts get no callbacks and are not added as children, yet the
    // thumb's width still narrows the rows in DrawRows.
    if (hasScrollBar)
        ConnectScrollBar();
    MoveThumb(m_upArrow.GetHeight());
}

void CGUIListBase::ConnectScrollBar()
{
    m_upArrow.onMouseDown = [this](CGUIObject*, GUIMouseButton button, auto...) {
        if (button == GUIMouseButton::Left)
            ScrollUp();
    };
    m_downArrow.onMouseDown = [this](CGUIObject*, GUIMouseButton button, auto...) {
        if (button == GUIMouseButton::Left)
            ScrollBy(1);
    };
    m_thumb.onMouseDown = [this](CGUIObject*, GUIMouseButton button, auto...) {
        if (button != GUIMouseButton::Left)
            return;
        // Keeps the thumb from jumping to the pointer: grabbed at 60 with its top at 50, it goes
        // to 65 when the pointer reaches 75.
        m_grabOffset = m_pointerY - m_thumbPosition;
        m_draggingThumb = true;
    };
    m_thumb.onMouseMove = [this](CGUIObject*, GUIModifier, int, int y) {
        m_pointerY = y;
        if (m_draggingThumb)
            SetThumbPos(y);
    };
    m_thumb.onMouseUp = [this](auto...) { m_draggingThumb = false; };

    m_upArrow.onDraw = [this](auto... arguments) { DrawUpArrow(arguments...); };
    m_thumb.onDraw = [this](auto... arguments) { DrawThumb(arguments...); };
    m_downArrow.onDraw = [this](auto... arguments) { DrawDownArrow(arguments...); };
    for (CGUIControl* part : {&m_upArrow, &m_thumb, &m_downArrow})
        AddChild(part);
}

void CGUIListBase::ResizePart(CGUIControl& part, int width, int height)
{
    if (part.GetWidth() == width && part.GetHeight() == height)
        return;
    part.SetSize(width, height);
    OnResize(&part);
}

void CGUIListBase::LayoutScrollBar()
{
    m_upArrow.SetPosition(GetWidth() - m_upArrow.GetWidth(), 0);
    m_thumb.SetPosition(GetWidth() - m_thumb.GetWidth(), m_upArrow.GetHeight());
    m_downArrow.SetPosition(GetWidth() - m_downArrow.GetWidth(), GetHeight() - m_downArrow.GetHeight());
}

void CGUIListBase::OnResize(CGUIObject* sender)
{
    CGUIPanel::OnResize(sender);
    LayoutScrollBar();
}

void CGUIListBase::Clear()
{
    m_rows.Clear();
    m_selectedRow = kNoRow;
}

void CGUIListBase::ComputeVisibleRows()
{
    // Rounds to the nearest row: with 99 pixels between the margins and rows of 15, 6.6 becomes 7
    // and the last row reaches past the margin. m_rowHeight must not be 0.
    m_visibleRows = static_cast<int>(std::lround(static_cast<double>(GetHeight() - 2 * m_marginY) / m_rowHeight));
}

int CGUIListBase::ThumbTravel() const
{
    return GetHeight() - m_upArrow.GetHeight() - m_thumb.GetHeight() - m_downArrow.GetHeight();
}

// With the default sizes a list 200 high has a travel of 153; with 10 hidden rows, top row 3 puts
// the thumb at 13 + 45 = 58.
int CGUIListBase::TopToThumb() const
{
    return m_upArrow.GetHeight() + (HiddenRows() < 0 ? 0 : Scale(ThumbTravel(), m_topRow, HiddenRows()));
}

// Drops the fraction, so it can give a row less than TopToThumb was given: in the list of that
// example, 58 comes back as row 2, from 45 * 10 / 153.
int CGUIListBase::ThumbToTop() const
{
    return GetRowCount() == 0 ? 0 : Scale(m_thumbPosition - m_upArrow.GetHeight(), HiddenRows(), ThumbTravel());
}

void CGUIListBase::MoveThumb(int position)
{
    m_thumbPosition = position;
    m_thumb.SetY(position);
}

void CGUIListBase::SetThumbPos(int y)
{
    if (!m_thumb.IsPressed())
        return MoveThumb(m_thumbPosition);

    const int lowest = m_downArrow.GetY() - m_downArrow.GetHeight() - kThumbClearance;
    // The up arrow's edge is applied last, so that it wins in a list too short for both bounds;
    // std::clamp does not allow bounds that cross.
    MoveThumb(std::max(std::min(y - m_grabOffset, lowest), m_upArrow.GetHeight()));
    if (HiddenRows() > 1)
        m_topRow = std::clamp(ThumbToTop(), 0, HiddenRows());
}

void CGUIListBase::ScrollUp()
{
    m_topRow = std::max(m_topRow - 1, 0);
    MoveThumb(TopToThumb());
}

void CGUIListBase::ScrollBy(int delta)
{
    if (HiddenRows() < 0)
        return;
    m_topRow = std::clamp(m_topRow + delta, 0, HiddenRows());
    MoveThumb(m_topRow == HiddenRows() ? m_upArrow.GetHeight() + ThumbTravel() : TopToThumb());
}

// Takes the index after the last row to show: 20 with 6 visible rows gives top row 14, if that
// many are hidden. The outer max yields 0 when HiddenRows is negative.
void CGUIListBase::SetTopRow(int end)
{
    m_topRow = std::max(std::min(end - m_visibleRows, HiddenRows()), 0);
    MoveThumb(TopToThumb());
}

void CGUIListBase::SetTopIndex(int index)
{
    m_topRow = std::max(index, 0);
    MoveThumb(m_upArrow.GetHeight() + Scale(ThumbTravel(), m_topRow, std::max(HiddenRows(), 1)));
}

bool CGUIListBase::IsInRows(int x, int y) const
{
    return x > m_marginX && x < GetRowWidth() && y > m_marginY && y < GetHeight() - m_marginY;
}

bool CGUIListBase::IsScrollPart(const CGUIObject* object) const
{
    return m_hasScrollBar && (object == &m_upArrow || object == &m_thumb || object == &m_downArrow);
}

bool CGUIListBase::IsOnScrollBar(int x, int y) const
{
    return m_hasScrollBar && x >= GetWidth() - m_thumb.GetWidth() && x < GetWidth() && y >= 0 && y < GetHeight();
}

void CGUIListBase::OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!IsActive())
        return;
    // With a margin of 2, rows of 15 and top row 4, a press at y 40 picks row 38 / 15 + 4 = 6. A
    // press below the last row picks the last, and in an empty list the result is -1.
    if (IsInRows(x, y))
        m_selectedRow = std::min((y - m_marginY) / m_rowHeight + m_topRow, GetRowCount() - 1);
    // Comes after the selection, which needs the top row as it was drawn.
    if (HiddenRows() <= 0)
        SetTopIndex(0);
    CGUIPanel::OnMouseDown(sender, button, modifier, x, y);
}

void CGUIListBase::OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y)
{
    if (!IsActive())
        return;
    m_pointerY = y;
    CGUIPanel::OnMouseMove(sender, modifier, x, y);
}

void CGUIListBase::OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    if (!IsActive())
        return;
    m_pointerY = y;
    CGUIPanel::OnMouseUp(sender, button, modifier, x, y);
}

void CGUIListBase::Render(int x, int y)
{
    // The panel draws the background once more; translucent lists owe their shade to that.
    DrawBackground(this, RectAt(x, y), GetDrawState());
    CGUIPanel::Render(x, y);
    DrawRows(x, y);
}

void CGUIListBase::DrawRows(int x, int y)
{
    // Done at every draw, so the count follows a change of height or margins without further
    // calls.
    ComputeVisibleRows();
    BeginRows(this);
    const int left = x + m_marginX;
    for (int line = 0; line < m_visibleRows; ++line)
    {
        const int index = m_topRow + line;
        if (index >= GetRowCount())
            return;
        const int top = y + m_marginY + line * m_rowHeight;
        DrawRow(this, index, {left, top, left + GetWidth() - m_thumb.GetWidth(), top + m_rowHeight},
                index == m_selectedRow);
    }
    EndRows(this);
}

void CGUIListBase::DrawBackground(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    // A list without a scroll bar does not pass its background on to the callback.
    if (m_hasScrollBar)
        Notify(onDrawBackground, sender, rect, state);
}

void CGUIListBase::DrawUpArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    Notify(onDrawUpArrow, sender, rect, state);
}

void CGUIListBase::DrawThumb(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    Notify(onDrawThumb, sender, rect, state);
}

void CGUIListBase::DrawDownArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    Notify(onDrawDownArrow, sender, rect, state);
}

void CGUIListBase::DrawRow(CGUIObject* sender, int index, const GUIRect& rect, bool selected)
{
    Notify(onDrawRow, sender, index, rect, selected);
}
