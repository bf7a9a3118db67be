/*
 * Runs the equipment and inventory panel of the player's own character, with a shared base and one
 * variant for each of two races. A layout table gives each variant its icon boxes, drop rectangles
 * and art, while the variant decides which slots show, where body items go and where a two-handed
 * weapon is repeated. Update spends a frame on at most one action, trying answers, repair or use,
 * pick-up and drop in that order. An item picked up moves into the shared game data as the picked
 * item and keeps its old position until it is dropped. Draw asks the same placement check as the
 * drop code, so the highlight matches what a click would do.
 */
#include "client/ui/inventory/EquipPanels.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/core/RequestWrappers.h"
#include "client/core/WorldServices.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/status/StatusEffects.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/Command.h"
#include "client/net/protocol/StallPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/inventory/InventoryArt.h"
#include "client/ui/inventory/InventoryPlacement.h"
#include "client/ui/slot/SlotItemView.h"
#include "client/ui/slot/SlotShades.h"

#include <algorithm>

namespace
{
using namespace InventoryArt;
using namespace EquipSlot;

// Non-owning pointers to the live panels: each constructor registers its panel and each destructor
// clears the entry. Both can be null, so callers of the getters must be ready for null.
CHumanEquipPanel* g_humanPanel = nullptr;
COrmunEquipPanel* g_ormunPanel = nullptr;

// Text table numbers. Some are used as the base of a run: FirstTab + 3 gives 1845 for the last tab
// and LayerShirt + 2 gives LayerArmour, so these runs must stay consecutive.
enum Text
{
    SetZero = 1837,
    SetOne = 1838,
    LayerShirt = 1839,
    LayerTunic = 1840,
    LayerArmour = 1841,
    FirstTab = 1842,
    StallHint = 1836,
    StallCaption = 2084,
    GoldHint = 1846,
    PlacementFirst = 3575,
    PlacementSecond = 3576,
};

constexpr uint32_t kRideShade = 0xFF282828;
constexpr uint32_t kGhostShade = 0xFFFF0000;
constexpr uint32_t kCombinable = 0xFFFFFFFF;
constexpr int kGoldLeft = 61;
constexpr int kGoldRight = 193;
constexpr int kGoldTop = 419;
constexpr int kButtonClass = 3;

constexpr GUIRect Box(int x, int y, int width, int height)
{
    return {x, y, x + width, y + height};
}
// An empty rectangle marks a slot that this panel neither lays out, draws nor lets the player pick
// up; HasBox is the test for it.
constexpr GUIRect kNoBox = {};
constexpr GUIRect kGridDrop = {kGridLeft, kGridTop, 193, 445};

// Window-relative areas that accept a held item. The slot number counts only for DropArea::Slot;
// the hand and body areas work out their slot from the active weapon set or the held item, so
// their 0 is not read.
constexpr DropRect kHumanDrops[] = {
    {DropArea::Slot, kSecondRing, {20, 42, 45, 67}}, {DropArea::Slot, kFirstRing, {46, 42, 71, 67}},
    {DropArea::Slot, kHead, {90, 47, 141, 98}},      {DropArea::Slot, kNecklace, {46, 73, 71, 98}},
    {DropArea::Slot, kStone, {18, 72, 43, 97}},      {DropArea::MainHand, 0, {20, 123, 72, 226}},
    {DropArea::Body, 0, {90, 123, 167, 226}},        {DropArea::OffHand, 0, {186, 123, 237, 226}},
    {DropArea::Slot, kHands, {20, 232, 71, 283}},    {DropArea::Slot, kMount, {104, 232, 155, 283}},
    {DropArea::Slot, kFeet, {186, 232, 237, 283}},   {DropArea::Grid, 0, kGridDrop},
};
constexpr DropRect kOrmunDrops[] = {
    {DropArea::Slot, kSecondRing, {147, 77, 171, 101}}, {DropArea::Slot, kFirstRing, {199, 77, 223, 101}},
    {DropArea::Slot, kStone, {227, 76, 253, 100}},      {DropArea::Slot, kHead, {90, 51, 140, 101}},
    {DropArea::Slot, kNecklace, {173, 77, 197, 101}},   {DropArea::MainHand, 0, {20, 177, 70, 279}},
    {DropArea::Body, 0, {90, 114, 166, 216}},           {DropArea::OffHand, 0, {186, 114, 236, 216}},
    {DropArea::Slot, kHands, {20, 52, 70, 154}},        {DropArea::Slot, kMount, {186, 229, 236, 279}},
    {DropArea::Slot, kFeet, {104, 229, 154, 279}},      {DropArea::Grid, 0, kGridDrop},
};

constexpr uint16_t kHumanPieces[] = {551, 552, 553, 554, 555, 556, 557, 558};
constexpr uint16_t kOrmunPieces[] = {5351, 5352, 5353, 5354, 5355, 5356, 5357};

// The boxes are indexed by equipment slot number, so their order must follow the slot constants.
// Slots that share a box, such as the three body layers or the two weapon sets, rely on
// IsSlotShown to let just one of them through.
const EquipPanelLayout kHumanLayout = {
    .boxes = {Box(90, 47, 50, 50), Box(90, 123, 76, 102), Box(90, 123, 76, 102), Box(90, 123, 76, 102),
              Box(20, 232, 50, 50), Box(186, 232, 50, 50), Box(46, 73, 24, 24), Box(46, 42, 24, 24),
              Box(20, 42, 24, 24), Box(186, 123, 50, 102), Box(186, 123, 50, 102), Box(20, 123, 50, 102),
              Box(20, 123, 50, 102), Box(104, 232, 50, 50), kNoBox, Box(18, 72, 24, 24)},
    .drops = kHumanDrops,
    .topSheet = kHumanSheet,
    .stallButton = {164, 27},
    .linkedPieces = kHumanPieces,
    .rideBox = Box(104, 232, 50, 50),
};
// Two body layers and the second pair of hand slots have no box here, so items in them are skipped
// by the layout, drawing and pick-up loops.
const EquipPanelLayout kOrmunLayout = {
    .boxes = {Box(90, 51, 50, 50), kNoBox, kNoBox, Box(90, 114, 76, 102), Box(20, 52, 50, 102), Box(104, 229, 50, 50),
              Box(173, 77, 24, 24), Box(199, 77, 24, 24), Box(147, 77, 24, 24), Box(186, 114, 50, 102), kNoBox,
              Box(20, 177, 50, 102), kNoBox, Box(186, 229, 50, 50), kNoBox, Box(227, 76, 24, 24)},
    .drops = kOrmunDrops,
    .topSheet = kOrmunSheet,
    .stallButton = {159, 12},
    .linkedPieces = kOrmunPieces,
    .rideBox = Box(186, 229, 50, 50),
};

bool HasBox(const GUIRect& box)
{
    return box.right > box.left;
}

CGameData& Game()
{
    return GetGameData();
}

const CInputState& Input()
{
    return CInputState::GetInstance();
}

POINT Cursor()
{
    return Input().GetCursorPosition();
}

bool IsAnyBoxOpen()
{
    return CMessageBoxMgr::GetInstance().GetCount() > 0;
}

bool IsUnder(const GUIRect& rect, int x, int y)
{
    // All four edges count as inside, unlike the cell test below. A rectangle from 20 to 45
    // therefore accepts 45, and its neighbour has to start at 46 to stay distinct.
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

/// The item under the cursor in the inventory grid: the cells it covers.
bool IsOverCells(const CSlotItem& item, int windowX, int windowY, POINT cursor)
{
    const ItemPos pos = item.GetPos();
    const int left = windowX + kGridLeft + kCell * pos.X();
    const int top = windowY + kGridTop + kCell * pos.Y();
    const ItemInfo& info = item.GetInfo();
    // The right and bottom edges are excluded, so a cursor on the border between two items belongs
    // to just one of them.
    return cursor.x >= left && cursor.x < left + kCell * info.CellWidth() && cursor.y >= top &&
           cursor.y < top + kCell * info.CellHeight();
}

void ApplyEquipmentChange()
{
    // The visible equipment is refreshed first, then the status values are recalculated for the
    // changed gear.
    RefreshOwnEquipmentView();
    Game().status.UpdateStatus(StatusUpdate::All, Hand::Main, true);
}
} // namespace

CHumanEquipPanel* GetHumanEquipPanel()
{
    return g_humanPanel;
}

COrmunEquipPanel* GetOrmunEquipPanel()
{
    return g_ormunPanel;
}

CEquipPanel* GetEquipPanel()
{
    // The human panel wins if both are registered. The result is null when neither exists.
    if (g_humanPanel)
        return g_humanPanel;
    return g_ormunPanel;
}

// The shared panel.

CEquipPanel::CEquipPanel(CGUIWindow& window, const EquipPanelLayout& layout) : CInvenItemCtrl(window), m_layout(layout)
{
    SetSize(kWidth, kHeight);
    // The background is composed once from two sheets, the race's own top part and the shared grid
    // part right below it, and then kept as a single sprite.
    CGUIImage background = CGUIImage::CreateImage(kWidth, kTop.Height() + kBottom.Height());
    BlitSheet(background, layout.topSheet, kTop, 0, 0);
    BlitSheet(background, kGridSheet, kBottom, 0, kTop.Height());
    SetBackground(m_sprites.Make(background));
}

CEquipPanel::~CEquipPanel()
{
    // The background is detached before the members that hold its sprite are destroyed.
    SetBackground(nullptr);
    while (!m_controls.empty())
    {
        // Each control leaves the window's child list before pop_back destroys it; in the other
        // order the window would hold a pointer to a dead control.
        RemoveChild(m_controls.back().get());
        m_controls.pop_back();
    }
}

CGUICheckBox& CEquipPanel::MakeBox(GUIPoint at, const SheetRect (&faces)[2], int hint, bool checked)
{
    auto box = std::make_unique<CGUICheckBox>(&m_window);
    box->SetPosition(at.x, at.y);
    box->SetSize(faces[0].Width(), faces[0].Height());
    // Pictures 0 and 1 are the unchecked and the checked face; the disabled ones repeat them.
    for (int state = 0; state < CGUICheckBoxCore::kImageCount; ++state)
        box->SetImage(InventoryArt::kButtonSheet, faces[state % 2], state);
    // The hint is a text table number, looked up once when the box is built.
    box->SetHint(TableText(hint));
    box->SetHasHint(true);
    box->SetChecked(checked);
    return Keep(std::move(box));
}

void CEquipPanel::BuildCommonControls()
{
    // One top coordinate per tab, so the table needs an entry for every index below
    // kInventoryTabs.
    constexpr int kTabTops[] = {251, 290, 329, 368};
    for (int tab = 0; tab < kInventoryTabs; ++tab)
    {
        CGUICheckBox& box = MakeBox({193, kTabTops[tab]}, kTabBox, FirstTab + tab, tab == 0);
        // The tab number is captured by value because the loop variable is gone by the time the
        // click arrives. The handler first makes the boxes behave as one radio group, then changes
        // the tab.
        box.onClick = [this, tab](CGUIObject*, int, int) {
            SelectTabButton(tab);
            SetCurrentTab(tab);
        };
        m_tabBoxes[static_cast<size_t>(tab)] = &box;
    }

    auto stall = std::make_unique<CGUIButton>(&m_window);
    stall->SetPosition(m_layout.stallButton.x, m_layout.stallButton.y);
    stall->SetButtonClass(kButtonClass);
    stall->SetCaption(TableText(StallCaption));
    stall->SetHint(TableText(StallHint));
    stall->SetHasHint(true);
    stall->onClick = [this](CGUIObject*, int, int) { OpenOwnStall(); };
    Keep(std::move(stall));

    auto gold = std::make_unique<CGUILabel>(&m_window);
    // Auto-sizing makes the label's width follow its text, which ShowGold needs to centre it. The
    // position set here lasts until the first amount is shown.
    gold->SetAutoSize(true);
    gold->SetTextColor(0xFFFFFFFF);
    gold->SetPosition(90, kGoldTop);
    gold->SetHint(TableText(GoldHint));
    gold->SetHasHint(true);
    m_gold = &Keep(std::move(gold));
}

void CEquipPanel::SelectTabButton(int tab)
{
    // Rewrites every box, not just the old and the new one, so exactly the chosen tab ends up
    // checked whatever the click did to its own box.
    for (size_t i = 0; i < m_tabBoxes.size(); ++i)
        if (m_tabBoxes[i])
            m_tabBoxes[i]->SetChecked(static_cast<int>(i) == tab);
}

void CEquipPanel::OpenOwnStall()
{
    // The stall opens only from a state with no other game window. After that, a pending stall
    // entry is cancelled and the scene's windows are hidden before the process opens the stall
    // under the player's own character id.
    if (IsAnyGameWindowOpen())
        return;
    CancelStallEnter();
    if (CGameScene* scene = GetGameScene())
        scene->SetAllWindowsVisible(false);
    if (CGameProcess* process = Game().GetGameProcess())
        process->OpenStall(GetNetworkData().ownCharacterId, "");
}

void CEquipPanel::PlaceIcon(CSlotItem& item, const GUIRect& box) const
{
    // Centres the icon in a window-relative box and stores screen coordinates. With a box from 90
    // to 140 and an icon 40 wide, x becomes the window's x + 90 + (50 - 40) / 2, that is 95 past
    // the window's edge. The home position is set to the same point.
    const ItemInfo& info = item.GetInfo();
    item.x = static_cast<int16_t>(WindowX() + box.left + (box.right - box.left - info.iconRect.Width()) / 2);
    item.y = static_cast<int16_t>(WindowY() + box.top + (box.bottom - box.top - info.iconRect.Height()) / 2);
    item.homeX = item.x;
    item.homeY = item.y;
}

void CEquipPanel::LayoutIcons()
{
    const CCharStatus& status = Game().status;
    // Slots that are currently hidden are placed too, so switching the weapon set or body layer
    // needs no new layout. Items on the other inventory tabs get positions in the same way below.
    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
        if (CSlotItem* item = status.GetEquipItem(slot); item && HasBox(m_layout.boxes[slot]))
            PlaceIcon(*item, m_layout.boxes[slot]);
    for (const SlotPtr& item : status.GetInventory().GetItems())
    {
        const ItemInfo& info = item->GetInfo();
        const ItemPos pos = item->GetPos();
        item->x = static_cast<int16_t>(WindowX() + kGridLeft + pos.X() * kCell +
                                       (info.CellWidth() * kCell - info.iconRect.Width() - 1) / 2);
        item->y = static_cast<int16_t>(WindowY() + kGridTop + pos.Y() * kCell +
                                       (info.CellHeight() * kCell - info.iconRect.Height() - 1) / 2);
        item->homeX = item->x;
        item->homeY = item->y;
    }
}

const DropRect* CEquipPanel::DropAreaAt(int cursorX, int cursorY) const
{
    // The drop rectangles are relative to the window, so the cursor is converted first. The first
    // match in table order wins, and null means the cursor is over no area.
    const int x = cursorX - WindowX();
    const int y = cursorY - WindowY();
    for (const DropRect& drop : m_layout.drops)
        if (IsUnder(drop.rect, x, y))
            return &drop;
    return nullptr;
}

std::optional<size_t> CEquipPanel::SlotOfArea(const DropRect& drop, const CSlotItem& held) const
{
    const uint8_t set = Game().status.weaponSet;
    // An empty result means that the area stands for no single slot, as with the grid, or that the
    // held item has no place on the body. This lookup changes nothing, which lets Draw call it
    // every frame.
    switch (drop.area)
    {
    case DropArea::Slot:
        return drop.slot;
    case DropArea::MainHand:
        return MainHand(set);
    case DropArea::OffHand:
        return OffHand(set);
    case DropArea::Body:
        return BodySlotOf(held);
    case DropArea::Grid:
        return std::nullopt;
    }
    return std::nullopt;
}

CSlotItem* CEquipPanel::InventoryItemUnderMouse() const
{
    const POINT cursor = Cursor();
    // Only the current tab is searched, because items on different tabs can cover the same cells.
    for (const SlotPtr& item : Game().status.GetInventory().GetItems())
        if (item->GetPos().Tab() == GetCurrentTab() && IsOverCells(*item, WindowX(), WindowY(), cursor))
            return item.get();
    return nullptr;
}

bool CEquipPanel::RepairUnderMouse()
{
    CGameData& game = Game();
    // A blocked repair still reports true, so the click counts as handled and does not go on to
    // pick up the item.
    if (game.services.repairBlocked)
        return true;
    // For repairable items the count field holds the current durability: 30 of 50 needs repair, 50
    // of 50 does not. IsRepairable has to be tested along with it, since for a stack the same
    // field is the number of pieces.
    const auto needsRepair = [](const CSlotItem* item) {
        return item && item->IsRepairable() && item->GetCount() < item->GetMaxDurability();
    };
    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        CSlotItem* item = game.status.GetEquipItem(slot);
        // Worn items are checked before the grid, and hidden slots are skipped because they may
        // share a box with the one on show.
        if (IsSlotShown(slot) && needsRepair(item) && IsMouseOverSlot(*item))
        {
            AskRepair(*item);
            return true;
        }
    }
    if (CSlotItem* item = InventoryItemUnderMouse(); needsRepair(item))
    {
        AskRepair(*item);
        return true;
    }
    return false;
}

