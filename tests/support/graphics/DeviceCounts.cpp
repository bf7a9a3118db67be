#include "tests/support/graphics/DeviceCounts.h"

#include "client/engine/graphics/device/Direct3D.h"

#include <array>
#include <bit>

namespace test
{
namespace
{
DeviceCounts g_counts;

template <auto Method, auto Counter>
struct CountingHook;

/// Stands in the device's virtual table in place of one method.
template <class... Args, HRESULT (STDMETHODCALLTYPE IDirect3DDevice8::*Method)(Args...), auto Counter>
struct CountingHook<Method, Counter>
{
    using Function = HRESULT(STDMETHODCALLTYPE*)(IDirect3DDevice8*, Args...);
    static inline Function original = nullptr;

    static HRESULT STDMETHODCALLTYPE Call(IDirect3DDevice8* device, Args... args)
    {
        ++(g_counts.*Counter);
        return original(device, args...);
    }

    static void Install(IDirect3DDevice8* device)
    {
        // With this compiler, a pointer to a virtual method starts with the method's offset in the table plus 1.
        const size_t offset = std::bit_cast<std::array<size_t, 2>>(Method)[0] - 1;
        Function& slot = (*reinterpret_cast<Function**>(device))[offset / sizeof(Function)];
        if (slot == Call)
            return;

        DWORD protection = 0;
        VirtualProtect(&slot, sizeof(slot), PAGE_EXECUTE_READWRITE, &protection);
        original = std::exchange(slot, Call);
        VirtualProtect(&slot, sizeof(slot), protection, &protection);
    }
};

template <auto Counter, auto... Methods>
void Count(IDirect3DDevice8* device)
{
    (CountingHook<Methods, Counter>::Install(device), ...);
}
} // namespace

void WatchDevice(IDirect3DDevice8* device)
{
    using Device = IDirect3DDevice8;
    Count<&DeviceCounts::textures, &Device::CreateTexture, &Device::CreateCubeTexture, &Device::CreateRenderTarget,
          &Device::CreateDepthStencilSurface, &Device::CreateImageSurface>(device);
    Count<&DeviceCounts::buffers, &Device::CreateVertexBuffer, &Device::CreateIndexBuffer>(device);
    Count<&DeviceCounts::drawCalls, &Device::DrawPrimitive, &Device::DrawIndexedPrimitive, &Device::DrawPrimitiveUP,
          &Device::DrawIndexedPrimitiveUP>(device);
}

DeviceCounts CountDeviceCalls()
{
    return g_counts;
}
} // namespace test
