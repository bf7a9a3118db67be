/*
 * Shared steps of the service windows' item slots: a hit test, a refusal notice, and the choice
 * between a local put-back and a move request.
 */
#include "client/ui/inventory/ServiceSlot.h"

#include "client/core/GameData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"

namespace service_slot
{
bool IsCursorIn(const GUIRect& area, int left, int top)
{
    const POINT cursor = CInputState::GetInstance().GetCursorPosition();
    return cursor.x >= left + area.left && cursor.x <= left + area.right && cursor.y >= top + area.top &&
           cursor.y <= top + area.bottom;
}

void ShowRefusal(int text)
{
    CMessageBox::Create().Show(TableText(text), MessageBoxStyle::kNotice);
}

void PutBackOrTake(CSlotItem& held, SpecialSlot slot, uint8_t count)
{
    CGameData& game = GetGameData();
    const ItemPos pos = CItemContainers::PosOf(slot);
    // The held item still carries the position it was lifted from, so a match means nothing has to
    // move.
    if (held.GetPos().IsSame(pos))
    {
        // The item is taken before the held one is cleared; clearing first would leave nothing to
        // put back.
        game.status.SetSpecialItem(slot, game.TakePickedItem());
        game.SetPickedItem(nullptr, true);
        return;
    }
    RequestTakeItem(&held, pos.word, count);
}
} // namespace service_slot
