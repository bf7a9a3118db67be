#pragma once

#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/window/GUIWindow.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CGUIButton;
class CGUIEdit;
class CGUIListBox;
class CMessageBoxMgr;

/// A notice, question or small prompt: a 256-pixel-wide box centred on the screen, with the text broken into lines
/// and the buttons and fields that its style names. Make one with Create, show it, then point it at the caller's
/// answer (and number or text) and poll that in later frames:
///
///     CMessageBox& box = CMessageBox::Create();
///     box.Show(TableText(Text::LeaveParty), MessageBoxStyle::kYesNo);
///     box.answer = &m_leaveAnswer;
///
/// The message-box manager owns every box and deletes it once it is answered, closed or timed out; at most one is
/// shown at a time. Whoever keeps a reference asks the manager whether it still exists.
class CMessageBox : public CGUIWindow
{
public:
    static constexpr int kWidth = 256;
    static constexpr int kDefaultTimeout = 3000;
    static constexpr size_t kMaxKeptText = 127;

    /// Brought to the front of the forms, but hidden until shown; one that is not shown by the manager's next update
    /// is deleted then.
    static CMessageBox& Create();
    ~CMessageBox() override;

    using CGUIWindow::Show;
    /// The two values are not used.
    void Show(std::string_view text, uint32_t style, float = 0, float = 0);
    void ShowCustomButtons(std::string_view firstCaption, std::string_view secondCaption, std::string_view text,
                           uint32_t style, float = 0, float = 0);
    /// Keeps the four texts for the caller, each cut to 127 bytes: the first two when the first is given, the last
    /// two when the third is given.
    void ShowWithTexts(std::string_view text, const std::array<std::optional<std::string_view>, 4>& texts,
                       uint32_t style, float = 0, float = 0);
    /// Each text added is a page: ShowPages shows the first, and every accept the next.
    void AddText(std::string_view text);
    void ShowPages(uint32_t style, float = 0, float = 0);
    /// An NPC's text of that id, as a question with close and OK. False, with nothing shown, if either is missing.
    bool ShowNPCText(uint32_t npc, uint16_t textId);

    /// A persistent box stays when all boxes are removed but those.
    void SetPersistent(bool persistent) { m_persistent = persistent; }
    bool IsPersistent() const { return m_persistent; }
    /// For a box without a close button; set after showing.
    void SetTimeout(int milliseconds) { m_countdown = milliseconds; }
    /// Off, texts break only at their backslashes; set before showing.
    void SetWrap(bool wrap) { m_wrap = wrap; }

    uint32_t GetStyle() const { return m_style; }
    /// An open box holds back the world's input while it shows; showing opens it.
    bool IsOpen() const { return m_open; }
    /// Lets the world's input go on while the box shows; set after showing.
    void ReleaseWorldInput() { m_open = false; }
    const std::vector<std::string>& GetLines() const { return m_lines; }
    const std::string& GetKeptText(size_t index) const { return m_keptTexts.at(index); }
    /// Null unless the style has them. Callers may change a field's length and width after showing.
    CGUIListBox* GetTextList() const { return m_textList.get(); }
    CGUIButton* GetButton(int id) const;
    CGUIEdit* GetNumberField() const { return m_numberField.get(); }
    CGUIEdit* GetTextField() const { return m_textField.get(); }

    /// Whether a press of Return accepts the box: it has OK or a first free button, and lets Return accept.
    bool AnswersReturn() const { return returnAccepts && (m_okButton || m_firstFreeButton); }

    /// Once a frame, from the manager. False when the box is done.
    bool Update(int elapsed, bool& handled, bool active);
    /// Answers a question with Cancel or a second button as cancelled.
    void ForceCancel();

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* /*sender*/) override {}
    /// A new press begins a new click: the last one is forgotten.
    void OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    /// The manager drives the box instead.
    void Update(bool& /*handled*/, bool& /*over*/) override {}
    int DrawOnDevice(IDirect3DDevice8* /*device*/) override { return 0; }
    int DrawOverlay(IDirect3DDevice8* /*device*/) override { return 0; }

    // Where the answer goes; the caller sets these after showing and keeps them alive while the box exists.
    int32_t* answer = nullptr;
    uint32_t* numberOut = nullptr;
    std::string* textOut = nullptr;
    bool returnAccepts = true;
    bool backspaceCancels = false;

private:
    friend class CMessageBoxMgr;

    CMessageBox();

    void ShowText(std::string_view text, uint32_t style, std::string_view firstCaption = {},
                  std::string_view secondCaption = {});
    void SetText(std::string_view text);
    void Layout();
    void Build(uint32_t style, std::string_view firstCaption, std::string_view secondCaption);
    void BuildTextList();
    CGUIButton& AddButton(std::unique_ptr<CGUIButton>& slot, int id, std::string_view caption, int widthClass);
    void PlaceButtons(uint32_t style, bool ownFirstCaption, bool ownSecondCaption);
    CGUIEdit& AddField(std::unique_ptr<CGUIEdit>& slot, int id);
    /// Deletes the controls, and gives back to the registry the pictures that were cut for them.
    void DestroyControls();
    void KeepCutPictures(const CGUIButton& button);
    void ReleaseBackground();
    void RestoreFocus();
    void OnButtonClick(CGUIObject* sender);
    /// Whether the button's last click, if any, is still to be answered: a move of the pointer over the button after
    /// the click, which clears the button's own mark before the frame reads it, does not take it back.
    bool WasClicked(const CGUIButton* button) const;

    /// Notes which of the answering keys are down now, so that only a later press of each answers.
    void NoteHeldKeys();
    bool Cancels();
    /// The answer that this frame's input gives; false when it ends the box.
    bool TakeAnswer(bool& handled, bool active);
    bool Accepts(bool needsRelease);
    void Answer(int32_t value);
    uint32_t GetNumber() const;
    bool Has(uint32_t bits) const { return (m_style & bits) != 0; }

    std::unique_ptr<CGUIListBox> m_textList;
    std::unique_ptr<CGUIButton> m_closeButton;
    std::unique_ptr<CGUIButton> m_previousButton;
    std::unique_ptr<CGUIButton> m_nextButton;
    std::unique_ptr<CGUIButton> m_okButton;
    std::unique_ptr<CGUIButton> m_firstFreeButton;
    std::unique_ptr<CGUIButton> m_cancelButton;
    std::unique_ptr<CGUIButton> m_secondFreeButton;
    std::unique_ptr<CGUIEdit> m_numberField;
    std::unique_ptr<CGUIEdit> m_textField;
    /// Each box cuts its buttons' and its list's pictures anew.
    std::vector<CGUISprite*> m_cutPictures;
    int m_extraHeight = 0;
    bool m_active = false;
    /// Down since before the box showed: the press belongs to whatever opened the box, not to its question.
    bool m_returnHeld = false;
    bool m_backspaceHeld = false;
    std::vector<std::string> m_lines;
    int m_countdown = kDefaultTimeout;
    /// The countdown runs from the third update after showing on: the first two cover the time before the box was
    /// first on the screen.
    int m_updatesSinceShown = 0;
    std::vector<std::string> m_pages;
    size_t m_pageIndex = 0;
    bool m_wrap = true;
    uint32_t m_style = 0;
    bool m_open = true;
    bool m_persistent = false;
    std::array<std::string, 4> m_keptTexts;
    /// The button that the last click went to, until the next press on the box or until the click is answered.
    int m_clickedButton = kNoButton;
    static constexpr int kNoButton = -1;
};
