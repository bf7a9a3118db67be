#include "client/ui/inventory/InvenItemCtrl.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/WorldServices.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/status/CharStatus.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/EnhancePackets.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/ui/inventory/InventoryPlacement.h"
#include "client/ui/inventory/InventoryTexts.h"
#include "client/ui/inventory/ItemTooltip.h"
#include "client/ui/slot/SlotShades.h"
#include "client/ui/trade/TradeTexts.h"
#include "common/base/Clock.h"

#include <algorithm>
#include <cstdlib>

namespace
{
enum Text
{
    SetTooManyPoints = 642,
    SetQuestion = 641,
    ItemTooManyPoints = 122,
    RuneTooManyPoints = 123,
    GemQuestion = 636,
    CompoundTooFew = 2253,
    CompoundUneven = 2252,
    RuneQuestion = 3559,
    RuneNotMet = 3560,
    RuneRemoval = 3561,
    RuneLevel = 3558,
};

constexpr uint32_t kCompoundInterval = 4000;
constexpr uint8_t kSetPointBonus = 6;
constexpr uint32_t kSocketable = 0xFFFFFFFF;

struct LinkedSkill
{
    uint16_t prototype;
    uint16_t skill;
};
constexpr LinkedSkill kLinkedSkills[] = {
    {551, 34051},  {552, 34307},  {553, 34564},  {554, 34820},  {555, 35074},
    {556, 35333},  {557, 35588},  {558, 35842},  {5351, 37634}, {5352, 37890},
    {5353, 38146}, {5354, 38406}, {5355, 38403}, {5356, 38662}, {5357, 38916},
};

constexpr int kStatNames[] = {68, 69, 70, 71, 72};

void Notice(const std::string& text)
{
    CMessageBox::Create().Show(text, MessageBoxStyle::kNotice);
}

void Ask(const std::string& text, int32_t& answer)
{
    answer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(text, MessageBoxStyle::kYesNo);
    box.answer = &answer;
}

CGameData& Game()
{
    return GetGameData();
}

int SkillPointsOf(const CSlotItem& item)
{
    const CEquipment* equipment = item.GetItem().AsEquipment();
    return equipment ? equipment->GetAttribute(Attribute::SkillPoint)
                     : item.GetInfo().attributes[Attribute::SkillPoint];
}

/// The held item, if any, looked up each time: a reply may have freed the one a question was asked with.
CSlotItem* Held()
{
    return Game().GetPickedItem();
}

/// Back in the inventory, or still equipped: a remembered item is trusted only while one of its owners holds it.
CSlotItem* StillOwned(const CSlotRef& ref)
{
    CSlotItem* item = ref.Get();
    if (!item)
        return nullptr;
    const CCharStatus& status = Game().status;
    if (status.IsInInventory(item))
        return item;
    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
        if (status.GetEquipItem(slot) == item)
            return item;
    return nullptr;
}

void ReleaseLockedTarget(size_t slot)
{
    const uint8_t set = Game().status.weaponSet;
    if (slot == EquipSlot::MainHand(set) || slot == EquipSlot::OffHand(set))
        ReleaseLockedAttackTarget();
}
} // namespace

int FreeSkillPoints()
{
    const CCharStatus& status = Game().status;
    return std::max(0, static_cast<int>(status.GetFinalStatus().skillPoint) -
                           static_cast<int>(status.learnedSkills.skillPoints));
}

CInvenItemCtrl::CInvenItemCtrl(CGUIWindow& window) : CGUIPanel(&window), m_window(window) {}

CInvenItemCtrl::~CInvenItemCtrl() = default;

int CInvenItemCtrl::WindowX() const
{
    return m_window.GetX();
}

int CInvenItemCtrl::WindowY() const
{
    return m_window.GetY();
}

uint16_t CInvenItemCtrl::LinkedSkillOf(uint16_t prototypeId)
{
    for (const LinkedSkill& linked : kLinkedSkills)
        if (linked.prototype == prototypeId)
            return linked.skill;
    return 0;
}

