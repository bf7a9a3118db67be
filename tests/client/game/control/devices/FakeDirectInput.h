/*
 * Stands in for the DirectInput objects so that set-up, polling and force feedback run without
 * hardware. FakeFactory yields an interface over the test's FakeController pointers; that
 * interface enumerates them and creates a device for a matching GUID. The device works directly on
 * the test's FakeController, reading its state and failure switches and writing back what set-up
 * did, so a test can change the controller between polls. Effects write to a log shared with the
 * controller. SetDataFormat has to come before GetDeviceState, because a read must ask for exactly
 * the size the format gave.
 */
#pragma once

// A DirectInput 8 interface with game controllers that a test describes: the controller code under test calls the
// same methods that it calls on the system's, and the fakes record what they were asked.

#include "client/game/control/DirectInput.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace test
{
/// A COM object whose reference count the test can watch; it deletes itself at 0.
template <class Interface>
class CFakeUnknown : public Interface
{
public:
    // Offers no other interface, and clears the output so that the caller never sees a stale
    // pointer.
    STDMETHOD(QueryInterface)(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++m_references; }
    STDMETHOD_(ULONG, Release)() override
    {
        // The new count is kept in a local because the member is gone once the object has deleted
        // itself. The counter is a plain integer, so references must be taken and dropped on one
        // thread.
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    // Virtual because Release deletes through this base; the derived members, such as the effect's
    // shared log, are released only that way.
    virtual ~CFakeUnknown() = default;

private:
    // The creator's own reference. Whoever receives the new pointer owns it, and a single Release
    // with no AddRef before it destroys the object.
    ULONG m_references = 1;
};

/// What the effect was given.
struct EffectLog
{
    DWORD axes = 0;
    LONG magnitude = 0;
    DWORD duration = 0;
    LONG direction[2] = {};
    DWORD parameterFlags = 0;
    int starts = 0;
};

class CFakeEffect final : public CFakeUnknown<IDirectInputEffect>
{
public:
    explicit CFakeEffect(std::shared_ptr<EffectLog> log) : m_log(std::move(log)) {}

    STDMETHOD(Initialize)(HINSTANCE, DWORD, REFGUID) override { return S_OK; }
    STDMETHOD(GetEffectGuid)(LPGUID) override { return E_NOTIMPL; }
    STDMETHOD(GetParameters)(LPDIEFFECT, DWORD) override { return E_NOTIMPL; }
    // Copies the fields whatever the flags say, so the caller must fill in the duration, the
    // directions and a DICONSTANTFORCE on every call. DIEP_START is only recorded; it does not
    // raise the start count.
    STDMETHOD(SetParameters)(LPCDIEFFECT effect, DWORD flags) override
    {
        m_log->parameterFlags = flags;
        m_log->duration = effect->dwDuration;
        m_log->axes = effect->cAxes;
        // The log has room for two directions. With one axis the second entry keeps its earlier
        // value.
        for (DWORD axis = 0; axis < effect->cAxes && axis < 2; ++axis)
            m_log->direction[axis] = effect->rglDirection[axis];
        m_log->magnitude = static_cast<const DICONSTANTFORCE*>(effect->lpvTypeSpecificParams)->lMagnitude;
        return S_OK;
    }
    STDMETHOD(Start)(DWORD, DWORD) override
    {
        ++m_log->starts;
        return S_OK;
    }
    STDMETHOD(Stop)() override { return S_OK; }
    STDMETHOD(GetEffectStatus)(LPDWORD) override { return E_NOTIMPL; }
    STDMETHOD(Download)() override { return S_OK; }
    STDMETHOD(Unload)() override { return S_OK; }
    STDMETHOD(Escape)(LPDIEFFESCAPE) override { return E_NOTIMPL; }

private:
    std::shared_ptr<EffectLog> m_log;
};

/// A controller as the test describes it, and what was done to it.
struct FakeController
{
    // CreateDevice finds a controller by this value and takes the first match, so two controllers
    // in one list need different GUIDs.
    GUID guid{0x12345678, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
    DWORD buttons = 8;
    bool forceFeedback = false;
    std::vector<DIDEVICEOBJECTINSTANCEA> objects;
    bool failCapabilities = false;
    bool failRead = false;
    bool failPoll = false;
    // Zeroed, which means a hat pushed up and not a centred one; a test that wants rest must set
    // the hats to -1.
    DIJOYSTATE2 state{};
    /// The state of a keyboard or a mouse, as many bytes as its format asks for.
    std::vector<uint8_t> bytes;

    // Seen.
    DWORD dataSize = 0;
    DWORD cooperativeLevel = 0;

    // Object id, then minimum and maximum, in the order they were set. Setting the same object
    // twice adds two entries.
    std::vector<std::pair<DWORD, std::pair<LONG, LONG>>> ranges;
    bool autoCenterOff = false;
    DWORD effectAxes = 0;
    int acquires = 0;
    int reads = 0;
    // Shared because an effect can outlive the controller that it was created from. Copies of a
    // controller share the same log.
    std::shared_ptr<EffectLog> effect = std::make_shared<EffectLog>();
};

/// The system keyboard or mouse: only its state bytes matter.
inline FakeController SystemDevice(const GUID& guid, size_t stateSize)
{
    FakeController device;
    device.guid = guid;
    // A non-empty buffer is also what makes GetDeviceState serve these bytes in place of the
    // joystick state.
    device.bytes.assign(stateSize, 0);
    return device;
}

inline DIDEVICEOBJECTINSTANCEA Axis(const GUID& type, DWORD instance, bool actuator)
{
    DIDEVICEOBJECTINSTANCEA object{};
    object.dwSize = sizeof(object);
    object.guidType = type;
    // The id joins the kind, the instance number and the actuator bit: instance 1 with an actuator
    // is 0x01000102. An axis and a hat can therefore both have instance 0 and still differ.
    object.dwType = DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(instance) | (actuator ? DIDFT_FFACTUATOR : 0);
    object.dwFlags = actuator ? DIDOI_FFACTUATOR : 0;
    return object;
}

inline DIDEVICEOBJECTINSTANCEA Hat(DWORD instance)
{
    DIDEVICEOBJECTINSTANCEA object{};
    object.dwSize = sizeof(object);
    object.guidType = GUID_POV;
    object.dwType = DIDFT_POV | DIDFT_MAKEINSTANCE(instance);
    return object;
}

class CFakeDevice final : public CFakeUnknown<IDirectInputDevice8A>
{
public:
    explicit CFakeDevice(FakeController& controller) : m_controller(controller) {}

    STDMETHOD(GetCapabilities)(LPDIDEVCAPS caps) override
    {
        if (m_controller.failCapabilities)
            return E_FAIL;
        caps->dwFlags = DIDC_ATTACHED | (m_controller.forceFeedback ? DIDC_FORCEFEEDBACK : 0);
        caps->dwButtons = m_controller.buttons;
        return S_OK;
    }
    STDMETHOD(EnumObjects)(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context, DWORD flags) override
    {
        for (const DIDEVICEOBJECTINSTANCEA& object : m_controller.objects)
        {
            // DIDFT_AXIS covers relative and absolute axes and is the one filter applied; with any
            // other flags every object is reported.
            if (flags == DIDFT_AXIS && (object.dwType & DIDFT_AXIS) == 0)
                continue;
            if (callback(&object, context) == DIENUM_STOP)
                break;
        }
        return S_OK;
    }
    STDMETHOD(GetProperty)(REFGUID, LPDIPROPHEADER) override { return E_NOTIMPL; }
    STDMETHOD(SetProperty)(REFGUID property, LPCDIPROPHEADER header) override
    {
        // The predefined DirectInput properties are small numbers cast to GUID references, not
        // real GUIDs. Only the address may be compared; reading through it would access invalid
        // memory.
        if (reinterpret_cast<uintptr_t>(&property) == 4) // the range
        {
            // The header is the first member of the property structure, so its pointer is also the
            // pointer to the whole.
            const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
            m_controller.ranges.push_back({header->dwObj, {range->lMin, range->lMax}});
        }
        else if (reinterpret_cast<uintptr_t>(&property) == 9) // auto-centring
            m_controller.autoCenterOff = reinterpret_cast<const DIPROPDWORD*>(header)->dwData == DIPROPAUTOCENTER_OFF;
        return S_OK;
    }
    STDMETHOD(Acquire)() override
    {
        ++m_controller.acquires;
        return S_OK;
    }
    STDMETHOD(Unacquire)() override { return S_OK; }
    STDMETHOD(GetDeviceState)(DWORD size, LPVOID data) override
    {
        ++m_controller.reads;
        // Before SetDataFormat the expected size is 0, so a read without a format fails just like
        // lost input.
        if (m_controller.failRead || size != m_controller.dataSize)
            return DIERR_INPUTLOST;
        if (!m_controller.bytes.empty())
        {
            // Reached when the test sized the buffer differently from the format; refusing keeps
            // the copy below within the buffer.
            if (size != m_controller.bytes.size())
                return DIERR_INVALIDPARAM;
            std::memcpy(data, m_controller.bytes.data(), size);
        }
        else
            std::memcpy(data, &m_controller.state, std::min<size_t>(size, sizeof(m_controller.state)));
        return S_OK;
    }
    STDMETHOD(GetDeviceData)(DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(SetDataFormat)(LPCDIDATAFORMAT format) override
    {
        m_controller.dataSize = format->dwDataSize;
        return S_OK;
    }
    STDMETHOD(SetEventNotification)(HANDLE) override { return S_OK; }
    STDMETHOD(SetCooperativeLevel)(HWND, DWORD level) override
    {
        m_controller.cooperativeLevel = level;
        return S_OK;
    }
    STDMETHOD(GetObjectInfo)(LPDIDEVICEOBJECTINSTANCEA, DWORD, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetDeviceInfo)(LPDIDEVICEINSTANCEA) override { return E_NOTIMPL; }
    STDMETHOD(RunControlPanel)(HWND, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(Initialize)(HINSTANCE, DWORD, REFGUID) override { return S_OK; }
    STDMETHOD(CreateEffect)(REFGUID, LPCDIEFFECT effect, LPDIRECTINPUTEFFECT* out, LPUNKNOWN) override
    {
        // Only the axis count is taken from the creation parameters. Magnitude, duration and
        // direction reach the log through SetParameters.
        m_controller.effectAxes = effect->cAxes;
        *out = new CFakeEffect(m_controller.effect);
        return S_OK;
    }
    STDMETHOD(EnumEffects)(LPDIENUMEFFECTSCALLBACKA, LPVOID, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetEffectInfo)(LPDIEFFECTINFOA, REFGUID) override { return E_NOTIMPL; }
    STDMETHOD(GetForceFeedbackState)(LPDWORD) override { return E_NOTIMPL; }
    STDMETHOD(SendForceFeedbackCommand)(DWORD) override { return E_NOTIMPL; }
    STDMETHOD(EnumCreatedEffectObjects)(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK, LPVOID, DWORD) override
    {
        return E_NOTIMPL;
    }
    STDMETHOD(Escape)(LPDIEFFESCAPE) override { return E_NOTIMPL; }
    // DI_NOEFFECT is a success code other than DI_OK, so callers have to test for failure and not
    // compare with DI_OK.
    STDMETHOD(Poll)() override { return m_controller.failPoll ? DIERR_NOTACQUIRED : DI_NOEFFECT; }
    STDMETHOD(SendDeviceData)(DWORD, LPCDIDEVICEOBJECTDATA, LPDWORD, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(EnumEffectsInFile)(LPCSTR, LPDIENUMEFFECTSINFILECALLBACK, LPVOID, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(WriteEffectToFile)(LPCSTR, DWORD, LPDIFILEEFFECT, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(BuildActionMap)(LPDIACTIONFORMATA, LPCSTR, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(SetActionMap)(LPDIACTIONFORMATA, LPCSTR, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetImageInfo)(LPDIDEVICEIMAGEINFOHEADERA) override { return E_NOTIMPL; }

private:
    // Refers to the test's own object, which must live as long as the device is used. Unacquire
    // and Release do not touch it, so a holder destroyed after the controller can still let go of
    // its device.
    FakeController& m_controller;
};

/// Enumerates the controllers in order.
class CFakeDirectInput final : public CFakeUnknown<IDirectInput8A>
{
public:
    explicit CFakeDirectInput(std::vector<FakeController*> controllers) : m_controllers(std::move(controllers)) {}

    STDMETHOD(CreateDevice)(REFGUID guid, LPDIRECTINPUTDEVICE8A* out, LPUNKNOWN) override
    {
        for (FakeController* controller : m_controllers)
            if (IsEqualGUID(guid, controller->guid))
            {
                *out = new CFakeDevice(*controller);
                return S_OK;
            }
        return DIERR_DEVICENOTREG;
    }
    // Ignores the requested device class and flags: a keyboard or mouse in the list would be
    // reported to a joystick search as well.
    STDMETHOD(EnumDevices)(DWORD, LPDIENUMDEVICESCALLBACKA callback, LPVOID context, DWORD) override
    {
        for (FakeController* controller : m_controllers)
        {
            DIDEVICEINSTANCEA instance{};
            instance.dwSize = sizeof(instance);
            instance.guidInstance = controller->guid;
            if (callback(&instance, context) == DIENUM_STOP)
                break;
        }
        return S_OK;
    }
    STDMETHOD(GetDeviceStatus)(REFGUID) override { return DI_OK; }
    STDMETHOD(RunControlPanel)(HWND, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(Initialize)(HINSTANCE, DWORD) override { return S_OK; }
    STDMETHOD(FindDevice)(REFGUID, LPCSTR, LPGUID) override { return E_NOTIMPL; }
    STDMETHOD(EnumDevicesBySemantics)(LPCSTR, LPDIACTIONFORMATA, LPDIENUMDEVICESBYSEMANTICSCBA, LPVOID, DWORD) override
    {
        return E_NOTIMPL;
    }
    STDMETHOD(ConfigureDevices)(LPDICONFIGUREDEVICESCALLBACK, LPDICONFIGUREDEVICESPARAMSA, DWORD, LPVOID) override
    {
        return E_NOTIMPL;
    }

private:
    std::vector<FakeController*> m_controllers;
};

/// A factory for `CDirectInput::Create` that hands out the fake.
inline CDirectInput::InterfaceFactory FakeFactory(std::vector<FakeController*> controllers)
{
    // The list is captured by value, so the factory can be called after the argument is gone, but
    // the controllers it points to must still exist. Each call makes a new interface whose first
    // reference belongs to the caller.
    return [controllers](HINSTANCE, IDirectInput8A** out) {
        *out = new CFakeDirectInput(controllers);
        return S_OK;
    };
}
} // namespace test
