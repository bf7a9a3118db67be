// The launch of the selected skill: the checks that may refuse it, its motion, and the cast record or the instant
// attack that carries it to the server.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/core/SkillTargets.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/cast/CastList.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/SkillUseRules.h"
#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/WireTypes.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/quickslot/QuickSlotDlg.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace
{
// The code given to the selected slot before launch; a non-zero answer turns on the check for
// blocking effects.
constexpr uint8_t kEffectLockCode = 11;

/// The gatherers' tools.
constexpr uint16_t kFirstTool = 4101;
// Both ends count, so 4101, 4102 and 4103 all pass as tools.
constexpr uint16_t kLastTool = 4103;

// These skills wait in AIMED_SHOT1 where others wait in CASTING; nothing else in the launch
// depends on it.
bool IsAimedSkill(uint16_t skill)
{
    return skill == 34819 || skill == 38150;
}

// Asked only after the gathering rules have accepted the skill, its grade and the monster; the
// tool is then a further condition.
bool NeedsTool(uint16_t skill)
{
    return skill == 40450 || skill == 40452;
}

// A range test over the enumerators: a type inserted between Potion and CashItem would also be
// used as an item while skills are blocked.
bool IsItemLike(ItemType type)
{
    return type >= ItemType::Potion && type <= ItemType::CashItem;
}

/// The upper actions of a cast or an aim that already runs.
bool IsCastingAction(uint32_t action)
{
    return action == 24 || action == 29 || action == 33;
}

// A row with no motion, by the marker or by an empty name, leaves the creature's present motion
// alone.
void PlayRowMotion(TAVCreature& own, const SkillGradeInfo& row)
{
    const std::string_view motion = row.motion.View();
    if (motion != kNoSkillMotion && !motion.empty())
        own.PlayMotionByName(std::string(motion));
}

/// Opens a cast record; the list owns it once it is listed.
void StartCast(int32_t target, uint16_t skill, uint16_t grade, uint32_t charge, const CSlotItem* slot)
{
    // The pointer frees the record when Start refuses it. After a success it must let go, or the
    // list would be left with a destroyed record.
    auto record = std::make_unique<CCastRecord>();
    if (record->Start(target, skill, grade, charge, slot))
        record.release();
}

// The main hand follows the active weapon set, while slot11 is read from a fixed slot, so the two
// may differ. An empty hand counts as ItemType::None and not as worn out; only an item with a
// count of 0 does.
skilluse::Hands HandsOf(const CGameData& game)
{
    const auto typeOf = [&](size_t slot) {
        const CSlotItem* item = game.status.GetEquipItem(slot);
        return item ? item->GetType() : ItemType::None;
    };
    const CSlotItem* main = game.status.GetEquipItem(EquipSlot::MainHand(game.status.weaponSet));
    return {.mainHand = main ? main->GetType() : ItemType::None,
            .mainHandWornOut = main && main->GetCount() == 0,
            .offHand = typeOf(EquipSlot::kOffHand),
            .slot11 = typeOf(EquipSlot::kMainHand)};
}
} // namespace

