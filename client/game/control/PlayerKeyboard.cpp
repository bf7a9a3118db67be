// The player module with the keyboard interface and the joystick, the skill-target step of both interfaces and the
// module's skill attack.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlSupport.h"
#include "client/game/control/JoystickInput.h"
#include "client/game/control/ObstacleStep.h"
#include "client/game/control/PlayerActions.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/process/SkillUseRules.h"
#include "client/gamedata/skill/SkillIds.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/status/StatusEffects.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "client/ui/joystick/JoystickMap.h"
#include "common/base/Clock.h"
#include "common/base/FrameTimers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
using namespace control;

// The bit pattern of `E_FAIL`. The cast makes it negative where `long` has 32 bits, as on Windows.
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr float kDiagonal = kPi / 4;
// A fixed speed along `forward`, negative so that the push goes backward. Unlike the forward push,
// it does not follow the character's run or walk speed.
constexpr float kBackJump = -4.285714f;
// The distances give the end point that is sent with a dodge, the speeds further down move the
// model. Each distance is 8.75 times its speed (39 * 8.75 = 341.25 and 30 * 8.75 = 262.5), so
// change them in pairs.
constexpr float kDodgeDistance = 341.25f;
constexpr float kShortDodgeDistance = 262.5f;
constexpr float kDodgeSpeed = 39.0f;
constexpr float kShortDodgeSpeed = 30.0f;
constexpr float kDodgeAcceleration = -1.1f;

// The direction codes for `Dodge`. 0 is left free to mean that no dodge was chosen; `Move` gets
// the same numbers, with 0 for forward.
constexpr uint8_t kRight = 1;
constexpr uint8_t kBack = 2;
constexpr uint8_t kLeft = 3;

/// The motion sheets that dodge farther and may dodge back.
bool IsLongDodgeSheet(const CY3DGeneralChrModel& model)
{
    const char* sheet = model.GetMotionSheetName();
    for (const char* name : {"CLASS_ROGUE", "WEAPON_SHADOW_OFF", "WEAPON_2CLAW", "WEAPON_2DA"})
        if (std::strcmp(sheet, name) == 0)
            return true;
    return false;
}

bool IsDodge(uint32_t action)
{
    return action == CreatureAction::DodgeLeft || action == CreatureAction::DodgeRight ||
           action == CreatureAction::DodgeBack;
}

// True for as long as the action is held, not just on the frame it goes down; the skill trigger
// asks `IsActionPressed` instead.
bool Action(uint8_t action)
{
    return CJoystickMap::IsActionDown(action);
}

int ContactOf(CY3DGeneralChrModel& model)
{
    return CSceneLayer::GetCharacterContactState(&model);
}

