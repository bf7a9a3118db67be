/*
 * Carries a number from a message box to a derived panel: AskNumber hands the box pointers into
 * this object, and ProcessAnswer, polled later, passes an accepted amount to Accept and resets the
 * state.
 */
#include "client/ui/castle/CastleLinePanel.h"

#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/castle/CastleWindows.h"

CCastleLinePanel::CCastleLinePanel(CGUIDialog& window, int firstButton) : m_window(window), m_firstButton(firstButton)
{
}

CCastleLinePanel::~CCastleLinePanel()
{
    // m_box is not cleared when its box closes, so the manager must confirm that the box still
    // exists before the pointer is followed.
    if (!m_box || !CMessageBoxMgr::GetInstance().Contains(m_box))
        return;
    m_box->answer = nullptr;
    m_box->numberOut = nullptr;
}

void CCastleLinePanel::AskNumber(int line, int text)
{
    m_pendingLine = static_cast<uint8_t>(line);
    m_answer = 0;
    m_amount = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(text), MessageBoxStyle::kCloseOkCancel | MessageBoxStyle::kNumberField);
    box.answer = &m_answer;
    box.numberOut = &m_amount;
    box.returnAccepts = true;
    m_box = &box;
}

bool CCastleLinePanel::ProcessAnswer()
{
    if (IsAcceptedAnswer(m_answer))
        Accept(m_amount);
    else if (!IsDeclinedAnswer(m_answer))
        return false;
    m_pendingLine = 0;
    m_answer = 0;
    m_amount = 0;
    return true;
}
