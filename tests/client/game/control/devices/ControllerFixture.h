#pragma once

// A fake game controller behind the program's DirectInput holder.

#include "client/game/control/DirectInput.h"
#include "tests/client/game/control/devices/FakeDirectInput.h"

#include <gtest/gtest.h>

namespace test
{
/// A controller with two sticks, two sliders and a hat, and eight buttons.
inline FakeController Gamepad(bool forceFeedback = false, int actuators = 0)
{
    FakeController controller;
    controller.forceFeedback = forceFeedback;
    int instance = 0;
    for (const GUID* axis : {&GUID_XAxis, &GUID_YAxis, &GUID_ZAxis, &GUID_RzAxis})
    {
        controller.objects.push_back(Axis(*axis, instance, instance < actuators));
        ++instance;
    }
    controller.objects.push_back(Axis(GUID_Slider, instance++, false));
    controller.objects.push_back(Axis(GUID_Slider, instance++, false));
    controller.objects.push_back(Hat(0));
    return controller;
}

/// Puts the controller in this state: the sticks, the first hat (-1 for centred; the others centred), and these buttons
/// down.
inline void SetControllerState(FakeController& controller, LONG x, LONG y, DWORD hat = static_cast<DWORD>(-1),
                               std::initializer_list<int> buttons = {}, LONG z = 0, LONG rz = 0)
{
    controller.state = {};
    controller.state.lX = x;
    controller.state.lY = y;
    controller.state.lZ = z;
    controller.state.lRz = rz;
    for (DWORD& pov : controller.state.rgdwPOV)
        pov = static_cast<DWORD>(-1);
    controller.state.rgdwPOV[0] = hat;
    for (const int button : buttons)
        controller.state.rgbButtons[button] = 0x80;
}

/// The devices under test, installed as the program's while the fixture lives.
class ControllerFixture : public testing::Test
{
protected:
    ControllerFixture() { SetDirectInputDevices(&devices); }
    ~ControllerFixture() override { SetDirectInputDevices(nullptr); }

    bool Attach(std::vector<FakeController*> controllers)
    {
        return devices.Create(nullptr, false, false, true, FakeFactory(std::move(controllers)));
    }

    /// One frame of the controller in this state.
    void Hold(FakeController& controller, LONG x, LONG y, DWORD hat = static_cast<DWORD>(-1),
              std::initializer_list<int> buttons = {}, LONG z = 0, LONG rz = 0)
    {
        SetControllerState(controller, x, y, hat, buttons, z, rz);
        devices.Poll();
    }

    CDirectInput devices;
};
} // namespace test
