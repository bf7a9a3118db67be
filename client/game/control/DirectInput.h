#pragma once

#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif

#include "common/platform/ComPtr.h"
#include "common/platform/Win32.h"

#include <dinput.h>

#include <array>
#include <cstdint>
#include <functional>

/// The client's DirectInput objects: the interface, up to three devices (system keyboard, system mouse, one game
/// controller) with their states, the controller's counts and one constant-force effect.
///
/// The client asks only for the controller; it reads keyboard and mouse through its window messages. Without an
/// attached controller the joystick stays not ready, its state zero and its points of view centred. The devices stay
/// acquired; a failed read leaves that frame's state zero and acquires again. Readers use the fields directly. Main
/// thread only.
class CDirectInput
{
public:
    /// Makes the DirectInput interface; the program's is `DirectInput8Create`. A test puts one of its own here.
    using InterfaceFactory = std::function<HRESULT(HINSTANCE instance, IDirectInput8A** out)>;

    /// Axes of the controller report this range.
    static constexpr LONG kAxisMin = -1000;
    static constexpr LONG kAxisMax = 1000;
    /// Effects drive at most this many axes.
    static constexpr uint8_t kMaxForceFeedbackAxes = 2;

    CDirectInput();
    ~CDirectInput();

    CDirectInput(const CDirectInput&) = delete;
    CDirectInput& operator=(const CDirectInput&) = delete;

    /// True on success. A controller whose set-up fails leaves the joystick not ready and is not a failure.
    bool Create(HWND window, bool wantKeyboard, bool wantMouse, bool wantJoystick,
                const InterfaceFactory& factory = {});
    /// Refreshes the states of the ready devices; the result of the last device call.
    HRESULT Poll();

    HWND window = nullptr;
    ComPtr<IDirectInput8A> input;
    ComPtr<IDirectInputDevice8A> keyboard;
    ComPtr<IDirectInputDevice8A> mouse;
    ComPtr<IDirectInputDevice8A> joystick;

    bool keyboardReady = false;
    bool mouseReady = false;
    bool joystickReady = false;
    bool forceFeedback = false;

    std::array<BYTE, 256> keyboardState{};
    DIMOUSESTATE2 mouseState{};
    DIJOYSTATE2 joystickState{}; ///< Its points of view are -1 when centred.

    uint8_t sliderCount = 0;
    uint8_t povCount = 0;
    uint8_t buttonCount = 0;
    uint8_t forceFeedbackAxisCount = 0;
    ComPtr<IDirectInputEffect> effect; ///< The constant force; only with force feedback.

private:
    friend BOOL CALLBACK EnumJoystickCallback(LPCDIDEVICEINSTANCEA instance, LPVOID context);
    friend BOOL CALLBACK EnumJoystickObjectCallback(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context);

    /// 1 to go on with the next controller, 0 to stop.
    BOOL SetUpJoystick(const DIDEVICEINSTANCEA& instance);
    BOOL SetUpForceFeedback(IDirectInputDevice8A& device);
    BOOL SetUpJoystickObject(const DIDEVICEOBJECTINSTANCEA& object);
    void ClearJoystickState();

    IDirectInputDevice8A* m_settingUp = nullptr;
};

BOOL CALLBACK EnumJoystickCallback(LPCDIDEVICEINSTANCEA instance, LPVOID context);
BOOL CALLBACK EnumJoystickObjectCallback(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context);
/// Counts, in the `int` at `context`, the objects that drive force feedback.
BOOL CALLBACK EnumForceFeedbackAxisCallback(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context);

/// The one in use; the program's own is made on first use.
CDirectInput& GetDirectInputDevices();
/// Borrowed; null restores the program's own.
void SetDirectInputDevices(CDirectInput* devices);
