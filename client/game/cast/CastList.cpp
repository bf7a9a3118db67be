/*
 * Follows the player's casts from their start to the last hit. A record starts as a skill, a shot
 * or a melee swing, sets up its effect if it has one, and hands itself to the installed list.
 * Update then counts hits from two sources: hit moments of world effects, and hit events of the
 * own character's model. The first hit resolves the attack, and the record goes when its hits are
 * used up or its effect is gone. Model events also start records here, for shots, chained skills
 * and plain swings.
 */
#include "client/game/cast/CastList.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacter.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/engine/character/manager/CharacterEntry.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/ui/joystick/JoystickMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace
{
// Not owned. While it is null, GetCastList gives out a list of its own.
CCastList* g_installed = nullptr;

constexpr uint16_t kAreaMeleeSkill = 37895;
constexpr uint16_t kSingleSwingSkill = 37637;
// Both tables are indexed by the combo step, clamped to 0 to 5, so they must keep the same length.
// Step 1 passes 30 and 0 to ResolveAttack, step 3 passes -10 and 20.
constexpr std::array<int32_t, 6> kFirstFigures = {-55, 30, -10, -10, -10, -10};
constexpr std::array<int32_t, 6> kSecondFigures = {0, 0, 0, 20, 20, 20};
constexpr uint16_t kMultiShotSkill = 34307;

bool IsRogueSheet(const char* sheet)
{
    return sheet && std::string_view(sheet) == "CLASS_ROGUE";
}

// A unit vector in the ground plane. Angle 0 faces (0, 0, -1), and a quarter turn, pi / 2, faces
// (-1, 0, 0).
CVector3 FacingVector(float angle)
{
    const float a = -angle - std::numbers::pi_v<float> / 2;
    CVector3 facing(std::cos(a), 0, std::sin(a));
    const float length = std::sqrt(facing.x * facing.x + facing.z * facing.z);
    if (length > 0)
        facing = CVector3(facing.x / length, 0, facing.z / length);
    return facing;
}

uint8_t WeaponKind()
{
    return static_cast<uint8_t>(GetGameData().status.GetWeaponKind());
}

// Null for an unknown skill or a grade outside the table, so callers can pass unchecked values.
const SkillGradeInfo* GradeOf(uint16_t skill, int grade)
{
    const SkillProtoType* const info = CSkillMgr::GetInstance().GetSkillInfo(skill);
    if (!info || grade < 0 || grade >= static_cast<int>(kSkillGradeCount))
        return nullptr;
    return &info->grades[static_cast<size_t>(grade)];
}

/// A world script of the player's, aimed along the facing and added to the world effects; null when refused.
CEffectScript* AddAimedEffect(std::unique_ptr<CEffectScript> script, TAVCreature& own, const CVector3& facing)
{
    // The script takes the opposite of the facing. The manager receives the ownership, so the
    // pointer returned below is only borrowed, and later uses ask the manager first whether the
    // effect is gone.
    script->SetDirection(-facing.x, -facing.y, -facing.z);
    script->SetEventCallback(&own, 0);
    return GetEffectMgr().AddWorldEffect(std::move(script));
}

void SendCast(int32_t target, const CVector3& point, uint16_t id, uint16_t grade)
{
    CastObject cast;
    cast.targetPoint = point;
    cast.attackId = id;
    cast.weaponType = WeaponKind();
    cast.grade = static_cast<uint8_t>(grade);
    SendCharCastObject(GameLink(), GetNetworkData().ownCharacterId, static_cast<CreatureId>(target), cast);
}
} // namespace

void Vec3Add(CVector3& out, const CVector3& a, const CVector3& b)
{
    out = CVector3(a.x + b.x, a.y + b.y, a.z + b.z);
}

