/*
 * Wraps items and skills in slots, and tracks where a slot lies and how its cool-down runs. The
 * item factories meet in HoldItem, while CreateSkill wraps a skill in a CSkillItem, so both kinds
 * sit behind m_item and m_isSkill tells them apart. SetCooldown starts the time and UpdateCooldown
 * takes the frame's time off it. The player's character, where there is one, supplies a potion's
 * remaining time and the cool-down rate.
 */
#include "client/gamedata/slot/SlotItem.h"

#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/slot/SkillItem.h"
#include "client/gamedata/status/CharStatus.h"
#include "client/gamedata/StatusHost.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "common/base/GameTimers.h"
#include "common/base/math/Scalar.h"

namespace
{
constexpr uint32_t kPotionCooldown = 14000;

const SkillProtoType* FindSkill(uint16_t id)
{
    return CSkillMgr::GetInstance().GetSkillInfo(id);
}

// A rate of 80 turns 10000 ms into 8000. Without a player the time stays as it is, and a negative
// result becomes 0.
uint32_t ScaleByPlayersRate(uint32_t time)
{
    const CCharStatus* player = CCharStatus::GetPlayer();
    const double percent = player ? player->GetFinalStatus().coolDownRate : 100;
    return std::max(TruncateToInt(time * percent / 100), 0);
}
} // namespace

// `item` must not be null. m_item is declared before m_restingPos, so it is already filled when
// its position is read.
CSlotItem::CSlotItem(std::unique_ptr<CItem> item) : m_item(std::move(item)), m_restingPos(m_item->GetPos()) {}

SlotPtr CSlotItem::HoldItem(std::unique_ptr<CItem> item, std::optional<ItemPos> pos)
{
    if (!item)
        return nullptr;
    // Has to come before the constructor, which copies the position into m_restingPos. Without
    // `pos` the item keeps the one it came with.
    if (pos)
        item->SetCurrentPos(*pos);

    SlotPtr slot(new CSlotItem(std::move(item)));
    if (slot->GetType() == ItemType::Potion)
        slot->StartPotionCooldown();
    return slot;
}

SlotPtr CSlotItem::CreateFromProtoID(uint16_t prototypeId, ItemPos pos)
{
    return HoldItem(CItemFactory::GetInstance().CreateItemById(prototypeId), pos);
}

// The cool-down is not copied: a potion takes the player's current one in HoldItem, and another
// item starts with none.
SlotPtr CSlotItem::CreateFromItem(const CItem& source, ItemPos pos)
{
    return HoldItem(CItemFactory::CreateItemFromData(source.ToRecord()), pos);
}

SlotPtr CSlotItem::CreateFromData(ByteView records, size_t* size)
{
    return HoldItem(CItemFactory::CreateItemFromData(records, size), std::nullopt);
}

SlotPtr CSlotItem::CreateSkill(uint16_t skillId, SkillStep step, ContainerKind kind, uint8_t index,
                               int32_t remainingCooldown)
{
    const SkillProtoType* skill = FindSkill(skillId);
    if (!skill || step.grade >= kSkillGradeCount)
        return nullptr;

    auto item = std::make_unique<CSkillItem>(*skill, step);
    item->SetCurrentPos(ItemPos::Slot(kind, index));

    const SkillGradeInfo& grade = skill->Grade(step.grade);
    SlotPtr slot(new CSlotItem(std::move(item)));
    slot->m_isSkill = true;
    slot->m_isClassSkill = grade.classSkill != 0;
    // Gives GetSkillID an answer if a cast is under way before anybody has asked for an id.
    slot->m_lastSkillId = skillId;
    slot->cooldown = {.total = grade.coolDown, .remaining = remainingCooldown, .grade = step.grade};
    return slot;
}

SlotPtr CSlotItem::CreateSkillCopy(const CSlotItem& source)
{
    SlotPtr copy = source.m_isSkill ? CreateSkill(source.GetInfo().id, source.GetStep(), {}, 0) : nullptr;
    if (copy)
    {
        copy->m_item->SetCurrentPos(source.GetPos());
        copy->m_restingPos = source.GetPos();
        copy->cooldown = source.cooldown;
    }
    return copy;
}

/// A new potion joins the cool-down that its group is in.
void CSlotItem::StartPotionCooldown()
{
    const ItemInfo& info = GetInfo();
    cooldown.total = kPotionCooldown;
    if (!info.IsUsable())
        return;

    if (const SkillProtoType* skill = FindSkill(info.skillId))
        cooldown.total = skill->Grade(info.skillGrade).coolDown;
    // Potions with the same skill share one remaining time, since the skill's id is the group.
    if (const CCharStatus* player = CCharStatus::GetPlayer())
        cooldown.remaining = player->GetCooldown(info.skillId);
}

