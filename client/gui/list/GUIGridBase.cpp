#include "client/gui/list/GUIGridBase.h"

#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/FontTextObject.h"

namespace
{
/// The thumb's picture stands this far left of the part.
constexpr int kThumbImageShift = 2;

void SetPartImage(std::array<CGUISprite*, CGUIGridBase::kStateCount>& images, int state, CGUISprite* sprite,
                  auto resize)
{
    if (state < 0 || state >= CGUIGridBase::kStateCount)
        return;
    images[static_cast<size_t>(state)] = sprite;
    if (state == 0 && sprite)
        resize(sprite->GetWidth(), sprite->GetHeight());
}

void DrawPartImage(const std::array<CGUISprite*, CGUIGridBase::kStateCount>& images, GUIDrawState state, int x, int y)
{
    if (const auto index = PartImageIndex(state))
    {
        if (CGUISprite* image = images[*index])
            image->Draw(x, y);
    }
}
} // namespace

std::optional<size_t> PartImageIndex(GUIDrawState state)
{
    const auto index = static_cast<size_t>(state);
    return index < CGUIGridBase::kStateCount ? std::optional(index) : std::nullopt;
}

GUITextRow::GUITextRow() = default;
GUITextRow::~GUITextRow() = default;

CGUIGridBase::CGUIGridBase(CGUIForm* parentForm, bool hasScrollBar) : CGUIListBase(parentForm, hasScrollBar) {}

CGUIGridBase::~CGUIGridBase() = default;

void CGUIGridBase::Fill(GUITextRow& row, std::string_view text)
{
    row.text = text;
    row.textObject->SetText(text);
}

void CGUIGridBase::AddRow(std::string_view text, uint32_t normalColor, uint32_t selectedColor, intptr_t data)
{
    auto row = std::make_unique<GUITextRow>();
    row->textObject = CFontManager::NewTextObject();
    row->textObject->Resize(GetRowWidth(), GetRowHeight());
    Fill(*row, text);
    row->normalColor = normalColor;
    row->selectedColor = selectedColor;
    row->data = data;
    CGUIListBase::AddRow(row.get());
    m_ownRows.push_back(std::move(row));
}

GUITextRow* CGUIGridBase::GetMutableRow(int index) const
{
    return dynamic_cast<GUITextRow*>(GetRow(index));
}

const GUITextRow* CGUIGridBase::GetTextRow(int index) const
{
    return GetMutableRow(index);
}

const std::string* CGUIGridBase::GetRowText(int index) const
{
    const GUITextRow* row = GetTextRow(index);
    return row ? &row->text : nullptr;
}

void CGUIGridBase::RemoveRow(int index)
{
    const CGUIItem* row = GetRow(index);
    if (!row)
        return;
    CGUIListBase::RemoveRow(index);
    std::erase_if(m_ownRows, [row](const auto& own) { return own.get() == row; });
}

void CGUIGridBase::SetRowText(int index, std::string_view text)
{
    if (GUITextRow* row = GetMutableRow(index))
        Fill(*row, text);
}

void CGUIGridBase::SetRow(int index, std::string_view text, uint32_t normalColor, uint32_t selectedColor, intptr_t data)
{
    SetRowText(index, text);
    SetRowColors(index, normalColor, selectedColor, data);
}

void CGUIGridBase::RefreshRow(int index)
{
    if (GUITextRow* row = GetMutableRow(index))
    {
        row->textObject->Resize(GetRowWidth(), GetRowHeight());
        row->textObject->SetText(row->text);
    }
}

void CGUIGridBase::SetRowColors(int index, uint32_t normalColor, uint32_t selectedColor, intptr_t data)
{
    if (GUITextRow* row = GetMutableRow(index))
    {
        row->normalColor = normalColor;
        row->selectedColor = selectedColor;
        row->data = data;
    }
}

void CGUIGridBase::Clear()
{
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
    SetPartImage(m_upImages, state, sprite, [this](int w, int h) { SetUpArrowSize(w, h); });
}

void CGUIGridBase::SetDownImage(int state, CGUISprite* sprite)
{
    SetPartImage(m_downImages, state, sprite, [this](int w, int h) { SetDownArrowSize(w, h); });
}

void CGUIGridBase::SetThumbImage(int state, CGUISprite* sprite)
{
    SetPartImage(m_thumbImages, state, sprite, [this](int w, int h) { SetThumbSize(w, h); });
}

CGUISprite* CGUIGridBase::GetPartImage(ScrollPart part, int state) const
{
    const PartImages& images = part == ScrollPart::Up     ? m_upImages
                               : part == ScrollPart::Down ? m_downImages
                                                          : m_thumbImages;
    return state >= 0 && state < kStateCount ? images[static_cast<size_t>(state)] : nullptr;
}

void CGUIGridBase::DrawRow(CGUIObject* sender, int index, const GUIRect& rect, bool selected)
{
    if (GUITextRow* row = GetMutableRow(index))
    {
        row->textObject->SetColor(selected ? row->selectedColor : row->normalColor);
        row->textObject->Draw(rect.left, rect.top);
    }
    CGUIListBase::DrawRow(sender, index, rect, selected);
}

void CGUIGridBase::DrawUpArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    DrawPartImage(m_upImages, state, rect.left, rect.top);
    CGUIListBase::DrawUpArrow(sender, rect, state);
}

void CGUIGridBase::DrawThumb(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    DrawPartImage(m_thumbImages, state, rect.left - kThumbImageShift, rect.top);
    CGUIListBase::DrawThumb(sender, rect, state);
}

void CGUIGridBase::DrawDownArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    DrawPartImage(m_downImages, state, rect.left, rect.top);
    CGUIListBase::DrawDownArrow(sender, rect, state);
}
