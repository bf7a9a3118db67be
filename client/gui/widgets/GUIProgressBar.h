#pragma once

#include "client/gui/core/GUIStaticBase.h"

#include <cstdint>
#include <memory>

class CFontTextObject;
class CGUISprite;

/// A gauge filled from the left in proportion to its position, with its text centred on it. At position 0, or with
/// a maximum of 0, it draws nothing at all.
class CGUIProgressBar : public CGUIStaticBase
{
public:
    static constexpr uint32_t kFillColour = 0xFF0000FF;

    explicit CGUIProgressBar(CGUIForm* parentForm);
    ~CGUIProgressBar() override;

    void SetMax(uint32_t maximum) { m_maximum = maximum; }
    uint32_t GetMax() const { return m_maximum; }
    /// Ignored outside the minimum and the maximum.
    void SetPos(uint32_t position);
    uint32_t GetPos() const { return m_position; }
    /// Borrowed.
    void SetBarSprite(CGUISprite* sprite) { m_fill = sprite; }
    /// The width of the filled part.
    int GetFillWidth() const;

    /// The text's colour.
    void SetTextColor(uint32_t color) override;
    void OnTextChanged(CGUIObject* sender) override;
    void DrawText(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

private:
    void CreateFillSprite();

    uint32_t m_position = 0;
    uint32_t m_maximum = 100;
    uint32_t m_minimum = 0;
    std::unique_ptr<CFontTextObject> m_textObject;
    CGUISprite* m_fill = nullptr;
};