void CEquipPanel::UseItemUnderMouse()
{
    if (CSlotItem* item = InventoryItemUnderMouse())
        UseItem(*item);
}

int CEquipPanel::Update()
{
    if (!IsVisible())
        return -1;
    // An open message box freezes the panel's input, including the handling of answers, until the
    // box is gone.
    if (IsAnyBoxOpen())
        return 0;
    CGameData& game = Game();
    const CInputState& input = Input();
    const POINT cursor = Cursor();
    // To the left of or above the grid the difference is negative and the cast turns it into a
    // huge number. The values are used only after DropAreaAt has reported the grid, whose
    // rectangle starts at the grid's own origin.
    const auto column = static_cast<unsigned>(cursor.x - WindowX() - kGridLeft) / kCell;
    const auto line = static_cast<unsigned>(cursor.y - WindowY() - kGridTop) / kCell;

    // An answer that was handled uses up the frame, so a mouse press in the same frame does not
    // also act on the items.
    if (ProcessAnswers())
        return 0;

    // With a shop or stall window open a right click does not use items here; PickUpInventoryItem
    // gives it another meaning while the shop shows. Otherwise, using an item needs an own
    // creature that is not stunned.
    if (IsShopOrStallWindowOpen())
    {
        if (game.cursor.kind == kRepairCursor && input.IsLButtonPressed() && RepairUnderMouse())
            return 0;
    }
    else if (input.IsRButtonPressed() && HasOwnCreature() && game.status.effectLevels[StatusEffect::Stun] == 0 &&
             InventoryItemUnderMouse())
    {
        UseItemUnderMouse();
        return 0;
    }

    // A left press is swallowed while an item request is pending and pullDown is set. If the
    // cursor holds nothing, the press also resets pullDown, so the next one is no longer stopped
    // here.
    if (WaitsForItemRequest() && input.IsLButtonPressed() && game.requests.pullDown != 0)
    {
        if (!game.GetPickedItem())
            game.requests.pullDown = 0;
        return 0;
    }

    // Picking up comes before dropping and ends the frame. Without the return, the same press
    // would find the item it has just picked up and drop it at once.
    if (HandlePickUp())
        return 0;

    CSlotItem* held = game.GetPickedItem();
    // Items held from the quick slots, the skill list or a stall are not dropped on this panel, so
    // the container they came from is checked first.
    const ContainerKind heldKind = held ? held->GetPos().Kind() : ContainerKind::None;
    if (input.IsLButtonPressed() && held && heldKind != ContainerKind::QuickSlot &&
        heldKind != ContainerKind::SkillList && heldKind != ContainerKind::Stall)
    {
        if (const DropRect* drop = DropAreaAt(cursor.x, cursor.y))
        {
            if (drop->area == DropArea::Grid)
            {
                DropOnGrid(column, line);
                return 0;
            }
            // A body drop goes through BodySlotFor rather than SlotOfArea, so that the human panel
            // also switches to the layer that receives the piece.
            const std::optional<size_t> slot =
                drop->area == DropArea::Body ? BodySlotFor(*held) : SlotOfArea(*drop, *held);
            // When equipping is refused, the frame goes on to the gold display and the item is
            // still treated as held.
            if (slot && EquipHeldItem(*slot))
                return 0;
        }
    }

    ShowGold();
    return 0;
}

