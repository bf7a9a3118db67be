/*
 * Drives the vehicle that the player controls, one keyboard frame per Update call. Each update
 * fills a Frame from the controlled creature and its model, settles waiting hits and the landing,
 * and then offers the frame to a held cast, a new skill, steering, a jump and a shot, in that
 * order. The steering structs belong to the control and carry speed and angles from frame to
 * frame, while a Frame lives for one call. FinishKeyboardFrame then has the last word on whether
 * the frame acted, which decides between pushing and coasting, and the predicted move is sent at
 * the end. The long castle weapon takes the same path without steering.
 */
#include "client/core/GameData.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlSupport.h"
#include "client/game/control/PlayerActions.h"
#include "client/game/control/VehicleControl.h"
#include "client/game/creature/CreatureAction.h"
#include "client/gamedata/status/StatusEffects.h"
#include "common/base/Clock.h"
#include "common/base/GameTimers.h"

#include <algorithm>
#include <cmath>

namespace
{
// Speeds are divided by this before they are pushed, so a speed of 155 becomes a push of about
// 4.43.
constexpr float kTicksPerSecondOfSpeed = 35.0f;
// Negative because it scales the forward vector. Unlike the forward jump, it does not depend on
// the run speed.
constexpr float kBackJump = -4.285714f;
// Status effects that hold a vehicle where it is, and the one that keeps it from jumping.
/// In water a vehicle can neither fire nor start a skill, and it jumps from none of these.
constexpr int kInWater = static_cast<int>(ContactState::Water);
constexpr int kNoJumpContacts[] = {kInWater, static_cast<int>(ContactState::Free), 3};

const CVector3 kRollAxis = {-1, 0, 0};
const CVector3 kTurnAxis = {0, 1, 0};
const CVector3 kBankAxis = {0, 0, 1};

// The working data of one update. StartFrame fills the pointers, the direction and the two axes,
// and Settle fills contact and triggerHeld, so nothing may use me or model before StartFrame has
// returned true.
struct Frame
{
    TAVCreature* me = nullptr;
    CY3DGeneralChrModel* model = nullptr;
    // The facing without the diagonal turn. Turn adds the whole new offset to it, so offsets do
    // not pile up from frame to frame.
    float baseDirection = 0;
    CVector3 forward;
    CVector3 side;
    int contact = 0;
    bool triggerHeld = false;
    // Set by whichever step uses the frame. If it is still false after FinishKeyboardFrame, a
    // vehicle that steers coasts.
    bool acted = false;
};

/// Steps 1 and 2 of every vehicle frame: none without the vehicle or outside the keyboard interface. A castle
/// weapon turns back by its diagonal offset, as the player does; the others keep it out of the frame's direction.
bool StartFrame(const CCharacterControl& owner, Frame& frame, bool undoDiagonal)
{
    const control::Controlled own = control::GetControlled();
    if (!own.IsComplete() || !owner.keyboardInterface)
        return false;
    frame.me = own.creature;
    frame.model = own.model;
    frame.me->SetShadowMode(1);
    // The model leads here: the creature takes over its position and direction, so that the rest
    // of the frame starts from where the model stands.
    frame.me->SetPosition(frame.model->GetPosition());
    frame.me->SetDirection(frame.model->GetDirection());
    if (undoDiagonal)
    {
        // The model must turn back before the offset is cleared; in the other order 0 would be
        // subtracted and the model would stay turned.
        frame.model->SetDirection(frame.model->GetDirection() - frame.me->GetDiagonalTurn());
        frame.me->SetDiagonalTurn(0);
    }
    frame.baseDirection = frame.model->GetDirection() - frame.me->GetDiagonalTurn();
    // A direction of 0 gives an angle of minus a quarter turn, so forward is (0, 0, -1) and side
    // is (1, 0, 0). The diagonal turn is included, so pushes follow the way the model points and
    // not baseDirection.
    const float a = -frame.model->GetDirection() - kHalfPi;
    frame.forward = CVector3{std::cos(a), 0, std::sin(a)}.GetNormalized();
    frame.side = CVector3{std::cos(a + kHalfPi), 0, std::sin(a + kHalfPi)};
    return true;
}

/// Step 4: the hits that wait, the landing, and on the ground the idle action and the weapon-set key.
void Settle(CCharacterControl& owner, Frame& frame)
{
    owner.ShowPendingHits();
    // The idle action and the weapon-set key count only when the landing check passes, and the
    // callback may be unset.
    if (frame.me->CheckLanding(owner))
    {
        frame.me->UpdateIdleAction();
        if (const auto switchWeapons = GetControlCallbacks().SwitchWeaponSetByKey)
            switchWeapons();
    }
    // Only the returned flag matters here; the target that the call fills in is dropped.
    int32_t target = -1;
    frame.triggerHeld = control::GetKeyedPartyTarget(target);
    frame.contact = CSceneLayer::GetCharacterContactState(frame.model);
}

// Opposite keys may both be held. The steering rules settle that: W wins over S, and A over D.
SteeringKeys HeldKeys()
{
    return {.forward = IsKeyDown('W'), .back = IsKeyDown('S'), .left = IsKeyDown('A'), .right = IsKeyDown('D')};
}

// Either effect stops steering and jumping. Firing and starting a skill test Stun alone, so a
// vehicle under Hold can still do both.
bool Held(const TAVCreature& me)
{
    return control::HasEnchant(me, StatusEffect::Hold) || control::HasEnchant(me, StatusEffect::Stun);
}

bool IsDodge(uint32_t action)
{
    return action == CreatureAction::DodgeLeft || action == CreatureAction::DodgeRight ||
           action == CreatureAction::DodgeBack;
}

/// Step 5a: a held cast goes on.
bool ContinueCast(CCharacterControl& owner, Frame& frame)
{
    TAVCreature& me = *frame.me;
    // The frame stays taken while the trigger is held, even when Cast returns false; only a cast
    // that succeeds is sent.
    if (!me.motion.casting || !frame.triggerHeld)
        return false;
    frame.acted = true;
    if (me.Cast(-1, -1))
        control::SendOwnMove(owner, me);
    return true;
}

/// Whether the selected skill may start casting now.
bool TriggerAllows(const Frame& frame)
{
    const TAVCreature& me = *frame.me;
    return frame.contact != kInWater && !me.motion.sitting && !control::HasEnchant(me, StatusEffect::Stun) &&
           control::CanUseSelectedSkill(1) && !IsDodge(me.channels.lower);
}

// Marks the cast as begun and restarts the aim clock and counters. Cast is not called here:
// ContinueCast does that on a later frame, once it sees the casting flag and a held trigger.
void StartCasting(CCharacterControl& owner, Frame& frame)
{
    frame.acted = true;
    frame.me->motion.casting = true;
    owner.aim.startTime = TickCount();
    owner.aim.counters = {};
}

/// Step 5b as the siege weapons, the drop ship and the long castle weapon have it: true when casting started.
bool StartSkill(CCharacterControl& owner, Frame& frame)
{
    if (!TriggerAllows(frame))
        return false;
    StartCasting(owner, frame);
    return true;
}

/// Step 5d: a jump, its push decided by the keys alone.
void Jump(CCharacterControl& owner, Frame& frame)
{
    TAVCreature& me = *frame.me;
    const bool recovering = CSceneLayer::GetCharacterEntry(frame.model).countdown != 0;
    if (control::HasEnchant(me, StatusEffect::Slow) || !IsKeyDown(VK_SPACE) || recovering ||
        std::ranges::find(kNoJumpContacts, frame.contact) != std::end(kNoJumpContacts))
        return;
    // The frame counts as used and the move is sent even when Jump refuses; only the push depends
    // on its result.
    frame.acted = true;
    if (me.Jump())
    {
        // With neither W nor S the push keeps its default value, so A and D have no influence. W
        // takes the owner's run speed, not the speed the steering has built up.
        CVector3 push;
        if (IsKeyDown('W'))
            push = frame.forward * (owner.status.runSpeed / kTicksPerSecondOfSpeed);
        else if (IsKeyDown('S'))
            push = frame.forward * kBackJump;
        me.SetMoveVector(push);
    }
    control::SendOwnMove(owner, me);
}

// Sets the offset from baseDirection instead of adding to the present facing: a base of 0.5 and a
// body turn of 90 degrees give about 2.07 radians. The forward vector was computed earlier, so
// this frame's push still follows the old facing.
void Turn(Frame& frame, float bodyTurn)
{
    frame.me->SetDiagonalTurn(bodyTurn * kRadiansPerDegree);
    frame.model->SetDirection(frame.baseDirection + frame.me->GetDiagonalTurn());
}

void Push(const Frame& frame, const CVector3& velocity)
{
    CSceneLayer::SetCharacterMove(frame.model, velocity, 0);
}

// Cuts the fraction off, since the steering counters are whole numbers: 1.9 ticks count as 1.
int32_t Ticks(GameTimer timer)
{
    return static_cast<int32_t>(GetTimerTicks(timer));
}

// A bone that the model lacks is skipped. The slot selects one of the transforms that Enter
// reserved on the node, so different turns on one node can stand side by side.
void Rotate(CY3DGeneralChrModel& model, int attachment, size_t slot, const CVector3& axis, float degrees)
{
    if (CY3DTransformNode* node = model.GetBoneTransformAt(attachment))
        node->SetTransform(slot, 0, 0, 0, axis.x, axis.y, axis.z, degrees);
}
} // namespace