// Call this on a heap object held by a unique_ptr. On true the list already owns the record, and
// the caller must release its own pointer, or the record would be deleted twice. On false it was
// not listed and still belongs to the caller.
bool CCastRecord::Start(int32_t targetId, uint16_t castId, uint16_t castGrade, uint32_t charge,
                        const CSlotItem* slotItem)
{
    target = targetId;
    id = castId;
    grade = castGrade;
    bool listed = false;
    if (IsSkill())
        listed = StartSkill(charge);
    else if (IsArrow())
        listed = StartArrow();
    else
        listed = StartMelee();
    firstHitSent = false;
    // Slot and id are noted now, but the item is used only at the first hit. OnHitMoment compares
    // both again, as the slot may hold something else by then.
    if (slotItem && slotItem->GetType() == ItemType::SkillItem)
        if (const CSlotItem* item = GetGameData().status.FindInventoryItemById(slotItem->GetProtoID()))
        {
            usedItemSlot = item->GetPos().word;
            usedItemId = slotItem->GetProtoID();
        }
    return listed;
}

// Fits the charge to the mana, then builds the effect, sends the cast and lists the record. The
// tests that can fail, such as a missing own creature or target, come before the effect is added
// and before anything is sent or listed.
bool CCastRecord::StartSkill(uint32_t charge)
{
    const SkillProtoType* const info = CSkillMgr::GetInstance().GetSkillInfo(id);
    if (!info || grade >= kSkillGradeCount)
        return false;
    CGameData& game = GetGameData();

    const SkillGradeInfo* data = &info->grades[grade];
    uint32_t steps = 0;
    // For these two types the low byte of the charge already is the number of steps. For the
    // others the charge is divided: 950 with a charge step of 300 gives 3, up to the maximum. A
    // charge step of 0 gives no steps and avoids a division by zero.
    if (data->type == SkillType::Instant || data->type == SkillType::Gather)
        steps = charge & 0xff;
    else
        steps = data->chargeStep == 0 ? 0 : std::min<uint32_t>(charge / data->chargeStep, kMaxChargeSteps);

    // The lowest grade costs its base plus the steps: a base of 50 and 3 steps at 4 each make 62.
    // A higher grade adds to its own base at least what the full charge of the grade below costs
    // in steps.
    const auto costOf = [&](int g, uint32_t s) -> uint32_t {
        const SkillGradeInfo& own = info->grades[static_cast<size_t>(g)];
        if (g == 0)
            return own.baseCost + s * own.costPerLevel;
        const SkillGradeInfo& previous = info->grades[static_cast<size_t>(g - 1)];
        return own.baseCost + std::max<uint32_t>(kMaxChargeSteps * previous.costPerLevel, s * own.costPerLevel);
    };
    const uint32_t mana = game.status.character.mana;
    // Too little mana does not refuse the cast here. It can lower the steps and the grade instead.
    if (mana < costOf(grade, steps))
    {
        const uint16_t requestedBase = info->grades[grade].baseCost;
        for (int g = grade; g >= 0; --g)
        {
            if (mana < requestedBase)
                continue;
            const SkillGradeInfo& at = info->grades[static_cast<size_t>(g)];
            grade = static_cast<uint16_t>(g);
            // With 100 mana, a base of 40 and 15 per level, 4 steps are left. A level that costs
            // nothing gives 0 steps and avoids a division by zero.
            steps = at.costPerLevel == 0 ? 0 : (mana - at.baseCost) / at.costPerLevel;
            if (g == 0 ||
                kMaxChargeSteps * info->grades[static_cast<size_t>(g - 1)].costPerLevel < steps * at.costPerLevel)
                break;
        }
        // The grade may have dropped, and the code below must read the row of the new one.
        data = &info->grades[grade];
    }
    // The low byte of a charge or the division by the cost can exceed the maximum. An unlearned
    // skill, or a grade below the learned one, then counts as fully charged. Otherwise the learned
    // level is taken.
    if (steps > kMaxChargeSteps)
    {
        const LearnedSkillRecord* learned = game.status.FindLearnedSkill(data->id);
        if (!learned || (learned->grade != 0 && grade < learned->grade))
            steps = kMaxChargeSteps;
        else
            steps = learned->level;
    }
    chargeSteps = static_cast<uint8_t>(steps);
    // Decides how the record ends: a melee skill is served by the model's hit events and stays
    // listed even without an effect.
    melee = data->target == SkillTarget::Melee;

    TAVCreature* const own = FindOwnCreature();
    if (!own)
        return false;
    const CVector3 ownPosition = own->GetPosition();
    const CVector3 facing = FacingVector(own->GetDirection());

    const std::string_view effectName = data->effect.View();
    const size_t dot = effectName.rfind('.');
    std::unique_ptr<CEffectScript> nameScript;
    // A second script shows the skill's name: "fire.esf" leads to "fire_name.esf". An empty name,
    // the text "NULL", a name without a dot and three skills have none.
    if (!effectName.empty() && effectName != "NULL" && dot != std::string_view::npos && data->id != 38146 &&
        data->id != 39425 && data->id != 39427)
    {
        nameScript = std::make_unique<CEffectScript>();
        nameScript->SetSound2D(true);
        nameScript->Load(std::string(effectName.substr(0, dot)) + "_name.esf", true);
    }
    auto script = std::make_unique<CEffectScript>();
    script->SetClassAndSex(game.status.character.profile.sex, WeaponKind());
    // The player's own casts show while the options show the own character's effects.
    script->Load(std::string(effectName), game.GetEffectSwitches().own);

    // Set before the effect is added, from the hit count of the grade that is really cast.
    if (id == kMultiShotSkill)
        GetCharacterControl().projectileCount = data->hitCount;

    script->SetStartPosition(ownPosition.x, ownPosition.y, ownPosition.z);
    // Without a target the cast goes out with the player's own position as its point.
    CVector3 targetPoint = ownPosition;
    if (target != -1)
    {
        TAVCreature* const other = GetCreatureMgr().GetCreature(static_cast<uint32_t>(target));
        if (!other)
            return false;
        targetPoint = other->GetPosition();
        script->SetEndPosition(targetPoint.x, targetPoint.y, targetPoint.z);
        script->SetOwner(own->GetModel(), other->GetModel());
    }
    else if (melee)
    {
        CVector3 end;
        Vec3Add(end, ownPosition, CVector3(facing.x * 50, facing.y * 50, facing.z * 50));
        script->SetEndPosition(end.x, end.y, end.z);
    }
    // The result may be null. The record is listed all the same, and the next Update drops it
    // unless it is served by model events.
    effect = AddAimedEffect(std::move(script), *own, facing);
    if (nameScript)
    {
        // Centred, an eighth of the height from the top: on a screen of 800 by 600 that is the
        // point (400, 75).
        nameScript->SetScreenPoint(
            CVector2(BaseGraphicsLayer::GetScreenWidth() * 0.5f, BaseGraphicsLayer::GetScreenHeight() * 0.125f));
        GetEffectMgr().AddScriptEffect(std::move(nameScript));
    }

    swing = true;
    hitsTotal = data->hitCount;
    hitsDone = 0;

    SendOwnMove(70, 70, own->GetDirection(), ownPosition);
    SendCast(target, targetPoint, id, grade);

    GetCastList().Add(std::unique_ptr<CCastRecord>(this));
    game.StartSkillCooldown(grade, data->lockCode != 0);
    // This entry is separate from the record: it stays after the last hit and keeps following
    // until the effect itself is gone.
    if (data->tracked)
        GetCastList().AddTracked({target, effect});
    return true;
}

