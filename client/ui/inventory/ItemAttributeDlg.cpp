/*
 * Runs the item upgrade window: one slot for equipment, one for ore, the fee, and buttons for
 * upgrading and repairing. An upgrade passes through several frames: RequestUpgrade checks the
 * items and opens a question, Update reads the answer from m_answer, and StartUpgrade plays the
 * effect or sends the request itself. The upgradePending flag in the game data spans these steps
 * and keeps buttons and slots still meanwhile. The slots' items live in the game's status, not in
 * the window, and clicks on them mostly become requests to the server.
 */
#include "client/ui/inventory/ItemAttributeDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/EnhancePackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/inventory/InventoryPlacement.h"
#include "client/ui/inventory/InventoryTexts.h"
#include "client/ui/inventory/ServiceSlot.h"
#include "client/ui/slot/SlotItemView.h"
#include "client/ui/slot/SlotShades.h"
#include "client/ui/trade/ShopDlg.h"
#include "client/ui/trade/ShopRules.h"
#include "common/base/Format.h"

#include <cmath>

namespace
{
using Control = CItemAttributeDlg::Control;
using namespace service_slot;

CItemAttributeDlg* g_itemAttributeDlg = nullptr;

enum Text
{
    UpgradeCaption = 2086,
    RepairCaption = 2087,
    RepairAllCaption = 2088,
    UpgradeHint = 1889,
    RepairHint = 1888,
    RepairAllHint = 1891,
    Caption = 2089,
    EquipmentCaption = 2090,
    MaterialCaption = 2091,
    NoItem = 264,
    NoMaterial = 265,
    NoGold = 266,
    NotEquipmentHuman = 267,
    NotEquipmentOrmun = 268,
    NotEquipment = 269,
    HighLevel = 630,
    NoOre = 631,
    WrongState = 3817,
    SetItem = 640,
    Question = 635,
};

constexpr size_t kUpgradeTaxEntry = 2;
constexpr GUIRect kEquipmentArea = {9, 75, 85, 177};
constexpr GUIRect kMaterialArea = {94, 75, 118, 99};
// The centres are the midpoints of the areas above, in window coordinates: (9 + 85) / 2 = 47 and
// (75 + 177) / 2 = 126 for the equipment. Move an area and its centre has to follow.
constexpr GUIPoint kEquipmentCentre = {47, 126};
constexpr GUIPoint kMaterialCentre = {106, 87};
// Must stay single precision: ComputeFee widens it to double, and its small error decides some
// roundings.
constexpr float kHundredth = 0.01f;

constexpr WindowLayout kLayout = {.size = {256, 192}, .frameType = 1, .centred = true};

const ControlLayout kControls[] = {
    Button(Control::Upgrade, {201, 106}, 2, UpgradeCaption).Hint(UpgradeHint),
    Button(Control::RepairCursor, {93, 154}, 4, RepairCaption).Hint(RepairHint),
    Button(Control::RepairAll, {179, 154}, 4, RepairAllCaption).Hint(RepairAllHint),
    Label({18, 20}, Caption),
    Label({11, 56}, EquipmentCaption),
    Label({94, 56}, MaterialCaption),
    Label({157, 78}, ControlLayout::kNoText, Control::Fee),
};

CGameData& Game()
{
    return GetGameData();
}

CSlotItem* Target()
{
    return Game().status.GetSpecialItem(SpecialSlot::UpgradeTarget);
}

CSlotItem* Material()
{
    return Game().status.GetSpecialItem(SpecialSlot::UpgradeMaterial);
}

ItemPos PosOf(SpecialSlot slot)
{
    return CItemContainers::PosOf(slot);
}

bool IsOre(const CSlotItem& item)
{
    return item.GetType() == ItemType::Ore;
}

// The two ranges leave out 2009 and 2010, which are refused even where IsOre lets them into the
// slot.
bool IsUpgradeOre(uint16_t id)
{
    return (id >= 2001 && id <= 2008) || (id >= 2011 && id <= 2014);
}

/// The upgrade tax of the camp that the NPC being talked to belongs to, in percent.
uint8_t CampUpgradeTax()
{
    // An NPC without a camp rate adds no tax.
    return shop::NpcCampTaxRate(Game().services.npcId, kUpgradeTaxEntry).value_or(0);
}
} // namespace

