#include "benchmarks/crowd/DeviceCalls.h"

#include "benchmarks/crowd/VirtualSlot.h"

#include "client/engine/graphics/device/Direct3D.h"
#include "tests/support/windows/CrashReport.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bench
{
namespace
{
bool g_counting = false;
DWORD g_thread = 0;
DeviceCalls g_calls;
/// While the driver records a state block, its settings change nothing.
bool g_recording = false;
IDirect3DDevice8* g_driver = nullptr;
/// The code that called the method being counted, and the code that called it, four deep.
using Caller = std::array<uintptr_t, 4>;
Caller g_caller{};
/// The client's settings to a value already held, by the code that made them.
std::map<Caller, int64_t> g_redundantSites;

bool Counting()
{
    return g_counting && GetCurrentThreadId() == g_thread;
}

/// Stands in the virtual table of an interface in place of one method, calling `Hook::Before` first. The table is
/// shared by every object of the kind. `Role` keeps the client's and the driver's hooks of one method apart.
template <class Role, auto Method>
struct Hook;

template <class Role, class Interface, class Result, class... Args,
          Result (STDMETHODCALLTYPE Interface::*Method)(Args...)>
struct Hook<Role, Method>
{
    using Function = Result(STDMETHODCALLTYPE*)(Interface*, Args...);
    static inline Function original = nullptr;

    static Result STDMETHODCALLTYPE Call(Interface* self, Args... args)
    {
        if (!Counting())
            return original(self, args...);
        g_caller = {};
        RtlCaptureStackBackTrace(1, static_cast<DWORD>(g_caller.size()), reinterpret_cast<void**>(g_caller.data()),
                                 nullptr);
        if constexpr (requires { Role::template Before<Method>(self, args...); })
            Role::template Before<Method>(self, args...);
        const Result result = original(self, args...);
        if constexpr (requires { Role::template After<Method>(self, result, args...); })
            Role::template After<Method>(self, result, args...);
        return result;
    }

    static void Install(Interface* object) { ReplaceVirtualMethod<Method>(object, &Call, original); }
};

using Device = IDirect3DDevice8;

/// What the client asks for, one counter for each method.
template <int64_t DeviceCalls::*Counter>
struct Client
{
    template <auto Method, class... Args>
    static void Before(Device*, Args...)
    {
        ++(g_calls.*Counter);
    }
};

/// Settings that reach the driver, and whether it held the value already, by its own account.
struct Driver
{
    template <auto Method, class... Args>
    static void Before(Device* device, Args... args)
    {
        ++g_calls.driverSettings;
        if (!g_recording && Holds(device, args...))
            ++g_calls.redundantSettings;
    }

    static bool Holds(Device* device, D3DRENDERSTATETYPE state, DWORD value)
    {
        DWORD held = 0;
        return SUCCEEDED(device->GetRenderState(state, &held)) && held == value;
    }

    static bool Holds(Device* device, DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
    {
        DWORD held = 0;
        return SUCCEEDED(device->GetTextureStageState(stage, type, &held)) && held == value;
    }

    static bool Holds(Device* device, DWORD stage, IDirect3DBaseTexture8* texture)
    {
        IDirect3DBaseTexture8* held = nullptr;
        if (FAILED(device->GetTexture(stage, &held)))
            return false;
        if (held)
            held->Release();
        return held == texture;
    }
};

/// The client's settings, and whether the driver held the value already, before any filter of the client's passes them
/// on or stops them.
template <int64_t DeviceCalls::*Counter>
struct ClientSetting
{
    template <auto Method, class... Args>
    static void Before(Device*, Args... args)
    {
        ++(g_calls.*Counter);
        if (!g_recording && Driver::Holds(g_driver, args...))
        {
            ++g_calls.clientRedundantSettings;
            ++g_redundantSites[g_caller];
        }
    }
};

/// While the driver records a state block, it applies none of the settings.
template <bool Recording>
struct StateBlock
{
    template <auto Method, class... Args>
    static void Before(Device*, Args...)
    {
        g_recording = Recording;
    }
};

/// A lock not yet undone: where the caller writes.
struct OpenLock
{
    const BYTE* data;
    UINT offset;
    UINT size;
};
std::map<const void*, OpenLock> g_openLocks;
/// What each vertex buffer held after its last lock, from the lock's offset.
std::unordered_map<const void*, std::pair<UINT, std::vector<BYTE>>> g_written;

template <class Buffer>
UINT BufferSize(Buffer* buffer)
{
    std::conditional_t<std::is_same_v<Buffer, IDirect3DIndexBuffer8>, D3DINDEXBUFFER_DESC, D3DVERTEXBUFFER_DESC> desc{};
    buffer->GetDesc(&desc);
    return desc.Size;
}

/// The locks of buffers, and what the client wrote under them.
struct Buffers
{
    template <auto Method, class Buffer>
    static void After(Buffer* buffer, HRESULT result, UINT offset, UINT size, BYTE** data, DWORD)
    {
        if (FAILED(result) || !data || !*data)
            return;
        const UINT bytes = size == 0 ? BufferSize(buffer) - offset : size;
        constexpr bool vertices = std::is_same_v<Buffer, IDirect3DVertexBuffer8>;
        ++(vertices ? g_calls.vertexLocks : g_calls.indexLocks);
        g_calls.lockedBytes += bytes;
        if constexpr (vertices)
            g_openLocks[buffer] = {*data, offset, bytes};
    }

    template <auto Method>
    static void Before(IDirect3DVertexBuffer8* buffer)
    {
        const auto open = g_openLocks.find(buffer);
        if (open == g_openLocks.end())
            return;
        const OpenLock lock = open->second;
        g_openLocks.erase(open);
        auto& [offset, bytes] = g_written[buffer];
        if (offset == lock.offset && bytes.size() == lock.size && std::memcmp(bytes.data(), lock.data, lock.size) == 0)
        {
            ++g_calls.unchangedVertexLocks;
            return;
        }
        offset = lock.offset;
        bytes.assign(lock.data, lock.data + lock.size);
    }
};

void WatchBuffers(IDirect3DDevice8* device)
{
    IDirect3DVertexBuffer8* vertices = nullptr;
    if (SUCCEEDED(device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &vertices)))
    {
        using V = IDirect3DVertexBuffer8;
        Hook<Buffers, &V::Lock>::Install(vertices);
        Hook<Buffers, &V::Unlock>::Install(vertices);
        vertices->Release();
    }
    IDirect3DIndexBuffer8* indices = nullptr;
    if (SUCCEEDED(device->CreateIndexBuffer(64, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices)))
    {
        Hook<Buffers, &IDirect3DIndexBuffer8::Lock>::Install(indices);
        indices->Release();
    }
}
} // namespace

DeviceCalls& DeviceCalls::operator+=(const DeviceCalls& other)
{
    draws += other.draws;
    otherDraws += other.otherDraws;
    renderStates += other.renderStates;
    stageStates += other.stageStates;
    textures += other.textures;
    vertexLocks += other.vertexLocks;
    indexLocks += other.indexLocks;
    lockedBytes += other.lockedBytes;
    unchangedVertexLocks += other.unchangedVertexLocks;
    clientRedundantSettings += other.clientRedundantSettings;
    driverSettings += other.driverSettings;
    redundantSettings += other.redundantSettings;
    return *this;
}

void WatchDeviceCalls(IDirect3DDevice8* client, IDirect3DDevice8* driver)
{
    g_thread = GetCurrentThreadId();
    // The driver's first, so that where the two are one device the client's hook runs first and passes the call on.
    Hook<Driver, &Device::SetRenderState>::Install(driver);
    Hook<Driver, &Device::SetTextureStageState>::Install(driver);
    Hook<Driver, &Device::SetTexture>::Install(driver);
    Hook<StateBlock<true>, &Device::BeginStateBlock>::Install(driver);
    Hook<StateBlock<false>, &Device::EndStateBlock>::Install(driver);
    g_driver = driver;
    Hook<ClientSetting<&DeviceCalls::renderStates>, &Device::SetRenderState>::Install(client);
    Hook<ClientSetting<&DeviceCalls::stageStates>, &Device::SetTextureStageState>::Install(client);
    Hook<ClientSetting<&DeviceCalls::textures>, &Device::SetTexture>::Install(client);
    Hook<Client<&DeviceCalls::draws>, &Device::DrawIndexedPrimitive>::Install(client);
    Hook<Client<&DeviceCalls::otherDraws>, &Device::DrawPrimitive>::Install(client);
    Hook<Client<&DeviceCalls::otherDraws>, &Device::DrawPrimitiveUP>::Install(client);
    Hook<Client<&DeviceCalls::otherDraws>, &Device::DrawIndexedPrimitiveUP>::Install(client);
    WatchBuffers(driver);
}

void StartCountingCalls()
{
    g_calls = {};
    g_redundantSites.clear();
    g_counting = true;
}

DeviceCalls StopCountingCalls()
{
    g_counting = false;
    g_openLocks.clear();
    return g_calls;
}
} // namespace bench

namespace bench
{
void PrintRedundantSettingSites(int sites, int frames)
{
    std::vector<std::pair<int64_t, Caller>> order;
    for (const auto& [site, count] : g_redundantSites)
        order.emplace_back(count, site);
    std::ranges::sort(order, std::greater{});
    std::printf("Where the client set a state or texture to the value held, a frame:\n");
    for (size_t i = 0; i < order.size() && i < static_cast<size_t>(sites); ++i)
    {
        std::printf("  %.0f\n", static_cast<double>(order[i].first) / frames);
        for (const uintptr_t address : order[i].second)
            if (address)
                test::PrintCodeAddress(address - 1);
    }
    std::fflush(stdout);
}
} // namespace bench
