/*
 * Owns the DirectInput interface and its devices, sets them up once and reads their states on
 * request. Create makes the interface and the wanted devices; for controllers DirectInput calls
 * back through the free functions, which only pass control on to the object given as context. A
 * controller goes through force feedback and axis set-up before it is acquired and marked ready.
 * Poll then refreshes the devices marked ready, and readers take the public state fields.
 * GetDirectInputDevices hands out the installed object or, without one, the program's own.
 */
#include "client/game/control/DirectInput.h"

#include <algorithm>

namespace
{
/// Exclusive, and only while the window is in the foreground.
constexpr DWORD kCooperativeLevel = DISCL_EXCLUSIVE | DISCL_FOREGROUND;
constexpr DWORD kForceFeedbackCapability = DIDC_FORCEFEEDBACK;

// Borrowed and never deleted here; null means that the program's own object is in use.
CDirectInput* g_installed = nullptr;

/// DirectInput names its properties by small numbers posing as GUID addresses; the reference is never read.
constexpr uintptr_t kRangeProperty = 4;
constexpr uintptr_t kAutoCenterProperty = 9;
// The address 9 is not aligned for a GUID, so the undefined-behaviour sanitizer would report the
// binding of this reference. DirectInput compares only the address, so the value must not be
// copied.
__attribute__((no_sanitize_undefined)) REFGUID PropertyId(uintptr_t property)
{
    return *reinterpret_cast<const GUID*>(property);
}

HRESULT CreateSystemInterface(HINSTANCE instance, IDirectInput8A** out)
{
    return DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, reinterpret_cast<void**>(out),
                              nullptr);
}

/// The system keyboard or mouse, set up and acquired.
bool CreateSystemDevice(IDirectInput8A& input, REFGUID guid, const DIDATAFORMAT& format, HWND window,
                        ComPtr<IDirectInputDevice8A>& device)
{
    // Data format and cooperative level are set before Acquire, because DirectInput refuses both
    // on an acquired device.
    if (FAILED(input.CreateDevice(guid, device.Put(), nullptr)) || FAILED(device->SetDataFormat(&format)) ||
        FAILED(device->SetCooperativeLevel(window, kCooperativeLevel)))
        return false;
    // The result is not tested: with foreground access this fails while the window is in the
    // background, and Poll acquires again after a failed read.
    device->Acquire();
    return true;
}
} // namespace

CDirectInput::CDirectInput()
{
    ClearJoystickState();
}

CDirectInput::~CDirectInput()
{
    // The effect and the devices go before the interface that made them.
    effect.Reset();
    for (ComPtr<IDirectInputDevice8A>* device : {&joystick, &mouse, &keyboard})
    {
        if (*device)
            (*device)->Unacquire();
        device->Reset();
    }
    input.Reset();
}

void CDirectInput::ClearJoystickState()
{
    joystickState = {};
    // A hat reports its angle from north, so a zero would read as pushed up; -1 means centred.
    std::fill(std::begin(joystickState.rgdwPOV), std::end(joystickState.rgdwPOV), static_cast<DWORD>(-1));
}

bool CDirectInput::Create(HWND mainWindow, bool wantKeyboard, bool wantMouse, bool wantJoystick,
                          const InterfaceFactory& factory)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const HRESULT created = factory ? factory(instance, input.Put()) : CreateSystemInterface(instance, input.Put());
    if (FAILED(created) || !input)
        return false;
    // Stored before the controllers are enumerated, because SetUpJoystick needs it for the
    // cooperative level.
    window = mainWindow;

    if (wantKeyboard)
    {
        if (!CreateSystemDevice(*input, GUID_SysKeyboard, c_dfDIKeyboard, window, keyboard))
            return false;
        keyboardReady = true;
    }
    if (wantMouse)
    {
        if (!CreateSystemDevice(*input, GUID_SysMouse, c_dfDIMouse2, window, mouse))
            return false;
        mouseReady = true;
    }
    // The callback runs inside this call, so joystickReady is settled on return. A callback that
    // stops the enumeration does not make the call itself fail.
    if (wantJoystick &&
        FAILED(input->EnumDevices(DI8DEVCLASS_GAMECTRL, EnumJoystickCallback, this, DIEDFL_ATTACHEDONLY)))
        return false;
    return true;
}

