// The controller: its DirectInput set-up and reads, and the coarse reader over it.

#include "client/game/control/DirectInput.h"
#include "client/game/control/JoystickInput.h"
#include "tests/client/game/control/devices/ControllerFixture.h"

#include <gtest/gtest.h>

namespace
{
using Controller = test::ControllerFixture;
using test::FakeController;
using test::Gamepad;

// Runs the same set-up twice, on a plain controller and on one with force feedback. The counts
// expected here come from what Gamepad lists: two sliders, one hat and eight buttons.
TEST_F(Controller, AControllerIsSetUpWithItsRangesCountsAndForceFeedback)
{
    FakeController plain = Gamepad();
    ASSERT_TRUE(Attach({&plain}));
    EXPECT_TRUE(devices.joystickReady);
    EXPECT_FALSE(devices.forceFeedback);
    EXPECT_FALSE(devices.effect);
    EXPECT_FALSE(plain.autoCenterOff);
    EXPECT_EQ(devices.sliderCount, 2);
    EXPECT_EQ(devices.povCount, 1);
    EXPECT_EQ(devices.buttonCount, 8);
    // Four stick axes plus two sliders make six; the hat is enumerated too but must get no range.
    // The size is asserted first because the loop below would pass over an empty list without
    // checking anything.
    ASSERT_EQ(plain.ranges.size(), 6u);
    for (const auto& [object, range] : plain.ranges)
        EXPECT_EQ(range, std::make_pair(LONG{-1000}, LONG{1000})) << object;

    CDirectInput second;
    SetDirectInputDevices(&second);
    FakeController rumbling = Gamepad(true, 3);
    ASSERT_TRUE(second.Create(nullptr, false, false, true, test::FakeFactory({&rumbling})));
    EXPECT_TRUE(second.forceFeedback);
    EXPECT_TRUE(rumbling.autoCenterOff);
    // Gamepad(true, 3) marks the first three axes, instances 0 to 2, as actuators.
    EXPECT_EQ(rumbling.effectAxes, 2u) << "three actuators, but the effect drives two";
    EXPECT_EQ(second.forceFeedbackAxisCount, 2);
    EXPECT_TRUE(second.effect);
    // The local holder is about to go out of scope, so the fixture's has to be the installed one
    // again before that.
    SetDirectInputDevices(&devices);
}

// A joystick that fails its set-up is not fatal: Create still succeeds, and later polls must
// return S_OK with no device to read.
TEST_F(Controller, AControllerThatFailsToSetUpLeavesTheJoystickNotReady)
{
    FakeController broken = Gamepad();
    broken.failCapabilities = true;
    EXPECT_TRUE(Attach({&broken}));
    EXPECT_FALSE(devices.joystickReady);
    EXPECT_FALSE(CJoystickInput::GetInstance().HasInput());
    EXPECT_EQ(devices.Poll(), S_OK);
}

TEST_F(Controller, AFailedReadLeavesTheFrameAtRestAndAcquiresAgain)
{
    FakeController pad = Gamepad();
    ASSERT_TRUE(Attach({&pad}));
    Hold(pad, 1000, 0, 9000, {3});
    EXPECT_TRUE(CJoystickInput::GetInstance().HasInput());

    // Set-up can acquire the device as well, so the count is taken just before the failing read
    // and only its growth is checked.
    const int acquires = pad.acquires;
    pad.failRead = true;
    devices.Poll();
    EXPECT_GT(pad.acquires, acquires);
    EXPECT_EQ(devices.joystickState.lX, 0);
    EXPECT_EQ(devices.joystickState.rgbButtons[3], 0);
    // A zeroed hat would read as pushed up.
    EXPECT_EQ(devices.joystickState.rgdwPOV[0], static_cast<DWORD>(-1));
    EXPECT_FALSE(CJoystickInput::GetInstance().HasInput());
}

// Only the poll fails here. The fake would still hand out its state with button 2 down, so the
// rest state has to come from the reaction to the failed poll and not from a failed read.
TEST_F(Controller, AControllerThatCannotBePolledReadsAsAtRest)
{
    FakeController pad = Gamepad();
    ASSERT_TRUE(Attach({&pad}));
    Hold(pad, -1000, 0, 0, {2});
    ASSERT_TRUE(CJoystickInput::GetInstance().IsButtonDown(2));

    pad.failPoll = true;
    const int acquires = pad.acquires;
    devices.Poll();
    EXPECT_GT(pad.acquires, acquires);
    EXPECT_FALSE(CJoystickInput::GetInstance().HasInput()) << "the buttons held before must not stay held";
}

TEST_F(Controller, TheKeyboardAndTheMouseAreSetUpExclusivelyAndRead)
{
    FakeController keyboard = test::SystemDevice(GUID_SysKeyboard, 256);
    // The byte count must equal the size of the data format the holder sets, or the fake refuses
    // the read. DIMOUSESTATE2 takes 20 bytes: three LONG movements, then eight button bytes.
    FakeController mouse = test::SystemDevice(GUID_SysMouse, sizeof(DIMOUSESTATE2));
    ASSERT_TRUE(devices.Create(nullptr, true, true, false, test::FakeFactory({&keyboard, &mouse})));
    EXPECT_TRUE(devices.keyboardReady);
    EXPECT_TRUE(devices.mouseReady);
    EXPECT_FALSE(devices.joystickReady);
    for (const FakeController* device : {&keyboard, &mouse})
    {
        EXPECT_EQ(device->cooperativeLevel, DWORD{5}) << "exclusive, in the foreground";
        EXPECT_EQ(device->acquires, 1);
    }
    EXPECT_EQ(keyboard.dataSize, 256u);
    EXPECT_EQ(mouse.dataSize, 20u);

    keyboard.bytes[DIK_W] = 0x80;
    // Byte 0 is the low byte of the little-endian lX and the next three stay 0, so lX reads 12.
    // The buttons follow the three LONGs, hence offset 12 for the first.
    mouse.bytes[0] = 12;    // x movement
    mouse.bytes[12] = 0x80; // the left button
    devices.Poll();
    EXPECT_EQ(devices.keyboardState[DIK_W], 0x80);
    EXPECT_EQ(devices.mouseState.lX, 12);
    EXPECT_EQ(devices.mouseState.rgbButtons[0], 0x80);

    // A read that fails after the window lost the foreground leaves nothing held and acquires again.
    keyboard.failRead = mouse.failRead = true;
    devices.Poll();
    EXPECT_EQ(devices.keyboardState[DIK_W], 0);
    EXPECT_EQ(devices.mouseState.rgbButtons[0], 0);
    // One acquire from set-up and one from the failed read. The count is exact, so a second retry
    // within the same poll would break it.
    EXPECT_EQ(keyboard.acquires, 2);
    EXPECT_EQ(mouse.acquires, 2);
}

// Each half leaves one device out of the fake's list, so creating it ends in DIERR_DEVICENOTREG.
// In the second half the keyboard stays ready although Create as a whole returns false.
TEST_F(Controller, AMissingKeyboardOrMouseFailsTheSetUp)
{
    FakeController mouse = test::SystemDevice(GUID_SysMouse, sizeof(DIMOUSESTATE2));
    EXPECT_FALSE(devices.Create(nullptr, true, true, false, test::FakeFactory({&mouse})));
    EXPECT_FALSE(devices.keyboardReady);
    CDirectInput second;
    FakeController keyboard = test::SystemDevice(GUID_SysKeyboard, 256);
    EXPECT_FALSE(second.Create(nullptr, true, true, false, test::FakeFactory({&keyboard})));
    EXPECT_TRUE(second.keyboardReady);
    EXPECT_FALSE(second.mouseReady);
}

TEST_F(Controller, TheReaderStepsAxesAndTurnsTheHatIntoDirections)
{
    FakeController pad = Gamepad();
    ASSERT_TRUE(Attach({&pad}));
    const CJoystickInput& reader = CJoystickInput::GetInstance();

    // The expected steps equal the value divided by 200 and cut towards zero: 999 gives 4, only
    // the full 1000 gives 5, and anything between -199 and 199 gives 0.
    const struct
    {
        LONG value;
        int step;
    } axes[] = {{199, 0}, {-199, 0}, {-200, -1}, {200, 1}, {1000, 5}, {-1000, -5}, {999, 4}};
    for (const auto& axis : axes)
    {
        Hold(pad, axis.value, 0);
        EXPECT_EQ(reader.GetAxisX(), axis.step) << axis.value;
    }

    // Hat angles are hundredths of a degree, clockwise from up. The directions are bits: left 1,
    // right 2, up 4, down 8, and a diagonal is the sum of its neighbours, so 4500 is 4 + 2 = 6.
    // Angles off the eight exact positions, such as 4000 or 36000, give 0.
    const struct
    {
        DWORD hat;
        uint8_t direction;
    } hats[] = {{static_cast<DWORD>(-1), 0},
                {0, 4},
                {4500, 6},
                {9000, 2},
                {13500, 10},
                {18000, 8},
                {22500, 9},
                {27000, 1},
                {31500, 5},
                {4000, 0},
                {36000, 0},
                {2200, 0}};
    for (const auto& hat : hats)
    {
        Hold(pad, 0, 0, hat.hat);
        EXPECT_EQ(reader.GetPovDirection(), hat.direction) << hat.hat;
    }

    Hold(pad, 0, 0);
    EXPECT_FALSE(reader.HasInput());
    Hold(pad, 0, 0, static_cast<DWORD>(-1), {7});
    EXPECT_TRUE(reader.IsButtonDown(7));
    EXPECT_FALSE(reader.IsButtonDown(8)) << "beyond the button count";
    EXPECT_TRUE(reader.HasInput());
    // Everything but rz is at rest, so input must be noticed on an axis other than x and y.
    Hold(pad, 0, 0, static_cast<DWORD>(-1), {}, 0, -300);
    EXPECT_TRUE(reader.HasInput());
}

TEST_F(Controller, ForceIsPlayedOnlyByAControllerThatHasIt)
{
    FakeController plain = Gamepad();
    ASSERT_TRUE(Attach({&plain}));
    CJoystickInput::GetInstance().PlayForce(2000, 2000, 1000);
    // The log exists from the controller's construction, so it can be read even when no effect was
    // ever created.
    EXPECT_EQ(plain.effect->starts, 0);

    CDirectInput rumbling;
    SetDirectInputDevices(&rumbling);
    FakeController pad = Gamepad(true, 2);
    ASSERT_TRUE(rumbling.Create(nullptr, false, false, true, test::FakeFactory({&pad})));
    // With two axes the strength is the length of the vector: 1500² + 2000² = 2500². The duration
    // goes in as milliseconds and reaches the effect as microseconds, so 500 becomes 500000.
    CJoystickInput::GetInstance().PlayForce(1500, 2000, 500);
    EXPECT_EQ(pad.effect->starts, 1);
    EXPECT_EQ(pad.effect->magnitude, 2500);
    EXPECT_EQ(pad.effect->duration, 500000u);
    EXPECT_EQ(pad.effect->direction[0], 1500);
    EXPECT_EQ(pad.effect->direction[1], 2000);
    EXPECT_EQ(pad.effect->parameterFlags, DWORD{DIEP_START | DIEP_TYPESPECIFICPARAMS | DIEP_DIRECTION | DIEP_DURATION});

    CDirectInput oneAxis;
    SetDirectInputDevices(&oneAxis);
    FakeController wheel = Gamepad(true, 1);
    ASSERT_TRUE(oneAxis.Create(nullptr, false, false, true, test::FakeFactory({&wheel})));
    // With a single axis the first argument alone sets the magnitude: 100, where combining both
    // would give about 905. The direction is then 0.
    CJoystickInput::GetInstance().PlayForce(100, 900, 100);
    EXPECT_EQ(wheel.effect->magnitude, 100);
    EXPECT_EQ(wheel.effect->direction[0], 0);
    SetDirectInputDevices(&devices);
}

} // namespace
