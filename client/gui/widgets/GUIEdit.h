#pragma once

#include "client/gui/core/GUIEditBase.h"

#include <memory>

class CGUICandidateBar;
class CGUISprite;

/// The text field of the game's windows: black unless given a background, white text, a one-pixel caret, and the
/// input method's candidates in a bar directly below while they are open.
class CGUIEdit : public CGUIEditBase
{
public:
    static constexpr uint32_t kSelectionColour = 0x0071260B;
    static constexpr int kCandidateBarWidth = 128;

    explicit CGUIEdit(CGUIForm* parentForm);
    ~CGUIEdit() override;

    /// Borrowed; null for the filled background.
    void SetBackgroundSprite(CGUISprite* sprite) { m_background = sprite; }
    /// Null while no candidates are open.
    CGUICandidateBar* GetCandidateBar() const { return m_candidateBar.get(); }

    void DrawBackground(CGUIObject* sender, const GUIRect& rect) override;
    void DrawSelection(CGUIObject* sender, const GUIRect& rect) override;
    void DrawCaret(CGUIObject* sender, const GUIRect& rect) override;
    void DrawText(CGUIObject* sender, const GUIRect& rect, std::string_view text) override;

protected:
    bool TakeMouseMessage(UINT message, LPARAM lParam) override;

private:
    void UpdateCandidateBar(const GUIRect& rect);

    CGUISprite* m_background = nullptr;
    std::unique_ptr<CGUICandidateBar> m_candidateBar;
};
