/*
 * Sends a vehicle's skill attack, makes its siege object and places the camera around it each
 * step. The camera steps first pass a shared gate, which either ends the step, flies the free
 * camera or lets the module place its own view. Siege weapons and the drop ship then follow the
 * model and pass the body's turn on to the yaw, while castle weapons use the player camera's
 * helpers. The placing code dereferences the controlled creature and model unchecked, so it must
 * run after that gate.
 */
#include "client/game/control/VehicleControl.h"

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/control/ControlSupport.h"
#include "client/game/control/FreeCamera.h"
#include "client/game/control/PlayerActions.h"
#include "client/game/control/PlayerCamera.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/status/StatusEffects.h"

#include <algorithm>

namespace
{
constexpr float kVehicleHeight = 150.0f;
constexpr float kShortWeaponHeight = 610.0f;
/// The short weapons keep the follow camera this close.
constexpr float kShortWeaponDistance = 20.0f;
constexpr float kWheelStep = 50.0f;
constexpr float kMinDistance = 200.0f;
constexpr float kMaxDistance = 7000.0f;
} // namespace

void CVehicleControl::Update(bool, int32_t, int32_t, int32_t) {}

bool CVehicleControl::PlayAttackEffect(int32_t targetId, uint32_t skillWord, int32_t grade, int32_t chargeLevel,
                                       int32_t level, bool skipProtectedPlayers, bool includeDead)
{
    constexpr uint32_t kWithoutTarget = 0x8000;
    const control::Controlled own = control::GetControlled();
    // A hidden creature sends nothing, and the position and direction used below need the
    // creature.
    if (!own.creature || !own.model || control::HasEnchant(*own.creature, StatusEffect::Hidden))
        return false;
    control::AttackTargets ids{};
    const size_t count =
        control::CollectAttackTargets(m_owner, targetId, skillWord, skipProtectedPlayers, includeDead, false, ids);
    // The test reads the caller's word, not the one AttackSkillWord returns. The replacement
    // 0x9A01 has bit 15 set, so testing that would let every attack through without a target.
    if (count == 0 && (skillWord & kWithoutTarget) == 0)
        return false;
    // Only the first `count` entries of `ids` were filled; with none, an empty span goes out.
    m_owner.SendAttack(own.creature->GetPosition(), own.creature->GetDirection() - kHalfPi,
                       control::AttackRecordOf(AttackSkillWord(skillWord), grade, chargeLevel, level),
                       std::span(ids).first(count));
    return true;
}

TAVCreature* CVehicleControl::Create(int32_t id, const char* name, float x, float y, float z, float direction)
{
    // The result is stored even when it is null, so a refused creation also drops the previous
    // vehicle pointer.
    vehicle =
        GetCreatureMgr().AddSiegeObject(static_cast<uint32_t>(id), name ? name : "", {x, y, z}, direction, m_kindName);
    return vehicle;
}

bool CVehicleControl::StartCameraStep(int32_t turn, int32_t tilt)
{
    // Callers rely on IsComplete here when they later use the controlled pointers without a check.
    if (!control::GetControlled().IsComplete() || m_owner.cameraLock)
        return false;
    if (!m_owner.freeCamera.on)
        return true;
    control::FlyFreeCamera(m_owner, turn, tilt);
    return false;
}

void CVehicleControl::FollowVehicle(int32_t tilt, int32_t wheel, bool useWheel, float height)
{
    CControlCamera& camera = m_owner.GetCamera();
    // With the cursor off, tilt and wheel are ignored, but the yaw below still follows the body.
    if (m_owner.useCursor)
    {
        if (tilt != 0)
            (m_owner.keyboardInterface ? camera.secondPitch : camera.pitch) -=
                static_cast<float>(tilt) / kMouseCountsPerRadian;
        // At distance 6980 a wheel of 1 gives 7030, which is held at 7000.
        if (useWheel && wheel != 0 && m_owner.keyboardInterface)
            camera.secondDistance =
                std::clamp(camera.secondDistance + static_cast<float>(wheel) * kWheelStep, kMinDistance, kMaxDistance);
    }

    // The body turn is kept in degrees: the yaw takes only this frame's change of it.
    camera.yaw -= (bodyTurn - m_appliedBodyTurn) * kRadiansPerDegree;
    // If 10 degrees were applied and the body is now at 13, the yaw loses 3 degrees once; without
    // this store it would lose them again next step.
    m_appliedBodyTurn = bodyTurn;

    CY3DGeneralChrModel& model = *control::GetControlled().model;
    const CVector3 position = model.GetPosition();
    // The keyboard interface views the vehicle along its heading; otherwise the camera orbits by
    // its own angles.
    if (m_owner.keyboardInterface)
        camera.UpdateFollow(position.x, position.y, position.z, model.GetDirection() - kHalfPi, height, 0);
    else
        camera.UpdateOrbit(position.x, position.y, position.z, height, 0);
}

void CLongSiegeWeaponControl::UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel)
{
    if (StartCameraStep(turn, tilt))
        FollowVehicle(tilt, wheel, true, kVehicleHeight);
}

void CDropShipControl::UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel)
{
    if (StartCameraStep(turn, tilt))
        FollowVehicle(tilt, wheel, true, kVehicleHeight);
}

void CShortSiegeWeaponControl::UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel)
{
    if (!StartCameraStep(turn, tilt))
        return;
    // Set again on each step, and the wheel stays off below because its clamp would raise 20 to
    // the minimum of 200.
    m_owner.GetCamera().secondDistance = kShortWeaponDistance;
    FollowVehicle(tilt, wheel, false, kShortWeaponHeight);
}

void CLongCastleWeaponControl::CastleCamera(int32_t turn, int32_t tilt, int32_t wheel, bool useWheel)
{
    if (!StartCameraStep(turn, tilt))
        return;
    const control::Controlled weapon = control::GetControlled();
    control::TurnPlayerCamera(m_owner, *weapon.creature, *weapon.model, turn, tilt, wheel, false, useWheel);
    float height = kShortWeaponHeight;
    // With the wheel in use the height comes from the creature, model and record, and the distance
    // is left as the player set it.
    if (useWheel)
        height = control::GetLookAtHeight(*weapon.creature, *weapon.model, *weapon.record);
    else
        m_owner.GetCamera().secondDistance = kShortWeaponDistance;
    control::PlaceCharacterCamera(m_owner, *weapon.creature, *weapon.model, height, true);
}

void CLongCastleWeaponControl::UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel)
{
    CastleCamera(turn, tilt, wheel, true);
}

void CShortCastleWeaponControl::UpdateCamera(int32_t turn, int32_t tilt, int32_t wheel)
{
    CastleCamera(turn, tilt, wheel, false);
}
