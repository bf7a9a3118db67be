#include "tests/support/graphics/DeviceCounts.h"

#include "tests/support/graphics/DeviceMethods.h"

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
    using Function = DeviceFunction<Args...>;
    static inline Function original = nullptr;

    static HRESULT STDMETHODCALLTYPE Call(IDirect3DDevice8* device, Args... args)
    {
        ++(g_counts.*Counter);
        return original(device, args...);
    }

    static void Install(IDirect3DDevice8* device)
    {
        if (const Function previous = ExchangeMethod(device, Method, Call); previous != Call)
            original = previous;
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
