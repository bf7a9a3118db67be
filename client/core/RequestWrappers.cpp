/*
 * Stands between the game state and the packet senders: a wrapper fills in identifiers, checks its
 * preconditions and sends. Split, take, swap and trade share one mark in the network data,
 * quick-slot moves have their own in the game data, and both are set only after a successful send.
 * Fame and party-find requests are held back by countdowns that need AdvanceRequestLimits to be
 * called regularly. The item-skill part remembers which toggle is on, so that a later use, another
 * item or the end of its effect can switch it off or forget it.
 */
#include "client/core/RequestWrappers.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCallbacks.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/CommunityPackets.h"
#include "client/net/protocol/FieldItemPackets.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/net/protocol/PartyPackets.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/net/protocol/StallPackets.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/ui/trade/TradeTexts.h"
#include "common/base/math/Scalar.h"

#include <algorithm>

namespace
{

constexpr int kStorageFeeShowTime = 1000;
constexpr int kStallWindowOpenText = 406;
constexpr uint32_t kGoldPerLevelForStorage = 20;
constexpr int32_t kFameInterval = 3000;
constexpr int32_t kPartyFindInterval = 10000;
constexpr uint32_t kPartySearchCommands[] = {11, 12};
constexpr uint16_t kItemSkillFirst = 0x4000;
constexpr uint16_t kItemSkillLast = 0x4FFF;

RequestLimits g_limits;
SkillRequestState g_skillState;

ContainerKind KindOf(ItemPosWord word)
{
    return ItemPos{word}.Kind();
}

/// A move from outside into the storage costs a fee that the character must be able to pay.
bool PassesStorageRule(const CSlotItem& item, ItemPosWord destination)
{
    const CCharStatus& status = GetGameData().status;
    // Only entry from outside is checked; moves within the storage or out of it pass at once.
    if (item.GetPos().Kind() == ContainerKind::Storage || KindOf(destination) != ContainerKind::Storage)
        return true;
    // At level 30 the character needs 20 * 30 = 600 gold; with 599 the move is refused and a
    // notice shown. Nothing is deducted here.
    if (status.character.gold >= kGoldPerLevelForStorage * status.character.profile.level)
        return true;
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(trade::kStorageFeeText), MessageBoxStyle::kNotice);
    box.SetTimeout(kStorageFeeShowTime);
    return false;
}

// Gives a reference, so that callers test and set the very flag that the item replies clear. While
// it is set, a split, take, swap or trade blocks the other three as well.
bool& ItemMoveMark()
{
    return GetNetworkData().itemMoveMark;
}

bool HasStatusEffect(TAVCreature& creature, uint8_t effect)
{
    // A creature without an effect object counts as having no status effect.
    return creature.GetEffect() != nullptr && creature.GetEffect()->IsEnchantSet(effect);
}

uint8_t MoveCount(const CSlotItem* item)
{
    if (item == nullptr)
        return 1;
    // A stack moves whole, so 40 pieces give 40; skills and items that don't stack give 1, as does
    // a missing item.
    return !item->IsSkill() && item->IsStackable() ? item->GetCount() : 1;
}

void AdvanceLimit(int32_t& limit, float ticks)
{
    if (limit <= 0)
        return;
    // The cast drops the fraction, so the limit rounds down: 3000 with 10.3 ticks becomes 2979.4
    // and is stored as 2979. Overshoot, such as 5 with 10 ticks giving -15, is raised to 0 below.
    limit = static_cast<int32_t>(static_cast<float>(limit) - 2.0f * ticks);
    if (limit < 0)
        limit = 0;
}

bool IsToggle(const CSlotItem& item)
{
    return item.GetSkillType() == SkillType::Toggle;
}

bool SelectedIsToggle()
{
    const CSlotItem* selected = GetGameData().status.GetSelectedItem();
    return selected != nullptr && IsToggle(*selected);
}

} // namespace