// Checks run first and leave by stop or refuse: the slot, the grade row, gathering, the status
// block, effects, target, mana, weapon. Only then does the motion start and the skill's type
// choose the launch. A new check belongs before the motion, since everything after it assumes a
// skill that may be used.
void CGameProcess::UseSelectedSkill()
{
    CGameData& game = GetGameData();
    CCharacterControl& control = GetCharacterControl();
    const CreatureId ownId = GetNetworkData().ownCharacterId;
    TAVCreature* const own = GetCreatureMgr().GetCreature(ownId);
    if (!own || !GetCreatureMgr().GetCharDataMgr().GetCharData(ownId))
        return;
    // Takes the target's address, so the target must be read after this call and not kept from
    // before it.
    UpdateSelectedSkillRange(&targets.skill, 0);

    // Ends an aim, a charge and a cast together. The chain step is left as it is; the path for an
    // empty slot clears that itself.
    const auto stop = [&] {
        control.aim.release = false;
        control.charge.pending = false;
        own->StopCasting();
        own->motion.casting = false;
    };
    // Stops the cast even when it has nothing to say. The chat gets one line until
    // skillMessageShown is cleared again, so a repeated refusal does not fill it; kNoText stays
    // silent and leaves the flag alone. An argument of 0 means a text without a number.
    const auto refuse = [&](int text, int argument = 0) {
        stop();
        if (skillMessageShown || text == skilluse::kNoText)
            return;
        const std::string line = argument != 0 ? FormatTableText(text, argument) : TableText(text);
        if (CChatDlg* chat = GetChatDlg())
            chat->AddMessage(line, ownId, ChatType::kNotice);
        skillMessageShown = true;
    };

    CSlotItem* const slot = game.status.GetSelectedItem();
    if (!slot)
    {
        stop();
        own->combat.chainStep = 0;
        own->combat.chainContinues = false;
        return;
    }
    // Letting go of Control cancels the launch unless the player is the target. Having no target,
    // -1, differs from the own identifier too, so it also cancels.
    if (CInputState::GetInstance().IsKeyUpEdge(VK_CONTROL) && targets.skill != static_cast<int32_t>(ownId))
        return stop();

    const uint16_t skillId = slot->GetSkillID(false);
    const SkillProtoType* const skill = CSkillMgr::GetInstance().GetSkillInfo(skillId);
    const uint8_t slotGrade = slot->GetGrade();
    // Five grade rows: a higher grade from a slot or a packet names no row.
    if (!skill || slotGrade >= kSkillGradeCount)
        return refuse(skilluse::kUnknownSkillText);
    const SkillGradeInfo& row = skill->grades[slotGrade];
    const SkillType type = skill->Type();

    // Gathering works only the monsters that it is meant for, with the right tool.
    const bool monster = targets.skill != -1 && (static_cast<uint32_t>(targets.skill) & kMonsterIdBit) != 0;
    // The test for -1 has to stay in the line above: all its bits are set, so an absent target
    // would otherwise pass as a monster.
    if (monster)
    {
        const uint32_t m = static_cast<uint32_t>(targets.skill) & 0xFFFF;
        if (skilluse::IsGatheringKind(m))
        {
            // Both halves are needed: the monster must accept this skill at this grade, and the
            // skill must be a gathering one. An attack on such a monster therefore stops without a
            // message.
            bool allowed = skilluse::IsGatheringAllowed(skillId, slotGrade, m) && type == SkillType::Gather;
            if (allowed && NeedsTool(skillId))
            {
                const CSlotItem* tool = game.status.GetEquipItem(EquipSlot::MainHand(game.status.weaponSet));
                allowed = tool && tool->GetProtoID() >= kFirstTool && tool->GetProtoID() <= kLastTool;
            }
            if (!allowed)
                return stop();
        }
        else if (type == SkillType::Gather)
            return stop();
    }
    else if (type == SkillType::Gather && targets.skill == -1)
        return stop();

    // Reason 0 lets everything go on, item-like slots included. Under any other reason an
    // item-like slot is still used as an item, and a skill is refused with the reason's text.
    if (const int reason = static_cast<int>(game.status.GetSkillUseBlock()); reason != 0)
    {
        if (IsItemLike(slot->GetType()))
        {
            stop();
            CQuickSlotDlg::UseItem(*slot);
            return;
        }
        const skilluse::ReasonText text = skilluse::TextOfReason(reason);
        return refuse(text.text, text.argument);
    }

    if (slot->GetIdIfGradeFlag(kEffectLockCode) != 0)
    {
        // A creature without an effect object answers no for each effect, so nothing blocks it.
        const CCreatureEffect* effects = own->GetEffect();
        const int text =
            skilluse::BlockingEffectText([&](uint8_t effect) { return effects && effects->IsEnchantSet(effect); });
        if (text != skilluse::kNoText)
            return refuse(text);
    }

    // Stays -1 unless a party member is keyed. It comes before the target check so that a keyed
    // member can serve a skill for which nothing was selected.
    int32_t keyed = -1;
    game.GetKeyedPartyTarget(&keyed);
    if (keyed != -1)
        targets.skill = keyed;

    // Another range test that relies on the order of the enumerators. A row whose value is 0 goes
    // on even without a target.
    const bool needsTarget = row.target >= SkillTarget::Friend && row.target <= SkillTarget::OtherFriend;
    if (needsTarget && row.value != 0 && targets.skill == -1)
        return refuse(skilluse::kNoTargetText);

    // A skill item is not held back by mana. For the rest an exact match is enough: a cost of 50
    // passes with 50 mana.
    if (slot->GetType() != ItemType::SkillItem &&
        skill->ManaCost(slotGrade, slot->GetCount()) > game.status.character.mana)
        return refuse(skilluse::kNoManaText);

    // An empty result means that the weapon fits. Any value refuses, even kNoText, which then
    // stops the skill silently.
    if (const std::optional<int> text = skilluse::CheckWeapon(row.weaponKind, skillId, HandsOf(game)))
        return refuse(*text);

    // A cast or aim already under way is not started again from its beginning.
    if (!IsCastingAction(own->channels.upper))
        own->PlaySkillMotion(IsAimedSkill(skillId) ? "AIMED_SHOT1" : "CASTING");

    switch (type)
    {
    case SkillType::Instant:
    case SkillType::Gather: {
        control.aim.release = false;
        control.charge.pending = false;
        own->StopCasting();
        const SkillGradeInfo& first = skill->grades[0];
        // Only the motion differs here: the cast record is still opened after the branches, as for
        // an unchained skill.
        if (own->CheckTimedFlag(true) && first.motion.View() == "SHOT")
        {
            game.input.attackIssued = 1;
            own->PlayMotionByName("JUMP_SHOT");
        }
        else if (skill->grades[0].chained != 0)
        {
            game.input.attackIssued = 1;
            CreatureCombat& chain = own->combat;
            // The step indexes the grade rows, so it is held within them: a stored 7 becomes 4.
            const int32_t step = std::clamp<int32_t>(chain.chainStep, 0, kSkillGradeCount - 1);
            PlayRowMotion(*own, skill->grades[static_cast<size_t>(step)]);
            uint8_t level = kChainLevel;
            // With a slot of grade 2, three launches send steps 0, 1 and 2. The first two carry
            // kChainLevel; the third carries the slot's count and sets the chain back to 0.
            if (step >= slotGrade)
            {
                level = slot->GetCount();
                chain.chainStep = 0;
                chain.chainContinues = false;
            }
            else
            {
                chain.chainStep = step + 1;
                chain.chainContinues = true;
            }
            StartCast(targets.skill, skillId, static_cast<uint16_t>(step), level, slot);
            own->motion.casting = false;
            skillMessageShown = true;
            // Leaves before the reset below, which would wipe the step just stored for the next
            // launch.
            return;
        }
        else
        {
            game.input.attackIssued = 1;
            PlayRowMotion(*own, first);
        }
        // Any unchained skill breaks a running chain, so the next chained one begins at step 0.
        own->combat.chainStep = 0;
        own->combat.chainContinues = false;
        // The record carries the grade and level that the requirement check gives back, which need
        // not be the slot's own.
        const SkillStep step = game.status.CheckSkillStatRequirement(slot->GetStep());
        StartCast(targets.skill, skillId, step.grade, step.level, slot);
        own->motion.casting = false;
        break;
    }
    case SkillType::Action: {
        PlayRowMotion(*own, row);
        own->combat.chainStep = 0;
        own->combat.chainContinues = false;
        const SkillStep step = game.status.CheckSkillStatRequirement(slot->GetStep());
        // The channels are read after the motion call; sent earlier, the move could still carry
        // the previous actions. This type opens no cast record.
        SendOwnMove(static_cast<uint8_t>(own->channels.upper), static_cast<uint8_t>(own->channels.lower),
                    own->GetDirection(), own->GetPosition());
        // The cooldown and the effect value are those of the slot's own grade, whatever the requirement allows.
        game.StartSkillCooldown(step.grade, row.lockCode != 0);
        control.PlayAttackEffect(targets.skill, skillId, step.grade, step.level, row.attackValue, true, false);
        own->motion.casting = false;
        break;
    }
    default: {
        // With neither a release nor a pending charge there is nothing to launch yet. The casting
        // motion begun above keeps running, and the message flag stays untouched.
        if (!control.aim.release && !control.charge.pending)
            return;
        control.aim.release = false;
        control.charge.pending = false;
        own->StopCasting();
        own->combat.chainStep = 0;
        own->combat.chainContinues = false;
        if (targets.skill != -1 && GetCreatureMgr().GetCreature(static_cast<uint32_t>(targets.skill)))
        {
            PlayRowMotion(*own, skill->grades[0]);
            // The charge stage takes the place of the slot's grade and is held to the existing
            // rows. A negative time becomes 0, because the conversion to unsigned would turn -1
            // into 4294967295.
            const int32_t stage = std::clamp<int32_t>(control.charge.stage, 0, kSkillGradeCount - 1);
            StartCast(targets.skill, skillId, static_cast<uint16_t>(stage),
                      static_cast<uint32_t>(std::max(control.charge.time, 0)), slot);
            own->motion.casting = false;
            skillMessageShown = true;
            return;
        }
        // In daylight a skill launched at nothing blends the sky's colours for a moment, by the scene's hour as an
        // effect's screen transition does.
        if (CSceneLayer::HourOfDay > 9 && CSceneLayer::HourOfDay < 16)
            StartWeatherBlend(1.0f, 1.0f, 30.0f);
        break;
    }
    }
    // A launch also sets the flag, so a refusal that follows while it is set adds no line to the
    // chat.
    skillMessageShown = true;
}
