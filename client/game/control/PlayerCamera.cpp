/*
 * Turns and places the camera of the player's creature. UpdateCamera leaves early when something
 * it needs is missing or the camera is locked, hands over to the free camera when that is on, and
 * otherwise turns first and places second, so the placement uses the angles and distance just
 * changed. Turning works on the shared yaw and on the pitch and distance of the interface in use.
 * In keyboard control it also turns the model, whose direction the follow placement then reads.
 */
#include "client/game/control/PlayerCamera.h"

#include "client/core/GameData.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/control/ControlSupport.h"
#include "client/game/control/FreeCamera.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/CharData.h"
#include "client/ui/joystick/JoystickMap.h"

#include <algorithm>

namespace control
{
namespace
{
constexpr int32_t kJoystickTurn = 12;
constexpr float kWheelStep = 20.0f;
constexpr float kMinDistance = 100.0f;
constexpr float kMaxDistance = 1000.0f;
constexpr float kStandardHeight = 150.0f;

/// Look-at heights by race and sex: human man, human woman, Ormun man, Ormun woman.
struct HeightsBySex
{
    float man;
    float woman;
};
// These are added to the height of the chest bone, while the rest heights below are used as they
// are. The race is the row in both tables.
constexpr HeightsBySex kChestOffsets[] = {{34, 30}, {6, 19}};
constexpr HeightsBySex kRestHeights[] = {{54, 62}, {89, 176}};

const HeightsBySex* FindHeights(const HeightsBySex (&table)[2], const CharData& record)
{
    // A race beyond the table or a sex other than 1 and 2 has no heights, and the caller falls
    // back to the standard height.
    if (record.identity.race >= std::size(table) || (record.identity.sex != 1 && record.identity.sex != 2))
        return nullptr;
    return &table[record.identity.race];
}

float BySex(const HeightsBySex& heights, const CharData& record)
{
    // Any sex but 1 takes the woman's value, so the record must have passed FindHeights first.
    return record.identity.sex == 1 ? heights.man : heights.woman;
}
} // namespace

float GetLookAtHeight(TAVCreature& creature, CY3DGeneralChrModel& model, const CharData& record)
{
    const uint32_t lower = creature.channels.lower;
    if (lower == CreatureAction::SitDown || lower == CreatureAction::StandUp)
    {
        // While the creature sits down or stands up the height follows the chest bone, so the view
        // sinks and rises with the body.
        const HeightsBySex* offsets = FindHeights(kChestOffsets, record);
        const CY3DTransformNode* chest = model.GetBoneTransform("CHEST");
        if (offsets && chest)
            return chest->worldMatrix.GetTranslation().y + BySex(*offsets, record);
    }
    else if (lower == CreatureAction::Rest)
    {
        if (const HeightsBySex* heights = FindHeights(kRestHeights, record))
            return BySex(*heights, record);
    }
    return kStandardHeight;
}

void TurnPlayerCamera(CCharacterControl& control, TAVCreature& creature, CY3DGeneralChrModel& model, int32_t dx,
                      int32_t dy, int32_t wheel, bool joystick, bool useWheel)
{
    CControlCamera& camera = control.GetCamera();
    int32_t turn = dx;
    int32_t tilt = -dy;
    if (joystick)
    {
        // A held joystick action replaces the mouse's value rather than adding to it. With both
        // directions held, left wins over right and up over down.
        if (CJoystickMap::IsActionDown(JoystickAction::CameraTurnLeft))
            turn = kJoystickTurn;
        else if (CJoystickMap::IsActionDown(JoystickAction::CameraTurnRight))
            turn = -kJoystickTurn;
        if (CJoystickMap::IsActionDown(JoystickAction::CameraTiltUp))
            tilt = -kJoystickTurn;
        else if (CJoystickMap::IsActionDown(JoystickAction::CameraTiltDown))
            tilt = kJoystickTurn;
    }

    const bool middleHeld = CInputState::GetInstance().IsButtonDown(MouseButton::Middle);
    if (turn != 0)
    {
        const float angle = static_cast<float>(turn) / kMouseCountsPerRadian;
        // Yaw and model direction run in opposite senses, so the angle added here is subtracted
        // from the direction below and their sum stays the same. With the middle button held, or a
        // dead creature, the camera turns alone.
        camera.yaw += angle;
        // In keyboard control the character turns with the camera.
        if (control.keyboardInterface && !middleHeld && !creature.motion.dead)
            model.SetDirection(model.GetDirection() - angle);
    }
    // The choice yields the pitch itself, not a copy, so the sum lands in the pitch of the
    // interface in use. No limit is applied here, unlike the distance below.
    if (tilt != 0)
        (control.keyboardInterface ? camera.secondPitch : camera.pitch) +=
            static_cast<float>(tilt) / kMouseCountsPerRadian;
    if (useWheel && wheel != 0)
    {
        // A reference, so that the clamped value is written back to the camera. Each wheel step is
        // 20 units: three steps from 950 would give 1010 and stop at 1000.
        float& distance = control.keyboardInterface ? camera.secondDistance : camera.distance;
        distance = std::clamp(distance + static_cast<float>(wheel) * kWheelStep, kMinDistance, kMaxDistance);
    }
}

void PlaceCharacterCamera(CCharacterControl& control, TAVCreature& creature, CY3DGeneralChrModel& model, float height,
                          bool castleWeapon)
{
    CControlCamera& camera = control.GetCamera();
    const CVector3 position = model.GetPosition();
    // The orbit camera is given no yaw, so the model's direction plays no part in this call.
    if (!control.keyboardInterface)
        return camera.UpdateOrbit(position.x, position.y, position.z, height, 0);

    // The creature's diagonal turn is taken off, so the camera keeps to the direction without it.
    float yaw = model.GetDirection() - creature.GetDiagonalTurn() - kHalfPi;
    // The castle weapon has to be tested first, as the plain middle-button case below would take
    // it too. Here the camera's yaw is used whole and is not reset.
    if (CInputState::GetInstance().IsButtonDown(MouseButton::Middle) && castleWeapon)
        yaw = -camera.yaw;
    else if (CInputState::GetInstance().IsButtonDown(MouseButton::Middle))
    {
        // Looking around: only this frame's turn is carried.
        yaw = camera.followYaw - camera.yaw;
        // The turn has been used up in `yaw`. Left in place, it would be subtracted again in the
        // next frame and the view would go on turning without input.
        camera.yaw = 0;
    }
    camera.UpdateFollow(position.x, position.y, position.z, yaw, height, 0);
}
} // namespace control