// A shot has one hit, which the hit moment of its effect resolves. Its script is loaded with the
// flag set, so unlike a skill it does not depend on the option for own effects.
bool CCastRecord::StartArrow()
{
    chargeSteps = 0;
    hitsTotal = 1;
    hitsDone = 0;
    swing = true;
    melee = false;
    TAVCreature* const own = FindOwnCreature();
    if (!own)
        return false;
    const CVector3 ownPosition = own->GetPosition();
    const CVector3 facing = FacingVector(own->GetDirection());

    auto script = std::make_unique<CEffectScript>();
    script->SetClassAndSex(GetGameData().status.character.profile.sex, WeaponKind());
    script->Load("arrow_normal.esf", true);
    script->SetStartPosition(ownPosition.x, ownPosition.y, ownPosition.z);
    CVector3 targetPoint = ownPosition;
    if (target != -1)
    {
        // A target that has left the view still gets the shot, which then leaves the own hand towards nothing.
        TAVCreature* const other = GetCreatureMgr().GetCreature(static_cast<uint32_t>(target));
        if (other)
        {
            targetPoint = other->GetPosition();
            script->SetEndPosition(targetPoint.x, targetPoint.y, targetPoint.z);
        }
        script->SetOwner(own->GetModel(), other ? other->GetModel() : nullptr);
    }
    effect = AddAimedEffect(std::move(script), *own, facing);
    SendCast(target, targetPoint, id, grade);
    GetCastList().Add(std::unique_ptr<CCastRecord>(this));
    return true;
}

