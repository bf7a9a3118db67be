#pragma once

#include "client/gui/core/GUIEditBase.h"
#include "client/gui/widgets/GUIButton.h"

class CGUISprite;

/// The strip of an edit's numbered candidates, in a frame between two page buttons. It belongs to no form: its edit
/// places it on the screen and passes it pointer events, all relative to the bar. It starts hidden; derived bars draw
/// the candidates.
class CGUICandidateBarBase : public CGUIObject
{
public:
    static constexpr GUISize kFrameSize = {216, 17};

    CGUICandidateBarBase();
    /// Gives its pictures back to the sprite registry, since a bar lives only while candidates are open.
    ~CGUICandidateBarBase() override;

    void LinkEdit(CGUIEditBase* edit) { m_edit = edit; }
    CGUIEditBase* GetLinkedEdit() const { return m_edit; }
    const CGUIButton& GetLeftButton() const { return m_leftButton; }
    const CGUIButton& GetRightButton() const { return m_rightButton; }

    /// Hiding also unlinks the edit.
    void Show(bool visible) override;
    /// The left button asks for the next page and the right one for the previous; anywhere else hides the bar.
    void OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y) override;
    void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    /// Draws at the bar's own position, whatever is given.
    void Render(int x, int y) override;
    /// Takes a press or a release that lands on the bar's frame or a page button, with the point on the screen. The
    /// bar lies in no form, so its edit hands it these.
    bool TakeMouseMessage(UINT message, LPARAM lParam);

    virtual void DrawBackground(CGUIObject* /*sender*/, const GUIRect& /*rect*/, GUIDrawState /*state*/) {}
    virtual void DrawLeftButton(CGUIObject* /*sender*/, const GUIRect& /*rect*/, GUIDrawState /*state*/) {}
    virtual void DrawRightButton(CGUIObject* /*sender*/, const GUIRect& /*rect*/, GUIDrawState /*state*/) {}
    virtual void BeginLayout(CGUIObject* /*sender*/) {}
    virtual void DrawCandidate(CGUIObject* /*sender*/, int /*index*/, const GUIRect& /*rect*/,
                               std::string_view /*text*/)
    {
    }
    virtual void EndLayout(CGUIObject* /*sender*/) {}

private:
    CGUIButton* ButtonAt(int x, int y);
    /// On the screen.
    GUIRect GetFrameRect() const;
    bool Covers(int x, int y);
    void LayOutCandidates();

    GUIRef<CGUIEditBase> m_edit;
    CGUIButton m_leftButton{nullptr};
    CGUIButton m_rightButton{nullptr};
    CGUISprite* m_frame = nullptr;
    std::string m_entryText;
};
