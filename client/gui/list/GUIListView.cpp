/*
 * Builds and draws a list whose rows consist of separately sized and coloured cells. SetCell is
 * the way in: column 0 appends a row and the later columns fill it, so a window has to finish one
 * row before it starts the next. The rows are owned in m_ownRows and known to the base list by raw
 * pointer, which is why removal goes through the base first. At draw time the selection decides
 * the cells' colours, and empty scroll states receive a skin.
 */
#include "client/gui/list/GUIListView.h"

#include "client/gui/list/ScrollSkins.h"
#include "client/gui/sprite/GUISprite.h"

CGUIListView::~CGUIListView() = default;

void CGUIListView::SetCell(int column, std::string_view text, int width, uint32_t color, int x)
{
    if (column == 0)
    {
        // The row takes its number of cells from m_columnCount now and keeps it, so the count must
        // be set before column 0 is written.
        m_ownRows.push_back(std::make_unique<CGUIListRow>(m_columnCount));
        CGUIListBase::AddRow(m_ownRows.back().get());
    }
    // Before there is a row the index is -1, no row is found and the cell is dropped.
    CGUIListRow* row = GetListRow(GetRowCount() - 1);
    if (!row)
        return;
    // SetColumn comes first because it makes the cell's text object, without which SetCellText
    // returns and stores nothing.
    row->SetColumn(column, width, x);
    row->SetCellText(column, text);
    row->SetCellColor(column, color);
}

const std::string* CGUIListView::GetCellText(int row, int column) const
{
    const CGUIListRow* listRow = GetListRow(row);
    return listRow ? listRow->GetCellText(column) : nullptr;
}

void CGUIListView::RemoveRow(int index)
{
    const CGUIItem* row = GetRow(index);
    if (!row)
        return;
    CGUIListBase::RemoveRow(index);
    // A CGUIListRow has two bases, so its CGUIItem part can lie at another address than the row
    // itself. The owned pointer is converted before it is compared with the list's.
    std::erase_if(m_ownRows, [row](const auto& own) { return static_cast<const CGUIItem*>(own.get()) == row; });
}

void CGUIListView::Clear()
{
    // The list forgets its pointers before the rows behind them are freed.
    CGUIListBase::Clear();
    m_ownRows.clear();
}

void CGUIListView::SetUpImage(int state, CGUISprite* sprite)
{
    m_partImages.Set(*this, ScrollPart::Up, state, sprite);
}

void CGUIListView::SetDownImage(int state, CGUISprite* sprite)
{
    m_partImages.Set(*this, ScrollPart::Down, state, sprite);
}

void CGUIListView::SetThumbImage(int state, CGUISprite* sprite)
{
    m_partImages.Set(*this, ScrollPart::Thumb, state, sprite);
}

void CGUIListView::SetUpImage(int sheet, const SheetRect& rect, int state)
{
    SetUpImage(state, CGUISprite::CreateFromRect(rect, sheet));
}

void CGUIListView::SetThumbImage(int sheet, const SheetRect& rect, int state)
{
    SetThumbImage(state, CGUISprite::CreateFromRect(rect, sheet));
}

void CGUIListView::SetDownImage(int sheet, const SheetRect& rect, int state)
{
    SetDownImage(state, CGUISprite::CreateFromRect(rect, sheet));
}

void CGUIListView::DrawRow(CGUIObject* sender, int index, const GUIRect& rect, bool selected)
{
    if (CGUIListRow* row = GetListRow(index))
    {
        // The colour stays in the text objects from one draw to the next, so a row that is no
        // longer selected must be given its cells' own colours back. The highlight does not
        // overwrite those.
        if (selected)
            row->SetAllColor(m_highlight);
        else
            row->RestoreColors();
        row->Draw(rect.left, rect.top);
    }
    CGUIListBase::DrawRow(sender, index, rect, selected);
}

void CGUIListView::DrawUpArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    m_partImages.SupplySkin(ScrollPart::Up, state, *this);
    m_partImages.Draw(ScrollPart::Up, state, rect.left, rect.top, {rect.right - rect.left, rect.bottom - rect.top});
    CGUIListBase::DrawUpArrow(sender, rect, state);
}

void CGUIListView::DrawThumb(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    m_partImages.SupplySkin(ScrollPart::Thumb, state, *this);
    // The thumb is drawn at the rectangle's own left edge, without the shift that CGUIGridBase
    // applies.
    m_partImages.Draw(ScrollPart::Thumb, state, rect.left, rect.top, {rect.right - rect.left, rect.bottom - rect.top});
    CGUIListBase::DrawThumb(sender, rect, state);
}

void CGUIListView::DrawDownArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    m_partImages.SupplySkin(ScrollPart::Down, state, *this);
    m_partImages.Draw(ScrollPart::Down, state, rect.left, rect.top, {rect.right - rect.left, rect.bottom - rect.top});
    CGUIListBase::DrawDownArrow(sender, rect, state);
}