SkillRequestState& GetSkillRequestState()
{
    return g_skillState;
}

void AdvanceRequestLimits(float ticks)
{
    AdvanceLimit(g_limits.fame, ticks);
    AdvanceLimit(g_limits.partyFind, ticks);
}

bool RequestSelectAccountNation(uint8_t kind, uint8_t nation)
{
    // The status is set before sending, so that it is in place when the answer comes. This request
    // uses the authentication link, unlike the others here.
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::SelectNation);
    return SendSelectAccountNation(AuthLink(), GetNetworkData().account.accountId, kind, nation);
}

bool RequestPickUp(uint32_t keyLow, uint32_t keyHigh, ItemPosWord position)
{
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined. A
    // high half of 1 and a low half of 2 give 0x100000002.
    const uint64_t key = static_cast<uint64_t>(keyHigh) << 32 | keyLow;
    return SendCharPickUp(GameLink(), OwnCharacterId(), key, position);
}

bool RequestPullDown(uint8_t count, ItemPosWord position)
{
    return SendCharPullDown(GameLink(), OwnCharacterId(), position, count);
}

int32_t RequestSplitItem(const CSlotItem* item, ItemPosWord destination, uint8_t count)
{
    // A slot without an item has nothing to split.
    if (item == nullptr || ItemMoveMark() || !PassesStorageRule(*item, destination))
        return 0;
    const ItemMove move{.source = item->GetPos().word, .target = destination, .count = count};
    if (!SendCharSplitItem(GameLink(), OwnCharacterId(), move))
        return 0;
    // Set only once the request is out: a reply is what clears the mark, so setting it after a
    // failed send would block later item moves with no reply to release them.
    ItemMoveMark() = true;
    return 1;
}

int32_t RequestTakeItem(const CSlotItem* item, ItemPosWord destination, uint8_t count)
{
    if (item == nullptr || ItemMoveMark() || !PassesStorageRule(*item, destination))
        return 0;
    const ItemMove move{.source = item->GetPos().word, .target = destination, .count = count};
    if (!SendCharTakeItem(GameLink(), OwnCharacterId(), move))
        return 0;
    ItemMoveMark() = true;
    return 1;
}

int32_t RequestSwapItem(const CSlotItem* itemA, ItemPosWord destination, const CSlotItem* itemB)
{
    // The second item is required, while the first may be missing; it then goes out with source 0
    // and count 1.
    if (itemB == nullptr || ItemMoveMark())
        return 0;
    // Only the first item is tested against the storage rule, since it is the one that goes to the
    // destination.
    if (itemA != nullptr && !PassesStorageRule(*itemA, destination))
        return 0;
    const ItemMove first{.source = itemA != nullptr ? itemA->GetPos().word : ItemPosWord{0},
                         .target = destination,
                         .count = MoveCount(itemA)};
    // The displaced item goes to the cursor container in the same request.
    const ItemMove second{.source = itemB->GetPos().word,
                          .target = static_cast<ItemPosWord>(ContainerKind::Cursor),
                          .count = MoveCount(itemB)};
    if (!SendCharSwapItem(GameLink(), OwnCharacterId(), first, second))
        return 0;
    ItemMoveMark() = true;
    return 1;
}

int32_t RequestQuickSlotMove(const CSlotItem* item, uint8_t containerKind, uint8_t slotIndex, uint8_t value)
{
    if (item == nullptr)
        return 0;
    QuickSlotObject object{.position = item->GetPos().word, .prototypeId = item->GetProtoID()};
    // Grade and count are filled in only for skills numbered 0x4000 to 0x4FFF; for other objects
    // both stay 0.
    if (item->IsSkill() && object.prototypeId >= kItemSkillFirst && object.prototypeId <= kItemSkillLast)
    {
        object.grade = item->GetGrade();
        object.count = item->GetCount();
    }
    return RequestQuickSlotMove(object, containerKind, slotIndex, value);
}

