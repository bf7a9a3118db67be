/*
 * Draws the quick-slot bar and turns mouse, keyboard and joystick input into moves, selections and
 * uses of its entries. The entries live in the game status, not in the window: a cell is only a
 * number that, added to the current page's offset, gives the index of a quick slot. Update runs
 * every input path in a fixed order, from page keys through the end cap and the cells to the
 * number keys, and each check on the way cuts off what follows it. It also proves that game data
 * and the own creature exist, which the helpers below it dereference without asking. Moves between
 * slots go out as requests, while picking up and putting back change only the local state.
 */
#include "client/ui/quickslot/QuickSlotDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/skill/SkillIds.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/game/GameSceneLayout.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/hud/HudArt.h"
#include "client/ui/inventory/ItemUse.h"
#include "client/ui/joystick/JoystickMap.h"
#include "client/ui/quickslot/QuickSlotArt.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/siege/WorldWeaponDlg.h"
#include "client/ui/skill/SkillTooltipWindow.h"
#include "client/ui/slot/SlotItemView.h"
#include "client/ui/trade/StallDlg.h"

namespace
{
using Control = CQuickSlotDlg::Control;

CQuickSlotDlg* g_quickSlotDlg = nullptr;

// One cell's frame is 26 pixels wide, so a step of 27 leaves one pixel between neighbours.
// PaintBar, GetCellOrigin and Render all use this step and must agree on it.
constexpr int kCellStep = 27;
constexpr int kCellSize = 24;
constexpr int kWindowTooltip = 1783;

constexpr uint8_t kJoystickPrevious = 12;
constexpr uint8_t kJoystickNext = 13;
// The action of a cell is this number plus the cell: cell 0 is action 14 and cell 8 is action 22.
constexpr uint8_t kJoystickFirstCell = 14;

/// The status effect that a toggle skill shows while it is on.
struct ToggleEffect
{
    uint8_t effect;
    uint16_t first;
    uint16_t second;
};
// A row names two skill identifiers for one effect; Render highlights an entry if its skill is
// either of them and the effect is on.
constexpr ToggleEffect kToggleEffects[] = {
    {1, 0x8602, 0x9404}, {2, 0x8B02, 0x9708}, {3, 0x8B03, 0x9709}, {4, 0x8C08, 0x9209}, {56, 0x8709, 0x9807},
};

// Where a control sits, relative to the window, in each of the two orientations.
struct ControlPlace
{
    Control id;
    GUIPoint horizontal;
    GUIPoint vertical;
};
// The control table below refers to these rows by index, so a change of their order must be made
// there too.
constexpr ControlPlace kPlaces[] = {
    {Control::Rotate, {292, 3}, {17, 3}},
    {Control::Close, {304, 3}, {27, 3}},
    {Control::Page1, {272, 12}, {12, 43}},
    {Control::Page2, {272, 26}, {26, 43}},
};

const ControlLayout kControls[] = {
    PictureButton(Control::Rotate, kPlaces[0].horizontal)
        .Images(HudArt::kMainSheet, HudArt::kLayoutToggleRects[0], HudArt::kLayoutToggleRects[1],
                HudArt::kLayoutToggleRects[2], HudArt::kLayoutToggleRects[3])
        .Tooltip(1870, 0),
    PictureButton(Control::Close, kPlaces[1].horizontal)
        .Images(kMainSheet, kCloseButtonRects[0], kCloseButtonRects[1], kCloseButtonRects[2], kCloseButtonRects[3])
        .Tooltip(1868, 0),
    CheckBox(Control::Page1, kPlaces[2].horizontal).Tooltip(2225, 0),
    CheckBox(Control::Page2, kPlaces[3].horizontal).Tooltip(2226, 0),
};

CGameData* Game()
{
    return FindGameData();
}

TAVCreature* OwnCreature()
{
    return GetCreatureMgr().GetControlledCreature();
}

bool HasEffect(TAVCreature& creature, uint8_t effect)
{
    // A creature may have no effect object, which counts as having no effect.
    return creature.GetEffect() != nullptr && creature.GetEffect()->IsEnchantSet(effect);
}

bool IsOwnAlive(TAVCreature& own)
{
    // A creature without a record counts as dead, so nothing is used on its behalf.
    const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(own.GetId());
    return record && record->vitals.hitPoints > 0;
}

/// While one of the text edits has the focus, the keys belong to it.
bool IsTyping()
{
    const CChatDlg* chat = GetChatDlg();
    if (chat && chat->GetInputEdit().HasFocus())
        return true;
    if (const CStallDlg* stall = GetStallDlg())
    {
        // The cast gives null both when the control is not found and when it is no edit box, so
        // one check covers the two cases.
        const auto* edit = dynamic_cast<const CGUIEditBase*>(stall->Find(CStallDlg::Control::ChatEdit));
        if (edit && edit->HasFocus())
            return true;
    }
    if (const CCampShopDlg* campShop = GetCampShopDlg(); campShop && campShop->GetChatEdit()->HasFocus())
        return true;
    if (const CWorldWeaponDlg* weapon = GetWorldWeaponDlg(); weapon && weapon->HasEditFocus())
        return true;
    return false;
}

// Skills and items of the skill type are treated alike: they are selected for later use instead of
// being used on the spot.
bool IsSkillLike(const CSlotItem& slot)
{
    return slot.IsSkill() || slot.GetType() == ItemType::SkillItem;
}

void PickUp(CGameData& game, SlotPtr slot)
{
    // The picked item takes over ownership of the slot, which the caller has already removed from
    // its place.
    game.SetPickedItem(std::move(slot), true);
}

void HideSkillTooltips()
{
    for (CGUIWindow* window : std::initializer_list<CGUIWindow*>{GetSkillTooltipExDlg(), GetSkillTooltipDlg()})
        if (window)
            window->Show(false);
}

void SelectSkill(CGameData& game, CSlotItem& slot)
{
    // The toggle state is updated only for toggle skills; the selection changes for every kind.
    if (slot.GetSkillType() == SkillType::Toggle)
        UpdateItemSkillToggle(&slot);
    game.status.SetSelectedItem(&slot);
}

void ChatRefusal(std::string_view text)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(text, GetNetworkData().ownCharacterId, ChatType::kNotice);
}

