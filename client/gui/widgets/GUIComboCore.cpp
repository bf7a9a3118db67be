#include "client/gui/widgets/GUIComboCore.h"

#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/FontTextObject.h"

namespace
{
constexpr uint32_t kOpenItemColour = 0xFFFFFFFF;
constexpr uint32_t kOpenItemExtraColour = 0xFFFF0000;
/// Items are drawn this far below the top of their row.
constexpr int kItemTextDrop = 5;
/// A double-byte character, measured for the height of the chosen text.
constexpr std::string_view kHeightSample = "\xB3\xEB";
} // namespace

CGUIComboItem::CGUIComboItem() = default;
CGUIComboItem::~CGUIComboItem() = default;

CGUIComboCore::CGUIComboCore(CGUIForm* parentForm) : CGUIComboBase(parentForm) {}

CGUIComboCore::~CGUIComboCore()
{
    CGUIComboBase::ClearItems();
}

int CGUIComboCore::ButtonImageWidth() const
{
    return m_buttonImages[0] ? m_buttonImages[0]->GetWidth() : 0;
}

void CGUIComboCore::AddItem(std::string_view text, uint32_t normalColor, uint32_t highlightColor, intptr_t data)
{
    auto item = std::make_unique<CGUIComboItem>();
    item->textObject = CFontManager::NewTextObject();
    // As wide as the list, so that every item has a texture however short its text.
    item->textObject->Resize(GetDropList().GetWidth(), GetHeight());
    item->textObject->SetText(text);
    item->text = text;
    item->normalColor = normalColor;
    item->highlightColor = highlightColor;
    item->data = data;
    CGUIComboBase::AddItem(item.get());
    m_items.push_back(std::move(item));
}

void CGUIComboCore::SetItem(int index, std::string_view text, uint32_t normalColor, uint32_t highlightColor,
                            intptr_t data)
{
    CGUIComboItem* item = GetComboItem(index);
    if (!item)
        return;
    item->textObject->SetText(text);
    item->text = text;
    item->normalColor = normalColor;
    item->highlightColor = highlightColor;
    item->data = data;
}

void CGUIComboCore::SetItemData(int index, intptr_t data)
{
    if (CGUIComboItem* item = GetComboItem(index))
        item->data = data;
}

CGUIComboItem* CGUIComboCore::GetComboItem(int index) const
{
    return dynamic_cast<CGUIComboItem*>(GetItem(index));
}

void CGUIComboCore::RemoveItem(int index)
{
    CGUIComboItem* item = GetComboItem(index);
    if (!item)
        return;
    CGUIComboBase::RemoveItem(index);
    std::erase_if(m_items, [&](const auto& owned) { return owned.get() == item; });
}

void CGUIComboCore::ClearItems()
{
    CGUIComboBase::ClearItems();
    m_items.clear();
}

void CGUIComboCore::SetButtonImage(int state, CGUISprite* sprite)
{
    if (state >= 0 && state < 4)
        m_buttonImages[static_cast<size_t>(state)] = sprite;
}

CGUISprite* CGUIComboCore::GetButtonImage(int state) const
{
    return state >= 0 && state < 4 ? m_buttonImages[static_cast<size_t>(state)] : nullptr;
}

void CGUIComboCore::SelectItem(int index)
{
    if (const CGUIComboItem* item = GetComboItem(index))
        SetText(item->text);
}

void CGUIComboCore::OnTextChanged(CGUIObject* sender)
{
    if (!Survives([&] { CGUIComboBase::OnTextChanged(sender); }))
        return;
    if (!m_selectedText)
        m_selectedText = CFontManager::NewTextObject();
    const int button = m_buttonImages[0] ? ButtonImageWidth() : GetHeight();
    m_selectedText->Resize(GetWidth() - button - 2, GetHeight());
    m_selectedText->SetText(GetText());
}

void CGUIComboCore::OnDropDown(CGUIDropList*)
{
    for (const auto& item : m_items)
    {
        item->textObject->SetColor(kOpenItemColour);
        item->textObject->SetExtraColor(kOpenItemExtraColour);
    }
}

void CGUIComboCore::DrawBackground(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    const int buttonWidth = ButtonImageWidth();
    const int textWidth = GetTextWidth(GetText());
    const int x = rect.left + (GetWidth() - buttonWidth - textWidth) / 2;
    const int y = rect.top + (GetHeight() - GetTextHeight(kHeightSample)) / 2 + 1;
    if (m_selectedText)
    {
        if (m_selectedText->GetColor() != GetTextColor())
            m_selectedText->SetColor(GetTextColor());
        m_selectedText->Draw(x, y);
    }
    CGUIComboBase::DrawBackground(sender, rect, state);
}

void CGUIComboCore::DrawButton(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    CGUIComboBase::DrawButton(sender, rect, state);
    if (CGUISprite* image = GetButtonImage(static_cast<int>(state)))
        image->Draw(rect.left, rect.top);
}

void CGUIComboCore::DrawItem(CGUIObject* sender, int index, const GUIRect& rect, bool selected)
{
    if (CGUIComboItem* item = GetComboItem(index))
    {
        item->textObject->SetColor(selected ? item->highlightColor : item->normalColor);
        item->textObject->Draw(rect.left, rect.top + kItemTextDrop);
    }
    CGUIComboBase::DrawItem(sender, index, rect, selected);
}