// Reserves the transform slots before any update writes to them. An attachment that steers uses
// slot 1 and so needs at least two. Without a vehicle or a model, OnEnter is not called either.
void CVehicleControl::Enter()
{
    CY3DGeneralChrModel* model = vehicle ? vehicle->GetModel() : nullptr;
    if (!model)
        return;
    for (const VehicleAttachment& attachment : m_attachments)
        if (CY3DTransformNode* node = model->GetBoneTransformAt(attachment.index))
            node->ReserveTransforms(attachment.slots);
    OnEnter();
}

// The fire key and the left mouse button must both be held, and what counts as the fire key is up
// to the caller. True means the conditions were met, even if CheckActionCancel then refuses and no
// move is sent, so the caller treats the frame as used either way.
bool CVehicleControl::Fire(TAVCreature& me, bool fireKey, bool loopUpper)
{
    const CInputState& input = CInputState::GetInstance();
    if (m_owner.status.skillEffectTargetMode || control::HasEnchant(me, StatusEffect::Stun) ||
        !control::CanAttackWithCurrentWeapon() || !fireKey || !m_owner.orders.attackEnabled ||
        !input.IsButtonDown(MouseButton::Left) || CSceneLayer::GetCharacterContactState(me.GetModel()) == kInWater)
        return false;
    m_owner.orders.attackRepeat = true;
    if (loopUpper)
        me.channels.upperLooping = true;
    if (me.CheckActionCancel(-1, -1))
        control::SendOwnMove(m_owner, me);
    return true;
}