bool CInvenItemCtrl::CheckLinkedSkill(uint16_t skillId)
{
    const LearnedSkillRecord* learned = Game().status.FindLearnedSkill(skillId);
    if (learned && learned->grade >= 4 && learned->level > 0)
    {
        Notice(TableText(inventoryui::kMayNotMoveItemsText));
        return false;
    }
    return true;
}

CInvenItemCtrl::SetCheck CInvenItemCtrl::CheckSetRemoval(const CSlotItem& piece) const
{
    const CEquipment* equipment = piece.GetItem().AsEquipment();
    const uint32_t setId = piece.GetInfo().setId;
    const ItemInfoEx* set = setId != 0 ? CItemMgr::GetInstance().GetItemInfoEx(setId) : nullptr;
    if (!equipment || equipment->GetGradeKind() != GradeKind::SetPiece || !set)
        return SetCheck::NotASet;
    const auto sets = Game().status.BuildEquipmentSetIndex();
    const auto worn = sets.find(setId);
    if (worn == sets.end())
        return SetCheck::NotASet;
    if (worn->second.size() == 4)
    {
        int points = 0;
        for (size_t bonus = 0; bonus < kSetBonusCount && set->bonusKinds[bonus] != 0; ++bonus)
            if (set->bonusKinds[bonus] == kSetPointBonus)
                points += set->bonusValues[bonus];
        const int free = FreeSkillPoints();
        if (points > 0 && free < points)
        {
            Notice(FormatTableText(SetTooManyPoints, points - free));
            return SetCheck::Refused;
        }
    }
    return SetCheck::Question;
}

bool CInvenItemCtrl::CheckSkillPointRemoval(const CSlotItem& item)
{
    const int points = SkillPointsOf(item);
    const int free = FreeSkillPoints();
    if (points > 0 && free < points)
    {
        Notice(FormatTableText(ItemTooManyPoints, points - free));
        return false;
    }
    return true;
}

bool CInvenItemCtrl::TakeOffEquipment(size_t slot)
{
    CGameData& game = Game();
    CSlotItem* item = game.status.GetEquipItem(slot);
    if (!item || game.GetPickedItem())
        return false;
    // The slot changes only when the request went out; a refused request leaves everything where it was.
    if (!RequestTakeItem(item, kCursorPos.word, item->GetCount()))
        return false;
    game.SetPickedItem(
        game.status.RemoveItemAtPos(ItemPos::Slot(ContainerKind::Equipment, static_cast<unsigned>(slot))), true);
    RefreshOwnEquipmentView();
    game.status.UpdateStatus(StatusUpdate::All, Hand::Main, true);
    ReleaseLockedTarget(slot);
    return true;
}

void CInvenItemCtrl::AskSetRemoval(CSlotItem& piece, uint32_t slot, ItemPos target)
{
    Ask(TableText(SetQuestion), m_setAnswer);
    m_setItem = &piece;
    m_setSlot = slot;
    m_setTarget = target;
}

void CInvenItemCtrl::AskGem(CSlotItem& target)
{
    const CEquipment* equipment = target.GetItem().AsEquipment();
    bool atCap = false;
    if (equipment)
        for (int attribute = 0; attribute < static_cast<int>(kAttributeCount); ++attribute)
            atCap = atCap || equipment->IsAttributeAtLimit(static_cast<Attribute>(attribute));
    Ask(TableText(atCap ? inventoryui::kGemAtLimitText : GemQuestion), m_gemAnswer);
    m_gemTarget = &target;
}

void CInvenItemCtrl::AskInstallRune(CSlotItem& target, bool strict)
{
    const CSlotItem* rune = Held();
    if (!rune)
        return;
    const ItemInfo& info = rune->GetInfo();
    const CCharStatus& status = Game().status;
    std::string name;
    bool met = true;
    const int value = info.requirementValue;
    if (IsCharacterAttribute(info.requirementKind))
    {
        const size_t index = static_cast<size_t>(info.requirementKind) - static_cast<size_t>(RequirementKind::Strength);
        name = TableText(kStatNames[index]);
        met = status.GetCurrentStats().Get(info.requirementKind) >= value;
    }
    else if (info.requirementKind == RequirementKind::Level)
    {
        name = TableText(RuneLevel);
        met = status.character.profile.level >= value;
    }
    const std::string question = FormatTableText(RuneQuestion, name.c_str(), value);
    if (strict && !met)
    {
        Notice(question + TableText(RuneNotMet));
        m_runeInstallAnswer = 0;
        return;
    }
    Ask(question, m_runeInstallAnswer);
    m_runeTarget = &target;
}