void CEquipPanel::ShowGold()
{
    const uint32_t gold = Game().status.character.gold;
    // The label is rebuilt only when the amount changes. Frames that return early from Update skip
    // this, but the difference from m_shownGold remains and is caught on a later frame.
    if (m_gold && gold != m_shownGold)
    {
        m_shownGold = gold;
        m_gold->SetText(FormatThousands(gold));
        // Centres the text between 61 and 193, after SetText so that the width is the new one. A
        // text 40 wide starts at 61 + (132 - 40) / 2 = 107.
        m_gold->SetPosition(kGoldLeft + (kGoldRight - kGoldLeft - m_gold->GetWidth()) / 2, kGoldTop);
    }
}

bool CEquipPanel::HandlePickUp()
{
    CGameData& game = Game();
    const CInputState& input = Input();
    // Worn items can be picked up only with an empty hand and the plain cursor, and they are tried
    // before the grid.
    if (input.IsLButtonPressed() && !game.GetPickedItem() && game.cursor.kind == 0 && PickUpEquipment())
        return true;
    // While a rename waits for its reply the grid takes no clicks, so that the rename item stays where it was sent.
    return !game.pending.renameItem.Get() && PickUpInventoryItem();
}

bool CEquipPanel::PickUpEquipment()
{
    CGameData& game = Game();
    CCharStatus& status = game.status;
    const uint8_t set = status.weaponSet;
    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        CSlotItem* item = status.GetEquipItem(slot);
        if (!item || !IsSlotShown(slot) || !HasBox(m_layout.boxes[slot]) || !IsMouseOverSlot(*item))
            continue;
        // Set pieces can forbid removal or require a confirmation first. A question counts as
        // handled, so the frame ends while the item stays worn; a refusal ends the search without
        // taking anything.
        switch (CheckSetRemoval(*item))
        {
        case SetCheck::Refused:
            return false;
        case SetCheck::Question:
            AskSetRemoval(*item, static_cast<uint32_t>(slot), {});
            return true;
        case SetCheck::NotASet:
            break;
        }
        // Jewellery and the stone must pass a skill point check before they come off; other slots
        // do not need it.
        if ((slot == kNecklace || slot == kFirstRing || slot == kSecondRing || slot == kStone) &&
            !CheckSkillPointRemoval(*item))
            return false;
        // Only the hands slot is tested against the race's linked pieces. If a human wears item
        // 553 there, the skill linked to 553 is checked and can veto the removal.
        if (slot == kHands &&
            std::ranges::find(m_layout.linkedPieces, item->GetProtoID()) != m_layout.linkedPieces.end())
            if (!CheckLinkedSkill(LinkedSkillOf(item->GetProtoID())))
                return false;
        // The variant can lock the main hand, and then the loop moves on to the next slot instead
        // of ending the search.
        if (slot == MainHand(set) && !MayPickMainHand())
            continue;
        TakeOffEquipment(slot);
        return true;
    }
    return false;
}