BOOL CALLBACK EnumJoystickCallback(LPCDIDEVICEINSTANCEA instance, LPVOID context)
{
    return static_cast<CDirectInput*>(context)->SetUpJoystick(*instance);
}

BOOL CDirectInput::SetUpJoystick(const DIDEVICEINSTANCEA& instance)
{
    // A later controller that succeeds takes the slot over; one that fails leaves the joystick not ready.
    joystickReady = false;
    forceFeedback = false;
    effect.Reset();
    if (joystick)
        joystick->Unacquire();

    ComPtr<IDirectInputDevice8A> device;
    DIDEVCAPS capabilities{};
    // DirectInput checks the size field and rejects the structure if it is not filled in.
    capabilities.dwSize = sizeof(capabilities);
    if (FAILED(input->CreateDevice(instance.guidInstance, device.Put(), nullptr)) ||
        FAILED(device->SetDataFormat(&c_dfDIJoystick2)) ||
        FAILED(device->SetCooperativeLevel(window, kCooperativeLevel)) ||
        FAILED(device->GetCapabilities(&capabilities)))
        return FALSE;
    joystick = device;

    if ((capabilities.dwFlags & kForceFeedbackCapability) != 0)
    {
        forceFeedback = true;
        if (!SetUpForceFeedback(*device))
            return FALSE;
    }
    // The count is kept in one byte, so it is capped before the cast; 256 would otherwise become
    // 0.
    buttonCount = static_cast<uint8_t>(std::min<DWORD>(capabilities.dwButtons, 255));

    sliderCount = 0;
    povCount = 0;
    // Lent to SetUpJoystickObject for the length of the enumeration, as its callback receives only
    // this object as context. Cleared before the result is tested, so no path leaves it set.
    m_settingUp = device.Get();
    const HRESULT enumerated = device->EnumObjects(EnumJoystickObjectCallback, this, DIDFT_ALL);
    m_settingUp = nullptr;
    if (FAILED(enumerated))
        return FALSE;

    // Comes last, since axis ranges and auto-centring cannot be changed while the device is
    // acquired.
    device->Acquire();
    joystickReady = true;
    return TRUE;
}

BOOL CDirectInput::SetUpForceFeedback(IDirectInputDevice8A& device)
{
    DIPROPDWORD autoCenter{};
    autoCenter.diph.dwSize = sizeof(autoCenter);
    autoCenter.diph.dwHeaderSize = sizeof(autoCenter.diph);
    autoCenter.diph.dwObj = 0;
    autoCenter.diph.dwHow = DIPH_DEVICE;
    // The device's own centring spring would otherwise pull against the constant force.
    autoCenter.dwData = DIPROPAUTOCENTER_OFF;
    if (FAILED(device.SetProperty(PropertyId(kAutoCenterProperty), &autoCenter.diph)))
        return FALSE;

    int axes = 0;
    if (FAILED(device.EnumObjects(EnumForceFeedbackAxisCallback, &axes, DIDFT_AXIS)))
        return FALSE;
    // A device with three actuator axes is cut to 2, the length of the arrays below, from which
    // DirectInput reads cAxes entries.
    forceFeedbackAxisCount = static_cast<uint8_t>(std::clamp(axes, 0, int{kMaxForceFeedbackAxes}));

    DWORD axisOffsets[kMaxForceFeedbackAxes] = {DIJOFS_X, DIJOFS_Y};
    LONG directions[kMaxForceFeedbackAxes] = {0, 0};
    // The effect is created with no magnitude and no direction and is not started here. Its
    // duration is infinite, so once started it lasts until it is stopped.
    DICONSTANTFORCE constantForce{0};
    DIEFFECT description{};
    description.dwSize = sizeof(description);
    // The axes are named by their offsets in the joystick data format, which therefore has to be
    // set on the device already.
    description.dwFlags = DIEFF_CARTESIAN | DIEFF_OBJECTOFFSETS;
    description.dwDuration = INFINITE;
    description.dwSamplePeriod = 0;
    description.dwGain = DI_FFNOMINALMAX;
    description.dwTriggerButton = DIEB_NOTRIGGER;
    description.dwTriggerRepeatInterval = 0;
    description.cAxes = forceFeedbackAxisCount;
    description.rgdwAxes = axisOffsets;
    description.rglDirection = directions;
    description.lpEnvelope = nullptr;
    description.cbTypeSpecificParams = sizeof(constantForce);
    description.lpvTypeSpecificParams = &constantForce;
    description.dwStartDelay = 0;
    if (FAILED(device.CreateEffect(GUID_ConstantForce, &description, effect.Put(), nullptr)) || !effect)
        return FALSE;
    return TRUE;
}