// Adds no effect and sends nothing itself; the hits come from the model's events in
// UpdateHitEvents. The melee flag makes the record visible to FirstMeleeRecord and keeps Update
// from dropping it for its null effect.
bool CCastRecord::StartMelee()
{
    chargeSteps = 0;
    effect = nullptr;
    hitsDone = 0;
    melee = true;
    TAVCreature* const own = FindOwnCreature();
    if (!own)
        return false;
    swing = false;
    // The action on the upper channel decides the number of hits: 34 has two with the rogue's
    // motion sheet and one with another, 35 has four and 52 has three. These three clear the swing
    // flag, and other actions are a single hit with it set. A total of 0, without a model, ends
    // the record at its first event.
    switch (own->channels.upper)
    {
    case 34:
        hitsTotal = !own->GetModel() ? 0 : IsRogueSheet(own->GetModel()->GetMotionSheetName()) ? 2 : 1;
        break;
    case 35:
        hitsTotal = 4;
        break;
    case 52:
        hitsTotal = 3;
        break;
    default:
        hitsTotal = 1;
        swing = true;
        break;
    }
    GetCastList().Add(std::unique_ptr<CCastRecord>(this));
    return true;
}

void CCastList::Clear()
{
    m_records.clear();
    // The entries only borrow their effects, so clearing them leaves the effects with the manager.
    m_tracked.clear();
}

// Destroys the record, so pointers and references to it are invalid afterwards. An unknown or null
// pointer removes nothing.
void CCastList::Remove(const CCastRecord* record)
{
    std::erase_if(m_records, [record](const std::unique_ptr<CCastRecord>& kept) { return kept.get() == record; });
}

// Model events come last, so a shot or chained skill that they start gets its first effect update
// here in the next call. Melee records and kAreaMeleeSkill may go without an effect, because the
// model's hit events serve them.
void CCastList::Update()
{
    // A skill or a shot whose effect the manager refused would wait for a hit moment that never comes.
    std::erase_if(m_records, [](const std::unique_ptr<CCastRecord>& record) {
        return !record->melee && record->id != kAreaMeleeSkill && record->effect == nullptr;
    });
    UpdateWorldEffects();
    UpdateModelEvents();
}

void CCastList::UpdateWorldEffects()
{
    CEffectMgr& effects = GetEffectMgr();
    // Read once, so an effect added while the loop runs waits for the next call.
    const size_t count = static_cast<size_t>(effects.GetWorldEffectCount());
    // An effect that finishes leaves the list, so the one after it waits for the next frame.
    for (size_t i = 0; i < count; ++i)
    {
        const int32_t result = effects.UpdateWorldEffect(i);
        // 2 reports a hit moment. On 0 an effect has ended, and the entries that borrow it must go
        // before something uses the pointer.
        if (result == 2)
            OnHitMoment(i);
        else if (result == 0)
            DropGoneEffects();
    }
}

