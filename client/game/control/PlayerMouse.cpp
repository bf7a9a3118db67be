// The player module with the mouse interface: clicks on the ground, creatures and ground items, holding to run, and
// the orders that they give.

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlSupport.h"
#include "client/game/control/ObstacleStep.h"
#include "client/game/control/PlayerActions.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/process/PickRules.h"
#include "client/gamedata/status/StatusEffects.h"
#include "common/base/Clock.h"
#include "common/base/FrameTimers.h"

#include <cmath>
#include <memory>
#include <optional>

namespace
{
using namespace control;

constexpr int32_t kHoldToRun = 3000;
constexpr float kArrived = 70.0f;
constexpr float kKeepDirection = 150.0f;
constexpr float kMeleeReach = 150.0f;
constexpr float kInteractionReach = 1000.0f;
constexpr float kFollowDistance = 700.0f;
constexpr float kFollowStep = 490.0f;
constexpr float kAhead = 100.0f;
constexpr float kClickRun = 50.0f;
constexpr float kPlaneExtent = 1000000.0f;
constexpr float kMarkerOffset = 25.0f;
constexpr uint32_t kTargetLight = 0x00FF00;
constexpr float kLightHeight = 200.0f;
constexpr float kLightRange = 400.0f;
constexpr int kLightFrames = 6;
constexpr float kHoverHeight = 100.0f;

bool IsDodge(uint32_t action)
{
    return action == CreatureAction::DodgeLeft || action == CreatureAction::DodgeRight ||
           action == CreatureAction::DodgeBack;
}

CVector3 Horizontal(CVector3 v)
{
    v.y = 0;
    return v;
}

float HorizontalLength(const CVector3& v)
{
    return Horizontal(v).Length();
}

/// The ranged reach of a weapon type for the class.
float RangedReach(int32_t weaponType, uint16_t classId)
{
    if (weaponType == 17 && classId == 8)
        return 3000;
    if (weaponType == 18 && classId == 8)
        return 2400;
    if (weaponType == 17 && classId == 10)
        return 2100;
    return 1800;
}

int32_t WeaponTypeOf(TAVCreature& creature)
{
    const auto type = GetControlCallbacks().GetWeaponTypeByItemName;
    if (!type)
        return 0;
    const size_t slot = EquipmentPart::Weapon + (creature.GetWeaponSet() != 0);
    return type(creature.GetEquipment()[slot].c_str());
}

bool IsGround(const CVector3& point)
{
    return point.y != CSceneLayer::kNoPosition.y;
}

/// The ground under the cursor; where there is none, as over the sky, the place where the character stands, so that
/// such a click orders no run toward the pick's far-off mark.
CVector3 PickGroundOr(int32_t x, int32_t y, const CVector3& standing)
{
    const CVector3 point = CSceneLayer::PickPosition(x, y);
    return IsGround(point) ? point : standing;
}

/// Where the cursor's ray meets the level plane through `position`, or the picked ground.
CVector3 PickOnPlane(int32_t x, int32_t y, const CVector3& position)
{
    CSceneLayer::MakePickRay(x, y, BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight());
    const CVector3 start = CSceneLayer::PickOrigin;
    const CVector3 end = start + CSceneLayer::PickDirection * kPlaneExtent;
    const float h = position.y;
    const CVector3 a{-kPlaneExtent, h, -kPlaneExtent};
    const CVector3 b{kPlaneExtent, h, -kPlaneExtent};
    const CVector3 c{kPlaneExtent, h, kPlaneExtent};
    const CVector3 d{-kPlaneExtent, h, kPlaneExtent};
    const CVector3 first[] = {a, b, c};
    const CVector3 second[] = {a, c, d};
    float distance = 0;
    if (IntersectRayTriangle(start, end, TriangleCorners(first), distance) ||
        IntersectRayTriangle(start, end, TriangleCorners(second), distance))
        return start + (end - start).GetNormalized() * distance;
    return CSceneLayer::PickPosition(x, y);
}

/// A marker where the player clicked the ground.
void ShowClickMarker(const CVector3& point, const CVector3& cameraEye)
{
    // The marker's offset turns with the camera; a camera straight above the point keeps it unturned.
    const float across = cameraEye.x - point.x;
    const float angle = across != 0 ? 90.0f * (cameraEye.z - point.z) / across : 0.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const CVector3 at = point + CVector3{c + s, 0, kMarkerOffset * c - kMarkerOffset * s};
    auto marker = std::make_unique<CEffectScript>();
    if (!marker->Load("point.esf"))
        return;
    marker->SetStartPosition(at.x, at.y, at.z);
    marker->SetEndPosition(at.x, at.y, at.z);
    CSceneLayer::AddWorldEffect(std::move(marker));
}
} // namespace