bool CEquipPanel::PickUpInventoryItem()
{
    CGameData& game = Game();
    CCharStatus& status = game.status;
    const CInputState& input = Input();
    CSlotItem* item = InventoryItemUnderMouse();
    // Nothing happens here with a special cursor or a full hand, so each branch below can assume
    // an empty hand and a valid item.
    if (!item || game.cursor.kind != 0 || game.GetPickedItem())
        return false;
    // While the shop shows, a right click offers the item for sale: the shop's next update asks its price.
    if (game.services.shopOpen && !game.services.sellSelection && input.IsRButtonPressed())
    {
        // This stores a plain pointer and sends nothing. Setting sellSelection blocks a second
        // right click from replacing the item while the first is being handled.
        game.pending.saleItem = item;
        game.services.sellSelection = true;
        return true;
    }
    if (!input.IsLButtonPressed())
        return false;
    // An item offered in the player's own stall is withdrawn from it before it is split or picked
    // up. The request names the stall position as its target and gives the whole stack as count,
    // or 1 for an item that does not stack.
    if (const CSlotItem* onSale = status.FindStallItemBySerial(item->GetSerial()))
    {
        game.requests.stallRegister = 1;
        const CreatureId own = GetNetworkData().ownCharacterId;
        SendCharStallRegisterItem(GameLink(),
                                  {.characterId = own,
                                   .ownerId = own,
                                   .move = {.source = ItemPos::Slot(ContainerKind::Stall, 0).word,
                                            .target = onSale->GetPos().word,
                                            .count = onSale->IsStackable() ? onSale->GetCount() : uint8_t{1}},
                                   .price = 0,
                                   .command = StallItemCommand::Remove});
    }
    // Shift with a left click splits a stack, which takes at least two pieces. A single piece
    // falls through to the normal pick-up.
    if (!item->IsSkill() && item->IsStackable() && item->GetCount() > 1 && input.IsKeyDown(VK_SHIFT))
    {
        AskSplit(*item);
        game.PlayClickSound();
        return true;
    }
    // While the use-item command is blocked, the press counts as handled but the item stays where
    // it is.
    if (CClientSocket::IsCommandBlocked(Command::CharUseItem))
        return true;
    // No request: the item keeps its inventory position until it is dropped.
    game.SetPickedItem(status.RemoveInventoryItem(item), true);
    // The item has moved out of the inventory, so it is reached through the picked item from here
    // on. The quick slots are then updated to match.
    if (CSlotItem* held = game.GetPickedItem())
        status.UpdateQuickSlotsForItem(*held);
    return true;
}