int32_t RequestQuickSlotMove(const QuickSlotObject& object, uint8_t containerKind, uint8_t slotIndex, uint8_t value)
{
    // This mark is separate from the item-move mark, so a waiting item move doesn't hold back a
    // quick-slot move, nor the reverse.
    bool& mark = GetGameData().requests.quickSlotMove;
    if (mark)
        return 0;
    // The target word holds the container kind in its low four bits and the slot index in the
    // eight above: slot 3 in kind 10 gives 0x30 | 0xA = 0x3A.
    const CharQuickSlotMoveRequest request{
        .source = object.position,
        .target = static_cast<ItemPosWord>((slotIndex << 4 & 0xFFF) | (containerKind & 0xF)),
        .swapFlag = value,
        .id = object.prototypeId,
        .grade = object.grade,
        .level = object.count,
    };
    if (!SendCharQuickSlotMove(GameLink(), request))
        return 0;
    mark = true;
    return 1;
}

int32_t RequestTradeItem(CharTradeItemRequest request)
{
    if (ItemMoveMark())
        return 0;
    // The request was passed by value, so the caller's copy keeps its own identifier.
    request.characterId = OwnCharacterId();
    if (!SendCharTradeItem(GameLink(), request))
        return 0;
    ItemMoveMark() = true;
    return 1;
}

bool RequestExchangeCmd(CreatureId partner, uint8_t subCommand)
{
    return SendCharExchangeCmd(GameLink(), OwnCharacterId(), partner, static_cast<ExchangeCommand>(subCommand));
}

bool RequestStatusFlag()
{
    return SendCharStatusFlag(GameLink(), GetGameData().status.weaponSet);
}

bool RequestStatusFlagAlt()
{
    return SendCharStatusFlagAlt(GameLink(), GetGameData().status.riding);
}

int32_t RequestFameInfo()
{
    if (g_limits.fame > 0)
        return 1;
    SendCharFameInfo(GameLink(), OwnCharacterId());
    g_limits.fame = kFameInterval;
    return 1;
}

int32_t RequestPartyFind()
{
    // The old value tells the caller what happened: 0 means that the request was tried now, a
    // positive number is the wait that was still left.
    const int32_t before = g_limits.partyFind;
    if (before > 0)
        return before;
    SendCharPartyFind(GameLink(), OwnCharacterId());
    g_limits.partyFind = kPartyFindInterval;
    return before;
}

int32_t RequestPartyCmd(CreatureId target, uint32_t subCommand)
{
    SendCharPartyCmd(GameLink(), target, OwnCharacterId(), GetGameData().status.GetPartyId(),
                     static_cast<PartyCommand>(subCommand));
    // Any command other than 11 and 12 ends the party-find wait, so the next RequestPartyFind
    // sends at once.
    if (std::find(std::begin(kPartySearchCommands), std::end(kPartySearchCommands), subCommand) ==
        std::end(kPartySearchCommands))
        g_limits.partyFind = 0;
    return 0;
}

int32_t RequestStallEnter(CreatureId owner)
{
    CGameData& game = GetGameData();
    if (game.requests.insideStall)
    {
        // The notice appears only while a shop or stall window is shown; the entry is refused
        // either way.
        if (game.GetGameProcess() != nullptr && IsShopOrStallWindowOpen())
            CMessageBox::Create().Show(TableText(kStallWindowOpenText), MessageBoxStyle::kNotice);
        return 0;
    }
    return SendCharStallEnter(GameLink(), OwnCharacterId(), owner) ? 1 : 0;
}

int32_t CancelStallEnter()
{
    CGameData& game = GetGameData();
    if (!game.requests.insideStall)
        return 0;
    // Leaving uses the same packet as entering, with 0 as the owner.
    const bool sent = SendCharStallEnter(GameLink(), OwnCharacterId(), 0);
    game.requests.insideStall = false;
    return sent ? 1 : 0;
}