void CCastList::OnHitMoment(size_t effectIndex)
{
    CEffectMgr& effects = GetEffectMgr();
    CEffectScript* const script = effects.GetWorldEffect(effectIndex);
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [&](const auto& record) { return record->effect && record->effect == script; });
    // World effects without a record in this list are passed over.
    if (!script || found == m_records.end())
        return;
    CCastRecord& record = **found;

    // A script whose name contains one of these also marks the living target, at this and at later
    // hit moments. The place in the list plus one is the level: "A_Dfire3.esf" gives 3.
    static constexpr std::array<std::string_view, 5> kFireArrows = {"A_Dfire1.esf", "A_Dfire2.esf", "A_Dfire3.esf",
                                                                    "A_Dfire4.esf", "A_Dfire5.esf"};
    for (size_t level = 0; level < kFireArrows.size(); ++level)
    {
        if (script->GetName().find(kFireArrows[level]) == std::string::npos)
            continue;
        for (TAVCreature* creature = GetCreatureMgr().GetFirstCreature(); creature;
             creature = GetCreatureMgr().GetNextCreature())
            if (creature->GetModel() && !creature->motion.dead &&
                static_cast<int32_t>(creature->GetId()) == record.target)
                if (CCreatureEffect* hit = creature->GetEffect())
                    hit->AddHitEffect("CHEST", script->GetRotation(), static_cast<int32_t>(level + 1));
        break;
    }

    // The first hit settles the whole cast, with the total number of hits passed along. Later
    // moments are only counted.
    if (record.hitsDone == 0)
    {
        if (record.IsArrow())
            if (TAVCreature* target = GetCreatureMgr().GetCreature(static_cast<uint32_t>(record.target)))
                if (target->GetModel() && target->GetEffect())
                    target->GetEffect()->AddHitEffect("CHEST", script->GetRotation(), 0);
        const SkillGradeInfo* const data = record.IsSkill() ? GradeOf(record.id, record.grade) : nullptr;
        // Shots keep these defaults. Skills for friends and summons also reach protected players,
        // and the two targets for the dead include dead creatures.
        bool skipProtectedPlayers = true;
        bool includeDead = false;
        if (data)
        {
            skipProtectedPlayers = data->target != SkillTarget::Friend && data->target != SkillTarget::OtherFriend &&
                                   data->target != SkillTarget::Summon;
            includeDead = data->target == SkillTarget::DeadFriend || data->target == SkillTarget::DeadEnemy;
        }
        const CreatureId own = GetNetworkData().ownCharacterId;
        // A slot of 0 or more means that the cast came from an item. Using the item then takes the
        // place of the attack.
        if (record.usedItemSlot >= 0)
        {
            // The item may have been used up, moved or dropped while the cast flew: then the hit uses nothing.
            const ItemPos at{static_cast<ItemPosWord>(record.usedItemSlot)};
            const CSlotItem* item = GetGameData().status.FindInventoryItemByPos(at);
            if (item && item->GetProtoID() == record.usedItemId)
            {
                if (CClientSocket* socket = CClientSocket::GetInstance())
                    socket->SetStatus(ClientStatus::UseItem);
                SendCharUseItem(GameLink(), own, static_cast<CreatureId>(record.target), at.word);
            }
        }
        else
        {
            GetCharacterControl().PlayAttackEffect(record.target, record.id, record.grade, record.chargeSteps,
                                                   record.hitsTotal, skipProtectedPlayers, includeDead);
            if (CClientSocket* socket = CClientSocket::GetInstance(); socket && record.IsArrow())
                socket->SetStatus(ClientStatus::Idle);
        }
        GetGameData().input.attackIssued = 0;
        // Shots have no grade data and so give no feedback, nor do toggled skills and the five
        // listed below.
        if (CJoystickMap::IsActive() && data && data->type != SkillType::Toggle)
        {
            static constexpr std::array<uint16_t, 5> kWithoutForce = {34564, 34821, 38146, 38148, 38916};
            if (std::find(kWithoutForce.begin(), kWithoutForce.end(), record.id) == kWithoutForce.end())
                JoystickForceFeedback(2000, 2000, 1000);
        }
    }

    ++record.hitsDone;
    // With three hits in total, the third moment ends the cast. The reference is invalid after
    // this, so nothing may follow that uses it.
    if (record.hitsDone >= record.hitsTotal)
        Remove(&record);
}