// The shared frame of both siege weapons. The short one counts its wheel ticks on the control
// timer and never fires; the long one uses the world timer and fires.
void CVehicleControl::DriveOnWheels(WheelSteering& steering, bool worldHasMouse, bool shortWeapon)
{
    Frame frame;
    if (!StartFrame(m_owner, frame, false))
        return;
    TAVCreature& me = *frame.me;
    Settle(m_owner, frame);
    bool wheelsMoved = false;
    // The order matters: a running cast is continued before a new skill is tried, and if either
    // takes the frame, steering, jumping and firing are skipped. Without the mouse in the world no
    // key is read here, but the code below still pushes or coasts.
    if (worldHasMouse && !me.motion.dead && !ContinueCast(m_owner, frame) && !StartSkill(m_owner, frame))
    {
        if (!Held(me))
        {
            const int32_t wheelTicks = Ticks(shortWeapon ? GameTimer::Control : GameTimer::World);
            const SteeringCase steered = steering.Steer(HeldKeys(), wheelTicks, Ticks(GameTimer::World));
            if (steered != SteeringCase::None)
            {
                frame.acted = true;
                wheelsMoved = true;
                // Move gets 0 for W and S alike; the sign of the steering speed is what makes the
                // push go backward.
                me.Move(0, GetTimerTicks(m_owner.GetControlTimer()));
            }
            if (steered == SteeringCase::Diagonal)
                Turn(frame, steering.bodyTurn);
            Jump(m_owner, frame);
        }
        if (!shortWeapon && Fire(me, IsKeyDown(VK_SPACE), true))
            frame.acted = true;
    }
    frame.acted = control::FinishKeyboardFrame(m_owner, me, worldHasMouse, Held(me), frame.triggerHeld, frame.acted);
    bodyTurn = steering.bodyTurn;

    // The action on the lower channel decides, not the keys. A frame used in another way, such as
    // by a cast, neither pushes nor coasts.
    if (me.channels.lower == CreatureAction::Run || me.channels.lower == CreatureAction::WalkBack)
        Push(frame, frame.forward * (steering.speed / kTicksPerSecondOfSpeed));
    else if (!frame.acted)
    {
        // Coasting comes first, so this push already uses the reduced speed.
        steering.Coast();
        Push(frame, frame.forward * (steering.speed / kTicksPerSecondOfSpeed));
        wheelsMoved = true;
    }
    if (wheelsMoved)
        ApplyWheels(*frame.model, steering);
    control::SendPredictedMove(m_owner, me, frame.forward, frame.side);
}

