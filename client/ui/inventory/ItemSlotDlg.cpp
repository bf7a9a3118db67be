/*
 * Lets the player offer one piece of equipment and previews what the exchange would give for it.
 * The offered item stays in the character status's Compensation slot and the preview in the game
 * state's item services, so the window keeps just the result code, the gold difference and a note
 * of the item they belong to. Each visible update either handles a press on the offered area or
 * works out a due preview. Confirm relies on the code and difference left by that step, sends the
 * request and then empties both slots. Render reads the same shared state.
 */
#include "client/ui/inventory/ItemSlotDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/EnhancePackets.h"
#include "client/ui/inventory/InventoryPlacement.h"
#include "client/ui/inventory/ServiceSlot.h"
#include "client/ui/slot/SlotItemView.h"
#include "client/ui/slot/SlotShades.h"
#include "client/ui/trade/TradeTexts.h"

#include <cstdlib>

namespace
{
using Control = CItemSlotDlg::Control;
using namespace service_slot;

// Set by the constructor and cleared by the destructor, so it is null while no window exists;
// callers of GetItemSlotDlg have to allow for that.
CItemSlotDlg* g_itemSlotDlg = nullptr;

enum Text
{
    Caption = 2739,
    OfferedCaption = 2740,
    Result = 2741,
    FirstLine = 2742,
    SecondLine = 2743,
    ThirdLine = 2744,
    NoExchange = 2746,
    SpecialItem = 2745,
    RequirementTooLow = 2792,
};

// Both areas are relative to the window's corner, and their hit tests and shades add GetX and
// GetY.
constexpr GUIRect kOfferedArea = {36, 66, 113, 168};
constexpr GUIRect kResultArea = {142, 66, 219, 168};
// The centres are the middles of the areas, rounded down: (36 + 113) / 2 gives 74 and (66 + 168) /
// 2 gives 117. A moved area needs its centre and its frame position moved too.
constexpr GUIPoint kOfferedCentre = {74, 117};
constexpr GUIPoint kResultCentre = {180, 117};

constexpr WindowLayout kLayout = {.size = {256, 295}, .frameType = 1, .centred = true};
// The body's pictures are placed from the body's top, below the title: the slot frames then hold the slot areas
// and the value box holds the difference.
constexpr GUIPoint kOfferedFrameAt = {35, 50};
constexpr GUIPoint kResultFrameAt = {141, 50};
constexpr BodyMark kMarks[] = {
    Line({2, 20}, {252, 1}, 0xFFB99E6B),
    Box({70, 167}, {119, 20}),
};

const ControlLayout kControls[] = {
    Button(Control::Confirm, {58, 268}, 4, kOkText),
    Button(Control::Close, {132, 268}, 4, kCancelText),
    Label({12, 18}, Caption),
    Label({44, 48}, OfferedCaption),
    Label({150, 48}, Result),
    Label({24, 211}, FirstLine),
    Label({24, 227}, SecondLine),
    Label({24, 243}, ThirdLine),
    Label({110, 187}, ControlLayout::kNoText),
    Label({110, 187}, ControlLayout::kNoText, Control::Difference),
};

CGameData& Game()
{
    return GetGameData();
}

CSlotItem* OfferedItem()
{
    return Game().status.GetSpecialItem(SpecialSlot::Compensation);
}

ItemPos OfferedPos()
{
    return CItemContainers::PosOf(SpecialSlot::Compensation);
}

} // namespace

CItemSlotDlg* GetItemSlotDlg()
{
    return g_itemSlotDlg;
}

// The controls must be built before ShowDifference, which writes into the Difference label.
CItemSlotDlg::CItemSlotDlg()
{
    SetUpFrame(kLayout);
    CGUIImage body = PaintWindowBody({kLayout.size.width, kLayout.size.height - kFrameTopRect.Height()}, kMarks);
    BlitSheet(body, kSheet, kEquipmentFrame, kOfferedFrameAt.x, kOfferedFrameAt.y);
    BlitSheet(body, kSheet, kEquipmentFrame, kResultFrameAt.x, kResultFrameAt.y);
    SetBackgroundSprite(m_sprites.Make(body));
    BuildControls(kControls);
    ShowDifference(0);
    g_itemSlotDlg = this;
}

CItemSlotDlg::~CItemSlotDlg()
{
    if (g_itemSlotDlg == this)
        g_itemSlotDlg = nullptr;
}

void CItemSlotDlg::ShowDifference(int32_t difference)
{
    // Zero bypasses the signed format and is shown as a plain 0.
    Get<CGUILabel>(Control::Difference).SetText(difference == 0 ? "0" : FormatSignedThousands(difference));
}

// Leaves m_previewSource alone. With the preview empty and the code back at 0, the next
// MakePreview works out the same item again if it is still offered.
void CItemSlotDlg::ClearPreview()
{
    Game().status.itemServices.compensationPreview.reset();
    m_resultCode = 0;
    m_goldDifference = 0;
    ShowDifference(0);
}

void CItemSlotDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Confirm))
    {
        // A refusal or a failed send keeps the window open with the offered item in place.
        if (Confirm())
            Show(false);
    }
    else if (event.Is(Control::Close))
        Show(false);
}