// Asks the manager about the pointer and does not read through it. Records with a null effect
// stay, since plain melee swings have none.
void CCastList::DropGoneEffects()
{
    CEffectMgr& effects = GetEffectMgr();
    std::erase_if(m_records, [&](const std::unique_ptr<CCastRecord>& record) {
        return record->effect && effects.IsWorldEffectGone(record->effect);
    });
    std::erase_if(m_tracked, [&](const TrackedCastEffect& entry) { return effects.IsWorldEffectGone(entry.effect); });
}

// The pointer belongs to the list and is valid only until that record is removed.
CCastRecord* CCastList::FirstMeleeRecord()
{
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [](const auto& record) { return record->melee || record->id == kAreaMeleeSkill; });
    return found == m_records.end() ? nullptr : found->get();
}

void CCastList::UpdateModelEvents()
{
    TAVCreature* const own = FindOwnCreature();
    // This guards the calls below as well: they look the creature up again and use it, and its
    // model, without a test.
    if (!own || !own->GetModel())
        return;
    UpdateShotEvent();
    UpdateChainEvent();
    // Handled after the chain event, so a chain step that falls into the same update as the end of
    // its time window still counts.
    if (CSceneLayer::TakeCharacterEventCount(own->GetModel(), CharacterEvent::JustEnd) > 0)
    {
        own->combat.chainGrade = 0;
        own->combat.chainPending = false;
    }
    UpdateHitEvents();
    UpdateComboEvent();
    UpdateTrackedEffects();
}

void CCastList::UpdateShotEvent()
{
    TAVCreature* const own = FindOwnCreature();
    CGameProcess* const process = GetGameProcess();
    const int32_t attackTarget = process ? process->targets.attack : -1;
    const int32_t low = attackTarget & 0xffff;
    // For targets in this range the method leaves before the event is taken. With no target the
    // low half is 65535, which lies outside.
    if (low >= 3101 && low <= 3499)
        return;
    // The call stands first in the condition, so the event is taken even when there is no target
    // to shoot at.
    if (CSceneLayer::TakeCharacterEventCount(own->GetModel(), CharacterEvent::Shot) == 0 || attackTarget == -1)
        return;
    const ItemType weapon = GetGameData().status.GetWeaponKind();
    if (weapon != ItemType::Bow && weapon != ItemType::Crossbow)
        return;
    // Owned here until Start succeeds, so a refused shot is deleted on return.
    auto record = std::make_unique<CCastRecord>();
    if (record->Start(attackTarget, weapon == ItemType::Bow ? kCastArrow : kCastBolt, 0, 0, nullptr))
        record.release();
}