void CInvenItemCtrl::AskRemoveRune(CSlotItem& target)
{
    Ask(TableText(RuneRemoval), m_runeRemovalAnswer);
    m_runeTarget = &target;
}

bool CInvenItemCtrl::EquipHeldItem(size_t slot)
{
    CGameData& game = Game();
    CSlotItem* held = game.GetPickedItem();
    if (!held || slot >= kEquipmentSlotCount)
        return false;
    const ItemPos target = ItemPos::Slot(ContainerKind::Equipment, static_cast<unsigned>(slot));
    const uint64_t answer = CheckEquipSlot(*held, ContainerKind::Equipment, static_cast<int>(slot));
    if (answer == kFreeMarker)
    {
        RequestTakeItem(held, target.word, held->GetCount());
        return true;
    }
    CSlotItem* worn = game.status.GetEquipItem(slot);
    if (answer != kRefused)
    {
        if (!worn)
            return false;
        switch (CheckSetRemoval(*worn))
        {
        case SetCheck::Refused:
            return false;
        case SetCheck::Question:
            AskSetRemoval(*held, kReplaceSlot + static_cast<uint32_t>(slot), target);
            return true;
        case SetCheck::NotASet:
            break;
        }
        const int lost = SkillPointsOf(*worn);
        const int gained = SkillPointsOf(*held);
        const int free = FreeSkillPoints();
        if (lost > 0 && free < lost && gained < lost && lost - gained > free)
        {
            Notice(FormatTableText(ItemTooManyPoints, lost - free - gained));
            return true;
        }
        if (const uint16_t skill = LinkedSkillOf(worn->GetProtoID()); skill != 0 && !CheckLinkedSkill(skill))
            return true;
        RequestSwapItem(held, target.word, worn);
        return true;
    }
    if (!worn)
        return false;
    if (CCharStatus::CanInsertGem(*worn, *held))
    {
        AskGem(*worn);
        return true;
    }
    if (CCharStatus::CanInsertRune(*worn, *held))
    {
        if (held->GetProtoID() == CCharStatus::kRuneRemover)
        {
            const CEquipment* equipment = worn->GetItem().AsEquipment();
            const int runePoints = equipment ? equipment->GetAttribute(Attribute::SkillPoint) -
                                                   equipment->GetValueWithoutRunes(Attribute::SkillPoint)
                                             : 0;
            const int free = FreeSkillPoints();
            if (runePoints > 0 && free < runePoints)
            {
                Notice(FormatTableText(RuneTooManyPoints, runePoints - free));
                return true;
            }
            if (const uint16_t skill = LinkedSkillOf(worn->GetProtoID()); skill != 0 && !CheckLinkedSkill(skill))
                return true;
            AskRemoveRune(*worn);
        }
        else
            AskInstallRune(*worn, true);
        return true;
    }
    return false;
}

bool CInvenItemCtrl::TryCompound(CSlotItem& held, CSlotItem& target, bool withTimeLimit)
{
    CGameData& game = Game();
    const uint32_t now = TickCount();
    if (withTimeLimit && game.services.combinationTime != 0 &&
        std::abs(static_cast<int64_t>(now) - static_cast<int64_t>(game.services.combinationTime)) < kCompoundInterval)
        return false;
    auto effect = std::make_unique<CEffectScript>();
    effect->SetSound2D(true);
    if (effect->Load("inter_gather.esf", true))
    {
        effect->SetScreenPoint({static_cast<float>(target.x + 10), static_cast<float>(target.y + 10)});
        GetEffectMgr().AddScriptEffect(std::move(effect));
    }
    if (withTimeLimit)
        game.services.combinationTime = now;
    if (SendCharItemCompound(GameLink(), OwnCharacterId(), held.GetPos().word, target.GetPos().word, held.GetCount()))
        if (CClientSocket* socket = CClientSocket::GetInstance())
            socket->SetStatus(ClientStatus::MoveItem);
    return true;
}