void CVehicleControl::ApplyWheels(CY3DGeneralChrModel& model, const WheelSteering& steering) const
{
    // Steer counts the wheel angle upward in both directions, so the direction of roll comes from
    // the sign of the speed: 90 degrees while reversing becomes -90.
    const float roll = steering.speed < 0 ? -steering.wheelAngle : steering.wheelAngle;
    // Rolling and the body turn share slot 0 and steering has slot 1, so a wheel can roll and
    // steer at once, but one attachment should not be both a rolling wheel and the body.
    for (const VehicleAttachment& attachment : m_attachments)
    {
        if (attachment.rolls)
            Rotate(model, attachment.index, 0, kRollAxis, roll);
        if (attachment.steers)
            Rotate(model, attachment.index, 1, kTurnAxis, steering.frontAngle);
        if (attachment.body)
            Rotate(model, attachment.index, 0, kTurnAxis, steering.rearAngle);
    }
}

void CLongSiegeWeaponControl::Update(bool worldHasMouse, int32_t, int32_t, int32_t)
{
    DriveOnWheels(steering, worldHasMouse, false);
}

void CShortSiegeWeaponControl::Update(bool worldHasMouse, int32_t, int32_t, int32_t)
{
    DriveOnWheels(steering, worldHasMouse, true);
}