// Continues a chained skill with its next grade when the model reports the right moment and the
// button is held. The grade to cast waits in chainGrade and counts only while chainPending is set.
// Where the chain cannot go on, both are reset together.
void CCastList::UpdateChainEvent()
{
    TAVCreature* const own = FindOwnCreature();
    if (CSceneLayer::TakeCharacterEventCount(own->GetModel(), CharacterEvent::Just) == 0)
        return;
    const CInputState& input = CInputState::GetInstance();
    const bool held = input.IsButtonDown(MouseButton::Right) || CJoystickMap::IsActionDown(8);
    if (!held || !own->combat.chainPending)
        return;
    const CSlotItem* const slot = GetGameData().status.GetSelectedItem();
    const SkillProtoType* const skill = slot ? CSkillMgr::GetInstance().GetSkillInfo(slot->GetSkillID(false)) : nullptr;
    const int32_t grade = own->combat.chainGrade;
    // The skill is read from the slot selected now, which may have changed since the chain began,
    // so it is checked anew. The grade is checked before it indexes the table below.
    if (!skill || skill->grades[0].chained == 0 || grade < 0 || grade >= static_cast<int32_t>(kSkillGradeCount))
    {
        own->combat.chainGrade = 0;
        own->combat.chainPending = false;
        return;
    }
    const std::string motion(skill->grades[static_cast<size_t>(grade)].motion.View());
    // The motion of the grade must be the action right after the one playing: during action 40,
    // only 41 continues the chain.
    if (own->channels.upper + 1 != own->GetActionByName(motion))
    {
        own->combat.chainGrade = 0;
        own->combat.chainPending = false;
        return;
    }
    GetCharacterControl().chainFlag = true;
    if (motion != kNoSkillMotion)
        own->PlayMotionByName(motion);
    uint32_t charge = kChainLevel;
    // Grades below that of the slot item are cast with kChainLevel and prepare the next one. With
    // an item of grade 2, grade 1 sets up grade 2, which is then cast with the item's count as its
    // charge and ends the chain.
    if (grade >= slot->GetGrade())
    {
        charge = slot->GetCount();
        own->combat.chainGrade = 0;
        own->combat.chainPending = false;
    }
    else
    {
        own->combat.chainGrade = grade + 1;
        own->combat.chainPending = true;
    }
    const CGameProcess* const process = GetGameProcess();
    auto record = std::make_unique<CCastRecord>();
    if (record->Start(process ? process->targets.skill : -1, slot->GetSkillID(false), static_cast<uint16_t>(grade),
                      charge, slot))
        record.release();
    own->marks.launch = 0;
}

void CCastList::UpdateHitEvents()
{
    TAVCreature* const own = FindOwnCreature();
    uint32_t hand = CharacterEvent::Hit;
    int count = CSceneLayer::TakeCharacterEventCount(own->GetModel(), CharacterEvent::Hit);
    // The left hand is asked only when the first kind has no events. If both come at once, the
    // left one is not taken in this update.
    if (count == 0)
    {
        count = CSceneLayer::TakeCharacterEventCount(own->GetModel(), CharacterEvent::HitLeft);
        hand = CharacterEvent::HitLeft;
    }
    if (count == 0)
        return;
    CCharacterControl& control = GetCharacterControl();
    do
    {
        m_lastMeleeResult = false;
        CCastRecord* record = FirstMeleeRecord();
        if (!record)
        {
            auto made = std::make_unique<CCastRecord>();
            // A hit without a waiting record is a plain swing, so one is made on the spot for the
            // hand that struck. If it cannot start, the pointer still owns it and deletes it.
            if (!made->Start(0, hand == CharacterEvent::HitLeft ? kCastMeleeSecondHand : kCastMeleeFirstHand, 0, 0,
                             nullptr))
                break;
            record = made.release();
        }
        if (record->firstHitSent)
            control.ShowFollowUpHits();
        else
        {
            // Only the first hit resolves the attack; the branch above just shows the follow-ups.
            // Without grade data, as for a plain swing, protected players are skipped.
            const SkillGradeInfo* const data = record->IsSkill() ? GradeOf(record->id, record->grade) : nullptr;
            const bool skipProtected =
                !(data && (data->target == SkillTarget::Friend || data->target == SkillTarget::OtherFriend));
            // The clamp keeps the index inside the six entries of both tables.
            const size_t combo = static_cast<size_t>(std::clamp(own->combat.comboStep, 0, 5));
            // UpdateComboEvent reads this result later in the same update, and a false one ends
            // the combo.
            m_lastMeleeResult =
                control.ResolveAttack(record->id, static_cast<uint8_t>(record->grade), record->chargeSteps,
                                      static_cast<uint8_t>(record->hitsTotal), static_cast<float>(kFirstFigures[combo]),
                                      static_cast<float>(kSecondFigures[combo]), record->swing, skipProtected);
        }
        record->hitsDone = static_cast<uint16_t>(record->hitsDone + count);
        record->firstHitSent = true;
        // kSingleSwingSkill goes after one pass, whatever its total. The record may be deleted
        // here, which is why it is looked up again below.
        if (record->hitsDone >= record->hitsTotal || record->id == kSingleSwingSkill)
            Remove(record);
        record = FirstMeleeRecord();
        // The loop goes on only for a record with the melee flag. One that was found just by
        // kAreaMeleeSkill waits for the next hit event.
        if (!record || !record->melee)
            break;
    } while (true);
    GetGameData().input.attackIssued = 0;
}

