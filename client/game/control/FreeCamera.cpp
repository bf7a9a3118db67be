/*
 * Moves the free camera for one call from mouse, numpad and keys, and takes the controlled
 * creature along. Rotation is worked out first, the step is turned into that new direction and
 * passed through the collision, and the result becomes both the camera's and the creature's
 * position.
 */
#include "client/game/control/FreeCamera.h"

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/collision/Collision.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/control/ControlSupport.h"

namespace control
{
namespace
{
// Radians per call for each numpad key held, added to the mouse's turn.
constexpr float kNumpadTurn = 0.008f;
constexpr float kSlowStep = 10.0f;
} // namespace

void FlyFreeCamera(CCharacterControl& control, int32_t dx, int32_t dy)
{
    // With Alt held nothing changes, neither view nor creature.
    if (IsKeyDown(VK_MENU))
        return;
    float turn = static_cast<float>(dx) / kMouseCountsPerRadian;
    float tilt = static_cast<float>(dy) / kMouseCountsPerRadian;
    if (IsKeyDown(VK_NUMPAD4))
        turn += kNumpadTurn;
    if (IsKeyDown(VK_NUMPAD6))
        turn -= kNumpadTurn;
    if (IsKeyDown(VK_NUMPAD8))
        tilt -= kNumpadTurn;
    if (IsKeyDown(VK_NUMPAD2))
        tilt += kNumpadTurn;

    const float step = IsKeyDown(VK_SHIFT) ? control.freeCamera.speed : kSlowStep;
    const CInputState& input = CInputState::GetInstance();
    CVector3 move;
    // Opposite keys cancel out. Directions add up without normalising: W with D at step 10 gives
    // (10, 0, 10), about 14.1 long.
    if (IsKeyDown('A') || IsKeyDown(VK_LEFT))
        move.x -= step;
    if (IsKeyDown('D') || IsKeyDown(VK_RIGHT))
        move.x += step;
    if (input.IsButtonDown(MouseButton::Right))
        move.y += step;
    if (input.IsButtonDown(MouseButton::Left))
        move.y -= step;
    if (IsKeyDown('W'))
        move.z += step;
    if (IsKeyDown('S'))
        move.z -= step;

    CViewCamera& view = CViewCamera::GetInstance();
    CMatrix world = MatrixRotationYawPitchRoll(view.GetYaw() - turn, view.GetPitch() - tilt, 0);
    const CVector3 from = view.GetPosition();
    // Transformed as a direction, so only the rotation counts.
    const CVector3 displacement = Vec3TransformNormal(move, world);
    ContactState contact{};
    const CVector3 to = CCollision::GetInstance().MoveBody(from, displacement, from, contact, false);
    world.SetTranslation(to);

    if (TAVCreature* creature = GetControlled().creature)
    {
        creature->SetPosition(to);
        if (CY3DGeneralChrModel* model = creature->GetModel())
            model->SetPosition(to);
    }
    // The inverse view matrix is the camera's own placement: the rotation above with the collided
    // position as translation.
    view.SetInverseViewMatrix(world);
}
} // namespace control