/// Keys '1' to '9' and '0'.
BYTE KeyOfCell(int cell)
{
    // Cell 0 gives '1' and cell 8 gives '9'. Cell 9 needs its own case, because the character
    // after '9' is not '0'.
    return static_cast<BYTE>(cell == 9 ? '0' : '1' + cell);
}

// Paints the fixed part of the bar once, with frames, digits and end cap; icons are drawn over it
// in Render. The frames start one pixel before the origins that GetCellOrigin returns: lying, cell
// 3 has its frame at x 83 and its icon at x 84. A shift here must be repeated there, or icons and
// clicks miss their frames.
CGUIImage PaintBar(bool vertical)
{
    const int sheet = vertical ? QuickSlotArt::kVerticalSheet : QuickSlotArt::kHorizontalSheet;
    const GUISize size = vertical ? CQuickSlotDlg::kVerticalSize : CQuickSlotDlg::kHorizontalSize;
    CGUIImage image = CGUIImage::CreateImage(size.width, size.height);
    image.Fill(0xE0261C14);
    image.DrawFrame(0, 0, size.width, size.height, 0xFF6E5232, 0xE0261C14, 1);
    for (int cell = 0; cell < CQuickSlotDlg::kCellCount; ++cell)
    {
        const GUIPoint at = vertical ? GUIPoint{13, 59 + kCellStep * cell} : GUIPoint{2 + kCellStep * cell, 13};
        BlitSheet(image, sheet, QuickSlotArt::kCell, at.x, at.y);
        const GUIPoint digit = vertical ? GUIPoint{4, 68 + kCellStep * cell} : GUIPoint{11 + kCellStep * cell, 3};
        BlitSheet(image, sheet, QuickSlotArt::Digit(cell), digit.x, digit.y);
    }
    const GUIPoint cap = vertical ? GUIPoint{13, 14} : GUIPoint{289, 13};
    BlitSheet(image, sheet, QuickSlotArt::kEndCap, cap.x, cap.y);
    return image;
}
} // namespace

