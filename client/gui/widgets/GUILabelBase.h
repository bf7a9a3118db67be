#pragma once

#include "client/gui/core/GUIStaticBase.h"

#include <memory>

class CFontTextObject;

enum class GUIAlign
{
    Left,
    Right,
    Centre,
    /// Stays where it is; the layout box becomes the text's rectangle.
    Anchored,
};

/// A text on a static control, placed inside a layout box or kept where it is, and optionally sized to the text.
/// Setting the text it already has costs only the comparison.
class CGUILabelBase : public CGUIStaticBase
{
public:
    explicit CGUILabelBase(CGUIForm* parentForm);
    ~CGUILabelBase() override;

    void SetAutoSize(bool autoSize);
    bool IsAutoSize() const { return m_autoSize; }
    /// In the coordinates of the label's parent.
    void SetMargins(int left, int top, int right, int bottom) { m_box = {left, top, right, bottom}; }
    const GUIRect& GetMargins() const { return m_box; }
    /// Moves the label, and returns the text's rectangle.
    GUIRect SetAlign(GUIAlign align);
    GUIAlign GetAlign() const { return m_align; }
    CFontTextObject& GetTextObject() const { return *m_textObject; }

    void SetTextColor(uint32_t color) override;
    void SetBorderColor(uint32_t color) override;
    void OnTextChanged(CGUIObject* sender) override;
    void DrawText(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    /// True if the label took the text's size.
    virtual bool Relayout();

private:
    std::unique_ptr<CFontTextObject> m_textObject;
    GUIRect m_box;
    GUIPoint m_textOffset;
    GUIAlign m_align = GUIAlign::Anchored;
    bool m_autoSize = false;
};