void SetSummonTargetMode(bool on)
{
    // The mode is kept in two places, the game data and the character control, and must be changed
    // here so that they agree. Without a control only the game data is updated.
    GetGameData().own.summonMode = on;
    if (CCharacterControl* control = FindCharacterControl())
        control->status.skillEffectTargetMode = on;
}

int32_t SendSkillEffectInfo(uint32_t a, uint32_t b)
{
    // Only a summon present can be ordered; the next world click picks no target after any order.
    if (GetGameData().own.summonId != -1)
        SendCharSkillEffectInfo(GameLink(), OwnCharacterId(), static_cast<SummonCommand>(a), b);
    SetSummonTargetMode(false);
    return 1;
}

void SendItemSkillToggle(const CSlotItem* item)
{
    TAVCreature* own = GetCreatureMgr().GetControlledCreature();
    if (own == nullptr)
        return;
    // The toggle travels as an ordinary attack by the own character on itself, with one target.
    // The position stays in world units because SendOwnAttack does the scaling.
    OwnAttack attack{.attackerPosition = own->GetPosition(),
                     .direction = own->GetDirection() - kHalfPi,
                     .attack = {.level = 1},
                     .targets = {.count = 1}};
    attack.targets.ids[0] = OwnCharacterId();
    if (item != nullptr)
    {
        // A skill that is no toggle, or a hidden character, sends nothing and leaves the
        // remembered skill as it was.
        if (!IsToggle(*item) || HasStatusEffect(*own, StatusEffect::Hidden))
            return;
        attack.attack.attackId = item->GetProtoID();
        attack.attack.grade = item->GetGrade();
        attack.attack.chargeLevel = item->GetCount();
        SendOwnAttack(attack);
        // Remembered so that a later call with null knows which skill to switch off.
        g_skillState.itemSkill = item->GetProtoID();
        return;
    }
    // A missing selected skill cannot be of the item-skill type, so nothing is switched off then.
    if (g_skillState.itemSkill == 0 || !SelectedIsToggle() || HasStatusEffect(*own, StatusEffect::Hidden))
        return;
    // The selected skill was just found to be a toggle, so SendOwnAttack leaves the charge level
    // of this switch-off attack as it is.
    attack.attack.attackId = g_skillState.itemSkill;
    SendOwnAttack(attack);
    g_skillState.itemSkill = 0;
}

void UpdateItemSkillToggle(const CSlotItem* item)
{
    if (item != nullptr && IsToggle(*item))
    {
        // Copied first, because switching off clears the stored number. With 0x4001 on, using
        // 0x4001 again only switches it off, while using 0x4002 switches 0x4001 off and 0x4002 on.
        // Comparing with the cleared field would switch the same skill straight back on.
        const uint16_t remembered = g_skillState.itemSkill;
        if (remembered != 0)
            SendItemSkillToggle(nullptr);
        // The item's own skill: the callers select it only after this call, so the selection may still be the
        // skill before, and the first switch would be lost.
        if (remembered != item->GetProtoID())
            SendItemSkillToggle(item);
        return;
    }
    // Without an item, or with one that is no toggle, a remembered skill is only switched off.
    if (g_skillState.itemSkill != 0)
        SendItemSkillToggle(nullptr);
}

void ForgetItemSkillToggleOfEffect(uint8_t effect)
{
    const uint16_t remembered = g_skillState.itemSkill;
    // A remembered number unknown to the skill table gives null, and the number is then kept.
    const SkillProtoType* skill = remembered != 0 ? CSkillMgr::GetInstance().GetSkillInfo(remembered) : nullptr;
    // Effect 0 is excluded so that it can't match a grade whose lock code is 0. One matching grade
    // is enough, whichever grade was used, and nothing is sent.
    if (effect != 0 && skill &&
        std::ranges::any_of(skill->grades, [&](const SkillGradeInfo& grade) { return grade.lockCode == effect; }))
        g_skillState.itemSkill = 0;
}
