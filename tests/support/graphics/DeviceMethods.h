#pragma once

// Standing in for single methods of the real device and its objects. The virtual table is shared, so this affects
// every object of the kind.

#include "client/engine/graphics/device/Direct3D.h"

#include <array>
#include <bit>
#include <type_traits>
#include <utility>

namespace test
{
template <class Interface, class... Args>
using MethodFunction = HRESULT(STDMETHODCALLTYPE*)(Interface*, Args...);
template <class... Args>
using DeviceFunction = MethodFunction<IDirect3DDevice8, Args...>;

/// The place of `method` in the virtual table of `object`'s kind. The table belongs to the module that made the
/// object, so the place outlives the object.
template <class Interface, class... Args>
MethodFunction<Interface, Args...>& MethodSlot(Interface* object,
                                               HRESULT (STDMETHODCALLTYPE Interface::*method)(Args...))
{
    // With this compiler, a pointer to a virtual method starts with the method's offset in the table plus 1.
    const size_t offset = std::bit_cast<std::array<size_t, 2>>(method)[0] - 1;
    using Function = MethodFunction<Interface, Args...>;
    return (*reinterpret_cast<Function**>(object))[offset / sizeof(Function)];
}

/// Puts `replacement` in `slot`, a place of a virtual table, and returns what was there.
template <class Function>
Function ExchangeSlot(Function& slot, std::type_identity_t<Function> replacement)
{
    DWORD protection = 0;
    VirtualProtect(&slot, sizeof(slot), PAGE_EXECUTE_READWRITE, &protection);
    const Function original = std::exchange(slot, replacement);
    VirtualProtect(&slot, sizeof(slot), protection, &protection);
    return original;
}

/// Puts `replacement` in the place of `method` and returns what was there. Works for any interface: a buffer's
/// methods stand in for those of every buffer of its kind.
template <class Interface, class... Args>
MethodFunction<Interface, Args...> ExchangeMethod(Interface* object,
                                                  HRESULT (STDMETHODCALLTYPE Interface::*method)(Args...),
                                                  std::type_identity_t<MethodFunction<Interface, Args...>> replacement)
{
    return ExchangeSlot(MethodSlot(object, method), replacement);
}

/// Runs `work` while the device answers the query `method` with `answer`, as other hardware would.
template <class Answer, class Work>
void WithAnswer(IDirect3DDevice8* device, HRESULT (STDMETHODCALLTYPE IDirect3DDevice8::*method)(Answer*),
                const Answer& answer, Work&& work)
{
    static Answer given;
    struct StandIn
    {
        static HRESULT STDMETHODCALLTYPE Call(IDirect3DDevice8*, Answer* result)
        {
            *result = given;
            return D3D_OK;
        }
    };

    given = answer;
    const auto original = ExchangeMethod(device, method, StandIn::Call);
    work();
    ExchangeMethod(device, method, original);
}
} // namespace test
