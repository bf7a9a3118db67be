#pragma once

// The player camera's steps, which the castle weapons use as well.

#include <cstdint>

class CCharacterControl;
class CY3DGeneralChrModel;
class TAVCreature;
struct CharData;

namespace control
{
/// 150 above the model; by the chest bone while sitting down or standing up and by race and sex while resting.
float GetLookAtHeight(TAVCreature& creature, CY3DGeneralChrModel& model, const CharData& record);
/// The turn, tilt and wheel of one frame; `joystick` adds the camera actions, `useWheel` the distance.
void TurnPlayerCamera(CCharacterControl& control, TAVCreature& creature, CY3DGeneralChrModel& model, int32_t dx,
                      int32_t dy, int32_t wheel, bool joystick, bool useWheel);
/// The orbit in mouse control, the follow behind the model in keyboard control. While the middle button is held
/// the player looks around with the camera's own yaw; a castle weapon follows the reversed yaw.
void PlaceCharacterCamera(CCharacterControl& control, TAVCreature& creature, CY3DGeneralChrModel& model, float height,
                          bool castleWeapon = false);
} // namespace control
