#pragma once

#include <cstdint>

class CCharacterControl;

namespace control
{
/// The administrators' flying camera: the view turns with the mouse and numpad, moves with the keys and buttons along
/// its own axes, and takes the controlled creature along. Nothing moves while Alt is held.
void FlyFreeCamera(CCharacterControl& control, int32_t dx, int32_t dy);
} // namespace control
