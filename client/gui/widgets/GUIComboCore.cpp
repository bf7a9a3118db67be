/*
 * Stores the items of a combo box and draws them, the chosen text and the drop button. The base
 * works with plain pointers to the items while m_items owns them, so each removal tells the base
 * first and frees afterwards. Choosing an item sets the text, and OnTextChanged renders it into a
 * text object that DrawBackground shows.
 */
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

CGUIComboCore::CGUIComboCore(CGUIForm* parentForm) : CGUIComboBase(parentForm) {}

CGUIComboCore::~CGUIComboCore()
{
    // The items die with m_items, before the base's destructor runs, so the base must let go of
    // its pointers here. The qualified call names the base's version, as no override is needed for
    // that.
    CGUIComboBase::ClearItems();
}

int CGUIComboCore::ButtonImageWidth() const
{
    return m_buttonImages[0] ? m_buttonImages[0]->GetWidth() : 0;
}

void CGUIComboCore::AddItem(std::string_view text, uint32_t normalColor, uint32_t highlightColor, intptr_t data)
{
    // As wide as the list, so that every item has a texture however short its text.
    auto item = std::make_unique<GUITextItem>(text, GUISize{GetDropList().GetWidth(), GetHeight()}, normalColor,
                                              highlightColor, data);
    // The base gets the address before the move; moving the unique_ptr does not change where the
    // item lives.
    CGUIComboBase::AddItem(item.get());
    m_items.push_back(std::move(item));
}

void CGUIComboCore::SetItem(int index, std::string_view text, uint32_t normalColor, uint32_t highlightColor,
                            intptr_t data)
{
    if (GUITextItem* item = GetComboItem(index))
    {
        // The item is changed in place, so the base's pointer to it stays valid.
        item->SetText(text);
        item->SetColors(normalColor, highlightColor, data);
    }
}

void CGUIComboCore::SetItemData(int index, intptr_t data)
{
    if (GUITextItem* item = GetComboItem(index))
        item->data = data;
}

GUITextItem* CGUIComboCore::GetComboItem(int index) const
{
    // Null also for an item of another type, so callers need just one check.
    return dynamic_cast<GUITextItem*>(GetItem(index));
}

void CGUIComboCore::RemoveItem(int index)
{
    GUITextItem* item = GetComboItem(index);
    if (!item)
        return;
    // The item is looked up before this call, because afterwards the index no longer leads to it.
    // Its address then finds the owner in m_items.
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
    // Copies the item's text into the box; a bad index leaves the old text.
    if (const GUITextItem* item = GetComboItem(index))
        SetText(item->text);
}

void CGUIComboCore::OnTextChanged(CGUIObject* sender)
{
    if (!Survives([&] { CGUIComboBase::OnTextChanged(sender); }))
        return;
    // Made at the first text change, so a box without one draws no chosen text.
    if (!m_selectedText)
        m_selectedText = CFontManager::NewTextObject();
    // Before a button picture is set, the button is taken to be square. A box of 120 by 20 then
    // leaves 120 - 20 - 2 = 98 pixels for the text.
    const int button = m_buttonImages[0] ? ButtonImageWidth() : GetHeight();
    m_selectedText->Resize(GetWidth() - button - 2, GetHeight());
    m_selectedText->SetText(GetText());
}

void CGUIComboCore::OnDropDown(CGUIDropList*)
{
    // Opening the list resets the text colours of all the items that the box owns.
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
    // Centres the text in the part left of the button picture: width 120, button 20 and text 40
    // give 30. Without a picture the whole width counts.
    const int x = rect.left + (GetWidth() - buttonWidth - textWidth) / 2;
    // The height comes from a fixed sample, so the text does not move up or down with the
    // characters chosen.
    const int y = rect.top + (GetHeight() - GetTextHeight(kHeightSample)) / 2 + 1;
    if (m_selectedText)
    {
        // Follows a later change of the text colour, but calls SetColor only when the colour
        // differs.
        if (m_selectedText->GetColor() != GetTextColor())
            m_selectedText->SetColor(GetTextColor());
        m_selectedText->Draw(x, y);
    }
    CGUIComboBase::DrawBackground(sender, rect, state);
}

void CGUIComboCore::DrawButton(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    CGUIComboBase::DrawButton(sender, rect, state);
    // Drawn after the base's part, so the picture lies over it. A state without a picture draws
    // nothing here.
    if (CGUISprite* image = GetButtonImage(static_cast<int>(state)))
        image->Draw(rect.left, rect.top);
}

void CGUIComboCore::DrawItem(CGUIObject* sender, int index, const GUIRect& rect, bool selected)
{
    // A row at 40 has its text at 45. An item missing here is skipped, but the base is still
    // called.
    if (GUITextItem* item = GetComboItem(index))
        item->Draw(rect.left, rect.top + kItemTextDrop, selected);
    CGUIComboBase::DrawItem(sender, index, rect, selected);
}