void CEquipPanel::DropOnGrid(unsigned column, unsigned line)
{
    CGameData& game = Game();
    CCharStatus& status = game.status;
    CSlotItem* held = game.GetPickedItem();
    if (!held || game.pending.renameItem.Get())
        return;
    // The answer is one 64-bit value with several meanings: a refusal, a message code, the free
    // marker, or the serial of the item in the way. The special values must be sorted out before
    // it is treated as a serial.
    const uint64_t answer = CheckEquipSlot(*held, ContainerKind::Inventory, static_cast<int>(column),
                                           static_cast<int>(line), GetCurrentTab());
    if (answer == kRefused)
        return;
    // A message code has all ones in its lower half and one of two known numbers in its upper
    // half. The upper half picks the notice, and the item stays on the cursor.
    if ((answer & 0xFFFFFFFF) == 0xFFFFFFFF &&
        (answer >> 32 == kFirstMessageSerial || answer >> 32 == kSecondMessageSerial))
    {
        CMessageBox::Create().Show(TableText(answer >> 32 == kFirstMessageSerial ? PlacementFirst : PlacementSecond),
                                   MessageBoxStyle::kNotice);
        return;
    }
    if (WaitsForItemRequest() && GetNetworkData().itemMoveMark)
        return;
    const ItemPos target =
        ItemPos::Cell(ContainerKind::Inventory, column, line, static_cast<unsigned>(GetCurrentTab()));
    const ItemPos own = held->GetPos();
    // Dropping an item back on its own position is settled locally, without a move request.
    if (own.IsSame(target))
    {
        CSlotItem* rest = status.FindInventoryItemByPos(own);
        if (rest && held->IsStackable())
        {
            // Part of the stack was still lying there, so the held pieces join it. The sum is
            // capped before the narrowing cast: 200 + 100 gives 255, where a bare cast would wrap
            // 300 to 44.
            rest->SetCount(static_cast<uint8_t>(std::min<int>(rest->GetCount() + held->GetCount(), 255)));
            status.UpdateQuickSlotsForItem(*rest);
            game.SetPickedItem(nullptr, true);
        }
        else if (!rest)
        {
            // Ownership moves from the cursor to the inventory, and a refused item comes back as
            // the return value. It must be caught, or it would be destroyed with the temporary.
            SlotPtr back = status.AddInventoryItem(game.TakePickedItem(), true);
            // An item that the grid refuses stays on the cursor.
            if (back)
                game.SetPickedItem(std::move(back), false);
        }
        return;
    }
    if (answer != kFreeMarker)
    {
        DropOnInventoryItem(answer, target);
        return;
    }
    // The held item keeps its old position, so finding the same kind of item there means that only
    // part of the stack was lifted. That needs a split request; a whole item needs a move request.
    const CSlotItem* source = status.FindInventoryItemByPos(own);
    if (held->IsStackable() && source && source->GetProtoID() == held->GetProtoID())
        RequestSplitItem(held, target.word, held->GetCount());
    else
        RequestTakeItem(held, target.word, held->GetCount());
}

