// The per-frame timers of the player's skills and items, the effect at the hand while a skill is cast or aimed, the
// charge stages of a charged skill and the fills of the charge gauge.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCallbacks.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/ChargeRules.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/ui/joystick/JoystickMap.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"
#include "common/base/GameTimers.h"

#include <cmath>
#include <numbers>

namespace
{
// Runs the per-frame timers of the player's items, skills, shared cooldown groups and weapon swap,
// and drives the effect, the attack request and the charge gauge of a cast. A frame takes one of
// two cooldown paths, the full one or the one for an item awaiting use, and both finish in the
// same shared timers. Where a quick slot's cooldown has just ended, a light is placed over the bar
// if it is shown. The cast part keeps its state between frames in the casting effect and in the
// character control's charge: the frame that creates the effect also sends the attack, and later
// frames move the effect and raise the stage.
constexpr uint16_t kArcherSkill = 34819;
constexpr uint16_t kOrmunAimedSkill = 38150;
constexpr size_t kQuickSlotsShown = 10;

bool IsAimedReadySkill(uint16_t skill)
{
    return skill == kArcherSkill || skill == kOrmunAimedSkill;
}

// Gives null for a hidden bar as well as for a missing one, so callers need a single check before
// they place a light.
CQuickSlotDlg* ShownQuickSlotBar()
{
    CQuickSlotDlg* bar = GetQuickSlotDlg();
    return bar && bar->IsVisible() ? bar : nullptr;
}

// Takes an offset pair for each layout of the bar, since a slot lies elsewhere when the bar stands
// upright. The chosen pair is added to the bar's corner, so the light lands where the bar is now.
void ShowLight(const std::string& name, const CQuickSlotDlg& bar, int verticalX, int verticalY, int horizontalX,
               int horizontalY)
{
    auto light = std::make_unique<CEffectScript>();
    light->Load(name, true);
    const bool vertical = bar.IsVertical();
    light->SetScreenPoint(CVector2(static_cast<float>(bar.GetX() + (vertical ? verticalX : horizontalX)),
                                   static_cast<float>(bar.GetY() + (vertical ? verticalY : horizontalY))));
    GetEffectMgr().AddScriptEffect(std::move(light));
}

/// The light over a quick slot of the shown page, `shown` counted from the page's first slot.
void LightQuickSlot(const CQuickSlotDlg& bar, size_t shown)
{
    // Slots lie 26 pixels apart. For `shown` 2, n is 52: the light is "inter_light3.esf", at (28,
    // 127) from the corner of a vertical bar or at (72, 22) from that of a horizontal one.
    const int n = 26 * static_cast<int>(shown);
    ShowLight(Format("inter_light%d.esf", static_cast<int>(shown + 1)), bar, 28, 75 + n, 20 + n, 22);
}

void LightSelectedSkill(const CQuickSlotDlg& bar)
{
    ShowLight("inter_light6.esf", bar, 30, 25, 302, 27);
}

// Accepts null because the containers hold empty slots, and leaves an idle cooldown untouched.
void AdvanceIfRunning(CSlotItem* slot)
{
    if (slot && slot->cooldown.IsRunning())
        slot->UpdateCooldown();
}

/// Advances a running cooldown; true when it has just ended.
bool AdvanceAndEnded(CSlotItem* slot)
{
    return slot && slot->cooldown.IsRunning() && slot->UpdateCooldown();
}

// Turns a creature's angle into a unit vector on the ground plane. Angle 0 gives a = -π/2 and so
// (0, 0, -1); angle π/2 gives a = -π and so (-1, 0, 0).
CVector3 FacingOf(float angle)
{
    const float a = -angle - std::numbers::pi_v<float> / 2;
    CVector3 facing(std::cos(a), 0, std::sin(a));
    const float length = std::sqrt(facing.x * facing.x + facing.z * facing.z);
    return length > 0 ? CVector3(facing.x / length, 0, facing.z / length) : facing;
}
} // namespace