CItemAttributeDlg* GetItemAttributeDlg()
{
    return g_itemAttributeDlg;
}

CItemAttributeDlg::CItemAttributeDlg()
{
    SetUpFrame(kLayout);
    // The body picture starts below the frame's top strip, so the strip's height is taken off the
    // picture's height and off each y position drawn into it.
    CGUIImage body = PaintWindowBody({kLayout.size.width, kLayout.size.height - kFrameTopRect.Height()});
    BlitSheet(body, service_slot::kSheet, service_slot::kEquipmentFrame, 8, 74 - kFrameTopRect.Height());
    BlitSheet(body, service_slot::kSheet, {8, 74, 34, 100}, 93, 74 - kFrameTopRect.Height());
    SetBackgroundSprite(m_sprites.Make(body));
    BuildControls(kControls);
    g_itemAttributeDlg = this;
}

CItemAttributeDlg::~CItemAttributeDlg()
{
    if (g_itemAttributeDlg == this)
        g_itemAttributeDlg = nullptr;
}

uint32_t CItemAttributeDlg::ComputeFee(uint32_t pawnPrice, uint16_t discount, uint8_t campTax)
{
    // Each product is computed from the single-precision hundredth and truncated; a discount d takes d + 1 percent.
    double fee = pawnPrice;
    // Zero has to be tested apart, because the formula would otherwise grant 1 percent.
    if (discount != 0)
        fee -= std::floor((discount * static_cast<double>(kHundredth) + static_cast<double>(kHundredth)) * fee);
    if (campTax != 0)
        fee += std::floor(campTax * static_cast<double>(kHundredth) * fee);
    // A discount of 100 takes 101 percent and drives the fee below zero; the cast to unsigned
    // needs it brought back to 0 first.
    return static_cast<uint32_t>(std::max(fee, 0.0));
}

void CItemAttributeDlg::OnShow(CGUIObject* /*sender*/)
{
    // Opens the inventory beside the window, since items for the slots are picked up there.
    ShowInventoryItemTab();
    m_fee = 0;
    m_answer = 0;
}

// Gives up a special cursor and an unanswered question. An upgrade whose effect is already running
// stays pending, because it goes on without the window.
void CItemAttributeDlg::OnHide(CGUIObject* /*sender*/)
{
    if (CGameData* game = FindGameData())
        game->cursor.kind = 0;
    // A question that the hiding wiped must not leave the window waiting for ever.
    if (m_answer == 0 && FindGameData() && Game().status.itemServices.upgradePending && !Game().effects.upgrade)
        Game().status.itemServices.upgradePending = false;
}

// Does nothing while an upgrade is pending. The repair cursor button is a toggle: a second click,
// or blocked repairs, returns the cursor to 0. Repairing everything is left to the shop window,
// whose answer Update collects.
void CItemAttributeDlg::OnControl(const ControlEvent& event)
{
    CGameData& game = Game();
    if (event.kind != ControlEventKind::Click || game.status.itemServices.upgradePending)
        return;
    if (event.Is(Control::Upgrade))
        RequestUpgrade();
    else if (event.Is(Control::RepairCursor))
        game.cursor.kind = game.services.repairBlocked || game.cursor.kind == kRepairCursor ? 0 : kRepairCursor;
    else if (event.Is(Control::RepairAll) && !game.services.repairBlocked)
        if (CShopDlg* shop = GetShopDlg())
            shop->AskRepairAll();
}

