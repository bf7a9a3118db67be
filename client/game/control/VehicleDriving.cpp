#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlSupport.h"
#include "client/game/control/PlayerActions.h"
#include "client/game/control/VehicleControl.h"
#include "client/game/creature/CreatureAction.h"
#include "common/base/GameTimers.h"

#include <cmath>

// TODO(T): the vehicle frame's casting, skill trigger and jump, and the short castle weapon's skill cooldown.

namespace
{
constexpr float kDegreesToRadians = control::kPi / 180.0f;
constexpr float kTicksPerSecondOfSpeed = 35.0f;
// Status effects that hold a vehicle where it is.
constexpr uint8_t kRooted = 19;
constexpr uint8_t kStunned = 20;
/// The scene type of a character in water, which cannot fire.
constexpr int kInWater = 5;

struct Frame
{
    TAVCreature* me = nullptr;
    CY3DGeneralChrModel* model = nullptr;
    float baseDirection = 0;
    CVector3 forward;
    CVector3 side;
};

/// Steps 1 and 2 of every vehicle frame: none without the vehicle or outside the keyboard interface.
bool StartFrame(const CCharacterControl& owner, Frame& frame)
{
    const control::Controlled own = control::GetControlled();
    if (!own.IsComplete() || !owner.keyboardInterface)
        return false;
    frame.me = own.creature;
    frame.model = own.model;
    frame.me->SetShadowMode(1);
    frame.me->SetPosition(frame.model->GetPosition());
    frame.me->SetDirection(frame.model->GetDirection());
    frame.baseDirection = frame.model->GetDirection() - frame.me->GetDiagonalTurn();
    const float a = -frame.model->GetDirection() - control::kPi / 2;
    frame.forward = CVector3{std::cos(a), 0, std::sin(a)}.GetNormalized();
    frame.side = CVector3{std::cos(a + control::kPi / 2), 0, std::sin(a + control::kPi / 2)};
    return true;
}

SteeringKeys HeldKeys()
{
    return {.forward = IsKeyDown('W'), .back = IsKeyDown('S'), .left = IsKeyDown('A'), .right = IsKeyDown('D')};
}

bool Held(const TAVCreature& me)
{
    return control::HasEnchant(me, kRooted) || control::HasEnchant(me, kStunned);
}

void Turn(Frame& frame, float bodyTurn)
{
    frame.me->SetDiagonalTurn(bodyTurn * kDegreesToRadians);
    frame.model->SetDirection(frame.baseDirection + frame.me->GetDiagonalTurn());
}

void Push(const Frame& frame, const CVector3& velocity)
{
    CSceneLayer::SetCharacterMove(frame.model, velocity, 0);
}

int32_t Ticks(GameTimer timer)
{
    return static_cast<int32_t>(GetTimerTicks(timer));
}
} // namespace

bool CVehicleControl::Fire(TAVCreature& me, bool fireKey, bool loopUpper)
{
    const CInputState& input = CInputState::GetInstance();
    if (m_owner.status.skillEffectTargetMode || control::HasEnchant(me, kStunned) ||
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

void CVehicleControl::DriveOnWheels(WheelSteering& steering, bool worldHasMouse, bool shortWeapon)
{
    Frame frame;
    if (!StartFrame(m_owner, frame))
        return;
    TAVCreature& me = *frame.me;
    me.CheckLanding(m_owner);
    bool acted = false;
    if (worldHasMouse && !me.motion.dead && !Held(me))
    {
        const int32_t wheelTicks = Ticks(shortWeapon ? GameTimer::Control : GameTimer::World);
        const SteeringCase steered = steering.Steer(HeldKeys(), wheelTicks, Ticks(GameTimer::World));
        if (steered != SteeringCase::None)
        {
            acted = true;
            me.Move(0, GetTimerTicks(m_owner.GetControlTimer()));
        }
        if (steered == SteeringCase::Diagonal)
            Turn(frame, steering.bodyTurn);
        if (!shortWeapon && Fire(me, IsKeyDown(VK_SPACE), true))
            acted = true;
    }
    if (!acted && !me.motion.dead)
        me.Stop();
    bodyTurn = steering.bodyTurn;

    if (me.channels.lower == CreatureAction::Run || me.channels.lower == CreatureAction::WalkBack)
        Push(frame, frame.forward * (steering.speed / kTicksPerSecondOfSpeed));
    else if (!acted)
    {
        steering.Coast();
        Push(frame, frame.forward * (steering.speed / kTicksPerSecondOfSpeed));
    }
    control::SendPredictedMove(m_owner, me, frame.forward, frame.side);
}

void CLongSiegeWeaponControl::Update(bool worldHasMouse, int32_t, int32_t, int32_t)
{
    DriveOnWheels(steering, worldHasMouse, false);
}

void CShortSiegeWeaponControl::Update(bool worldHasMouse, int32_t, int32_t, int32_t)
{
    DriveOnWheels(steering, worldHasMouse, true);
}

void CDropShipControl::Update(bool worldHasMouse, int32_t, int32_t, int32_t)
{
    Frame frame;
    if (!StartFrame(m_owner, frame))
        return;
    TAVCreature& me = *frame.me;
    me.CheckLanding(m_owner);
    bool acted = false;
    if (worldHasMouse && !me.motion.dead && !Held(me))
    {
        const CInputState& input = CInputState::GetInstance();
        CVector3 position = frame.model->GetPosition();
        const float ground = CTerrain::GetInstance().GetHeight(position.x, position.z);
        position.y = FlightSteering::Climb(position.y, input.IsButtonDown(MouseButton::Right),
                                           input.IsButtonDown(MouseButton::Left), ground);
        me.SetPosition(position);

        const SteeringKeys keys = HeldKeys();
        const SteeringCase steered = steering.Steer(keys, Ticks(GameTimer::Control), Ticks(GameTimer::World));
        const float step = GetTimerTicks(m_owner.GetControlTimer());
        if (steered != SteeringCase::None)
        {
            acted = true;
            // The A key walks right, which moves the ship to its left.
            if (!keys.forward)
                me.Move(keys.left ? 1 : 3, step);
            else
                me.Move(0, step);
        }
        if (steered == SteeringCase::Diagonal)
            Turn(frame, steering.bodyTurn);
        if (Fire(me, IsKeyDown(VK_SPACE), false))
            acted = true;
    }
    if (!acted && !me.motion.dead)
        me.Stop();
    bodyTurn = steering.bodyTurn;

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
        if (!acted)
        {
            steering.Coast();
            Push(frame, frame.forward * scale);
        }
        break;
    }
    control::SendPredictedMove(m_owner, me, frame.forward, frame.side);
}

void CLongCastleWeaponControl::Update(bool worldHasMouse, int32_t, int32_t, int32_t)
{
    Frame frame;
    if (!StartFrame(m_owner, frame))
        return;
    TAVCreature& me = *frame.me;
    // The weapon turns back by its diagonal offset, as the player does.
    frame.model->SetDirection(frame.model->GetDirection() - me.GetDiagonalTurn());
    me.SetDiagonalTurn(0);
    const CInputState& input = CInputState::GetInstance();
    if (worldHasMouse && input.IsLButtonPressed())
        fireLatch = true;
    else if (input.IsLButtonEdge())
        fireLatch = false;
    me.CheckLanding(m_owner);
    bool acted = false;
    if (worldHasMouse && !me.motion.dead && Fire(me, fireLatch, false))
        acted = true;
    if (!acted && !me.motion.dead)
        me.Stop();
    // The weapon never moves, whatever its action.
    Push(frame, {});
    control::SendPredictedMove(m_owner, me, frame.forward, frame.side);
}