CQuickSlotDlg* GetQuickSlotDlg()
{
    return g_quickSlotDlg;
}

CQuickSlotDlg::CQuickSlotDlg(int x, int y, bool vertical)
{
    // Both pictures are made up front, so turning the bar only swaps a pointer.
    m_horizontalImage = m_sprites.Make(PaintBar(false));
    m_verticalImage = m_sprites.Make(PaintBar(true));
    SetSize(kHorizontalSize.width, kHorizontalSize.height);
    SetPosition(x, y);
    SetFrameType(0);
    SetBackgroundSprite(m_horizontalImage);
    BuildControls(kControls);
    SetTooltip(GetTooltips(), TableText(kWindowTooltip), kWindowTooltip, 0);
    g_quickSlotDlg = this;
    ShowPage1();
    // The bar is set up lying and then turned, which must come after BuildControls, since Rotate
    // moves the controls.
    if (vertical)
        Rotate();
}

CQuickSlotDlg::~CQuickSlotDlg()
{
    // A newer bar may have registered itself, and its pointer must stay.
    if (g_quickSlotDlg == this)
        g_quickSlotDlg = nullptr;
    // Members are destroyed before the base class, so the base lets go of the sprite while
    // m_sprites, which made it, still exists.
    SetBackgroundSprite(nullptr);
}

void CQuickSlotDlg::Rotate()
{
    m_vertical = !m_vertical;
    const GUISize size = m_vertical ? kVerticalSize : kHorizontalSize;
    ResizeOnScreen(size.width, size.height);
    SetBackgroundSprite(m_vertical ? m_verticalImage : m_horizontalImage);
    // The controls are placed after the resize, because the bar's tooltip is anchored to the
    // rectangle that the resize has just changed.
    PlaceControls();
}

void CQuickSlotDlg::PlaceControls()
{
    for (const ControlPlace& place : kPlaces)
    {
        // Each identifier in the places table must belong to a built control, as the result is
        // dereferenced without a check.
        CGUIObject& control = *Find(place.id);
        const GUIPoint at = m_vertical ? place.vertical : place.horizontal;
        control.SetPosition(at.x, at.y);
        // Tooltips keep an anchor of their own, so they have to be told about each move.
        if (CGUITooltipBox* tooltip = control.GetTooltip())
            tooltip->SetAnchor(control.GetRect());
    }
    if (CGUITooltipBox* tooltip = GetTooltip())
        tooltip->SetAnchor(GetRect());
}

// The offset is the index of the page's first quick slot, not a page number: cell 4 shows slot
// offset + 4. Zero ticks the first box, any other value the second.
void CQuickSlotDlg::ShowPage(int offset)
{
    if (CGameData* game = Game())
        game->input.quickSlotPage = offset;
    // Ticking the boxes reports their changes, which must not choose the page again.
    m_settingPage = true;
    Get<CGUICheckBox>(Control::Page1).SetChecked(offset == 0);
    Get<CGUICheckBox>(Control::Page2).SetChecked(offset != 0);
    m_settingPage = false;
}

void CQuickSlotDlg::TogglePage()
{
    const CGameData* game = Game();
    // Without game data the first page is chosen.
    if (game && game->input.quickSlotPage == 0)
        ShowPage2();
    else
        ShowPage1();
}

void CQuickSlotDlg::OnControl(const ControlEvent& event)
{
    // A double click comes between the two clicks it is made of, which act already.
    if (m_settingPage || event.kind == ControlEventKind::DoubleClick)
        return;
    switch (static_cast<Control>(event.id))
    {
    case Control::Rotate:
        Rotate();
        break;
    case Control::Close:
        Show(false);
        // Hiding the window is not enough: the scene keeps its own flag for whether the bar is
        // open, and the two must agree.
        if (CGameScene* scene = GetGameScene())
            scene->SetOpenWindowFlag(GameSceneLayout::kQuickSlotVisible, false);
        break;
    case Control::Page1:
        ShowPage1();
        break;
    case Control::Page2:
        ShowPage2();
        break;
    }
}