// The checks run in a fixed order and stop at the first refusal, so the player sees one message at
// a time. Passing them sends nothing yet; it only opens the question.
void CItemAttributeDlg::RequestUpgrade()
{
    CGameData& game = Game();
    const CSlotItem* target = Target();
    const CSlotItem* material = Material();
    if (!target)
        return ShowRefusal(NoItem);
    if (!material)
        return ShowRefusal(NoMaterial);
    // Compares with the fee that the last UpdateFee call worked out, the same number that the
    // window shows.
    if (game.status.character.gold < m_fee)
        return ShowRefusal(NoGold);
    if (!target->IsEquipment())
    {
        const uint8_t race = game.status.character.profile.race;
        return ShowRefusal(race == 0 ? NotEquipmentHuman : race == 1 ? NotEquipmentOrmun : NotEquipment);
    }
    const CEquipment* equipment = target->GetItem().AsEquipment();
    const uint16_t ore = material->GetProtoID();
    // From upgrade level 10 on, only ores 2007 and 2008 are accepted. This runs before the general
    // ore test, so at that level any other material gets the level message.
    if (equipment && equipment->GetUpgradeLevel() >= 10 && ore != 2007 && ore != 2008)
        return ShowRefusal(HighLevel);
    if (!IsUpgradeOre(ore))
        return ShowRefusal(NoOre);
    if (ore == 2006 && equipment && equipment->GetMaterialMark() == 1)
        return ShowRefusal(WrongState);
    if (ore == 2008 && equipment && equipment->GetGradeKind() == GradeKind::SetPiece)
        return ShowRefusal(SetItem);
    if (material->GetCount() == 0)
        return;
    // One attribute at its limit is enough to change the question; the player may still go ahead.
    bool atCap = false;
    if (equipment)
        for (int attribute = 0; attribute < static_cast<int>(kAttributeCount); ++attribute)
            atCap = atCap || equipment->IsAttributeAtLimit(static_cast<Attribute>(attribute));
    // Set before the box opens, so that the slots and buttons are locked while the question
    // stands. Every way out that starts no upgrade must clear it again, or the window stays
    // locked.
    game.status.itemServices.upgradePending = true;
    m_answer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(atCap ? inventoryui::kGemAtLimitText : Question).substr(0, 260), MessageBoxStyle::kYesNo);
    // The box reports through this pointer, and Update polls the value. It was zeroed above so
    // that an earlier answer cannot count for this question.
    box.answer = &m_answer;
}

void CItemAttributeDlg::StartUpgrade()
{
    CGameData& game = Game();
    game.status.itemServices.upgradePending = true;
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::UpgradeItem);
    auto effect = std::make_unique<CEffectScript>();
    effect->SetSound2D(true);
    // On a successful load nothing is sent from here; the request waits for the effect's trigger
    // point. On a failed load it is sent at once.
    if (!effect->Load("inter_enhance_start.esf", true))
    {
        // Without the effect there is no trigger point to wait for.
        if (!SendCharUpgradeItem(GameLink(), game.services.npcId))
        {
            // No reply can come for a request that was not sent, so the lock and the socket status
            // are undone here.
            game.status.itemServices.upgradePending = false;
            if (CClientSocket* socket = CClientSocket::GetInstance())
                socket->SetStatus(ClientStatus::Idle);
        }
        return;
    }
    effect->SetScreenPoint({static_cast<float>(GetX() + 47), static_cast<float>(GetY() + 250)});
    // The manager takes over the effect. The stored result is how OnHide tells a running upgrade
    // from an open question.
    game.effects.upgrade = GetEffectMgr().AddScriptEffect(std::move(effect));
}

// With an item in hand, a usable piece of equipment goes into the slot, or changes places with the
// one there; anything else is ignored. With an empty hand and a plain cursor, the piece in the
// slot is picked up.
void CItemAttributeDlg::ClickEquipmentSlot()
{
    CGameData& game = Game();
    CSlotItem* held = game.GetPickedItem();
    CSlotItem* target = Target();
    if (held)
    {
        if (!held->IsEquipment() || !CCharStatus::IsUsableEquipment(*held))
            return;
        if (target)
            RequestSwapItem(held, PosOf(SpecialSlot::UpgradeTarget).word, target);
        else
            PutBackOrTake(*held, SpecialSlot::UpgradeTarget, 1);
        return;
    }
    if (game.cursor.kind == 0 && target)
        game.SetPickedItem(game.status.RemoveItemAtPos(PosOf(SpecialSlot::UpgradeTarget)), true);
}