void CEquipPanel::DrawIcon(CSlotItem& item, IDirect3DDevice8* device) const
{
    // An item at exactly 0, 0 is taken as not laid out yet and is skipped, which avoids an icon
    // flashing in the screen's corner.
    if (item.x != 0 || item.y != 0)
        RenderSlot(item, device);
}

void CEquipPanel::Draw(IDirect3DDevice8* device)
{
    CGameData& game = Game();
    CCharStatus& status = game.status;
    const uint8_t set = status.weaponSet;
    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        CSlotItem* item = status.GetEquipItem(slot);
        if (!item || !IsSlotShown(slot) || !HasBox(m_layout.boxes[slot]))
            continue;
        if (slot == MainHand(set) && CCharStatus::IsTwoHandedWeapon(*item))
        {
            // A bow with its arrows in the off hand leaves the off hand to them.
            DrawIcon(*item, device);
            if (kBowTypes.Contains(item->GetType()) && status.GetEquipItem(OffHand(set)))
                continue;
            // A two-handed weapon is drawn a second time in the off-hand box. The one item object
            // is moved there, drawn, covered with the red shade, and then placed back; without the
            // last step it would keep the off-hand position after the frame.
            if (const std::optional<size_t> ghost = GhostSlot(*item))
            {
                const GUIRect& box = m_layout.boxes[*ghost];
                PlaceIcon(*item, box);
                DrawIcon(*item, device);
                FillScreenRect(
                    {WindowX() + box.left, WindowY() + box.top, WindowX() + box.right, WindowY() + box.bottom},
                    kGhostShade, SlotShade::kAlpha);
                PlaceIcon(*item, m_layout.boxes[slot]);
            }
            continue;
        }
        DrawIcon(*item, device);
        // A worn mount is darkened while riding is not active. The shade must follow the icon to
        // lie on top of it.
        if (slot == kMount && !m_rideActive)
        {
            const GUIRect& box = m_layout.rideBox;
            FillScreenRect({WindowX() + box.left, WindowY() + box.top, WindowX() + box.right, WindowY() + box.bottom},
                           kRideShade, SlotShade::kAlpha);
        }
    }
    for (const SlotPtr& item : status.GetInventory().GetItems())
        if (item->GetPos().Tab() == GetCurrentTab())
            DrawIcon(*item, device);

    // The drop highlight comes after the icons so that it covers them. It is left out while a
    // message box is open, when Update ignores drops as well.
    const CSlotItem* held = game.GetPickedItem();
    if (!held || IsAnyBoxOpen())
        return;
    const POINT cursor = Cursor();
    const DropRect* drop = DropAreaAt(cursor.x, cursor.y);
    if (!drop)
        return;
    if (drop->area == DropArea::Grid)
    {
        DrawGridHighlight(*held);
        return;
    }
    // SlotOfArea is used here because merely hovering with a body item must not switch the visible
    // layer.
    if (const std::optional<size_t> slot = SlotOfArea(*drop, *held))
        DrawSlotHighlight(*slot, drop->rect);
}