// The top left corner of a cell's inside on the screen, used both to draw skills and to find the
// cell under the mouse.
GUIPoint CQuickSlotDlg::GetCellOrigin(int cell) const
{
    return m_vertical ? GUIPoint{GetX() + 14, GetY() + 60 + kCellStep * cell}
                      : GUIPoint{GetX() + 3 + kCellStep * cell, GetY() + 14};
}

// The edges are inclusive and the gaps between cells belong to none. Lying, cell 0 covers x 3 to
// 24 from the bar's left and cell 1 starts at 30, so 25 to 29 give -1. Standing, cell 0 covers y
// 60 to 84 and cell 1 starts at 87.
int CQuickSlotDlg::CellAt(int x, int y) const
{
    for (int cell = 0; cell < kCellCount; ++cell)
    {
        const GUIPoint at = GetCellOrigin(cell);
        const int width = m_vertical ? kCellSize : kCellSize - 3;
        const int height = m_vertical ? kCellSize : kCellSize + 2;
        if (x >= at.x && x <= at.x + width && y >= at.y && y <= at.y + height)
            return cell;
    }
    return -1;
}

bool CQuickSlotDlg::IsOnEndCap(int x, int y) const
{
    const GUIPoint at = m_vertical ? GUIPoint{GetX() + 14, GetY() + 15} : GUIPoint{GetX() + 290, GetY() + 14};
    const int bottom = m_vertical ? 38 - 15 : kCellSize;
    return x >= at.x && x <= at.x + kCellSize && y >= at.y && y <= at.y + bottom;
}

void CQuickSlotDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    CGameData* game = Game();
    TAVCreature* own = OwnCreature();
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!game || !own || !device)
        return;

    const int page = game->input.quickSlotPage;
    // The range flags are indexed by quick slot, not by cell, so they need the page's offset as
    // well.
    const auto& usable = GetSkillRequestState().quickSlotInRange;
    for (int cell = 0; cell < kCellCount; ++cell)
    {
        const size_t index = static_cast<size_t>(page + cell);
        CSlotItem* slot = game->status.GetQuickSlot(index);
        if (!slot)
            continue;
        CSlotItemView& view = CSlotItemView::Of(*slot);
        const GUIPoint at = GetCellOrigin(cell);
        // A skill's icon goes to the cell's corner and takes its range flag; other entries are
        // placed by their own icon size.
        if (slot->IsSkill())
        {
            slot->x = static_cast<int16_t>(at.x);
            slot->y = static_cast<int16_t>(at.y);
            slot->usable = usable[index] != 0;
        }
        else
        {
            // An item's icon is centred in its cell.
            const GUIPoint centre = m_vertical ? GUIPoint{GetX() + 24, GetY() + 72 + kCellStep * cell}
                                               : GUIPoint{GetX() + 15 + kCellStep * cell, GetY() + 24};
            // Lying, cell 1 has its centre at x 42 from the bar's left, so an icon 24 wide starts
            // at 30, exactly at the cell's origin.
            slot->x = static_cast<int16_t>(centre.x - view.GetIconWidth() / 2);
            slot->y = static_cast<int16_t>(centre.y - view.GetIconHeight() / 2);
        }
        view.Render(device);

        // The highlight needs both halves: the skill must be the current toggle skill of the
        // request state, and the creature must really show the matching effect.
        if (slot->IsSkill() && slot->GetSkillType() == SkillType::Toggle &&
            slot->GetSkillID(false) == GetSkillRequestState().itemSkill)
        {
            const uint16_t id = slot->GetSkillID(false);
            for (const ToggleEffect& toggle : kToggleEffects)
                if ((toggle.first == id || toggle.second == id) && HasEffect(*own, toggle.effect))
                    view.RenderHighlight(device);
        }
    }

    if (CSlotItem* selected = game->status.GetSelectedItem())
    {
        const GUIPoint cap = m_vertical ? GUIPoint{GetX() + 14, GetY() + 15} : GUIPoint{GetX() + 290, GetY() + 14};
        // The selected entry may also be drawn elsewhere, and its position is stored in the entry
        // itself. It is therefore lent to the end cap for one drawing and put back afterwards.
        const int16_t oldX = selected->x;
        const int16_t oldY = selected->y;
        selected->x = static_cast<int16_t>(cap.x);
        selected->y = static_cast<int16_t>(cap.y);
        CSlotItemView::Of(*selected).Render(device);
        selected->x = oldX;
        selected->y = oldY;
    }
}

void CQuickSlotDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    // Over the bar, the mouse is the bar's: the windows below get no click.
    CGUIDialog::Update(handled, over);
    const CInputState& input = CInputState::GetInstance();
    const POINT mouse = input.GetCursorPosition();

    CGameData* game = Game();
    TAVCreature* own = OwnCreature();
    // While the own character is a siege object or is casting, the bar still handles its buttons
    // through the base class above, but no page key, cell or number key works.
    if (!game || !own || GetCreatureTypeFromId(GetNetworkData().ownCharacterId) == CreatureKind::SiegeObject ||
        own->motion.casting)
        return;

    // The page keys come before the stun check, so a stunned character can still change pages.
    if (!IsTyping())
    {
        CInputState& keys = CInputState::GetInstance();
        if (keys.IsKeyDownEdge('Z'))
            ShowPage1();
        else if (keys.IsKeyDownEdge('X'))
            ShowPage2();
        else if (keys.IsKeyDownEdge(VK_OEM_3))
            TogglePage();
    }
    // From here on entries are moved, selected or used, all of which a stun prevents.
    if (HasEffect(*own, StatusEffect::Stun))
        return;

    // A press on the end cap ends the update, so the same press cannot also reach a cell or go on
    // to the keys.
    if (input.IsLButtonPressed() && IsOnEndCap(mouse.x, mouse.y))
        return DropOnEndCap();
    UpdateCells();

    // Open message boxes and the windows listed below silence only the number keys and the
    // joystick; the mouse has been handled already.
    if (CMessageBoxMgr::GetInstance().IsAnyOpen())
        return;
    if (const CGameScene* scene = GetGameScene())
    {
        for (const CGUIWindow* window :
             {scene->GetWindow<CStoragePasswordDlg>(), scene->GetWindow<CStoragePasswordChangeDlg>(),
              scene->GetWindow<CBGExchangeDlg>()})
            if (window && window->IsVisible())
                return;
    }
    UpdateKeys();
}

// Drops a picked skill into the first free quick slot of either page, so the target may lie on the
// page that is not shown. With no free slot nothing happens and the item stays picked.
void CQuickSlotDlg::DropOnEndCap()
{
    CGameData& game = *Game();
    CSlotItem* picked = game.GetPickedItem();
    if (!picked || !IsSkillLike(*picked))
        return;
    for (size_t index = 0; index < kQuickSlotCount; ++index)
    {
        if (game.status.GetQuickSlot(index))
            continue;
        const ItemPos from = picked->GetRestingPos();
        // Picking up an entry has emptied its slot, so the first free one may be the very slot it
        // came from. Then no move is needed and it is put back locally.
        if (from.Kind() == ContainerKind::QuickSlot && from.Index() == index)
            return PutBack(static_cast<int>(index));
        RequestQuickSlotMove(picked, static_cast<uint8_t>(ContainerKind::QuickSlot), static_cast<uint8_t>(index), 0);
        return;
    }
}

/// The picked item goes back into the quick slot that it came from, without a request, and is selected.
void CQuickSlotDlg::PutBack(int index)
{
    CGameData& game = *Game();
    SlotPtr item = game.TakePickedItem();
    if (!item)
        return;
    item->SetPosKind(ContainerKind::QuickSlot);
    item->SetPosIndex(static_cast<unsigned>(index));
    game.PlayClickSound();
    // The plain pointer is taken before the move, since the owning one is empty afterwards and the
    // entry is still needed below.
    CSlotItem* placed = item.get();
    game.status.SetQuickSlot(static_cast<size_t>(index), std::move(item));
    UpdateItemSkillToggle(placed);
    game.status.SetSelectedItem(placed);
}