// Flies the ship in a fixed order: height from the mouse buttons, then steering, the jump and the
// shot. The left button both sinks the ship and, with Space held, fires.
void CDropShipControl::Update(bool worldHasMouse, int32_t, int32_t, int32_t)
{
    Frame frame;
    if (!StartFrame(m_owner, frame, false))
        return;
    // The ship walks like the other vehicles, but flies: it keeps the height that the climb and the descent give it.
    CSceneLayer::SetCharacterGravity(frame.model, false);
    TAVCreature& me = *frame.me;
    Settle(m_owner, frame);
    if (worldHasMouse && !me.motion.dead && !ContinueCast(m_owner, frame) && !StartSkill(m_owner, frame))
    {
        if (!Held(me))
        {
            const CInputState& input = CInputState::GetInstance();
            CVector3 position = frame.model->GetPosition();
            const float ground = CTerrain::GetInstance().GetHeight(position.x, position.z);
            position.y = FlightSteering::Climb(position.y, input.IsButtonDown(MouseButton::Right),
                                               input.IsButtonDown(MouseButton::Left), ground);
            // Creature and model both get the new height before Move runs, so neither works from
            // the old one.
            me.SetPosition(position);
            frame.model->SetPosition(position);

            const SteeringKeys keys = HeldKeys();
            const SteeringCase steered = steering.Steer(keys, Ticks(GameTimer::Control), Ticks(GameTimer::World));
            const float step = GetTimerTicks(m_owner.GetControlTimer());
            if (steered != SteeringCase::None)
            {
                frame.acted = true;
                // The A key walks right, which moves the ship to its left.
                if (!keys.forward)
                    me.Move(keys.left ? 1 : 3, step);
                else
                    me.Move(0, step);
                // Applied for straight flight too, so that the bank is seen to level out again.
                Rotate(*frame.model, kBody, 0, kBankAxis, steering.bankAngle);
            }
            if (steered == SteeringCase::Diagonal)
                Turn(frame, steering.bodyTurn);
            Jump(m_owner, frame);
        }
        if (Fire(me, IsKeyDown(VK_SPACE), false))
            frame.acted = true;
    }
    frame.acted = control::FinishKeyboardFrame(m_owner, me, worldHasMouse, Held(me), frame.triggerHeld, frame.acted);
    bodyTurn = steering.bodyTurn;

    // Taken before any coasting, so the coasting push below still uses the speed from before that
    // frame's loss.
    const float scale = steering.speed / kTicksPerSecondOfSpeed;
    switch (me.channels.lower)
    {
    case CreatureAction::Run:
        Push(frame, frame.forward * scale);
        break;
    case CreatureAction::WalkLeft:
        Push(frame, frame.side * -scale);
        break;
    case CreatureAction::WalkRight:
        Push(frame, frame.side * scale);
        break;
    default:
        if (!frame.acted)
        {
            steering.Coast();
            Push(frame, frame.forward * scale);
            Rotate(*frame.model, kBody, 0, kBankAxis, steering.bankAngle);
        }
        break;
    }
    control::SendPredictedMove(m_owner, me, frame.forward, frame.side);
}

// False without game data. Without a vehicle skill there is no cooldown to wait for.
// CheckActionCancel stands last, so a running cooldown keeps it from being called.
bool CShortCastleWeaponControl::MayStartSkill(TAVCreature& me)
{
    // The short weapon's skill waits for its cooldown and needs an attack to start.
    const CGameData* game = FindGameData();
    const CSlotItem* skill = game ? game->battle.vehicleSkill.get() : nullptr;
    return game && (!skill || !skill->cooldown.IsRunning()) && me.CheckActionCancel(-1, -1);
}

void CLongCastleWeaponControl::Update(bool worldHasMouse, int32_t, int32_t, int32_t)
{
    Frame frame;
    if (!StartFrame(m_owner, frame, true))
        return;
    TAVCreature& me = *frame.me;
    const CInputState& input = CInputState::GetInstance();
    // The latch is set only while the world has the mouse and outlasts the frame until a button
    // edge clears it. Fire also wants the button down, so the latch alone never shoots.
    if (worldHasMouse && input.IsLButtonPressed())
        fireLatch = true;
    else if (input.IsLButtonEdge())
        fireLatch = false;
    Settle(m_owner, frame);
    if (worldHasMouse && !me.motion.dead && !ContinueCast(m_owner, frame))
    {
        // A skill that may not start leaves the frame to the shot, so one frame does one or the
        // other.
        if (TriggerAllows(frame) && MayStartSkill(me))
            StartCasting(m_owner, frame);
        else if (Fire(me, fireLatch, false))
            frame.acted = true;
    }
    frame.acted = control::FinishKeyboardFrame(m_owner, me, worldHasMouse, Held(me), frame.triggerHeld, frame.acted);
    // The weapon never moves, whatever its action.
    Push(frame, {});
    control::SendPredictedMove(m_owner, me, frame.forward, frame.side);
}
