#include "client/gui/list/GUIListView.h"

#include "client/gui/list/ScrollSkins.h"
#include "client/gui/sprite/GUISprite.h"

namespace
{
void DrawPart(const std::array<CGUISprite*, 4>& images, GUIDrawState state, const GUIRect& rect)
{
    const auto index = static_cast<size_t>(state);
    if (index < images.size() && images[index])
        images[index]->Draw(rect.left, rect.top);
}

bool StoreImage(std::array<CGUISprite*, 4>& images, int state, CGUISprite* sprite)
{
    if (state < 0 || state >= std::ssize(images))
        return false;
    images[static_cast<size_t>(state)] = sprite;
    return state == 0 && sprite;
}
} // namespace

CGUIListView::~CGUIListView() = default;

void CGUIListView::SetCell(int column, std::string_view text, int width, uint32_t color, int x)
{
    if (column == 0)
    {
        m_ownRows.push_back(std::make_unique<CGUIListRow>(m_columnCount));
        CGUIListBase::AddRow(m_ownRows.back().get());
    }
    CGUIListRow* row = GetListRow(GetRowCount() - 1);
    if (!row)
        return;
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
    std::erase_if(m_ownRows, [row](const auto& own) { return static_cast<const CGUIItem*>(own.get()) == row; });
}

void CGUIListView::Clear()
{
    CGUIListBase::Clear();
    m_ownRows.clear();
}

void CGUIListView::SetUpImage(int state, CGUISprite* sprite)
{
    if (StoreImage(m_upImages, state, sprite))
        SetUpArrowSize(sprite->GetWidth(), sprite->GetHeight());
}

void CGUIListView::SetDownImage(int state, CGUISprite* sprite)
{
    if (StoreImage(m_downImages, state, sprite))
        SetDownArrowSize(sprite->GetWidth(), sprite->GetHeight());
}

void CGUIListView::SetThumbImage(int state, CGUISprite* sprite)
{
    if (StoreImage(m_thumbImages, state, sprite))
        SetThumbSize(sprite->GetWidth(), sprite->GetHeight());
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

CGUISprite* CGUIListView::GetPartImage(ScrollPart part, int state) const
{
    const PartImages& images = part == ScrollPart::Up     ? m_upImages
                               : part == ScrollPart::Down ? m_downImages
                                                          : m_thumbImages;
    return state >= 0 && state < std::ssize(images) ? images[static_cast<size_t>(state)] : nullptr;
}

void CGUIListView::DrawRow(CGUIObject* sender, int index, const GUIRect& rect, bool selected)
{
    if (CGUIListRow* row = GetListRow(index))
    {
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
    SupplySkin(m_upImages, ScrollPart::Up, state, *this);
    DrawPart(m_upImages, state, rect);
    CGUIListBase::DrawUpArrow(sender, rect, state);
}

void CGUIListView::DrawThumb(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    SupplySkin(m_thumbImages, ScrollPart::Thumb, state, *this);
    DrawPart(m_thumbImages, state, rect);
    CGUIListBase::DrawThumb(sender, rect, state);
}

void CGUIListView::DrawDownArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    SupplySkin(m_downImages, ScrollPart::Down, state, *this);
    DrawPart(m_downImages, state, rect);
    CGUIListBase::DrawDownArrow(sender, rect, state);
}
