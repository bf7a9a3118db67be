/*
 * Keeps a scrolling list of text rows and paints them together with its scroll pictures. Rows made
 * here are held in m_ownRows, while the base list works with raw pointers to the same objects, so
 * both must change together: the base lets go of a row before its owner frees it. Row operations
 * look the row up through the base list by index and do nothing when no text row is found. The
 * draw overrides paint their part first and then pass the call on to the base class.
 */
#include "client/gui/list/GUIGridBase.h"

#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/FontTextObject.h"

#include <algorithm>

namespace
{
/// The thumb's picture stands this far left of the part.
constexpr int kThumbImageShift = 2;
} // namespace

CGUIGridBase::CGUIGridBase(CGUIForm* parentForm, bool hasScrollBar) : CGUIListBase(parentForm, hasScrollBar) {}

CGUIGridBase::~CGUIGridBase() = default;

void CGUIGridBase::AddRow(std::string_view text, uint32_t normalColor, uint32_t selectedColor, intptr_t data)
{
    auto row =
        std::make_unique<GUITextItem>(text, GUISize{GetRowWidth(), GetRowHeight()}, normalColor, selectedColor, data);
    // The base gets the raw pointer, which stays valid when the unique_ptr moves into m_ownRows on
    // the next line.
    CGUIListBase::AddRow(row.get());
    m_ownRows.push_back(std::move(row));
}

GUITextItem* CGUIGridBase::GetMutableRow(int index) const
{
    // The base's AddRow is public here too, so a row can be of another type. The cast gives null
    // for it, as for a missing row, and callers need one test for both.
    return dynamic_cast<GUITextItem*>(GetRow(index));
}

const GUITextItem* CGUIGridBase::GetTextRow(int index) const
{
    return GetMutableRow(index);
}

const std::string* CGUIGridBase::GetRowText(int index) const
{
    const GUITextItem* row = GetTextRow(index);
    return row ? &row->text : nullptr;
}

void CGUIGridBase::RemoveRow(int index)
{
    // The pointer is taken before the removal, because afterwards the index may name the row that
    // followed.
    const CGUIItem* row = GetRow(index);
    if (!row)
        return;
    CGUIListBase::RemoveRow(index);
    // The match is by address, since the order of m_ownRows can differ from the list's. A row that
    // was added through the base's AddRow is not found here and is not freed.
    std::erase_if(m_ownRows, [row](const auto& own) { return own.get() == row; });
}

void CGUIGridBase::AddRowDroppingFirst(std::string_view text, uint32_t normalColor, uint32_t selectedColor,
                                       intptr_t data)
{
    const CGUIItem* first = GetRow(0);
    const auto own = std::ranges::find_if(m_ownRows, [first](const auto& row) { return row.get() == first; });
    // An empty list also ends up here: `first` is null and matches no owned row, RemoveRow does
    // nothing and the new row is simply added.
    if (own == m_ownRows.end())
    {
        RemoveRow(0);
        AddRow(text, normalColor, selectedColor, data);
        return;
    }
    GUITextItem& row = **own;
    // The base's version is called by name because this class's RemoveRow would free the row that
    // is about to be used again. With rows A, B, C the list becomes B, C, A, while m_ownRows stays
    // A, B, C.
    CGUIListBase::RemoveRow(0);
    CGUIListBase::AddRow(&row);
    // The rows' width may have changed since this row was made. The resize comes before the text,
    // as a new width leaves an empty texture.
    row.textObject->Resize(GetRowWidth(), GetRowHeight());
    row.SetText(text);
    row.SetColors(normalColor, selectedColor, data);
}

void CGUIGridBase::SetRowText(int index, std::string_view text)
{
    if (GUITextItem* row = GetMutableRow(index))
        row->SetText(text);
}

void CGUIGridBase::SetRow(int index, std::string_view text, uint32_t normalColor, uint32_t selectedColor, intptr_t data)
{
    SetRowText(index, text);
    SetRowColors(index, normalColor, selectedColor, data);
}

void CGUIGridBase::RefreshRow(int index)
{
    if (GUITextItem* row = GetMutableRow(index))
    {
        row->textObject->Resize(GetRowWidth(), GetRowHeight());
        // The stored text is rendered again because the resize may have emptied the texture.
        row->textObject->SetText(row->text);
    }
}

void CGUIGridBase::SetRowColors(int index, uint32_t normalColor, uint32_t selectedColor, intptr_t data)
{
    if (GUITextItem* row = GetMutableRow(index))
        row->SetColors(normalColor, selectedColor, data);
}

void CGUIGridBase::Clear()
{
    // The base drops its pointers first, so that it never holds one to a freed row.
    CGUIListBase::Clear();
    m_ownRows.clear();
}

void CGUIGridBase::ClearRows()
{
    Clear();
    SetTopIndex(0);
}

void CGUIGridBase::SetUpImage(int state, CGUISprite* sprite)
{
    // A null sprite takes the picture away but leaves the part at the size it had.
    m_partImages.Set(*this, ScrollPart::Up, state, sprite);
}

void CGUIGridBase::SetDownImage(int state, CGUISprite* sprite)
{
    m_partImages.Set(*this, ScrollPart::Down, state, sprite);
}

void CGUIGridBase::SetThumbImage(int state, CGUISprite* sprite)
{
    m_partImages.Set(*this, ScrollPart::Thumb, state, sprite);
}

void CGUIGridBase::DrawRow(CGUIObject* sender, int index, const GUIRect& rect, bool selected)
{
    if (GUITextItem* row = GetMutableRow(index))
        row->Draw(rect.left, rect.top, selected);
    CGUIListBase::DrawRow(sender, index, rect, selected);
}

void CGUIGridBase::DrawUpArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    m_partImages.Draw(ScrollPart::Up, state, rect.left, rect.top, {rect.right - rect.left, rect.bottom - rect.top});
    CGUIListBase::DrawUpArrow(sender, rect, state);
}

void CGUIGridBase::DrawThumb(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    // Only the position is shifted, not the size: a part from 100 to 114 is drawn at x 98 and is
    // still 14 wide.
    m_partImages.Draw(ScrollPart::Thumb, state, rect.left - kThumbImageShift, rect.top,
                      {rect.right - rect.left, rect.bottom - rect.top});
    CGUIListBase::DrawThumb(sender, rect, state);
}

void CGUIGridBase::DrawDownArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    m_partImages.Draw(ScrollPart::Down, state, rect.left, rect.top, {rect.right - rect.left, rect.bottom - rect.top});
    CGUIListBase::DrawDownArrow(sender, rect, state);
}