void CSlotItem::SetItemPos(ItemPos pos)
{
    m_item->SetCurrentPos(pos);
    if (pos.Kind() != ContainerKind::Cursor)
        m_restingPos = pos;
}

void CSlotItem::SetPosKind(ContainerKind kind)
{
    m_item->SetCurrentPos(ItemPos::Slot(kind, GetPos().Index()));
    if (kind != ContainerKind::Cursor)
        m_restingPos.SetKind(kind);
}

void CSlotItem::SetPosIndex(unsigned index)
{
    m_item->SetCurrentPos(ItemPos::Slot(GetPos().Kind(), index));
}

const SkillProtoType* CSlotItem::GetSkillInfo() const
{
    return m_isSkill ? FindSkill(GetInfo().id) : nullptr;
}

// Const, yet it notes a skill's answer in m_lastSkillId and returns that note while the player's
// creature casts. With id 5 and linked id 9, asking for the alternate gives 9, and during a cast a
// call with false still gives 9. Outside a cast, a skill without an alternate gives 0 and leaves
// the note alone.
uint16_t CSlotItem::GetSkillID(bool alternate) const
{
    if (!m_isSkill)
        return GetType() == ItemType::SkillBook || GetType() == ItemType::SkillItem ? GetInfo().skillId : 0;
    if (GetStatusHost().IsOwnCreatureCasting())
        return m_lastSkillId;
    if (!alternate)
        return m_lastSkillId = GetInfo().id;

    const SkillProtoType* skill = GetSkillInfo();
    if (!skill || skill->LinkedId() == 0)
        return 0;
    return m_lastSkillId = skill->LinkedId();
}

uint8_t CSlotItem::GetGrade() const
{
    // The cast holds because m_isSkill is set in CreateSkill alone, which puts a CSkillItem there.
    if (m_isSkill)
        return static_cast<const CSkillItem&>(*m_item).GetGrade();
    return GetType() == ItemType::SkillItem ? static_cast<uint8_t>(GetInfo().skillGrade) : 0;
}

SkillType CSlotItem::GetSkillType() const
{
    const SkillProtoType* skill = GetSkillInfo();
    return skill ? skill->Type() : SkillType::None;
}

uint16_t CSlotItem::GetIdIfGradeFlag(uint8_t lockCode) const
{
    const SkillProtoType* skill = GetSkillInfo();
    return skill && skill->Grade(GetGrade()).lockCode == lockCode ? skill->Id() : 0;
}

uint32_t CSlotItem::SetCooldown(uint16_t grade, bool hold, uint16_t sourceSkillId, uint32_t itemTime)
{
    const auto start = [&](uint32_t time) {
        cooldown = {.total = cooldown.total, .remaining = TruncateToInt(time), .grade = grade, .held = hold};
        return time;
    };

    // With a total of 14000, an `itemTime` of 5000 runs for 5000, while 0 or 20000 runs for 14000.
    if (!m_isSkill)
        return start(itemTime == 0 || itemTime > cooldown.total ? cooldown.total : itemTime);
    if (grade >= kSkillGradeCount)
        return 0;

    const SkillProtoType* skill = FindSkill(sourceSkillId != 0 ? sourceSkillId : GetSkillID(false));
    // Computed from the table on every start, so the player's rate is not applied twice.
    if (skill)
        cooldown.total = ScaleByPlayersRate(skill->Grade(grade).coolDown);
    // An unknown skill still runs for the total it had, though the result is 0.
    start(cooldown.total);
    return skill ? cooldown.total : 0;
}

// Unless it is held, a slot whose time ran out earlier gives true again on later calls.
bool CSlotItem::UpdateCooldown()
{
    CStatusHost& host = GetStatusHost();
    if (cooldown.held || !host.HasOwnCreature())
        return false;

    const double elapsed = double{GetTimerTicks(GameTimer::Game)} * kMillisecondsPerGameTick;
    // Cool-downs run at half speed while the creature is frozen: a frame of 40 ms takes off 20.
    cooldown.remaining = TruncateToInt(cooldown.remaining - (host.IsOwnCreatureFrozen() ? elapsed / 2 : elapsed));
    if (cooldown.IsRunning())
        return false;

    ClearCooldown();
    return true;
}