void CQuickSlotDlg::UpdateCells()
{
    CGameData& game = *Game();
    const CInputState& input = CInputState::GetInstance();
    const POINT mouse = input.GetCursorPosition();
    const int cell = CellAt(mouse.x, mouse.y);
    // A negative cell must stop here, or adding the page offset would turn it into the index of a
    // wrong slot.
    if (cell < 0)
        return;
    const int index = game.input.quickSlotPage + cell;
    CSlotItem* slot = game.status.GetQuickSlot(static_cast<size_t>(index));
    CSlotItem* picked = game.GetPickedItem();
    const auto target = static_cast<uint8_t>(index);
    constexpr auto kBar = static_cast<uint8_t>(ContainerKind::QuickSlot);

    // A press on a filled cell picks up its entry if the hand is empty. With something in hand, it
    // asks for a move only if that came from the bar; anything else is ignored, and the return
    // keeps it out of the branch for empty cells.
    if (input.IsLButtonPressed() && slot)
    {
        if (!picked)
        {
            // The selection is dropped before the entry leaves the bar, so that it does not go on
            // pointing at something in the hand.
            if (game.status.GetSelectedItem() == slot)
            {
                UpdateItemSkillToggle(nullptr);
                game.status.SetSelectedItem(nullptr);
            }
            // Taking an entry off the bar empties the quick slot here only; the server learns of it with the drop.
            PickUp(game, game.status.SetQuickSlot(static_cast<size_t>(index), nullptr));
            HideSkillTooltips();
        }
        else if (picked->GetRestingPos().Kind() == ContainerKind::QuickSlot)
            RequestQuickSlotMove(picked, kBar, target, 1);
        return;
    }
    if (input.IsLButtonPressed() && picked)
    {
        // Putting an entry back where it came from needs no request, as the server never heard
        // that it had left.
        if (picked->GetRestingPos().IsSame(ItemPos::Slot(ContainerKind::QuickSlot, static_cast<unsigned>(index))))
            return PutBack(index);
        // Skills are accepted as they are, but an item must carry the quick-slot flag in its data.
        if (picked->IsSkill() || picked->GetInfo().Has(ItemFlag::QuickSlot))
            RequestQuickSlotMove(picked, kBar, target, 1);
        return;
    }
    // A right click does the entry's work at once: a skill is selected, with its toggle updated,
    // and an item is used. A dead character can do neither.
    if (input.IsRButtonPressed() && slot && IsOwnAlive(*OwnCreature()))
    {
        if (IsSkillLike(*slot))
            SelectSkill(game, *slot);
        else
            UseItem(*slot);
    }
}

void CQuickSlotDlg::UseCell(CSlotItem& slot, bool byKey)
{
    CGameData& game = *Game();
    // An emote skill is carried out at once when its key is pressed, because it needs no later
    // click; other skills are only selected.
    const uint16_t id = slot.GetProtoID();
    if (byKey && slot.IsSkill() && IsEmoteId(id))
        return game.status.UseSkill(id, slot.GetGrade());
    if (IsSkillLike(slot))
        return game.status.SetSelectedItem(&slot);
    UseItem(slot);
}

void CQuickSlotDlg::UpdateKeys()
{
    CGameData& game = *Game();
    TAVCreature* own = OwnCreature();
    CInputState& input = CInputState::GetInstance();
    // Shift held down, a focused text edit or a dead character turns off the keys of the cells.
    const bool keysFree = IsOwnAlive(*own) && !IsTyping() && !input.IsKeyDown(VK_SHIFT);
    const int page = game.input.quickSlotPage;
    for (int cell = 0; cell < kCellCount; ++cell)
    {
        if (keysFree)
        {
            // The joystick has no action for the last cell, which only its key can reach.
            const bool joystick =
                cell < kCellCount - 1 && CJoystickMap::IsActionPressed(static_cast<uint8_t>(kJoystickFirstCell + cell));
            if (input.IsKeyDownEdge(KeyOfCell(cell)) || joystick)
            {
                // A key on an empty cell does not end the search, but the first filled one does,
                // so one call uses at most one entry.
                if (CSlotItem* slot = game.status.GetQuickSlot(static_cast<size_t>(page + cell)))
                    return UseCell(*slot, true);
            }
        }
        // Tying this to the first cell makes it run once per call instead of once per cell.
        if (cell == 0)
        {
            for (const uint8_t action : {kJoystickPrevious, kJoystickNext})
                if (CJoystickMap::IsActionPressed(action))
                    UpdateJoystick(action);
        }
    }
}