bool CItemSlotDlg::Confirm()
{
    // The code is the numeric CompensationResult stored by MakePreview; 2, 3 and 4 each have their
    // own message, and other values go on to the gold check.
    switch (m_resultCode)
    {
    case 2:
        ShowRefusal(NoExchange);
        return false;
    case 3:
        ShowRefusal(SpecialItem);
        return false;
    case 4:
        ShowRefusal(RequirementTooLow);
        return false;
    default:
        break;
    }
    CGameData& game = Game();
    // A negative difference is what the player pays. At -500, a character with 499 gold is refused
    // and one with 500 passes; a positive difference needs no gold.
    if (m_goldDifference < 0 && game.status.character.gold < static_cast<uint32_t>(std::abs(m_goldDifference)))
    {
        ShowRefusal(trade::kTooLittleGoldText);
        return false;
    }
    // The items and the window stay when the request cannot go out.
    if (!SendCharEnhanceClose(GameLink(), GetNetworkData().ownCharacterId))
        return false;
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::Idle);
    game.status.SetSpecialItem(SpecialSlot::Compensation, nullptr);
    ClearPreview();
    return true;
}

// An empty hand takes the offered item out, while a held item goes in or is swapped with the one
// lying there.
void CItemSlotDlg::HandleOfferedSlot()
{
    CGameData& game = Game();
    CSlotItem* held = game.GetPickedItem();
    CSlotItem* offered = OfferedItem();
    if (!held)
    {
        // A cursor of another kind is busy with something else, so the press must not pick up the
        // item.
        if (game.cursor.kind != 0 || !offered)
            return;
        // The preview belonged to the item that has just left the slot, so it goes at once.
        game.SetPickedItem(game.status.RemoveItemAtPos(OfferedPos()), true);
        ClearPreview();
        return;
    }
    if (!held->IsEquipment() || !CCharStatus::IsUsableEquipment(*held))
        return;
    // Neither branch clears the preview. MakePreview notices the new item by comparing it with
    // m_previewSource.
    if (offered)
        RequestSwapItem(held, OfferedPos().word, offered);
    else
        PutBackOrTake(*held, SpecialSlot::Compensation, 1);
}

// Runs on every visible update without a press on the offered area, but works out an exchange just
// once for each offered item.
void CItemSlotDlg::MakePreview()
{
    CGameData& game = Game();
    CSlotItem* offered = OfferedItem();
    SlotPtr& preview = game.status.itemServices.compensationPreview;
    // Whatever the offered item was replaced with, by a swap or by a reply, its preview is worked out afresh.
    if (m_previewSource.Get() != offered)
    {
        ClearPreview();
        m_previewSource = offered;
    }
    // A nonzero code marks an item that has already been judged. Without this test a refused item,
    // which leaves no preview, would be worked out again on every update.
    if (!offered || preview || m_resultCode != 0)
        return;
    const CEquipment* equipment = offered->GetItem().AsEquipment();
    if (!equipment)
        return;
    const CharacterRecord& own = game.status.character;
    Compensation exchange = equipment->GetCompensationItem(static_cast<uint8_t>(own.profile.classId), own.profile.level,
                                                           own.stats.attributes);
    // Code and difference are stored before the return below, because Confirm needs the code of a
    // refused exchange for its message. The label then still shows the 0 set by ClearPreview.
    m_resultCode = static_cast<uint8_t>(exchange.result);
    m_goldDifference = exchange.priceDifference;
    if (exchange.result != CompensationResult::Exchanged || !exchange.item)
        return;
    preview = CSlotItem::CreateFromItem(*exchange.item, OfferedPos());
    ShowDifference(m_goldDifference);
}

void CItemSlotDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    // A press on the offered area ends the update, so the preview of a newly placed item is made
    // by a later one.
    if (CInputState::GetInstance().IsLButtonPressed() && IsCursorIn(kOfferedArea, GetX(), GetY()))
    {
        HandleOfferedSlot();
        return;
    }
    MakePreview();
}

void CItemSlotDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!device)
        return;
    CGameData& game = Game();
    if (CSlotItem* offered = OfferedItem())
        RenderSlotCentred(*offered, GetX() + kOfferedCentre.x, GetY() + kOfferedCentre.y, device);
    if (CSlotItem* preview = game.status.itemServices.compensationPreview.get())
        RenderSlotCentred(*preview, GetX() + kResultCentre.x, GetY() + kResultCentre.y, device);
    const CSlotItem* held = game.GetPickedItem();
    if (!held)
        return;
    // The shades show where the held item may be dropped: the offered area depends on its being
    // equipment, while the result area refuses everything.
    const auto fill = [&](const GUIRect& area, uint32_t colour) {
        FillScreenRect({GetX() + area.left, GetY() + area.top, GetX() + area.right, GetY() + area.bottom}, colour,
                       SlotShade::kAlpha);
    };
    if (IsCursorIn(kOfferedArea, GetX(), GetY()))
        fill(kOfferedArea, held->IsEquipment() ? SlotShade::kAllowed : SlotShade::kBlocked);
    else if (IsCursorIn(kResultArea, GetX(), GetY()))
        fill(kResultArea, SlotShade::kBlocked);
}