// Accepts only ore from the hand. The same ore tops up the stack and a different one is swapped.
// Into an empty slot, ore that came from this slot is put back, ore still found in the inventory
// is split off, and other ore is taken over whole.
void CItemAttributeDlg::ClickMaterialSlot()
{
    CGameData& game = Game();
    CSlotItem* held = game.GetPickedItem();
    CSlotItem* material = Material();
    if (held)
    {
        if (!IsOre(*held))
            return;
        if (material && material->GetProtoID() == held->GetProtoID())
        {
            // Only what fits is moved: with a maximum of 100, 90 in the slot and 30 in hand, 10 go
            // over. The clamp keeps the count within the request's single byte.
            const int room = material->GetMaxDurability() - material->GetCount();
            RequestTakeItem(held, material->GetPos().word,
                            static_cast<uint8_t>(std::clamp(std::min<int>(room, held->GetCount()), 0, 255)));
        }
        else if (material)
            RequestSwapItem(held, PosOf(SpecialSlot::UpgradeMaterial).word, material);
        else if (held->GetPos().IsSame(PosOf(SpecialSlot::UpgradeMaterial)))
            PutBackOrTake(*held, SpecialSlot::UpgradeMaterial, held->GetCount());
        else if (game.status.FindInventoryItemByPos(held->GetPos()))
            RequestSplitItem(held, PosOf(SpecialSlot::UpgradeMaterial).word, held->GetCount());
        else
            RequestTakeItem(held, PosOf(SpecialSlot::UpgradeMaterial).word, held->GetCount());
        return;
    }
    if (game.cursor.kind == 0 && material)
        game.SetPickedItem(game.status.RemoveItemAtPos(PosOf(SpecialSlot::UpgradeMaterial)), true);
}

// Runs at the end of each Update that gets that far, so the fee follows a changed item, discount
// or tax without being told.
void CItemAttributeDlg::UpdateFee()
{
    const CSlotItem* target = Target();
    if (!target || !target->IsEquipment())
    {
        m_fee = 0;
        return;
    }
    m_fee = ComputeFee(target->GetItem().GetPawnPrice(), Game().services.upgradeDiscount, CampUpgradeTax());
}

void CItemAttributeDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    CGameData& game = Game();
    bool& pending = game.status.itemServices.upgradePending;
    // Bit 0x08 of the answer starts the upgrade; either bit of 0x11 drops it. The answer is zeroed
    // first in both cases so that it is acted on once.
    if ((m_answer & 0x08) != 0)
    {
        m_answer = 0;
        StartUpgrade();
        return;
    }
    if ((m_answer & 0x11) != 0)
    {
        m_answer = 0;
        pending = false;
        return;
    }
    // From here on items could move, so a pending upgrade ends the frame and the checked equipment
    // and ore stay in their slots.
    if (pending)
        return;
    if (CShopDlg* shop = GetShopDlg())
        // The repair is the service of the NPC that this window belongs to, whichever shop was opened last.
        shop->CheckRepairAllAnswer(game, game.services.npcId);
    const CInputState& input = CInputState::GetInstance();
    if (input.IsLButtonPressed() && IsCursorIn(kEquipmentArea, GetX(), GetY()))
        ClickEquipmentSlot();
    else if (input.IsLButtonPressed() && IsCursorIn(kMaterialArea, GetX(), GetY()))
        ClickMaterialSlot();
    // A right click anywhere puts away a special cursor, such as the repair cursor.
    if (input.IsRButtonPressed() && game.cursor.kind != 0)
        game.cursor.kind = 0;
    UpdateFee();
}

void CItemAttributeDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    Get<CGUILabel>(Control::Fee).SetText(Format("%d", static_cast<int>(m_fee)));
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!device)
        return;
    if (CSlotItem* target = Target())
        RenderSlotCentred(*target, GetX() + kEquipmentCentre.x, GetY() + kEquipmentCentre.y, device);
    if (CSlotItem* material = Material())
        RenderSlotCentred(*material, GetX() + kMaterialCentre.x, GetY() + kMaterialCentre.y, device);
    const CSlotItem* held = Game().GetPickedItem();
    if (!held)
        return;
    // Adds 1 to the right and bottom because FillScreenRect leaves those edges out: x 9 to 85 is
    // filled as 77 columns.
    const auto fill = [&](const GUIRect& area, bool allowed) {
        FillScreenRect({GetX() + area.left, GetY() + area.top, GetX() + area.right + 1, GetY() + area.bottom + 1},
                       allowed ? SlotShade::kAllowed : SlotShade::kBlocked, SlotShade::kAlpha);
    };
    // The shade appears only with an item in hand and the cursor over a slot, and tells whether
    // that kind of item belongs there.
    if (IsCursorIn(kEquipmentArea, GetX(), GetY()))
        fill(kEquipmentArea, held->IsEquipment());
    else if (IsCursorIn(kMaterialArea, GetX(), GetY()))
        fill(kMaterialArea, IsOre(*held));
}
