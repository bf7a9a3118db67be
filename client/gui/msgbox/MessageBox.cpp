#include "client/gui/msgbox/MessageBox.h"

#include "client/engine/graphics/input/InputState.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBoxHooks.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"

#include <charconv>

using namespace MessageBoxStyle;

namespace
{
constexpr uint32_t kNpcTextStyle = kCloseOk;
/// Above the windows' layer: a window shown or raised while a box waits for its answer goes in behind the box, which
/// stays in sight and takes the clicks on it.
constexpr int kBoxLayer = -1;

std::string Kept(std::string_view text)
{
    return std::string(text.substr(0, CMessageBox::kMaxKeptText));
}
} // namespace

CMessageBox& CMessageBox::Create()
{
    return CMessageBoxMgr::GetInstance().Create();
}

CMessageBox::CMessageBox()
{
    SetKind(GUIKind::MessageBox);
    SetLayer(kBoxLayer);
    if (CGUIManager* manager = CGUIManager::GetInstance())
        manager->BringToFront(this);
    TheMessageBoxHooks().closePopupMenu();
}

CMessageBox::~CMessageBox()
{
    CGUIWindow::Show(false);
    m_lines.clear();
    m_pages.clear();
    if (answer && *answer == kAnswerNone)
        *answer = kAnswerClosed;
    if (numberOut && *numberOut == 0)
        *numberOut = GetNumber();
    RestoreFocus();
    if (m_textList)
        m_textList->ClearRows();
    ReleaseBackground();
    DestroyControls();
    CMessageBoxMgr::GetInstance().Take(this).release();
}

void CMessageBox::ShowText(std::string_view text, uint32_t style, std::string_view firstCaption,
                           std::string_view secondCaption)
{
    m_open = true;
    m_style = style;
    m_updatesSinceShown = 0;
    m_extraHeight = (style & kAnyButton) ? 24 : 0;
    if ((style & kNumberField) && m_numberField)
    {
        m_numberField->SetNumbersOnly(true);
        m_numberField->SetDigitGrouping(true);
    }
    CMessageBoxMgr& manager = CMessageBoxMgr::GetInstance();
    if (manager.GetCount() > 0)
        manager.RemoveAllBut(this, false, BoxRemoval::ByGame);
    SetText(text);
    Layout();
    Build(style, firstCaption, secondCaption);
    NoteHeldKeys();
    manager.Add(this);
}

void CMessageBox::Show(std::string_view text, uint32_t style, float, float)
{
    ShowText(text, style);
}

void CMessageBox::ShowCustomButtons(std::string_view firstCaption, std::string_view secondCaption,
                                    std::string_view text, uint32_t style, float, float)
{
    ShowText(text, style, firstCaption, secondCaption);
}

void CMessageBox::ShowWithTexts(std::string_view text, const std::array<std::optional<std::string_view>, 4>& texts,
                                uint32_t style, float, float)
{
    ShowText(text, style);
    if (texts[0])
    {
        m_keptTexts[0] = Kept(*texts[0]);
        m_keptTexts[1] = Kept(texts[1].value_or(""));
    }
    if (texts[2])
    {
        m_keptTexts[2] = Kept(*texts[2]);
        m_keptTexts[3] = Kept(texts[3].value_or(""));
    }
}

void CMessageBox::AddText(std::string_view text)
{
    m_pages.emplace_back(text);
}

void CMessageBox::ShowPages(uint32_t style, float, float)
{
    if (m_pageIndex < m_pages.size())
        ShowText(std::string(m_pages[m_pageIndex]), style);
}

bool CMessageBox::ShowNPCText(uint32_t npc, uint16_t textId)
{
    const CNPCInfo* info = CNPCMgr::GetInstance().FindNPC(npc);
    const std::string* text = info ? info->FindText(textId) : nullptr;
    if (!text)
        return false;
    Show(*text, kNpcTextStyle);
    return true;
}

CGUIButton* CMessageBox::GetButton(int id) const
{
    for (CGUIButton* button : {m_closeButton.get(), m_okButton.get(), m_cancelButton.get(), m_firstFreeButton.get(),
                               m_secondFreeButton.get(), m_previousButton.get(), m_nextButton.get()})
    {
        if (button && button->GetId() == id)
            return button;
    }
    return nullptr;
}

void CMessageBox::OnShow(CGUIObject* sender)
{
    if (Has(kNumberField) && m_numberField)
    {
        m_numberField->SetNumbersOnly(true);
        m_numberField->SetDigitGrouping(true);
    }
    CGUIWindow::OnShow(sender);
}

uint32_t CMessageBox::GetNumber() const
{
    if (!m_numberField)
        return 0;
    const std::string& text = m_numberField->GetText();
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || value > UINT32_MAX)
        return 0;
    return static_cast<uint32_t>(value);
}

void CMessageBox::Answer(int32_t value)
{
    if (answer)
        *answer = value;
}