BOOL CALLBACK EnumJoystickObjectCallback(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context)
{
    return static_cast<CDirectInput*>(context)->SetUpJoystickObject(*object);
}

BOOL CDirectInput::SetUpJoystickObject(const DIDEVICEOBJECTINSTANCEA& object)
{
    if ((object.dwType & DIDFT_AXIS) != 0)
    {
        DIPROPRANGE range{};
        range.diph.dwSize = sizeof(range);
        range.diph.dwHeaderSize = sizeof(range.diph);
        // Addresses this one axis by its identifier, so each axis is given the range separately.
        // The range is symmetric, so its middle is 0, the value a cleared state holds.
        range.diph.dwHow = DIPH_BYID;
        range.diph.dwObj = object.dwType;
        range.lMin = kAxisMin;
        range.lMax = kAxisMax;
        if (FAILED(m_settingUp->SetProperty(PropertyId(kRangeProperty), &range.diph)))
            return FALSE;
    }
    // Tested apart from the axis branch, because a slider is also an axis: it needs its range and
    // has to be counted.
    if (IsEqualGUID(object.guidType, GUID_Slider))
        ++sliderCount;
    if (IsEqualGUID(object.guidType, GUID_POV))
        ++povCount;
    return TRUE;
}

BOOL CALLBACK EnumForceFeedbackAxisCallback(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context)
{
    if ((object->dwFlags & DIDOI_FFACTUATOR) != 0)
        ++*static_cast<int*>(context);
    return TRUE;
}

HRESULT CDirectInput::Poll()
{
    HRESULT result = S_OK;
    if (keyboardReady)
    {
        // Cleared before the read, so that a failure shows no key as held. Acquiring again helps
        // only the next call.
        keyboardState.fill(0);
        result = keyboard->GetDeviceState(static_cast<DWORD>(keyboardState.size()), keyboardState.data());
        if (FAILED(result))
            keyboard->Acquire();
    }
    if (mouseReady)
    {
        mouseState = {};
        result = mouse->GetDeviceState(sizeof(mouseState), &mouseState);
        if (FAILED(result))
            mouse->Acquire();
    }
    if (joystickReady)
    {
        // A failed read leaves the frame at rest: no buttons, no axes, centred hats. A controller that cannot be
        // polled is read as at rest too, or its last buttons would stay held until it comes back.
        ClearJoystickState();
        // Some controllers deliver new data only when polled, so this precedes the read. A device
        // that needs no polling answers with a success code and goes on to the read.
        result = joystick->Poll();
        if (FAILED(result))
            return joystick->Acquire();
        result = joystick->GetDeviceState(sizeof(joystickState), &joystickState);
        if (FAILED(result))
        {
            ClearJoystickState();
            return joystick->Acquire();
        }
    }
    return result;
}

CDirectInput& GetDirectInputDevices()
{
    // Made on the first call, even if another object is installed at that moment.
    static CDirectInput own;
    return g_installed ? *g_installed : own;
}

void SetDirectInputDevices(CDirectInput* devices)
{
    // The caller keeps ownership and must restore null or install another before destroying the
    // object.
    g_installed = devices;
}
