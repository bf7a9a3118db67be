#pragma once

#include "client/gui/widgets/GUIButtonCore.h"

#include <memory>
#include <string>

class CFontTextObject;

/// A button with a caption, centred one pixel below the middle, white, or grey while the button is disabled or shows
/// a value read-only. The caption is laid out at the draw after it changed, so the size must be final by then.
class CGUIButtonBase : public CGUIButtonCore
{
public:
    explicit CGUIButtonBase(CGUIForm* parentForm);
    ~CGUIButtonBase() override;

    void SetCaption(std::string_view text);
    const std::string& GetCaption() const { return m_caption; }
    /// Null until a caption is set.
    CFontTextObject* GetCaptionText() const { return m_captionText.get(); }
    GUIPoint GetCaptionOffset() const { return m_captionOffset; }

    void SetTextColor(uint32_t color) override;
    void SetBorderColor(uint32_t color) override;
    void DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    bool Relayout() override;

    virtual void EnsureCaption();
    virtual void LayoutCaption();

private:
    std::string m_caption;
    std::unique_ptr<CFontTextObject> m_captionText;
    GUIPoint m_captionOffset;
    bool m_captionDirty = false;
};