void CEquipPanel::DrawGridHighlight(const CSlotItem& held) const
{
    const CCharStatus& status = Game().status;
    const POINT cursor = Cursor();
    const auto column = static_cast<unsigned>(cursor.x - WindowX() - kGridLeft) / kCell;
    const auto line = static_cast<unsigned>(cursor.y - WindowY() - kGridTop) / kCell;
    const ItemInfo& info = held.GetInfo();
    // Turns a cell position and a size in cells into a screen rectangle.
    const auto footprint = [&](int x, int y, int width, int height) {
        const int left = WindowX() + kGridLeft + kCell * x;
        const int top = WindowY() + kGridTop + kCell * y;
        return GUIRect{left, top, left + kCell * width, top + kCell * height};
    };
    const uint64_t answer = CheckEquipSlot(held, ContainerKind::Inventory, static_cast<int>(column),
                                           static_cast<int>(line), GetCurrentTab());
    const bool message = (answer & 0xFFFFFFFF) == 0xFFFFFFFF &&
                         (answer >> 32 == kFirstMessageSerial || answer >> 32 == kSecondMessageSerial);
    if (answer == kRefused || message)
    {
        // The blocked shade is drawn only if the whole item fits the 6 by 6 grid. An item two
        // cells wide at column 5 reaches 7, so nothing is drawn.
        if (column + static_cast<unsigned>(info.CellWidth()) <= 6 &&
            line + static_cast<unsigned>(info.CellHeight()) <= 6)
            FillScreenRect(
                footprint(static_cast<int>(column), static_cast<int>(line), info.CellWidth(), info.CellHeight()),
                SlotShade::kBlocked, SlotShade::kAlpha);
        return;
    }
    // The answer is now the serial of an item in the way. If the held item can be set into it as a
    // gem or compounded with it, the shade covers that item's own cells instead of the held item's
    // footprint. An item on sale in the stall does not qualify.
    if (answer != kFreeMarker)
    {
        const CSlotItem* occupant = status.FindInventoryItemBySerial(answer);
        const bool onSale = occupant && status.FindStallItemBySerial(occupant->GetSerial());
        if (occupant && !onSale &&
            ((held.GetType() == ItemType::Gem && CCharStatus::CanInsertGem(*occupant, held)) ||
             status.CanCompound(*occupant, held) == CompoundResult::Allowed))
        {
            const ItemPos at = occupant->GetPos();
            const ItemInfo& own = occupant->GetInfo();
            FillScreenRect(footprint(at.X(), at.Y(), own.CellWidth(), own.CellHeight()), kCombinable,
                           SlotShade::kAlpha);
            return;
        }
    }
    // A free place gets the allowed shade, and so does an occupied one whose item cannot be
    // combined with the held one.
    FillScreenRect(footprint(static_cast<int>(column), static_cast<int>(line), info.CellWidth(), info.CellHeight()),
                   SlotShade::kAllowed, SlotShade::kAlpha);
}

// The panel of race 0.

CHumanEquipPanel::CHumanEquipPanel(CGUIWindow& window) : CEquipPanel(window, kHumanLayout)
{
    // There are two pairs of boxes, and i % 2 gives the set: boxes 0 and 2 stand for set 0, boxes
    // 1 and 3 for set 1.
    constexpr GUIPoint kSetBoxes[] = {{18, 65}, {45, 65}, {184, 65}, {211, 65}};
    for (size_t i = 0; i < m_setBoxes.size(); ++i)
    {
        const int set = static_cast<int>(i % 2);
        CGUICheckBox& box = MakeBox(kSetBoxes[i], kSetBox, set == 0 ? SetZero : SetOne, set == 0);
        box.onClick = [this, set](CGUIObject*, int, int) {
            SelectWeaponSetButtons(set);
            // SwitchWeaponSet counts from 1, hence the added one.
            SwitchWeaponSet(set + 1);
        };
        m_setBoxes[i] = &box;
    }
    constexpr GUIPoint kLayerBoxes[] = {{88, 65}, {115, 65}, {141, 65}};
    for (size_t i = 0; i < m_layerBoxes.size(); ++i)
    {
        const int layer = static_cast<int>(i);
        CGUICheckBox& box = MakeBox(kLayerBoxes[i], kLayerBox, LayerShirt + layer, layer == 0);
        box.onClick = [this, layer](CGUIObject*, int, int) { ShowBodyLayer(layer); };
        m_layerBoxes[i] = &box;
    }
    BuildCommonControls();
    // Registered last, so the getters hand out the panel only once its controls exist.
    g_humanPanel = this;
}