// Moves the selection to the nearest filled cell before or after the current one, within the shown
// page and without wrapping round. With cells 1, 4 and 7 filled and 4 selected, previous gives 1
// and next gives 7; from 7, next finds nothing and the selection stays.
void CQuickSlotDlg::UpdateJoystick(int action)
{
    CGameData& game = *Game();
    const int page = game.input.quickSlotPage;
    const auto at = [&](int cell) { return game.status.GetQuickSlot(static_cast<size_t>(page + cell)); };
    const CSlotItem* selected = game.status.GetSelectedItem();
    // Stays -1 when nothing is selected or when the selected entry is not on this page, for
    // instance one chosen on the other page.
    int current = -1;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (selected && at(cell) == selected)
            current = cell;

    int chosen = -1;
    if (action == kJoystickPrevious)
    {
        if (!selected)
        {
            // With no selection, previous starts from the end and takes the last filled cell; the
            // loop stops as soon as one is found.
            for (int cell = kCellCount - 1; cell >= 0 && chosen < 0; --cell)
                chosen = at(cell) ? cell : -1;
        }
        else if (current > 0)
        {
            for (int cell = current - 1; cell >= 0 && chosen < 0; --cell)
                chosen = at(cell) ? cell : -1;
        }
        else
            chosen = 0;
    }
    else
    {
        if (!selected)
        {
            // With no selection, next takes the first filled cell.
            for (int cell = 0; cell < kCellCount && chosen < 0; ++cell)
                chosen = at(cell) ? cell : -1;
        }
        else if (current >= 0)
        {
            for (int cell = current + 1; cell < kCellCount && chosen < 0; ++cell)
                chosen = at(cell) ? cell : -1;
        }
        else
            chosen = kCellCount - 1;
    }
    // A fixed choice of the first or last cell may hit an empty one, so the entry is tested again
    // before it is selected.
    if (chosen >= 0)
        if (CSlotItem* slot = at(chosen))
            game.status.SetSelectedItem(slot);
}

void CQuickSlotDlg::UseItem(CSlotItem& slot)
{
    CGameData* game = Game();
    TAVCreature* own = OwnCreature();
    // An entry still cooling down is ignored without a message, as is any use while a shop or
    // stall window is open.
    if (!game || !own || IsShopOrStallWindowOpen() || slot.cooldown.remaining >= 1)
        return;
    const ItemInfo& info = slot.GetInfo();
    const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(own->GetId());
    // Without a record the level counts as 0, so each item with a minimum level above that is
    // refused.
    const int level = record ? record->vitals.level : 0;
    if (level < info.minUseLevel)
        return ChatRefusal(FormatTableText(kUseLevelTooLowText, info.minUseLevel));
    const bool siege = CWarState::GetInstance().IsSiegeTime();
    // Restriction 1 allows the item only during a siege. During a siege, each nonzero restriction
    // also demands a nonzero war mark on the character: with restriction 2, an unmarked one may
    // use the item outside a siege but not in it.
    if (info.warRestriction == 1 && !siege)
        return ChatRefusal(TableText(kOnlyInSiegeText));
    if (info.warRestriction != 0 && siege && own->marks.firstWar == 0)
        return ChatRefusal(TableText(kNotInSiegeText));

    // The entry on the bar only stands for a kind of item. What is used is a matching item from
    // the inventory, found by its identifier, and if none is left nothing happens.
    CSlotItem* item = game->status.FindInventoryItemById(info.id);
    if (!item)
        return;
    switch (item->GetType())
    {
    case ItemType::Potion:
        UsePotionItem(*item);
        break;
    case ItemType::Portal:
    case ItemType::FixedPortal:
        UsePortalItem(*item);
        break;
    case ItemType::FireCracker: {
        const CreatureId ownId = GetNetworkData().ownCharacterId;
        // The own character is named twice, and the position sent is that of the inventory item,
        // not of the quick slot.
        SendCharUseItem(GameLink(), ownId, ownId, item->GetPos().word);
        break;
    }
    // Items of any other type do nothing when used from the bar.
    default:
        break;
    }
}