/// The creature's velocity for its lower action, past obstacles on foot, and the slide of a dodge.
void MoveModel(CCharacterControl& control, TAVCreature& me, CY3DGeneralChrModel& model, const CVector3& forward,
               const CVector3& side)
{
    // The status holds speeds in its own unit; the divisor turns them into the velocity that the
    // scene takes.
    const float run = control.status.runSpeed / kRunSpeedDivisor;
    const float walk = control.status.walkSpeed / kRunSpeedDivisor;
    const float dodge = IsLongDodgeSheet(model) ? kDodgeSpeed : kShortDodgeSpeed;
    CVector3 velocity;
    float acceleration = 0;
    // The lower channel decides, not the keys, so a run that an order started moves the model too.
    // `side` points to the character's left: a positive factor goes left, a negative one right.
    switch (me.channels.lower)
    {
    case 1:
    case 36:
    case 38:
        velocity = forward * run;
        break;
    case 4:
    case 40:
        velocity = forward * -walk;
        break;
    case 5:
        velocity = side * walk;
        break;
    case 6:
        velocity = side * -walk;
        break;
    case 8:
        velocity = forward * walk;
        break;
    case 22:
        velocity = side * dodge;
        acceleration = kDodgeAcceleration;
        break;
    case 23:
        velocity = side * -dodge;
        acceleration = kDodgeAcceleration;
        break;
    // The back dodge needs no short speed, because `UpdateKeyboard` offers it to the long sheets
    // alone.
    case 32:
        velocity = forward * -kDodgeSpeed;
        acceleration = kDodgeAcceleration;
        break;
    // In a leap the model keeps the push that `UpdateKeyboard` stored at take-off, so keys pressed
    // in the air do not steer it.
    case 34:
    case 35:
        velocity = me.GetMoveVector();
        break;
    default:
        break;
    }
    // Dodges and leaps fly as they were thrown.
    if (acceleration == 0 && me.channels.lower != 34 && me.channels.lower != 35 && velocity != CVector3{})
    {
        // The result may be bent along an obstacle. An empty one means that there is no way on,
        // and the velocity becomes zero.
        const std::optional<CVector3> way = StepPastObstacles(me.GetPosition(), velocity);
        velocity = way.value_or(CVector3{});
        // A run that the keys did not start, as the held run or a follow, stands too where it is blocked.
        if (!way)
            me.Stop();
    }
    // Handed over even when it is zero, as for an action that does not travel or a blocked step.
    CSceneLayer::SetCharacterMove(&model, velocity, acceleration);
}
/// A monster of the untouchable range whose prototype is gathered, not fought: the only target of the gathering
/// skills.
bool IsGatheringNode(uint32_t id)
{
    if (!IsMonsterKind(GetKind(static_cast<int32_t>(id))) || !IsUntouchable(static_cast<int32_t>(id)))
        return false;
    // The low 16 bits of a monster's id name its prototype: id 0x80031234 looks up 0x1234. An id
    // without a prototype counts as no node.
    const MonsterProtoType* prototype = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF);
    return prototype != nullptr && prototype->kind == MonsterKind::Gathering;
}

} // namespace

// Keeps a reference, so the owner has to outlive this object.
CPlayerControl::CPlayerControl(CCharacterControl& owner) : m_owner(owner) {}

