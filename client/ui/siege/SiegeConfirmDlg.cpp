/*
 * Builds a framed window and turns clicks on two given ids into Confirm or hiding.
 */
#include "client/ui/siege/SiegeConfirmDlg.h"

#include "client/ui/siege/SiegeWindowSupport.h"

CSiegeConfirmDlg::CSiegeConfirmDlg(GUISize size, std::span<const ControlLayout> controls, int okId, int cancelId,
                                   std::span<const BodyMark> marks)
    : m_okId(okId), m_cancelId(cancelId)
{
    SetUpFrame({.size = size, .frameType = 1, .centred = true}, marks);
    BuildControls(controls);
}

void CSiegeConfirmDlg::Update(bool& handled, bool& over)
{
    // The base Update is not called here; the window only claims the mouse while the cursor is
    // over it.
    siegeui::HoldMouse(*this, handled, over);
}

void CSiegeConfirmDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.id == m_okId)
        Confirm();
    else if (event.id == m_cancelId)
        Show(false);
}
