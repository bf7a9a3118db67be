/*
 * Turns the controller state held by the DirectInput devices into held buttons, coarse axis steps
 * and hat bits, and starts the force-feedback effect. The readers take the state as it stands at
 * the call and do not poll, so their answers are as fresh as the last poll. HasInput is built on
 * the other readers and shares their thresholds. The object's own state is the divisor, common to
 * the four axes.
 */
#include "client/game/control/JoystickInput.h"

#include "client/game/control/DirectInput.h"

#include <cmath>

namespace
{
const DIJOYSTATE2& State()
{
    return GetDirectInputDevices().joystickState;
}

/// The hat's direction bits by its angle in degrees, for the eight directions.
constexpr uint8_t kPovDirections[] = {
    CJoystickInput::kUp,    CJoystickInput::kUp | CJoystickInput::kRight,
    CJoystickInput::kRight, CJoystickInput::kRight | CJoystickInput::kDown,
    CJoystickInput::kDown,  CJoystickInput::kDown | CJoystickInput::kLeft,
    CJoystickInput::kLeft,  CJoystickInput::kLeft | CJoystickInput::kUp,
};
constexpr int kPovStep = 45;
} // namespace

CJoystickInput& CJoystickInput::GetInstance()
{
    // Built at the first call and shared by all callers, so a divisor set through one of them
    // holds for the others.
    static CJoystickInput reader;
    return reader;
}

bool CJoystickInput::IsButtonDown(uint8_t n) const
{
    // Both bounds come before the array read, so a number beyond the buttons or the array answers
    // false. DirectInput marks a held button with the high bit, 0x80.
    return n < GetDirectInputDevices().buttonCount && n < std::size(State().rgbButtons) &&
           (State().rgbButtons[n] & 0x80) != 0;
}

int CJoystickInput::GetAxisX() const
{
    // Integer division leaves a dead zone around the centre: with the divisor 200, 199 gives 0 and
    // -399 gives -1. SetDivisor turns 0 into 1, so the division is always defined.
    return State().lX / m_divisor;
}

int CJoystickInput::GetAxisY() const
{
    return State().lY / m_divisor;
}

int CJoystickInput::GetAxisZ() const
{
    return State().lZ / m_divisor;
}

int CJoystickInput::GetAxisRz() const
{
    return State().lRz / m_divisor;
}

uint8_t CJoystickInput::GetPovDirection() const
{
    // DirectInput gives the hat in hundredths of a degree clockwise from up, and all bits set, -1
    // here, when centred. 9000 becomes 90 degrees and index 2, right; 2250 becomes 22, which is no
    // multiple of 45, and answers 0.
    const auto pov = static_cast<int32_t>(State().rgdwPOV[0]);
    if (pov == -1)
        return 0;
    const int degrees = pov / 100;
    if (degrees < 0 || degrees % kPovStep != 0 || degrees / kPovStep >= static_cast<int>(std::size(kPovDirections)))
        return 0;
    return kPovDirections[degrees / kPovStep];
}

bool CJoystickInput::HasInput() const
{
    const uint8_t buttons = GetDirectInputDevices().buttonCount;
    for (uint8_t n = 0; n < buttons && n < std::size(State().rgbButtons); ++n)
        if (IsButtonDown(n))
            return true;
    // A stick inside the dead zone does not count as input, since the divided values are tested.
    if (GetAxisX() || GetAxisY() || GetAxisZ() || GetAxisRz())
        return true;
    return GetPovDirection() != 0;
}

void CJoystickInput::PlayForce(int x, int y, uint32_t milliseconds)
{
    CDirectInput& devices = GetDirectInputDevices();
    // A controller without force feedback has no effect to play.
    if (!devices.joystickReady || !devices.joystick || !devices.forceFeedback || !devices.effect)
        return;

    LONG directions[CDirectInput::kMaxForceFeedbackAxes] = {0, 0};
    DICONSTANTFORCE constantForce{};
    // With one axis the signed `x` is the whole force and `y` is ignored. With two, the pair gives
    // the direction and its length the magnitude: 3000 and 4000 make 5000. The squares are taken
    // as doubles, so they cannot overflow an int.
    if (devices.forceFeedbackAxisCount == 1)
        constantForce.lMagnitude = x;
    else
    {
        directions[0] = x;
        directions[1] = y;
        constantForce.lMagnitude =
            static_cast<LONG>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
    }

    DIEFFECT description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DIEFF_CARTESIAN | DIEFF_OBJECTOFFSETS;
    description.cAxes = devices.forceFeedbackAxisCount;
    // DirectInput counts durations in microseconds.
    description.dwDuration = milliseconds * 1000;
    description.rglDirection = directions;
    description.cbTypeSpecificParams = sizeof(constantForce);
    description.lpvTypeSpecificParams = &constantForce;
    devices.effect->SetParameters(&description, DIEP_START | DIEP_TYPESPECIFICPARAMS | DIEP_DIRECTION | DIEP_DURATION);
    devices.joystick->Acquire();
    devices.effect->Start(1, 0);
}