// Settles which interface gets the frame, takes the pose from the model, then tries cast, skill,
// movement, dodge, jump and attack in that order. The closing steps set the velocity and send the
// predicted move; a return before them skips both for this frame.
long CPlayerControl::UpdateKeyboard(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y)
{
    CNetworkData* network = FindNetworkData();
    if ((network && network->actionState == CNetworkData::kActionLogout) || !GetControlled().creature)
        return kFail;

    CGameData* data = FindGameData();
    // Joystick input while the mouse interface is on switches to the keyboard interface first, and
    // the same frame then goes on below as a keyboard frame.
    if (CJoystickInput::GetInstance().HasInput() && data && data->input.mouseInterface)
    {
        data->input.mouseInterface = false;
        data->input.interfaceMark = 0;
        m_owner.SwitchInterfaceMode();
        ShowInterfaceEffect(true);
    }
    else if (!CJoystickInput::GetInstance().HasInput() && !m_owner.keyboardInterface)
    {
        UpdateMouse(worldHasMouse, interfaceWord, x, y);
        // The mouse interface has done the whole frame by now; the failure value tells the caller
        // that the keyboard part did not run.
        return kFail;
    }

    // Fetched again and checked in full: the test at the top asked for the creature alone, but
    // from here on the model is dereferenced as well.
    const Controlled own = GetControlled();
    if (!own.IsComplete())
        return kFail;
    TAVCreature& me = *own.creature;
    CY3DGeneralChrModel& model = *own.model;
    CCharacterControl::Orders& orders = m_owner.orders;
    const CInputState& input = CInputState::GetInstance();

    me.SetShadowMode(1);
    // Takes last frame's diagonal turn off before any direction is read. Otherwise holding W and A
    // would turn the model another 45 degrees every frame, and `forward` would be computed from
    // the slanted pose.
    model.SetDirection(model.GetDirection() - me.GetDiagonalTurn());
    me.SetDiagonalTurn(0);
    me.SetPosition(model.GetPosition());
    me.SetDirection(model.GetDirection());
    // With direction 0 the angle is -90 degrees: `forward` is (0, 0, -1) and `side` is (1, 0, 0).
    // Both lie level, so walking adds no height.
    const float a = -model.GetDirection() - kHalfPi;
    CVector3 forward = CVector3{std::cos(a), 0, std::sin(a)}.GetNormalized();
    const CVector3 side{std::cos(a + kHalfPi), 0, std::sin(a + kHalfPi)};

    // Remembers that the press began in the world. A button pressed over a window and then dragged
    // out does not attack, and a press while riding is dropped.
    if (!worldHasMouse)
        leftPress = false;
    else if ((input.IsLButtonPressed() || Action(JoystickAction::Attack)) && !IsRiding())
        leftPress = true;
    else if (input.IsLButtonPressed() || Action(JoystickAction::Attack))
        leftPress = false;
    else if (input.IsLButtonEdge())
        leftPress = false;

    m_owner.ShowPendingHits();
    // The idle action is settled on landing before the weapon switch is called; that callback may
    // be unset.
    if (me.CheckLanding(m_owner))
    {
        me.UpdateIdleAction();
        if (const auto switchWeapons = GetControlCallbacks().SwitchWeaponSetByKey)
            switchWeapons();
    }
    // Cleared for each frame. A cast that sets it below keeps a new skill and the movement keys
    // from being handled in the same frame.
    acted = false;
    const float ticks = GetTimerTicks(m_owner.GetControlTimer());

    const auto moveKey = [&](BYTE key, uint8_t action) { return IsKeyDown(key) || Action(action); };
    const bool keyW = moveKey('W', JoystickAction::Forward);
    const bool keyS = moveKey('S', JoystickAction::Back);
    const bool keyA = moveKey('A', JoystickAction::Left);
    const bool keyD = moveKey('D', JoystickAction::Right);
    const bool space = IsKeyDown(VK_SPACE) || Action(JoystickAction::DodgeOrJump);
    // Hold and Stun both stop the movement keys. The skill and the attack below test Stun alone,
    // so a held character can still use them.
    const bool blocked = HasEnchant(me, StatusEffect::Hold) || HasEnchant(me, StatusEffect::Stun);
    int32_t keyedTarget = -1;
    const bool triggerHeld = GetKeyedPartyTarget(keyedTarget);

    if (worldHasMouse && !me.motion.dead)
    {
        const int contact = ContactOf(model);
        const bool swimming = contact == static_cast<int>(ContactState::Water);

        // Carries on a cast that an earlier frame began, for as long as the trigger is held.
        if (me.motion.casting && triggerHeld)
        {
            acted = true;
            if (me.Cast(-1, -1))
                SendOwnMove(m_owner, me);
        }

        if (!acted && !swimming && !me.motion.sitting && !HasEnchant(me, StatusEffect::Stun) &&
            !IsDodge(me.channels.lower))
        {
            if (CanUseSelectedSkill(1))
            {
                // Such a linked skill ends the frame here, before the casting state is touched and
                // without a new velocity or a predicted move.
                if (data && data->IsSelectedSkillLinked() &&
                    (data->GetSelectedSkillTypeValue() == 4 || data->GetSelectedSkillTypeValue() == 1))
                    return 0;
                // Only marks the cast as begun, with a fresh start time and cleared counters. The
                // branch above calls `Cast` from the next frame on, if the trigger is still held.
                me.motion.casting = true;
                m_owner.aim.startTime = TickCount();
                m_owner.aim.counters = {};
            }
            else if ((input.IsRButtonPressed() || CJoystickMap::IsActionPressed(JoystickAction::SkillTrigger)) &&
                     data && data->status.GetSelectedItem())
            {
                const CSlotItem* selected = data->status.GetSelectedItem();
                // A skill item is not looked up in the skill table; it gives null and so ends in
                // the unknown-skill message.
                const SkillProtoType* skill = selected->GetType() == ItemType::SkillItem
                                                  ? nullptr
                                                  : CSkillMgr::GetInstance().GetSkillInfo(selected->GetProtoID());
                if (!skill)
                {
                    PrintSystemText(skilluse::kUnknownSkillText);
                    return 0;
                }
                if (skill->Type() == SkillType::Toggle)
                {
                    // The toggle of a skill bound to an item is sent again while the mana pays for it.
                    const SkillStep step = selected->GetStep();
                    const SkillGradeInfo& grade = skill->Grade(step.grade);
                    // With base cost 10, extra cost 2, cost per level 3 and level 4 this is 10 + 2
                    // + 4 * (2 + 3) = 32. Exactly 32 mana is enough.
                    const int cost =
                        grade.baseCost + grade.extraCost + step.level * (grade.extraCost + grade.costPerLevel);
                    if (data->status.character.mana >= cost)
                    {
                        CSlotItem* item = data->status.GetSelectedItem();
                        UpdateItemSkillToggle(item);
                        data->status.SetSelectedItem(item);
                    }
                    else
                        PrintSystemText(skilluse::kNoManaText);
                    return 0;
                }
            }
        }

        if (!acted && !blocked && IsControllable())
        {
            // Turns the visible model and records by how much, so that the start of the next frame
            // can undo it. The creature's own direction stays straight.
            const auto diagonal = [&](float turn) {
                me.SetDiagonalTurn(turn);
                model.SetDirection(model.GetDirection() + turn);
            };
            // Straight into an obstacle the character stands rather than running on the spot; at a slant the
            // model's step slides along it (`MoveModel`).
            const auto go = [&](uint8_t kind, const CVector3& way) {
                // Asks only whether there is a way on; the bent velocity itself is worked out
                // again in `MoveModel`.
                if (StepPastObstacles(me.GetPosition(), way))
                    me.Move(kind, ticks);
                else
                    me.Stop();
            };
            const float run = m_owner.status.runSpeed / kRunSpeedDivisor;
            const float walk = m_owner.status.walkSpeed / kRunSpeedDivisor;
            acted = true;
            // The pairs come before the single keys, or W alone would hide W with A. W wins over
            // S, and A over D, when both are held.
            if (keyW && keyA)
            {
                // From (0, 0, -1) and (1, 0, 0) this gives about (0.71, 0, -0.71). The changed
                // `forward` also serves the jump's push, `MoveModel` and the predicted move
                // further down.
                forward = (forward + side).GetNormalized();
                diagonal(-kDiagonal);
                go(0, forward * run);
            }
            else if (keyW && keyD)
            {
                forward = (forward - side).GetNormalized();
                diagonal(kDiagonal);
                go(0, forward * run);
            }
            else if (keyW)
                go(0, forward * run);
            else if (keyS && keyA)
            {
                // Minus `side`, because the backward step negates the vector: the way comes out
                // back and to the left, while the body turns the opposite way to W with A.
                forward = (forward - side).GetNormalized();
                diagonal(kDiagonal);
                go(2, forward * -walk);
            }
            else if (keyS && keyD)
            {
                forward = (forward + side).GetNormalized();
                diagonal(-kDiagonal);
                go(2, forward * -walk);
            }
            else if (keyS)
                go(2, forward * -walk);
            else if (keyA)
                go(3, side * walk);
            else if (keyD)
                go(1, side * -walk);
            else
                acted = false;
        }

        const bool sliding = CCollision::GetInstance().IsOnSteepSlope();
        // The entry's countdown runs after a dodge and holds the next dodge or jump back.
        const bool recovering = CSceneLayer::GetCharacterEntry(&model).countdown != 0;
        // `acted` is not asked here, so a dodge can be tried while a movement key has already
        // acted.
        const bool mayLeap = !HasEnchant(me, StatusEffect::Slow) && !sliding && !swimming && !recovering;
        bool dodged = false;
        if (mayLeap && space)
        {
            const bool longSheet = IsLongDodgeSheet(model);
            const float sideways = longSheet ? kDodgeDistance : kShortDodgeDistance;
            CVector3 shift;
            uint8_t kind = 0;
            if (keyA)
            {
                kind = kLeft;
                shift = side * sideways;
            }
            else if (keyD)
            {
                kind = kRight;
                shift = side * -sideways;
            }
            else if (keyS && longSheet)
            {
                // On the other sheets S with Space leaves the kind at 0, and the press goes on to
                // the jump below.
                kind = kBack;
                shift = forward * -kDodgeDistance;
            }
            if (kind != 0)
            {
                acted = true;
                // Set even if `Dodge` refuses, so that the same press of Space does not turn into
                // a jump.
                dodged = true;
                // Sends the place where the dodge is meant to end, while the local model is still
                // at its start and slides there through `MoveModel`.
                if (me.Dodge(kind))
                    m_owner.SendMove(static_cast<uint8_t>(me.channels.upper), static_cast<uint8_t>(me.channels.lower),
                                     me.GetDirection(), me.GetPosition() + shift);
            }
        }

        // The jump does not use `mayLeap`, so water is ruled out here again. Contact states 3 and
        // 4 bar a jump, though the dodge does not test for them.
        const bool jumpScene = contact != static_cast<int>(ContactState::Water) && contact != 4 && contact != 3;
        if (!dodged && !HasEnchant(me, StatusEffect::Slow) && !sliding && !recovering && space && jumpScene)
        {
            acted = true;
            if (me.Jump())
            {
                // Stays zero without W or S, which makes the jump go straight up. It is stored
                // before the move is sent.
                CVector3 push;
                if (input.IsKeyDown('W') || Action(JoystickAction::Forward))
                    push = forward * (m_owner.status.runSpeed / kRunSpeedDivisor);
                else if (input.IsKeyDown('S') || Action(JoystickAction::Back))
                    push = forward * kBackJump;
                me.SetMoveVector(push);
            }
            SendOwnMove(m_owner, me);
        }

        // Needs both the press that began in the world and the button or action still held, so the
        // attack is asked for again on every frame of a hold.
        if (!m_owner.status.skillEffectTargetMode && !HasEnchant(me, StatusEffect::Stun) &&
            CanAttackWithCurrentWeapon() && leftPress && orders.attackEnabled &&
            (input.IsButtonDown(MouseButton::Left) || Action(JoystickAction::Attack)) && !swimming)
        {
            // Leaves before the closing steps: with a ranged weapon over an untouchable creature,
            // this frame sets no velocity and sends no predicted move.
            if (HasRangedWeapon() && IsUntouchable(orders.hoverTarget))
                return kFail;
            if (CheckRangedRequirement())
            {
                acted = true;
                orders.attackRepeat = true;
                if (me.CheckActionCancel(-1, -1))
                    SendOwnMove(m_owner, me);
            }
        }
    }

    // Runs for a dead character or a pointer outside the world too. It comes before `MoveModel`,
    // which reads the lower action as the steps so far have left it.
    acted = FinishKeyboardFrame(m_owner, me, worldHasMouse, blocked, triggerHeld, acted);

    MoveModel(m_owner, me, model, forward, side);
    SendPredictedMove(m_owner, me, forward, side);
    return 0;
}