bool CInvenItemCtrl::DropOnInventoryItem(ItemUID serial, ItemPos target)
{
    CGameData& game = Game();
    CSlotItem* held = game.GetPickedItem();
    CSlotItem* occupant = game.status.FindInventoryItemBySerial(serial);
    if (!held || !occupant)
        return false;
    if (!held->IsSkill() && held->IsStackable() && !game.status.FindStallItemBySerial(occupant->GetSerial()))
    {
        if (CCharStatus::CanInsertGem(*occupant, *held))
        {
            AskGem(*occupant);
            return true;
        }
        const ItemPos at = occupant->GetPos();
        if (held->GetProtoID() == occupant->GetProtoID() && occupant->GetCount() < occupant->GetMaxDurability() &&
            at.X() == target.X() && at.Y() == target.Y())
        {
            const int room = occupant->GetMaxDurability() - occupant->GetCount();
            return RequestTakeItem(held, at.word, static_cast<uint8_t>(std::min<int>(room, held->GetCount()))) != 0;
        }
        if (CCharStatus::CanInsertRune(*occupant, *held))
        {
            if (held->GetProtoID() == CCharStatus::kRuneRemover)
                AskRemoveRune(*occupant);
            else
                AskInstallRune(*occupant, false);
            return true;
        }
        switch (game.status.CanCompound(*occupant, *held))
        {
        case CompoundResult::Allowed:
            return TryCompound(*held, *occupant, true);
        case CompoundResult::TooFew:
            Notice(TableText(CompoundTooFew));
            break;
        case CompoundResult::UnevenCount:
            Notice(TableText(CompoundUneven));
            break;
        default:
            break;
        }
    }
    using enum ItemType;
    if (CTypeSet::Of({Necklace, Ring, Rune, JStone}).Contains(held->GetType()) &&
        game.status.CanCompound(*occupant, *held) == CompoundResult::Allowed)
        return TryCompound(*held, *occupant, false);
    if (held->GetPos().Kind() != ContainerKind::Cursor && game.status.FindInventoryItemByPos(held->GetPos()))
        return false;
    return RequestSwapItem(held, target.word, occupant) != 0;
}