void CPlayerControl::Enter()
{
    // The cursor's movement stands in for the mouse deltas, and the wheel value of -1 brings the
    // camera one step nearer, within the limits, when the call gets as far as turning.
    const POINT movement = CInputState::GetInstance().GetCursorMovement();
    UpdateCamera(movement.x, movement.y, -1);
}

void CPlayerControl::UpdateCamera(int32_t dx, int32_t dy, int32_t wheel)
{
    // The pointers in `own` are dereferenced below without further tests, so an incomplete set has
    // to leave here. The lock holds back the free camera as well.
    const control::Controlled own = control::GetControlled();
    if (!own.IsComplete() || !FindGameData() || m_owner.cameraLock)
        return;
    // Tested before the cursor flag, so the free camera also flies while the cursor is not in use.
    // It gets no wheel.
    if (m_owner.freeCamera.on)
        return control::FlyFreeCamera(m_owner, dx, dy);
    if (!m_owner.useCursor)
        return;

    // Turning must come before placing: in the other order the view would show this frame's input
    // one call late.
    control::TurnPlayerCamera(m_owner, *own.creature, *own.model, dx, dy, wheel, true, true);
    control::PlaceCharacterCamera(m_owner, *own.creature, *own.model,
                                  control::GetLookAtHeight(*own.creature, *own.model, *own.record));
}
