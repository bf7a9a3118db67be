/*
 * Gives the mineral windows their common behaviour: paging, drawing the icons and asking how many
 * to take. A derived window passes its control ids, builds the controls, and calls BindLines
 * before the first Refresh. A take button opens a number box through AskTake; Update polls the
 * answer and hands an accepted count to the derived Take.
 */
#include "client/ui/siege/MineralListDlg.h"

#include "client/core/GameData.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/siege/SiegeWindowSupport.h"
#include "client/ui/trade/TradeGrid.h"
#include "client/ui/trade/TradeTexts.h"

CMineralListDlg::CMineralListDlg(int firstBoxTop, const LineIds& ids) : m_ids(ids), m_firstBoxTop(firstBoxTop) {}

void CMineralListDlg::BindLines()
{
    m_lines.page = &Get<CGUILabel>(m_ids.page);
    for (int line = 0; line < kLines; ++line)
    {
        m_lines.names[line] = &Get<CGUILabel>(m_ids.firstName + line);
        m_lines.counts[line] = &Get<CGUILabel>(m_ids.firstCount + line);
        // Without take buttons the pointers stay null, and the list skips them.
        if (m_ids.firstTake >= 0)
            m_lines.buttons[line] = &Get<CGUIButton>(m_ids.firstTake + line);
    }
}

void CMineralListDlg::Refresh()
{
    // The list may have shrunk since the last time, so the page is brought into range before it is
    // shown.
    m_list.ClampPage();
    m_list.Show(m_lines);
}

void CMineralListDlg::Press(int id)
{
    if (id == m_ids.previousPage || id == m_ids.nextPage)
    {
        if (id == m_ids.previousPage)
            m_list.PreviousPage();
        else
            m_list.NextPage();
        return Refresh();
    }
    // The distance from the first take id is the line, 0 to 7; an id outside the list's own
    // controls goes to the derived window.
    if (m_ids.firstTake >= 0 && id >= m_ids.firstTake && id < m_ids.firstTake + kLines)
        return AskTake(id - m_ids.firstTake);
    PressOwnButton(id);
}

void CMineralListDlg::AskTake(int line)
{
    // One question at a time: the selection stays until the box answers.
    if (m_takePrototype != 0)
        return;
    const CSlotItem* item = m_list.ItemAtLine(line);
    if (!item)
        return;
    // The prototype is remembered, not the line, so turning the page while the box is open does
    // not change what is taken.
    m_takePrototype = item->GetProtoID();
    GetGameData().PlayClickSound();
    trade::AskNumber(TableText(trade::kHowManyToTakeText), &m_takeAnswer, &m_takeCount);
}

void CMineralListDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    if (CGameData* game = FindGameData())
        game->SetWorldInputFlag(0);
}

void CMineralListDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    m_list.RenderIcons(*this, kBoxLeft, m_firstBoxTop);
}

void CMineralListDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    siegeui::HoldMouse(*this, handled, over);
    // The world gets no hover while the list is open.
    over = true;
    const int32_t answer = m_takeAnswer;
    if (answer == 0)
        return;
    // An accepted count of 0 is treated like a refusal.
    if (IsAcceptedAnswer(answer) && m_takeCount != 0)
        Take(m_takePrototype, m_takeCount);
    // Cleared after Take, which needs the values. Setting the prototype back to 0 lets AskTake ask
    // again.
    m_takeAnswer = 0;
    m_takeCount = 0;
    m_takePrototype = 0;
}

void CMineralListDlg::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Click)
        Press(event.id);
}