void CGameProcess::UpdateCooldowns()
{
    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    for (const SlotPtr& item : status.GetInventory().GetItems())
        AdvanceIfRunning(item.get());
    for (const SlotPtr& skill : status.classSkills)
        AdvanceIfRunning(skill.get());
    for (const SlotPtr& skill : status.skillSlots)
        AdvanceIfRunning(skill.get());
    for (const SlotPtr& skill : status.alternateSkills)
        AdvanceIfRunning(skill.get());
    for (const SlotPtr& skill : status.socialActions)
        AdvanceIfRunning(skill.get());
    for (const CSlotRef& skill : status.extraSkills)
        AdvanceIfRunning(skill.Get());

    CQuickSlotDlg* const bar = ShownQuickSlotBar();
    // Only two pages exist here: 10 shows slots 10 to 19, and any other value counts as the page
    // that starts at slot 0.
    const size_t page = game.input.quickSlotPage == 10 ? 10 : 0;
    const CSlotItem* const selected = status.GetSelectedItem();
    for (size_t i = 0; i < kQuickSlotCount; ++i)
    {
        CSlotItem* const slot = status.GetQuickSlot(i);
        // The advance stands first in the condition so that the timer runs even with the bar
        // hidden. With the operands swapped, cooldowns would stand still whenever there is no bar.
        if (!AdvanceAndEnded(slot) || !bar)
            continue;
        // Slots of the other page have run their timers too but get no light. On page 10, slot 13
        // lights the place `shown` 3.
        if (i >= page && i < page + kQuickSlotsShown)
            LightQuickSlot(*bar, i - page);
        // Compares the objects themselves, not their skills. One slot can set off both lights in
        // the same frame.
        if (selected && slot == selected)
            LightSelectedSkill(*bar);
    }
    UpdateSharedTimers();
}

// Stands in for UpdateCooldowns while a special item awaits use. Of the lists it advances only the
// inventory and the class skills, then the special item itself, which may be null.
void CGameProcess::UpdateSpecialSlotCooldown()
{
    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    for (const SlotPtr& item : status.GetInventory().GetItems())
        AdvanceIfRunning(item.get());
    for (const SlotPtr& skill : status.classSkills)
        AdvanceIfRunning(skill.get());

    CSlotItem* const special = status.GetSpecialItem(SpecialSlot::AwaitingUse);
    if (AdvanceAndEnded(special))
        if (CQuickSlotDlg* const bar = ShownQuickSlotBar())
        {
            // The special item is lit at the first place of the first page, so the other page
            // shows no light for it.
            if (game.input.quickSlotPage == 0)
                LightQuickSlot(*bar, 0);
            if (status.GetSelectedItem())
                LightSelectedSkill(*bar);
        }
    UpdateSharedTimers();
}

// Both cooldown paths end here, and a frame takes one of them, so these timers advance once a
// frame. Calling it from a further place would make them run too fast.
void CGameProcess::UpdateSharedTimers()
{
    CGameData& game = GetGameData();
    const int32_t milliseconds =
        static_cast<int32_t>(GetTimerTicks(GameTimer::Game) * static_cast<float>(kMillisecondsPerGameTick));
    // A group that has run out stays in the container at 0. With 10 left and a frame of 16 the
    // difference is -6, which is raised to 0.
    for (auto& [group, remaining] : game.status.cooldowns)
        remaining = std::max(remaining - milliseconds, 0);
    AdvanceIfRunning(game.GetPickedItem());
    if (!weaponSwap.swapReady)
    {
        // Counts on the Second timer, unlike the groups above, which count milliseconds. At zero
        // or below the swap is ready again and the remainder is dropped, so the next one starts
        // from a clean value.
        weaponSwap.cooldown -= GetTimerTicks(GameTimer::Second);
        if (weaponSwap.cooldown <= 0)
        {
            weaponSwap.swapReady = true;
            weaponSwap.cooldown = 0;
        }
    }
}