void CPlayerControl::EndRunOn()
{
    StopFollowing(m_owner);
    SetWorldInputFlag(0);
    // The run on led to the ground under the pointer; ended by a press that walks nowhere, it leaves him standing.
    m_owner.orders.moving = false;
}

void CPlayerControl::UpdateMouse(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y)
{
    const Controlled own = GetControlled();
    if (!own.IsComplete() || GetCreatureMgr().GetCreatureCount() == 0)
        return;
    TAVCreature& me = *own.creature;
    CY3DGeneralChrModel& model = *own.model;
    CCharacterControl::Orders& orders = m_owner.orders;
    const CInputState& input = CInputState::GetInstance();

    if (m_owner.useCursor)
    {
        const POINT cursor = input.GetCursorPosition();
        x = cursor.x;
        y = cursor.y;
    }
    me.SetShadowMode(1);
    me.SetDirection(model.GetDirection());
    me.SetPosition(model.GetPosition());
    const CVector3 frameStart = me.GetPosition();
    m_owner.ShowPendingHits();

    acted = false;
    const float ticks = GetTimerTicks(m_owner.GetControlTimer());
    if (worldHasMouse && input.IsLButtonPressed())
        leftPress = true;
    else if (input.IsLButtonEdge())
    {
        // A hold ends wherever the button goes up, over a window too.
        leftPress = false;
        leftHold = false;
    }

    int32_t keyedTarget = -1;
    const bool triggerHeld = GetKeyedPartyTarget(keyedTarget);
    if (me.motion.casting && !triggerHeld)
        m_owner.aim.release = true;

    const bool leftDown = input.IsButtonDown(MouseButton::Left);
    const bool rightDown = input.IsButtonDown(MouseButton::Right);
    // Only the world's own hold counts: a press that a window took, held while the pointer slid off it onto the
    // ground, would otherwise finish the count of an earlier click and send the character running.
    if (interfaceWord == 0 && worldHasMouse && orders.holdToRunCountdown != 0 && leftDown && leftHold)
    {
        orders.holdToRunCountdown -= static_cast<int32_t>(ticks * 5);
        // A hold that ends exactly on time counts too, or it would stop the countdown without running.
        if (orders.holdToRunCountdown <= 0)
        {
            orders.holdToRunCountdown = 0;
            SetWorldInputFlag(1);
            StopFollowing(m_owner);
        }
    }

    if (me.CheckLanding(m_owner))
    {
        me.UpdateIdleAction();
        if (const auto switchWeapons = GetControlCallbacks().SwitchWeaponSetByKey)
            switchWeapons();
    }

    if (me.motion.casting && triggerHeld)
    {
        acted = true;
        CancelCountdowns();
        if (me.Cast(-1, -1))
            SendOwnMove(m_owner, me);
        worldHasMouse = false;
    }

    TAVCreature* target = nullptr;
    orders.pointedCreature = kNoCreature;
    if (interfaceWord == 0 && worldHasMouse && !me.motion.dead)
    {
        TAVCreature* hovered = nullptr;
        if (CY3DGeneralChrModel* picked = CSceneLayer::PickCharacter(x, y, &model))
            hovered = GetCreatureMgr().GetCreatureByModel(picked);
        if (hovered)
            orders.pointedCreature = static_cast<int32_t>(hovered->GetId());
        if (CanUseSelectedSkill(1) && triggerHeld && keyedTarget != -1)
            if (TAVCreature* member = FindCreature(keyedTarget))
                hovered = member;

        const auto targetChanged = GetControlCallbacks().OnTargetCreatureChanged;
        if (hovered)
        {
            if (skillTarget == -1)
            {
                orders.hoverTarget = static_cast<int32_t>(hovered->GetId());
                if (const auto range = GetControlCallbacks().UpdateSelectedSkillRange)
                    range(&orders.hoverTarget, 1);
                if (targetChanged)
                    targetChanged(&orders.hoverTarget);
            }
            if (leftHold && leftDown && hovered != &me)
            {
                CVector3 screen;
                if (BaseGraphicsLayer::ProjectToScreen(hovered->GetPosition() + CVector3{0, kHoverHeight, 0}, screen))
                    CInputState::GetInstance().SetCursorPosition(static_cast<int>(screen.x),
                                                                 static_cast<int>(screen.y));
            }
            if (skillAim && rightDown)
                if (TAVCreature* aimed = FindCreature(skillTarget))
                {
                    CVector3 screen;
                    if (BaseGraphicsLayer::ProjectToScreen(aimed->GetPosition() + CVector3{0, kHoverHeight, 0}, screen))
                        CInputState::GetInstance().SetCursorPosition(static_cast<int>(screen.x),
                                                                     static_cast<int>(screen.y));
                }
        }
        else if (skillTarget == -1)
        {
            orders.hoverTarget = kNoCreature;
            if (targetChanged)
                targetChanged(&orders.hoverTarget);
        }

        // The own figure, which the view brings under the pointer on the run to the skill's target, is no new target:
        // it would take the skill off the foe while the button is still held on it.
        const bool ownFigureOverTarget = hovered == &me && skillAim && skillTarget != -1;
        TAVCreature* skillCreature = UpdateSkillTarget(ownFigureOverTarget ? nullptr : hovered, x, y);
        target = hovered;

        const bool pressed = input.IsLButtonPressed();
        if (pressed)
        {
            leftHold = true;
            acted = true;
            StopFollowing(m_owner);
            SetWorldInputFlag(0);
            if (!hovered)
            {
                orders.pickedGroundItem = CSceneLayer::FindInstanceObject(x, y);
                attackTarget = -1;
                skillTarget = -1;
                orders.keepAttacking = false;
                orders.keptAttackTarget = kNoCreature;
                if (orders.pickedGroundItem == -1)
                {
                    orders.holdToRunCountdown = kHoldToRun;
                    const CVector3 point = CSceneLayer::PickPosition(x, y);
                    if (IsGround(point))
                        ShowClickMarker(point, m_owner.GetCamera().lastEye);
                }
            }
            else
            {
                const int32_t id = static_cast<int32_t>(hovered->GetId());
                if (m_owner.status.skillEffectTargetMode || HasEnchant(*hovered, StatusEffect::Concealed) ||
                    hovered == &me)
                {
                    orders.keepAttacking = false;
                    orders.keptAttackTarget = kNoCreature;
                }
                else
                {
                    orders.keepAttacking = true;
                    orders.keptAttackTarget = id;
                }
                attackTarget = id;
                skillTarget = -1;
                if (HasEnchant(*hovered, StatusEffect::Hidden) ||
                    (GetRelation(id) == 0 && HasEnchant(*hovered, StatusEffect::Concealed)))
                    attackTarget = -1;
            }
        }

        if (input.IsLButtonEdge())
            leftHold = false;
        else if (leftDown && !pressed && skillTarget != -1)
            attackTarget = skillTarget;

        if (!hovered)
        {
            target = FindCreature(attackTarget);
            if (!target)
                attackTarget = -1;
            if (!FindCreature(skillTarget))
                skillTarget = -1;
        }
        if (target && (target->motion.dead || target == &me))
        {
            // The own figure is nothing to act on; passing under the pointer on a run to another creature, it leaves
            // that order standing.
            if (target->motion.dead || attackTarget == static_cast<int32_t>(me.GetId()))
                attackTarget = -1;
            target = nullptr;
        }
        if (orders.keepAttacking)
        {
            TAVCreature* kept = FindCreature(orders.keptAttackTarget);
            if (!kept || kept->motion.dead)
            {
                orders.keepAttacking = false;
                orders.keptAttackTarget = kNoCreature;
            }
            else
                attackTarget = orders.keptAttackTarget;
        }
        if (skillCreature)
            skillTarget = static_cast<int32_t>(skillCreature->GetId());

        const bool leftOrder = leftPress && leftDown && leftHold;
        const bool rightOrder = rightDown && skillAim;
        if (leftOrder || rightOrder || triggerHeld)
        {
            if (leftOrder || rightOrder)
                orders.destination = PickGroundOr(x, y, me.GetPosition());
            TAVCreature* ordered = target ? target : FindCreature(attackTarget);
            if (ordered && ordered->GetModel())
                orders.destination = ordered->GetModel()->GetPosition();

            if (pressed && m_owner.status.skillEffectTargetMode)
            {
                orders.moving = orders.attacking = false;
                interactionOrder = false;
                leftPress = false;
                if (ordered && GetRelation(static_cast<int32_t>(ordered->GetId())) == 0)
                    if (const auto send = GetControlCallbacks().SendSkillEffectChange)
                        send(static_cast<int32_t>(ordered->GetId()));
                return;
            }

            if (leftDown && ordered)
            {
                const int32_t id = static_cast<int32_t>(ordered->GetId());
                const CreatureKind kind = GetKind(id);
                const int32_t relation = GetRelation(id);
                if (kind == CreatureKind::Npc || (relation != 0 && kind != CreatureKind::Monster))
                {
                    if (attackTarget != -1)
                    {
                        interactionOrder = true;
                        orders.moving = orders.attacking = false;
                    }
                    else
                        orders.moving = true;
                }
                else if (relation == 0)
                {
                    if (pressed)
                        orders.attackRepeat = orders.attackEnabled;
                    if (!orders.attackEnabled)
                        orders.moving = orders.attacking = false;
                    else if (attackTarget == -1)
                        orders.moving = true;
                    else
                    {
                        orders.moving = false;
                        orders.attacking = CanAttackWithCurrentWeapon();
                    }
                    interactionOrder = false;
                }
                // A friendly monster leaves the orders as they are.
            }

            TAVCreature* skillCreatureNow = FindCreature(skillTarget);
            if (skillCreatureNow && triggerHeld && GetKind(skillTarget) != CreatureKind::Npc)
            {
                orders.attacking = false;
                interactionOrder = false;
                skillOrder = true;
                // The skill order runs after its target wherever it goes. A run that the button began before it found
                // the target goes to the ground under the pointer, and left standing it would keep the skill from
                // ever being used.
                orders.moving = false;
            }
            else if (triggerHeld && skillTarget == -1 && skillAim)
                orders.moving = true;

            if (((leftDown && leftHold) || rightOrder) && !ordered && !skillCreatureNow)
            {
                runDirection = orders.destination - me.GetPosition();
                if (HorizontalLength(runDirection) <= kClickRun)
                    orders.moving = orders.attacking = false;
                else
                {
                    orders.moving = true;
                    orders.attacking = false;
                    lastVerticalDifference = -100.0f;
                }
                interactionOrder = false;
            }
        }
    }

    if (attackTarget != -1 || skillTarget != -1)
    {
        SetWorldInputFlag(0);
        StopFollowing(m_owner);
    }

    if (acted)
    {
        SetWorldInputFlag(0);
        StopFollowing(m_owner);
    }
    else if (GetWorldInputFlag())
    {
        CancelCountdowns();
        const float direction = me.GetDirection();
        const float a = -direction - kHalfPi;
        const CVector3 ahead = me.GetPosition() + CVector3{std::cos(a), 0, std::sin(a)} * kAhead;
        if (!worldHasMouse || interfaceWord != 0 || input.IsButtonDown(MouseButton::Middle))
            orders.destination = ahead;
        else
        {
            // A cursor over the sky meets neither the plane nor the ground: the run goes on ahead, not toward the
            // pick's far-off mark.
            const CVector3 point = PickOnPlane(x, y, frameStart);
            orders.destination = IsGround(point) ? point : ahead;
        }
        orders.moving = true;
        orders.attacking = false;
        interactionOrder = false;
    }

    if (orders.follow)
    {
        if (TAVCreature* followed = FindCreature(orders.followTarget))
        {
            const CVector3 toward = followed->GetPosition() - me.GetPosition();
            if (toward.Length() > kFollowDistance)
            {
                orders.destination = me.GetPosition() + toward.GetNormalized() * kFollowStep;
                orders.moving = true;
                orders.attacking = false;
                interactionOrder = false;
            }
        }
        else
        {
            StopFollowing(m_owner);
            orders.moving = false;
        }
    }

    const auto clearOrders = [&] {
        orders.moving = orders.attacking = false;
        interactionOrder = false;
        skillOrder = false;
    };
    // The way on along `v`, past what stands across it: along it at any plain slant, so that the run gets round it.
    // Where it stands straight in the way the character stands there, as near as it gets, rather than running on the
    // spot, turned toward where he meant to go, so that a click beyond a fence he already stands at still shows it was
    // taken. A walk to a point ends there; a chase or an approach keeps its creature, as every order does until it is
    // done or replaced, and runs on once the creature is no longer straight behind. `v` becomes the way taken, or
    // zero; `turned` tells whether that way bends along an obstacle.
    const auto wayPast = [&](CVector3& v, bool& turned) {
        const float pace = m_owner.status.runSpeed / kRunSpeedDivisor;
        const CVector3 straight = v.GetNormalized() * pace;
        const std::optional<CVector3> way = StepTowardGoal(me.GetPosition(), straight, v);
        turned = way && *way != straight;
        if (way)
            v = *way;
        else
        {
            CVector3 facing{straight.x, 0, straight.z};
            m_owner.TurnPlayerToward(facing);
            v = {};
            if (orders.moving)
                clearOrders();
            me.Stop();
        }
        return way.has_value();
    };
    const auto runToward = [&](CVector3& v) {
        bool turned = false;
        if (HasEnchant(me, StatusEffect::Hold) || HasEnchant(me, StatusEffect::Stun) || !IsControllable() ||
            !wayPast(v, turned))
            return;
        CVector3 facing = v;
        m_owner.TurnPlayerToward(facing);
        me.Move(0, 0);
    };

    CVector3 v;
    if (!me.motion.dead)
    {
        if (IsRiding())
        {
            orders.attacking = false;
            skillOrder = false;
        }
        if (orders.moving)
        {
            CancelCountdowns();
            v = orders.destination - me.GetPosition();
            if (v.y == lastVerticalDifference)
                v.y = 0;
            lastVerticalDifference = v.y;
            if (orders.pickedGroundItem == -1)
            {
                if (!GetWorldInputFlag() && v.Length() <= kArrived)
                {
                    orders.moving = orders.attacking = false;
                    interactionOrder = false;
                }
                else if (!HasEnchant(me, StatusEffect::Hold) && !HasEnchant(me, StatusEffect::Stun))
                {
                    if (v.Length() <= kKeepDirection)
                    {
                        // Near its end the run keeps its direction, so that it does not turn about the point it
                        // runs to; turned along an obstacle, it faces where it goes.
                        bool turned = false;
                        if (wayPast(v, turned))
                        {
                            CVector3 facing = turned ? v : runDirection;
                            m_owner.TurnPlayerToward(facing);
                            me.Move(0, 0);
                        }
                    }
                    else if (IsControllable())
                    {
                        runDirection = v;
                        runToward(v);
                    }
                }
            }
            else if (v.Length() <= kFieldItemReach)
            {
                clearOrders();
                if (const auto pickUp = GetControlCallbacks().PickUpGroundItemInReach)
                    pickUp(orders.pickedGroundItem);
                orders.pickedGroundItem = -1;
            }
            else
                runToward(v);
        }
        else if (orders.attacking)
        {
            if (IsUntouchable(attackTarget))
            {
                clearOrders();
                return;
            }
            if (CheckRangedRequirement())
            {
                CancelCountdowns();
                TAVCreature* attacked = FindCreature(attackTarget);
                if (!attacked)
                {
                    attackTarget = -1;
                    clearOrders();
                }
                else
                {
                    v = Horizontal(attacked->GetPosition() - me.GetPosition());
                    const int32_t weaponType = WeaponTypeOf(me);
                    const float reach = RangedReach(weaponType, own.record->identity.classId);
                    const bool ranged = weaponType == 17 || weaponType == 18;
                    if (orders.attackEnabled && ((ranged && v.Length() <= reach) || v.Length() <= kMeleeReach))
                    {
                        orders.lastAttackTarget = attackTarget;
                        if (!orders.keepAttacking)
                            clearOrders();
                        if (!HasEnchant(me, StatusEffect::Stun))
                        {
                            CVector3 toward = v;
                            m_owner.TurnPlayerToward(toward);
                            if (me.CheckActionCancel(-1, -1))
                                SendOwnMove(m_owner, me);
                        }
                    }
                    else if (!HasEnchant(me, StatusEffect::Hold))
                        runToward(v);
                }
            }
        }
        else if (interactionOrder)
        {
            CancelCountdowns();
            TAVCreature* other = FindCreature(attackTarget);
            if (!other)
            {
                attackTarget = -1;
                clearOrders();
            }
            else
            {
                v = Horizontal(other->GetPosition() - me.GetPosition());
                if (v.Length() <= kInteractionReach)
                {
                    const int32_t id = static_cast<int32_t>(other->GetId());
                    const CreatureKind kind = GetKind(id);
                    const bool talks = kind == CreatureKind::Npc || kind == CreatureKind::StructureMonster ||
                                       (kind == CreatureKind::Player && IsKeyDown(VK_SHIFT));
                    if (talks && GetRelation(id) != 0)
                    {
                        orders.interactionRequest = true;
                        orders.interactionTarget = attackTarget;
                    }
                    clearOrders();
                    attackTarget = -1;
                    // Reached, the creature is no longer the character's target: kept, it would come back as the
                    // attack target on the next frame and stay lit after the pointer has left it.
                    if (orders.keptAttackTarget == id)
                    {
                        orders.keepAttacking = false;
                        orders.keptAttackTarget = kNoCreature;
                    }
                    CVector3 toward = v;
                    m_owner.TurnPlayerToward(toward);
                }
                else
                    runToward(v);
            }
        }
        else if (skillOrder)
        {
            CancelCountdowns();
            TAVCreature* aimed = FindCreature(skillTarget);
            if (!aimed)
            {
                skillTarget = -1;
                clearOrders();
            }
            else
            {
                v = Horizontal(aimed->GetPosition() - me.GetPosition());
                if (v.Length() <= m_owner.status.selectedSkillRange)
                {
                    clearOrders();
                    if (HasEnchant(me, StatusEffect::Stun))
                        skillTarget = -1;
                    else
                    {
                        CVector3 toward = v;
                        m_owner.TurnPlayerToward(toward);
                        const bool swimming =
                            CSceneLayer::GetCharacterContactState(&model) == static_cast<int>(ContactState::Water);
                        if (swimming || me.motion.sitting)
                            skillTarget = -1;
                        else if (!IsDodge(me.channels.lower))
                        {
                            orders.hoverTarget = skillTarget;
                            if (CanUseSelectedSkill(1))
                            {
                                me.motion.casting = true;
                                m_owner.aim.startTime = TickCount();
                                m_owner.aim.counters = {};
                            }
                        }
                    }
                }
                else
                    runToward(v);
            }
        }
        else
            me.Stop();
    }

    if (!IsPlayerInActionMotion())
        SetCallbackValue(0);

    v = v.GetNormalized();
    CVector3 velocity;
    if (me.channels.lower == CreatureAction::Run)
        velocity = v * (m_owner.status.runSpeed / kRunSpeedDivisor);
    else if (me.channels.lower == CreatureAction::Walk)
        velocity = v * (m_owner.status.walkSpeed / kRunSpeedDivisor);
    CSceneLayer::SetCharacterMove(&model, velocity, 0);
    TAVCreature* lit = FindCreature(orders.hoverTarget);
    if (!lit)
        lit = FindCreature(attackTarget);
    if (lit && lit->GetModel())
        CSceneLayer::SetCharacterLight(lit->GetModel(), lit->GetPosition() + CVector3{0, kLightHeight, 0}, kTargetLight,
                                       kLightRange, kLightFrames);

    m_owner.UpdateSitAndRespawn(worldHasMouse);
    const CVector3 side = Vec3Cross(v, CVector3{0, 1, 0}).GetNormalized();
    SendPredictedMove(m_owner, me, v, side);
}
