/*
 * Switches the player between the keyboard interface with its follow camera and the other
 * interface with its orbit camera, and can also put the orbit camera behind the player at once.
 * Each way computes eye positions from the controlled creature's model, fills the camera's path
 * and sets the path mode together with the mode meant to come after it. The two cameras have their
 * own pitch and distance but share one yaw, so yaw and model direction are matched before an eye
 * is computed.
 */
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlSupport.h"

namespace
{
constexpr float kLookAtHeight = 150.0f;
constexpr float kPathSpeed = 0.16f;

/// The path of the camera from one placement to the other.
void StartPath(CControlCamera& camera, const CVector3& from, const CVector3& to, const CVector3& target)
{
    camera.path.start = from;
    camera.path.position = from;
    camera.path.end = to;
    camera.path.target = target;
    // The offset is reduced to its direction before scaling, so the camera starts at the same
    // speed however far apart the two placements are.
    camera.path.velocity = (to - from).GetNormalized() * kPathSpeed;
    camera.path.acceleration = {};
    camera.path.elapsed = 0;
}
} // namespace

void CCharacterControl::SwitchInterfaceMode()
{
    CControlCamera& camera = m_camera;
    CY3DGeneralChrModel* model = nullptr;
    if (TAVCreature* creature = GetCreatureMgr().GetControlledCreature())
        model = creature->GetModel();

    if (!keyboardInterface)
    {
        keyboardInterface = true;
        camera.mode = CControlCamera::kPath;
        camera.nextMode = CControlCamera::kFollow;
        if (!model)
            return;
        // The character faces where the camera looks.
        model->SetDirection(CControlCamera::kStartYaw - camera.yaw);
        // Both eyes look at the same point, 150 above the model's position, with the same yaw.
        // They differ only in pitch and distance: the second pair belongs to the follow camera,
        // the first to the orbit camera.
        const CVector3 target = model->GetPosition() + CVector3{0, kLookAtHeight, 0};
        const CVector3 follow =
            CControlCamera::SetCollisionPosition(target, -camera.yaw, camera.secondPitch, camera.secondDistance);
        const CVector3 orbit = CControlCamera::SetCollisionPosition(target, -camera.yaw, camera.pitch, camera.distance);
        StartPath(camera, orbit, follow, target);
        return;
    }

    // Without a model this way changes nothing and the keyboard interface stays on.
    if (!model)
        return;
    // Orders to move or attack end here, so that none carries over into the other interface.
    orders.moving = false;
    orders.attacking = false;
    // The inverse of the keyboard case: there the model takes its direction from the yaw, here the
    // yaw comes from the model. The two formulas undo each other, so switching there and back
    // without a turn keeps the yaw.
    camera.yaw = CControlCamera::kStartYaw - model->GetDirection();
    const CVector3 target = model->GetPosition() + CVector3{0, kLookAtHeight, 0};
    const CVector3 follow =
        CControlCamera::SetCollisionPosition(target, -camera.yaw, camera.secondPitch, camera.secondDistance);
    const CVector3 orbit = CControlCamera::SetCollisionPosition(target, -camera.yaw, camera.pitch, camera.distance);
    StartPath(camera, follow, orbit, target);
    keyboardInterface = false;
    camera.mode = CControlCamera::kPath;
    camera.nextMode = CControlCamera::kOrbit;
}

void CCharacterControl::PlaceCameraBehindPlayer()
{
    TAVCreature* creature = GetCreatureMgr().GetControlledCreature();
    CY3DGeneralChrModel* model = creature ? creature->GetModel() : nullptr;
    if (!model)
        return;
    CControlCamera& camera = m_camera;
    camera.yaw = CControlCamera::kStartYaw - model->GetDirection();
    const CVector3 target = model->GetPosition() + CVector3{0, kLookAtHeight, 0};
    const CVector3 eye = CControlCamera::SetCollisionPosition(target, -camera.yaw, camera.pitch, camera.distance);
    // Start, end and position are one point and the velocity is zero, so there is no way to
    // travel: the camera stands at the orbit eye from the start.
    camera.path.start = eye;
    camera.path.end = eye;
    camera.path.position = eye;
    camera.path.target = target;
    camera.path.velocity = {};
    camera.path.acceleration = {};
    keyboardInterface = false;
    camera.mode = CControlCamera::kPath;
    camera.nextMode = CControlCamera::kOrbit;
}