// Has two phases: while the skill can be aimed, the hovered creature becomes its target; once it
// is to be used, the aim ends and an interrupted attack may resume. `UpdateMouse` calls it before
// it handles the click and writes the returned creature back as the skill target.
TAVCreature* CPlayerControl::UpdateSkillTarget(TAVCreature* hovered, int32_t /*x*/, int32_t /*y*/)
{
    if (!GetControlCallbacks().CanUseSelectedSkill)
        return nullptr;
    CCharacterControl::Orders& orders = m_owner.orders;
    if (CanUseSelectedSkill(1))
    {
        skillAim = true;
        SetWorldInputFlag(0);
        StopFollowing(m_owner);
        if (!hovered)
            return nullptr;
        acted = true;
        attackTarget = -1;
        skillTarget = static_cast<int32_t>(hovered->GetId());
        // Aiming at another creature than the one under attack gives up the repeated attack, so
        // that it does not resume after the skill.
        if (skillTarget != orders.keptAttackTarget)
            orders.keepAttacking = false;
        if (const auto range = GetControlCallbacks().UpdateSelectedSkillRange)
            range(&skillTarget, 0);
        // Looked up again by id, because the callback was given the address of `skillTarget`.
        // Hidden creatures are refused outright, concealed ones only at relation 0.
        TAVCreature* aimed = FindCreature(skillTarget);
        if (!aimed || HasEnchant(*aimed, StatusEffect::Hidden) ||
            (GetRelation(skillTarget) == 0 && HasEnchant(*aimed, StatusEffect::Concealed)))
        {
            skillTarget = -1;
            aimed = nullptr;
        }
        // Told after the check, so a refused creature is reported as -1.
        if (const auto changed = GetControlCallbacks().OnTargetCreatureChanged)
            changed(&skillTarget);
        return aimed;
    }
    if (CanUseSelectedSkill(0))
    {
        skillAim = false;
        SetWorldInputFlag(0);
        StopFollowing(m_owner);
        acted = true;
        if (orders.keepAttacking)
        {
            // The attack goes on against the creature that the skill was aimed at. This has to
            // happen before `skillTarget` is cleared below.
            if (skillTarget != -1)
                attackTarget = skillTarget;
            orders.moving = false;
            orders.attacking = CanAttackWithCurrentWeapon();
            interactionOrder = false;
        }
        skillTarget = -1;
    }
    return nullptr;
}

