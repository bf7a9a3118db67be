/*
 * Gives the camp and siege windows their common look-ups, commands, refusals, mouse tests and
 * drawing. The look-ups build on each other, from camp id to camp, to its creature and on to the
 * character data, and each step passes a null on. The mouse and drawing helpers take coordinates
 * from the window's corner and add its screen position.
 */
#include "client/ui/siege/SiegeWindowSupport.h"

#include "client/core/NetworkData.h"
#include "client/core/OwnCharacter.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/slot/SlotItemView.h"

namespace siegeui
{
CCampObject* FindCamp(uint32_t campId)
{
    // Id 0 stands for no camp and is answered without asking the manager.
    return campId != 0 ? CCampMgr::GetInstance().GetCamp(campId) : nullptr;
}

TAVCreature* CampCreature(uint32_t campId)
{
    const CCampObject* camp = FindCamp(campId);
    return camp ? GetCreatureMgr().GetCreature(camp->creatureId) : nullptr;
}

CharData* CampCharData(uint32_t campId)
{
    const TAVCreature* creature = CampCreature(campId);
    return creature ? GetCreatureMgr().GetCharDataMgr().GetCharData(creature->GetId()) : nullptr;
}

uint8_t CampSubStage(uint32_t campId)
{
    const TAVCreature* creature = CampCreature(campId);
    // A result of 0 may be the creature's real sub-stage or mean that there is no creature. A
    // caller that must tell them apart has to check CampCreature as well.
    return creature ? creature->siege.subStage : 0;
}

bool SendCampCommand(uint32_t campId, uint32_t firstValue, uint32_t secondValue, CampCommand command)
{
    return SendCharCampCmd(GameLink(), {.characterId = OwnCharacterId(),
                                        .campId = campId,
                                        .firstValue = firstValue,
                                        .secondValue = secondValue,
                                        .command = command});
}

void ShowRefusal(int text)
{
    CMessageBox::Create().Show(TableText(text), kRefusalStyle);
}

void PrintRefusal(int text)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(TableText(text), OwnCharacterId(), ChatType::kNotice);
}

void HoldMouse(const CGUIWindow& window, bool& handled, bool& over)
{
    if (!window.IsVisible())
        return;
    const CInputState& input = CInputState::GetInstance();
    if (!input.IsMouseInRect(window.GetX(), window.GetY(), window.GetX() + window.GetWidth(),
                             window.GetY() + window.GetHeight()))
        return;
    // Both flags are only ever raised here, so a claim made by an earlier window survives.
    // WasButtonDown is included so that the frame in which a button is released over the window is
    // claimed too.
    over = true;
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        handled = handled || input.IsButtonDown(button) || input.WasButtonDown(button);
}

bool CursorIn(const CGUIWindow& window, int left, int top, int right, int bottom)
{
    const int x = window.GetX();
    const int y = window.GetY();
    return CInputState::GetInstance().IsMouseInRect(x + left, y + top, x + right, y + bottom);
}

bool LeftPressIn(const CGUIWindow& window, int left, int top, int right, int bottom)
{
    // The rectangle is relative to the window, as in CursorIn, which does the conversion.
    return CInputState::GetInstance().IsLButtonPressed() && CursorIn(window, left, top, right, bottom);
}

void DrawItemCentred(const CGUIWindow& window, CSlotItem& item, int centreX, int centreY)
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!device)
        return;
    CSlotItemView& view = CSlotItemView::Of(item);
    // The item's own x and y are overwritten with screen coordinates before it is drawn. With the
    // window at 100, a centre of 40 and an icon 32 wide, x becomes 100 + 40 - 16 = 124.
    item.x = static_cast<int16_t>(window.GetX() + centreX - view.GetIconWidth() / 2);
    item.y = static_cast<int16_t>(window.GetY() + centreY - view.GetIconHeight() / 2);
    view.Render(device);
}

void FillMark(const CGUIWindow& window, int left, int top, int right, int bottom, uint32_t argb)
{
    // Without a graphics device nothing is drawn.
    if (IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice())
        DrawFilledRect(device, window.GetX() + left, window.GetY() + top, window.GetX() + right, window.GetY() + bottom,
                       argb, 128);
}
} // namespace siegeui
