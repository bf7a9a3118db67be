#pragma once

#include "client/gui/core/GUIComboBase.h"
#include "client/gui/format/InterfaceSheets.h"
#include "client/gui/widgets/GUITextItem.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CFontTextObject;
class CGUISprite;

/// A combo box that owns its items and draws them, and its chosen text, from string textures.
class CGUIComboCore : public CGUIComboBase
{
public:
    explicit CGUIComboCore(CGUIForm* parentForm);
    ~CGUIComboCore() override;

    void AddItem(std::string_view text, uint32_t normalColor, uint32_t highlightColor, intptr_t data);
    /// Out of range does nothing.
    void SetItem(int index, std::string_view text, uint32_t normalColor, uint32_t highlightColor, intptr_t data);
    void SetItemData(int index, intptr_t data);
    /// Null out of range.
    GUITextItem* GetComboItem(int index) const;
    void RemoveItem(int index) override;
    void ClearItems() override;

    /// A picture of the drop button for a draw state 0-3; borrowed.
    void SetButtonImage(int state, CGUISprite* sprite);
    CGUISprite* GetButtonImage(int state) const;
    /// Null until something was chosen.
    CFontTextObject* GetSelectedTextObject() const { return m_selectedText.get(); }

    void SelectItem(int index) override;
    void OnDropDown(CGUIDropList* list) override;
    void OnTextChanged(CGUIObject* sender) override;
    void DrawBackground(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawButton(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawItem(CGUIObject* sender, int index, const GUIRect& rect, bool selected) override;

protected:
    int ButtonImageWidth() const;

private:
    std::vector<std::unique_ptr<GUITextItem>> m_items;
    std::unique_ptr<CFontTextObject> m_selectedText;
    std::array<CGUISprite*, 4> m_buttonImages{};
};