namespace control
{
// Walks all creature ids, but only `targetId` can pass, and writes the accepted ids from the front
// of `ids`. The result is how many entries are valid.
size_t CollectAttackTargets(CCharacterControl& control, int32_t targetId, uint32_t skillWord, bool skipProtectedPlayers,
                            bool includeDead, bool structureFilter, AttackTargets& ids)
{
    size_t count = 0;
    const uint32_t skill = skillWord & 0xFFFF;
    // Covers 0x9E01 to 0x9EFF; 0x9E00 itself is outside. These skills accept gathering nodes
    // alone, and the filter leaves other skills as they are.
    const bool structureSkill = structureFilter && skill > 0x9E00 && skill <= 0x9EFF;
    std::vector<uint32_t> all;
    GetCreatureMgr().GetCreatureIdList(all);
    for (const uint32_t id : all)
    {
        // Stops at the capacity of the fixed array, before anything is written past its end.
        if (count == ids.size())
            break;
        TAVCreature* creature = GetCreatureMgr().GetCreature(id);
        if (!creature || !creature->GetModel() || static_cast<int32_t>(id) != targetId)
            continue;
        if (creature->motion.dead && !includeDead)
            continue;
        // Protection spares players alone; a monster with the same status stays a target.
        if (skipProtectedPlayers && GetKind(static_cast<int32_t>(id)) == CreatureKind::Player &&
            HasEnchant(*creature, StatusEffect::Protected))
            continue;
        if (structureSkill && !IsGatheringNode(id))
            continue;
        ids[count++] = static_cast<int32_t>(id);
        // The hit is shown while collecting, so for skills 3 and 4 a call has a visible effect
        // even if the caller sends nothing afterwards.
        if (skill == 3 || skill == 4)
            control.ShowHitOnCreature(*creature, static_cast<int32_t>(skill),
                                      CCharacterControl::HitFlinch::WhenTheFirstOverlayIsFree);
    }
    return count;
}

AttackRecord AttackRecordOf(uint32_t skillWord, int32_t grade, int32_t chargeLevel, int32_t level)
{
    // The casts keep the low bits: skill word 0x00019E05 becomes 0x9E05, and a level of 256 would
    // become 0.
    return {.attackId = static_cast<uint16_t>(skillWord),
            .level = static_cast<uint8_t>(level),
            .grade = static_cast<uint8_t>(grade),
            .chargeLevel = static_cast<uint8_t>(chargeLevel)};
}
} // namespace control

bool CPlayerControl::PlayAttackEffect(int32_t targetId, uint32_t skillWord, int32_t grade, int32_t chargeLevel,
                                      int32_t level, bool skipProtectedPlayers, bool includeDead)
{
    const Controlled own = GetControlled();
    // Nothing is collected or sent while the character is hidden, on board or riding. This comes
    // first because collecting may already show a hit.
    if (!own.creature || !own.model || HasEnchant(*own.creature, StatusEffect::Hidden) || own.creature->marks.onBoard ||
        IsRiding())
        return false;

    control::AttackTargets ids{};
    const size_t count =
        control::CollectAttackTargets(m_owner, targetId, skillWord, skipProtectedPlayers, includeDead, true, ids);
    if (count == 0)
        return false;
    // Passes on just the filled front of the array; the remaining entries are zeros, not targets.
    m_owner.SendAttack(own.creature->GetPosition(), own.creature->GetDirection() - kHalfPi,
                       AttackRecordOf(skillWord, grade, chargeLevel, level), std::span(ids).first(count));
    return true;
}