bool CInvenItemCtrl::ProcessAnswers()
{
    CGameData& game = Game();
    CCharStatus& status = game.status;
    if (IsAnswered(m_setAnswer))
    {
        const bool yes = IsAcceptedAnswer(m_setAnswer);
        const uint32_t slot = m_setSlot;
        CSlotItem* piece = m_setItem.Get();
        m_setAnswer = 0;
        m_setItem = nullptr;
        m_setSlot = 0;
        if (yes && slot < kReplaceSlot)
        {
            if (piece && status.GetEquipItem(slot) == piece)
                TakeOffEquipment(slot);
        }
        else if (yes && slot - kReplaceSlot < kEquipmentSlotCount)
        {
            CSlotItem* held = game.GetPickedItem();
            CSlotItem* worn = status.GetEquipItem(slot - kReplaceSlot);
            if (held && worn)
                RequestSwapItem(held, m_setTarget.word, worn);
        }
        return true;
    }
    if (IsAnswered(m_repairAnswer))
    {
        const bool yes = IsAcceptedAnswer(m_repairAnswer);
        CSlotItem* item = StillOwned(m_repairItem);
        m_repairAnswer = 0;
        m_repairItem = nullptr;
        if (yes && item && !game.services.repairBlocked)
            SendCharRepairItem(GameLink(), RepairPartner(), item->GetPos().word);
        return true;
    }
    if (IsAnswered(m_runeInstallAnswer) || IsAnswered(m_runeRemovalAnswer))
    {
        const bool install = IsAnswered(m_runeInstallAnswer);
        const bool yes = IsAcceptedAnswer(install ? m_runeInstallAnswer : m_runeRemovalAnswer);
        (install ? m_runeInstallAnswer : m_runeRemovalAnswer) = 0;
        CSlotItem* target = StillOwned(m_runeTarget);
        m_runeTarget = nullptr;
        CSlotItem* held = game.GetPickedItem();
        if (yes && target && held && CCharStatus::CanInsertRune(*target, *held))
        {
            if (install)
                SendCharRuneSocketKind2(GameLink(), OwnCharacterId(), target->GetPos().word, held->GetPos().word);
            else
                SendCharRuneSocketKind3(GameLink(), OwnCharacterId(), target->GetPos().word, held->GetPos().word);
        }
        return true;
    }
    if (IsAnswered(m_splitAnswer))
    {
        const bool yes = IsAcceptedAnswer(m_splitAnswer);
        const uint32_t count = m_splitCount;
        CSlotItem* item = m_splitItem.Get();
        m_splitAnswer = 0;
        m_splitCount = 0;
        m_splitItem = nullptr;
        if (!yes || count == 0 || !item || !status.IsInInventory(item) || game.GetPickedItem())
            return true;
        if (count < item->GetCount())
        {
            ItemPos pos = item->GetPos();
            pos.SetKind(ContainerKind::Inventory);
            SlotPtr part = CSlotItem::CreateCopy(*item, pos);
            if (!part)
                return true;
            part->SetCount(static_cast<uint8_t>(count));
            item->SetCount(static_cast<uint8_t>(item->GetCount() - count));
            status.UpdateQuickSlotsForItem(*item);
            game.SetPickedItem(std::move(part), false);
        }
        else
            game.SetPickedItem(status.RemoveInventoryItem(item), false);
        return true;
    }
    if (IsAnswered(m_gemAnswer))
    {
        const bool yes = IsAcceptedAnswer(m_gemAnswer);
        CSlotItem* target = StillOwned(m_gemTarget);
        m_gemAnswer = 0;
        m_gemTarget = nullptr;
        CSlotItem* held = game.GetPickedItem();
        if (yes && target && held)
            SendCharInstallGem(GameLink(), OwnCharacterId(), target->GetPos().word, held->GetPos().word);
        return true;
    }
    return false;
}

void CInvenItemCtrl::AskRepair(CSlotItem& item)
{
    CGameData& game = Game();
    const uint32_t price = item.GetItem().GetRepairPrice();
    const uint64_t total = uint64_t{price} + CampRepairTax(price) + CastleRepairTax(price);
    if (game.status.character.gold <= total)
    {
        Notice(TableText(trade::kTooLittleGoldText));
        return;
    }
    Ask(FormatRepairQuestion(total), m_repairAnswer);
    m_repairItem = &item;
}

void CInvenItemCtrl::AskSplit(CSlotItem& item)
{
    m_splitAnswer = 0;
    m_splitCount = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(trade::kHowManyToTakeText), MessageBoxStyle::kYesNoNumber);
    box.answer = &m_splitAnswer;
    box.numberOut = &m_splitCount;
    m_splitItem = &item;
}

void CInvenItemCtrl::DrawSlotHighlight(size_t slot, const GUIRect& area) const
{
    const CGameData& game = Game();
    const CSlotItem* held = game.GetPickedItem();
    if (!held)
        return;
    uint32_t colour = SlotShade::kAllowed;
    if (CheckEquipSlot(*held, ContainerKind::Equipment, static_cast<int>(slot)) == kRefused)
    {
        const CSlotItem* worn = game.status.GetEquipItem(slot);
        colour = worn && (CCharStatus::CanInsertGem(*worn, *held) || CCharStatus::CanInsertRune(*worn, *held))
                     ? kSocketable
                     : SlotShade::kBlocked;
    }
    FillScreenRect({WindowX() + area.left, WindowY() + area.top, WindowX() + area.right, WindowY() + area.bottom},
                   colour, SlotShade::kAlpha);
}
