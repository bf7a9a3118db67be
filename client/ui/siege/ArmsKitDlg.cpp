/*
 * Runs the window in which a siege kit is given its material and then used. A press on the box
 * goes from Update to ClickBox, which compares the item on the cursor with the one in the special
 * slot, then either moves it locally or asks the server for a take, split or swap. Render reads
 * the slot anew in each frame, so a changed slot shows without a call to this window. Confirm
 * requests the use of the kit recorded in the game data's pending state, and hiding the window
 * forgets that kit.
 */
#include "client/ui/siege/ArmsKitDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/ui/siege/SiegeTexts.h"
#include "client/ui/siege/SiegeWindowSupport.h"

#include <algorithm>

namespace
{
using Control = CArmsKitDlg::Control;

enum class Text
{
    Title = 2807,
    First = 2808,
    Second = 2809,
};

// The slot and the position below are the same place: the local status goes by the slot, the
// requests by the position word. They have to change together.
constexpr SpecialSlot kBoxSlot = SpecialSlot::AwaitingUse;
constexpr ItemPosWord kBoxPos = 0x0037;
constexpr uint32_t kHighlight = 0xFF0000FF;

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title),
    Label({16, 40}, Text::First),
    Label({16, 56}, Text::Second),
    Label({25, 76}, siegeui::kMaterialsText),
    Label({90, 112}, siegeui::kDropMaterialsText),
    Button(Control::Ok, {33, 160}, 4, kOkText),
    Button(Control::Cancel, {143, 160}, 4, kCancelText),
};

constexpr BodyMark kMarks[] = {Box({25, 78}, {54, 55})};

CArmsKitDlg* g_armsKitDlg = nullptr;

/// The kit being used, while it still lies in the inventory where it lay.
CSlotItem* CurrentKit(CGameData& game)
{
    CSlotItem* kit = game.pending.siegeKitItem.Get();
    // The kit may have been moved since it was recorded, or its cell may hold another item. It
    // then counts as gone, so Confirm does not send a position that no longer belongs to it.
    if (!kit || game.status.FindInventoryItemByPos(kit->GetPos()) != kit)
        return nullptr;
    return kit;
}
} // namespace

CArmsKitDlg* GetArmsKitDlg()
{
    return g_armsKitDlg;
}

CArmsKitDlg::CArmsKitDlg()
    : CSiegeConfirmDlg({256, 192}, kControls, static_cast<int>(Control::Ok), static_cast<int>(Control::Cancel), kMarks)
{
    g_armsKitDlg = this;
    Show(false);
    // Set only after the first hide, so that building the window does not wipe a kit that was
    // recorded beforehand.
    m_built = true;
}

CArmsKitDlg::~CArmsKitDlg()
{
    if (g_armsKitDlg == this)
        g_armsKitDlg = nullptr;
}

void CArmsKitDlg::ClickBox()
{
    CGameData& game = GetGameData();
    CSlotItem* held = game.GetPickedItem();
    CSlotItem* material = game.status.GetSpecialItem(kBoxSlot);
    if (!held)
    {
        // The material goes onto the cursor with its place unchanged; nothing is asked of the server.
        if (game.cursor.kind != 0 || !material)
            return;
        game.SetPickedItem(game.status.SetSpecialItem(kBoxSlot, nullptr), true);
        return;
    }
    // The cursor can carry a skill as well as an item; the box takes neither a skill nor an item
    // of another type.
    if (held->IsSkill() || held->GetType() != ItemType::Etc)
        return;
    if (material)
    {
        if (material->GetProtoID() == held->GetProtoID())
        {
            // A full box takes nothing more, and a move of nothing is not asked for.
            const int room = std::max(0, material->GetMaxDurability() - material->GetCount());
            // The request is limited to the free room: with a maximum of 20, 15 in the box and 10
            // held, it asks for 5.
            if (room > 0)
                RequestTakeItem(held, kBoxPos, static_cast<uint8_t>(std::min<int>(held->GetCount(), room)));
        }
        else
            RequestSwapItem(held, kBoxPos, material);
        return;
    }
    // The held item was lifted from this box, and its position did not change when it was picked
    // up. Putting it back is therefore as local as taking it out, with no request.
    if (held->GetPos().word == kBoxPos)
    {
        game.status.SetSpecialItem(kBoxSlot, game.TakePickedItem());
        game.SetPickedItem(nullptr, true);
        return;
    }
    // If the inventory has an item at the held one's position, the whole count goes as a split;
    // otherwise it goes as a take.
    if (game.status.FindInventoryItemByPos(held->GetPos()))
        RequestSplitItem(held, kBoxPos, held->GetCount());
    else
        RequestTakeItem(held, kBoxPos, held->GetCount());
}

void CArmsKitDlg::Confirm()
{
    CGameData& game = GetGameData();
    const CSlotItem* kit = CurrentKit(game);
    if (!kit || !kit->GetInfo().IsUsable())
        return;
    game.SetWorldInputFlag(0);
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::UseItem);
    const uint32_t own = OwnCharacterId();
    SendCharUseItem(GameLink(), own, own, kit->GetPos().word);
    // Comes last because hiding empties the pending reference through which the kit was found.
    Show(false);
}

void CArmsKitDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    if (!m_built)
        return;
    if (CGameData* game = FindGameData())
        game->pending.siegeKitItem = {};
}

void CArmsKitDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    const CGameData* game = FindGameData();
    if (!game)
        return;
    // The middle of the box in whole pixels: (25 + 78) / 2 = 51 and (93 + 147) / 2 = 120.
    if (CSlotItem* material = game->status.GetSpecialItem(kBoxSlot))
        siegeui::DrawItemCentred(*this, *material, (kBox.left + kBox.right) / 2, (kBox.top + kBox.bottom) / 2);
    // Drawn after the material, so the mark lies over it. It appears for whatever is held, even an
    // item that ClickBox turns down.
    if (game->GetPickedItem() && siegeui::CursorIn(*this, kBox.left, kBox.top, kBox.right, kBox.bottom))
        siegeui::FillMark(*this, kBox.left, kBox.top, kBox.right, kBox.bottom, kHighlight);
}

void CArmsKitDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    // The box takes presses of its own; the rest of the window is the dialog's.
    CGUIDialog::Update(handled, over);
    if (siegeui::LeftPressIn(*this, kBox.left, kBox.top, kBox.right, kBox.bottom))
        ClickBox();
}