void CMessageBox::NoteHeldKeys()
{
    const CInputState& input = CInputState::GetInstance();
    m_returnHeld = input.IsKeyDown(VK_RETURN);
    m_backspaceHeld = input.IsKeyDown(VK_BACK);
}

bool CMessageBox::Cancels()
{
    CGUIButton* button = m_secondFreeButton ? m_secondFreeButton.get() : m_cancelButton.get();
    if (!button)
        return false;
    return (backspaceCancels && !m_backspaceHeld && CInputState::GetInstance().IsKeyDown(VK_BACK)) ||
           WasClicked(button);
}

bool CMessageBox::Accepts(bool needsRelease)
{
    CGUIButton* button = m_okButton ? m_okButton.get() : m_firstFreeButton.get();
    if (returnAccepts && !m_returnHeld && CInputState::GetInstance().IsKeyDown(VK_RETURN))
    {
        // The press is the box's: its key-down message, which may come after the frame that read the key, must not
        // reach the chat line or the window behind the box.
        CInputState::GetInstance().ForgetKey(VK_RETURN);
        return true;
    }
    return WasClicked(button) && (!needsRelease || CInputState::GetInstance().IsLButtonEdge());
}

bool CMessageBox::Update(int elapsed, bool& handled, bool active)
{
    m_active = active;
    const CInputState& input = CInputState::GetInstance();
    m_returnHeld = m_returnHeld && input.IsKeyDown(VK_RETURN);
    m_backspaceHeld = m_backspaceHeld && input.IsKeyDown(VK_BACK);
    if (m_closeButton)
    {
        if (!active)
            return true;
        if (WasClicked(m_closeButton.get()))
        {
            handled = true;
            Answer(kAnswerClosed);
            return false;
        }
    }
    else if (!m_persistent)
    {
        // The box is on the screen once the frame that showed it has been drawn, so the time of that frame and of the
        // one before is not its own: the messages or the update that showed it, then the rest of that update and its
        // drawing. A slow frame would otherwise close a short notice before it was seen for long, or ever drawn.
        if (m_updatesSinceShown >= 2)
            m_countdown -= elapsed;
        else
            ++m_updatesSinceShown;
        Answer(kAnswerClosed);
        // The click or key that this frame brings came while the box was drawn, in the time that ends its countdown:
        // it still answers the box, which then closes either way.
        if (m_countdown <= 0)
        {
            (void)TakeAnswer(handled, active);
            return false;
        }
    }
    return TakeAnswer(handled, active);
}

bool CMessageBox::TakeAnswer(bool& handled, bool active)
{
    if (!active)
        return true;

    if (Has(kCancel | kSecondFree) && Cancels())
    {
        ForceCancel();
        handled = true;
        return false;
    }
    if (!Has(kOk | kFirstFree | kAcceptStep))
        return true;

    const bool hasOk = m_okButton != nullptr;
    if (!hasOk && !m_firstFreeButton)
        return true;
    if (!Accepts(hasOk))
        return true;

    Answer(kAnswerAccepted);
    if (numberOut)
        *numberOut = GetNumber();
    if (textOut)
        *textOut = m_textField ? m_textField->GetText() : std::string();
    answer = nullptr;
    numberOut = nullptr;
    textOut = nullptr;
    handled = true;
    if (!hasOk)
        return false;

    if (m_pageIndex + 1 < m_pages.size())
    {
        ++m_pageIndex;
        SetText(m_pages[m_pageIndex]);
        RestoreFocus();
        DestroyControls();
        Layout();
        Build(m_style, {}, {});
        // The Return that turned the page is not the next page's answer as well.
        NoteHeldKeys();
        return true;
    }
    if (!m_pages.empty() && Has(kRestoreInterface))
        TheMessageBoxHooks().showInterface();
    return false;
}

void CMessageBox::ForceCancel()
{
    m_active = true;
    if (!Has(kCancel | kSecondFree))
        return;
    Answer(kAnswerCancelled);
    if (numberOut)
        *numberOut = 0;
    if (textOut)
        textOut->clear();
    answer = nullptr;
    numberOut = nullptr;
    textOut = nullptr;
}

void CMessageBox::RestoreFocus()
{
    if (CGUIManager* manager = CGUIManager::GetInstance())
    {
        for (CGUIEdit* field : {m_numberField.get(), m_textField.get()})
        {
            if (field)
                manager->UnregisterEdit(field);
        }
        manager->SetFocus(nullptr);
    }
    TheMessageBoxHooks().restoreInputFocus();
}

void CMessageBox::OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y)
{
    m_clickedButton = kNoButton;
    CGUIWindow::OnMouseDown(sender, button, modifier, x, y);
}

bool CMessageBox::WasClicked(const CGUIButton* button) const
{
    return button && (button->WasClicked() || button->GetId() == m_clickedButton);
}

void CMessageBox::OnButtonClick(CGUIObject* sender)
{
    if (sender)
        m_clickedButton = sender->GetId();
    if (sender && sender->GetId() == MessageBoxControl::kClose && TheMessageBoxHooks().isInterfaceHidden())
        TheMessageBoxHooks().showInterface();
}