CHumanEquipPanel::~CHumanEquipPanel()
{
    // Clears the entry only if it still names this panel, so destroying an old panel after a new
    // one has registered leaves the new one reachable.
    if (g_humanPanel == this)
        g_humanPanel = nullptr;
}

void CHumanEquipPanel::SwitchWeaponSet(int kind)
{
    CGameData& game = Game();
    TAVCreature* own = GetCreatureMgr().GetCreature(GetNetworkData().ownCharacterId);
    if (!own || (kind != 1 && kind != 2))
        return;
    const uint8_t wanted = kind == 1 ? 0 : 1;
    // Choosing the active set again does nothing, and a switch is refused while the character is
    // in an action motion.
    if (game.status.weaponSet == wanted || IsPlayerInActionMotion())
        return;
    // The new set is stored before the refresh, since the choice of the active hand slots depends
    // on it. The combat state is reset because the weapon has changed.
    game.status.weaponSet = wanted;
    own->combat.combatState = 0;
    RequestStatusFlag();
    ApplyEquipmentChange();
}

void CHumanEquipPanel::SelectWeaponSetButtons(int set)
{
    // Checks both boxes of a set: for set 1 these are boxes 1 and 3.
    for (size_t i = 0; i < m_setBoxes.size(); ++i)
        m_setBoxes[i]->SetChecked(static_cast<int>(i) == set || static_cast<int>(i) == set + 2);
}

void CHumanEquipPanel::SelectBodyLayerButton(int layer)
{
    for (size_t i = 0; i < m_layerBoxes.size(); ++i)
        m_layerBoxes[i]->SetChecked(static_cast<int>(i) == layer);
}

void CHumanEquipPanel::ShowBodyLayer(int layer)
{
    SelectBodyLayerButton(layer);
    m_bodyLayer = layer;
}

bool CHumanEquipPanel::IsSlotShown(size_t slot) const
{
    const uint8_t set = Game().status.weaponSet;
    // The three body slots share one box, and the layer picks one by its offset from kShirt: layer
    // 0 is the shirt and layer 2 the body armour. The slot constants must therefore stay
    // consecutive.
    if (slot >= kShirt && slot <= kBody)
        return slot == kShirt + static_cast<size_t>(m_bodyLayer);
    // Of the two main-hand slots, and likewise of the two off-hand slots, only the one in the
    // active set shows.
    if (IsMainHand(slot))
        return slot == MainHand(set);
    if (IsOffHand(slot))
        return slot == OffHand(set);
    return slot < kEquipmentSlotCount;
}

std::optional<size_t> CHumanEquipPanel::BodySlotOf(const CSlotItem& held) const
{
    switch (held.GetType())
    {
    case ItemType::Shirt:
        return kShirt;
    case ItemType::Tunic:
        return kTunic;
    case ItemType::ConArmour:
    case ItemType::DexArmour:
        return kBody;
    default:
        return std::nullopt;
    }
}

std::optional<size_t> CHumanEquipPanel::BodySlotFor(const CSlotItem& held)
{
    const std::optional<size_t> slot = BodySlotOf(held);
    // Unlike BodySlotOf, this brings the matching layer into view, so a piece that is dropped
    // appears at once. An item with no body slot leaves the layer unchanged.
    if (slot)
    {
        m_bodyLayer = static_cast<int>(*slot - kShirt);
        SelectBodyLayerButton(m_bodyLayer);
    }
    return slot;
}

bool CHumanEquipPanel::MayPickMainHand() const
{
    using enum ItemType;
    // With one of these types in the active off hand, the main hand cannot be picked up; the off
    // hand has to be emptied first.
    constexpr CTypeSet kLockingOffHands =
        CTypeSet::Of({OneHandedSword, OneHandedAxe, OneHandedBlunt, Dagger, Arrow, Bolt});
    const CCharStatus& status = Game().status;
    return !kLockingOffHands.Contains(status.GetEquipType(OffHand(status.weaponSet)));
}

std::optional<size_t> CHumanEquipPanel::GhostSlot(const CSlotItem& /*mainHand*/) const
{
    // The main-hand item does not matter here: the repeat goes to the off hand of the active set.
    return OffHand(Game().status.weaponSet);
}

// The panel of race 1.

COrmunEquipPanel::COrmunEquipPanel(CGUIWindow& window) : CEquipPanel(window, kOrmunLayout)
{
    BuildCommonControls();
    g_ormunPanel = this;
}

COrmunEquipPanel::~COrmunEquipPanel()
{
    if (g_ormunPanel == this)
        g_ormunPanel = nullptr;
}

std::optional<size_t> COrmunEquipPanel::GhostSlot(const CSlotItem& mainHand) const
{
    // This weapon type can share the hands with an off-hand item. When there is one, no repeat is
    // drawn, so the real item in the box stays visible.
    if (mainHand.GetType() == ItemType::OppSythe && Game().status.GetEquipItem(kOffHand))
        return std::nullopt;
    return kOffHand;
}