void CCastList::UpdateComboEvent()
{
    TAVCreature* const own = FindOwnCreature();
    if (CSceneLayer::TakeCharacterEventCount(own->GetModel(), CharacterEvent::Cancel) == 0)
        return;
    CGameData& game = GetGameData();
    // A wish to swap weapons is answered at this point of the motion: it ends the combo, and the
    // request is cleared so that it counts once.
    if (game.own.weaponSwapRequest)
    {
        own->combat.comboStep = 0;
        game.own.weaponSwapRequest = false;
        return;
    }
    const CGameProcess* const process = GetGameProcess();
    const bool held = CInputState::GetInstance().IsButtonDown(MouseButton::Left) ||
                      (process && process->targets.attackLocked) || CJoystickMap::IsActionDown(9);
    // The combo needs a last attack that succeeded, a button held or a locked target, and a weapon
    // in hand. If one is missing, the next swing starts at step 0.
    if (!m_lastMeleeResult || !held || game.status.GetWeaponKind() == ItemType::None)
    {
        own->combat.comboStep = 0;
        return;
    }
    ++own->combat.comboStep;
    // With a combo count of 3 the steps run 0, 1, 2 and then return to 0. That last return leaves
    // early, so the running action is not set back as it is between the steps.
    if (own->combat.comboStep >= game.status.GetComboCount())
    {
        own->combat.comboStep = 0;
        return;
    }
    static constexpr std::array<uint32_t, 6> kChainable = {2, 17, 18, 19, 30, 31};
    const uint32_t action = own->channels.upper;
    if (std::find(kChainable.begin(), kChainable.end(), action) != kChainable.end())
    {
        own->SetAction(0, 0);
        own->marks.followStop = {1, 1, 0, 0};
    }
}

// Keeps these effects attached: the start follows the player and the end follows the target. If
// the target cannot be found, the end stays at its last position.
void CCastList::UpdateTrackedEffects()
{
    TAVCreature* const own = FindOwnCreature();
    const CVector3 start = own->GetPosition();
    for (const TrackedCastEffect& entry : m_tracked)
    {
        // The world's effects may have been emptied since the last step, by a zone move for one.
        if (GetEffectMgr().IsWorldEffectGone(entry.effect))
            continue;
        entry.effect->SetStartPosition(start.x, start.y, start.z);
        if (entry.target != -1)
            if (TAVCreature* target = GetCreatureMgr().GetCreature(static_cast<uint32_t>(entry.target)))
            {
                const CVector3 end = target->GetPosition();
                entry.effect->SetEndPosition(end.x, end.y, end.z);
            }
    }
}

// Gives a usable list even when none is installed. Records added to the fallback stay there and do
// not move to a list installed later.
CCastList& GetCastList()
{
    static CCastList fallback;
    return g_installed ? *g_installed : fallback;
}

// The list must outlive its installation: pass null or another list before destroying it, since
// the pointer is kept as it is.
void SetCastList(CCastList* list)
{
    g_installed = list;
}