// Called each frame that reaches the input stage, with the effect file for an aimed skill. It
// first settles whether the kept effect still exists, then whether the cast goes on, and only then
// creates or moves the effect and advances the charge.
void CGameProcess::UpdateReadyEffects(std::string_view readyEffect)
{
    CGameData& game = GetGameData();
    const CreatureId ownId = GetNetworkData().ownCharacterId;
    TAVCreature* const own = GetCreatureMgr().GetCreature(ownId);
    if (!own || !own->GetModel() || !GetCreatureMgr().GetCharDataMgr().GetCharData(ownId))
        return;
    CEffectMgr& effects = GetEffectMgr();
    // The manager may have dropped the effect since the last frame, with the rest of the world's effects.
    if (castingEffect && effects.IsWorldEffectGone(castingEffect))
        castingEffect = nullptr;
    if (!own->motion.casting)
    {
        if (castingEffect)
            effects.DeleteWorldEffect(castingEffect);
        castingEffect = nullptr;
        return;
    }

    const CSlotItem* const slot = game.status.GetSelectedItem();
    if (!slot)
        return;
    const uint16_t skillId = slot->GetSkillID(false);
    CCharacterControl& control = GetCharacterControl();
    const CVector3 position = own->GetPosition();
    const CVector3 facing = FacingOf(own->GetDirection());
    // Used for a new effect and again every frame, so the effect follows the character as he moves
    // and turns. The end point stays at the creature's own position even when the start is at the
    // hand.
    const auto place = [&](CEffectScript& script) {
        script.SetDirection(-facing.x, -facing.y, -facing.z);
        CVector3 start = position;
        if (own->GetRace() == 1 && skillId == kOrmunAimedSkill)
            if (const CY3DTransformNode* hand = own->GetModel()->GetBoneTransform("L_HAND"))
            {
                // The bone's offset from the model is scaled before it is added, so the effect
                // sits at the hand of a larger or smaller character too.
                const float scale = GetCharacterModelScale(*own->GetModel());
                const CVector3 offset = hand->worldMatrix.GetTranslation() - own->GetModel()->GetPosition();
                start = position + offset * scale;
            }
        script.SetStartPosition(start.x, start.y, start.z);
        script.SetEndPosition(position.x, position.y, position.z);
    };

    if (castingEffect)
        place(*castingEffect);
    else
    {
        // Grade and level both 0 mean that the mana pays for no step. The charge is reset and
        // neither effect nor attack is made; as the effect stays null, the next frame tries again.
        const SkillStep paid = game.status.LimitSkillByMana(slot->GetStep());
        if (paid.grade == 0 && paid.level == 0)
        {
            control.charge.time = 0;
            control.charge.stage = 0;
            return;
        }
        auto script = std::make_unique<CEffectScript>();
        script->SetClassAndSex(game.status.character.profile.sex, static_cast<int32_t>(game.status.GetWeaponKind()));
        if (IsAimedReadySkill(skillId))
        {
            script->Load(std::string(readyEffect), true);
            // The aimed ready effects play their parts as one.
            script->SetCallerFlag(1);
        }
        else
            script->Load("casting_acol.esf", true);
        place(*script);
        castingEffect = effects.AddWorldEffect(std::move(script));
        // A new cast charges from its first stage.
        control.charge = {.pending = control.charge.pending, .stage = 0, .time = 0, .start = control.aim.startTime};

        // Sent only in the frame that creates the effect, not in those that merely move it. It
        // carries the step that the mana allows, not the slot's full step.
        OwnAttack attack{
            .attackerPosition = position,
            .direction = own->GetDirection() - std::numbers::pi_v<float> / 2,
            .attack = {.attackId = skillId, .firstFlag = true, .grade = paid.grade, .chargeLevel = paid.level},
            .targets = {.count = 1}};
        attack.targets.ids[0] = static_cast<CreatureId>(targets.skill);
        SendOwnAttack(attack);
    }

    const SkillProtoType* const skill = CSkillMgr::GetInstance().GetSkillInfo(skillId);
    if (!skill)
        return;
    const SkillStep step = game.status.LimitSkillByMana(game.status.CheckSkillStatRequirement(slot->GetStep()));
    // Five grade rows and five fills: a grade beyond them charges no further.
    if (step.grade >= kSkillGradeCount || control.charge.stage < 0 ||
        control.charge.stage >= static_cast<int32_t>(kSkillGradeCount))
        return;
    const uint32_t now = TickCount();
    // The unsigned difference stays right when the tick counter wraps: now 5 and start 4294967291
    // give 10.
    uint32_t elapsed = now - control.charge.start;
    if (own->GetEffect() && own->GetEffect()->IsEnchantSet(StatusEffect::Frozen))
        elapsed /= 2;
    const charge::Stage stage = charge::Advance(*skill, step, control.charge.stage, elapsed);
    control.charge.time = stage.time;
    // While the stage is held, the start moves along so that now minus start equals the held time.
    // With now 10000 and a time of 800 the start becomes 9200; left alone, the wait would count as
    // charge afterwards.
    if (stage.held)
        control.charge.start = now - static_cast<uint32_t>(stage.time);
    if (stage.rose)
    {
        // The new stage counts from now, and the zeroed time makes its fill below start empty.
        control.charge.stage = stage.stage;
        control.charge.start = now;
        control.charge.time = 0;
        if (CJoystickMap::IsActive())
            JoystickForceFeedback(2000, 2000, 100);
        auto up = std::make_unique<CEffectScript>();
        up->Load(skillId == kArcherSkill ? "Archer_up.esf" : "casting_acol_up.esf", true);
        up->SetStartPosition(position.x, position.y, position.z);
        up->SetEndPosition(position.x, position.y, position.z);
        effects.AddWorldEffect(std::move(up));
    }
    else if (stage.growing && CJoystickMap::IsActive())
        JoystickForceFeedback(100, 100, 100);

    // Every fill is emptied first, so the fill of a stage just left does not stay visible beside
    // the current one.
    for (const auto& fill : gauge.fills)
        if (fill)
            fill->SetFillRatio(0);
    if (const auto& fill = gauge.fills[static_cast<size_t>(control.charge.stage)])
        fill->SetFillRatio(charge::FillRatio(*skill, control.charge.stage, control.charge.time));
}
