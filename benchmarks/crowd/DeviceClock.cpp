#include "benchmarks/crowd/DeviceClock.h"

#include "benchmarks/crowd/VirtualSlot.h"

#include "client/engine/graphics/device/Direct3D.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <intrin.h>
#include <memory>
#include <new>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace bench
{
namespace
{
struct MethodTime
{
    const char* interfaceName;
    size_t slot;
    const int64_t* ticks;
    const int64_t* calls;
};

std::vector<MethodTime>& Methods()
{
    static std::vector<MethodTime> methods;
    return methods;
}

DWORD g_timedThread = 0;
int g_depth = 0;
int64_t g_ticks = 0;
int64_t g_calls = 0;

double g_ticksPerSecond = 0;

/// The processor's time-stamp counter, which reads in a few nanoseconds: the system's performance counter is a call
/// into the system, whose cost, twice for every device call, the frame's own work would be charged with.
int64_t Now()
{
    return static_cast<int64_t>(__rdtsc());
}

/// The time-stamp counter's rate, against the performance counter over 50 ms.
double MeasureTicksPerSecond()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER begun;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begun);
    const int64_t ticksBegun = Now();
    do
        QueryPerformanceCounter(&now);
    while (now.QuadPart - begun.QuadPart < frequency.QuadPart / 20);
    const int64_t ticks = Now() - ticksBegun;
    return static_cast<double>(ticks) * static_cast<double>(frequency.QuadPart) /
           static_cast<double>(now.QuadPart - begun.QuadPart);
}

/// The outermost calls of the timed thread while recording: for each, the function that makes it again and its
/// arguments, which lie in blocks that never move.
struct RecordedCall
{
    void (*replay)(const std::byte* arguments);
    const std::byte* arguments;
};
bool g_recording = false;
int64_t g_idleCalls = 0;
std::vector<RecordedCall> g_recorded;
int64_t g_recordedLockedBytes = 0;
bool g_fillReplayedLocks = false;
constexpr size_t kArgumentBlock = 1 << 20;
std::vector<std::unique_ptr<std::byte[]>> g_argumentBlocks;
size_t g_argumentsUsed = kArgumentBlock;

std::byte* ArgumentRoom(size_t bytes)
{
    g_argumentsUsed = (g_argumentsUsed + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (g_argumentsUsed + bytes > kArgumentBlock)
    {
        g_argumentBlocks.push_back(std::make_unique<std::byte[]>(kArgumentBlock));
        g_argumentsUsed = 0;
    }
    std::byte* room = g_argumentBlocks.back().get() + g_argumentsUsed;
    g_argumentsUsed += bytes;
    return room;
}

/// An object of one interface whose every method does nothing: its table is filled, slot by slot, with methods that
/// take the same arguments and return at once, as each method of the interface is first timed.
template <class Interface>
struct IdleObject
{
    static inline std::array<void*, 128> table{};
    static inline void* const object = table.data();

    static Interface* Get() { return reinterpret_cast<Interface*>(const_cast<void**>(&object)); }
};

/// Whether a call is the outermost one of the timed thread, so that it is timed and recorded.
bool IsOutermost()
{
    return g_depth == 0 && GetCurrentThreadId() == g_timedThread;
}

/// Keeps a call with these arguments, to be made again on the idle object of its interface. `Wrapper` stands in the
/// method's slot of the table: it names the interface, the method's type and its slot.
template <class Wrapper, class... Args>
void Record(Args... args)
{
    using Stored = std::tuple<Args...>;
    static_assert(std::is_trivially_destructible_v<Stored> && sizeof(Stored) <= kArgumentBlock);
    std::byte* room = ArgumentRoom(sizeof(Stored));
    new (room) Stored(args...);
    g_recorded.push_back({[](const std::byte* arguments) {
                              using Idle = IdleObject<typename Wrapper::Interface>;
                              const auto method =
                                  reinterpret_cast<typename Wrapper::Function>(Idle::table[Wrapper::slot]);
                              std::apply([&](Args... each) { method(Idle::Get(), each...); },
                                         *std::launder(reinterpret_cast<const Stored*>(arguments)));
                          },
                          room});
}

/// Counts the outermost call on the timed thread only: the loaders' threads make textures of their own, and a method
/// may call another through the table.
class CTimedCall
{
public:
    CTimedCall(int64_t& ticks, int64_t& calls)
        : m_timed(GetCurrentThreadId() == g_timedThread), m_ticks(ticks), m_calls(calls)
    {
        if (m_timed && g_depth++ == 0)
            m_start = Now();
    }
    ~CTimedCall()
    {
        if (!m_timed || --g_depth != 0)
            return;
        const int64_t spent = Now() - m_start;
        g_ticks += spent;
        ++g_calls;
        m_ticks += spent;
        ++m_calls;
    }
    CTimedCall(const CTimedCall&) = delete;
    CTimedCall& operator=(const CTimedCall&) = delete;

private:
    bool m_timed;
    int64_t& m_ticks;
    int64_t& m_calls;
    int64_t m_start = 0;
};

/// A slot of the device's table, with the timed method and the one that does nothing in its place.
struct DeviceSlot
{
    void** slot;
    void* timed;
    void* idle;
};

std::vector<DeviceSlot>& DeviceSlots()
{
    static std::vector<DeviceSlot> slots;
    return slots;
}

/// What the do-nothing device keeps while the timed one is swapped out, since frames compute with what they read
/// back: the transforms, the material and the viewport.
std::array<D3DMATRIX, 512> g_keptTransforms{};
D3DMATERIAL8 g_keptMaterial{};
D3DVIEWPORT8 g_keptViewport{};

/// Stand-ins on the do-nothing device for the methods whose answers the frames use, by slot; null for the others.
void* KeepingStandIn(size_t slot);

template <auto Method>
struct TimedMethod;

bool LockIsIdle();

/// Stands in the interface's virtual table in place of one method. The table is shared by every object of the kind.
template <class Owner, class Result, class... Args, Result (STDMETHODCALLTYPE Owner::*Method)(Args...)>
struct TimedMethod<Method>
{
    using Interface = Owner;
    using Function = Result(STDMETHODCALLTYPE*)(Interface*, Args...);
    static inline Function original = nullptr;
    static inline size_t slot = 0;
    static inline int64_t ticks = 0;
    static inline int64_t calls = 0;

    static Result STDMETHODCALLTYPE Call(Interface* self, Args... args)
    {
        // Of the vertex buffer's timed methods, only its unlock takes nothing and answers with a result.
        if constexpr (std::is_same_v<Owner, IDirect3DVertexBuffer8> && std::is_same_v<Result, HRESULT> &&
                      sizeof...(Args) == 0)
            if (LockIsIdle())
                return Nothing(self);
        if (g_recording && IsOutermost())
            Record<TimedMethod>(args...);
        const CTimedCall timed(ticks, calls);
        return original(self, args...);
    }

    static Result STDMETHODCALLTYPE Nothing(Interface*, Args...)
    {
        ++g_idleCalls;
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }

    static void Install(Interface* object)
    {
        if (ReplaceVirtualMethod<Method>(object, &Call, original))
        {
            slot = VirtualSlotIndex<Method>();
            Methods().push_back({typeid(Interface).name(), slot, &ticks, &calls});
            IdleObject<Interface>::table.at(slot) = reinterpret_cast<void*>(&Nothing);
            if constexpr (std::is_same_v<Interface, IDirect3DDevice8>)
            {
                void* const keeping = KeepingStandIn(slot);
                DeviceSlots().push_back({reinterpret_cast<void**>(*reinterpret_cast<void***>(object)) + slot,
                                         reinterpret_cast<void*>(&Call),
                                         keeping ? keeping : reinterpret_cast<void*>(&Nothing)});
            }
        }
    }
};

HRESULT STDMETHODCALLTYPE KeepTransform(IDirect3DDevice8*, D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    ++g_idleCalls;
    if (static_cast<size_t>(state) < g_keptTransforms.size() && matrix)
        g_keptTransforms[state] = *matrix;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GiveTransform(IDirect3DDevice8*, D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
    ++g_idleCalls;
    if (static_cast<size_t>(state) >= g_keptTransforms.size() || !matrix)
        return D3DERR_INVALIDCALL;
    *matrix = g_keptTransforms[state];
    return S_OK;
}

HRESULT STDMETHODCALLTYPE KeepMaterial(IDirect3DDevice8*, const D3DMATERIAL8* material)
{
    ++g_idleCalls;
    if (material)
        g_keptMaterial = *material;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GiveMaterial(IDirect3DDevice8*, D3DMATERIAL8* material)
{
    ++g_idleCalls;
    if (!material)
        return D3DERR_INVALIDCALL;
    *material = g_keptMaterial;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE KeepViewport(IDirect3DDevice8*, const D3DVIEWPORT8* viewport)
{
    ++g_idleCalls;
    if (viewport)
        g_keptViewport = *viewport;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GiveViewport(IDirect3DDevice8*, D3DVIEWPORT8* viewport)
{
    ++g_idleCalls;
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = g_keptViewport;
    return S_OK;
}

void* KeepingStandIn(size_t slot)
{
    using D = IDirect3DDevice8;
    if (slot == VirtualSlotIndex<&D::SetTransform>())
        return reinterpret_cast<void*>(&KeepTransform);
    if (slot == VirtualSlotIndex<&D::GetTransform>())
        return reinterpret_cast<void*>(&GiveTransform);
    if (slot == VirtualSlotIndex<&D::SetMaterial>())
        return reinterpret_cast<void*>(&KeepMaterial);
    if (slot == VirtualSlotIndex<&D::GetMaterial>())
        return reinterpret_cast<void*>(&GiveMaterial);
    if (slot == VirtualSlotIndex<&D::SetViewport>())
        return reinterpret_cast<void*>(&KeepViewport);
    if (slot == VirtualSlotIndex<&D::GetViewport>())
        return reinterpret_cast<void*>(&GiveViewport);
    return nullptr;
}

/// Fills the do-nothing device's transforms, material and viewport from the device, each that it answers.
void KeepDeviceState(IDirect3DDevice8* device)
{
    using D = IDirect3DDevice8;
    const auto getTransform = TimedMethod<&D::GetTransform>::original;
    const auto getMaterial = TimedMethod<&D::GetMaterial>::original;
    const auto getViewport = TimedMethod<&D::GetViewport>::original;
    for (size_t state = 0; state < g_keptTransforms.size(); ++state)
    {
        D3DMATRIX matrix{};
        if (getTransform && SUCCEEDED(getTransform(device, static_cast<D3DTRANSFORMSTATETYPE>(state), &matrix)))
            g_keptTransforms[state] = matrix;
    }
    if (getMaterial)
        getMaterial(device, &g_keptMaterial);
    if (getViewport)
        getViewport(device, &g_keptViewport);
}

IDirect3DDevice8* g_timedDevice = nullptr;
bool g_deviceIdle = false;
bool g_locksIntoRoom = false;

/// What the do-nothing device gives a vertex buffer's lock to write into: each lock the next stretch of one region, so
/// that the frames write as much memory, as far apart, as they would into the buffers.
BYTE* LockRoom(size_t bytes)
{
    constexpr size_t kRoom = size_t{16} << 20;
    constexpr size_t kLine = 64;
    // Written once as it is made, so that no lock finds a page that the system has yet to give.
    static BYTE* const room = [] {
        BYTE* const made = static_cast<BYTE*>(VirtualAlloc(nullptr, kRoom, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        if (made)
            std::memset(made, 0, kRoom);
        return made;
    }();
    static size_t used = 0;
    bytes = (bytes + kLine - 1) & ~(kLine - 1);
    if (!room || bytes > kRoom)
        return nullptr;
    if (used + bytes > kRoom)
        used = 0;
    BYTE* const at = room + used;
    used += bytes;
    return at;
}

/// While the do-nothing device stands in, the timed thread's vertex buffer locks and unlocks do nothing either, but
/// for the room that a lock gives: a real lock waits for the device's own thread, which is no part of the frame.
bool LockIsIdle()
{
    return (g_deviceIdle || g_locksIntoRoom) && IsOutermost();
}

void PutInSlot(void** slot, void* function)
{
    DWORD protection = 0;
    VirtualProtect(slot, sizeof(*slot), PAGE_EXECUTE_READWRITE, &protection);
    *slot = function;
    VirtualProtect(slot, sizeof(*slot), protection, &protection);
}

template <auto... Methods, class Interface>
void Time(Interface* object)
{
    if (object)
        (TimedMethod<Methods>::Install(object), ...);
}

/// The vertex buffer locks apart by whether they discard the buffer's content: one that keeps it waits until the
/// device has drawn everything queued from the buffer. It stands in the table's slot of the lock alone, so that a lock
/// reads the clock once on each side, as every other call does.
struct VertexLockTimes
{
    using Interface = IDirect3DVertexBuffer8;
    using Function = HRESULT(STDMETHODCALLTYPE*)(IDirect3DVertexBuffer8*, UINT, UINT, BYTE**, DWORD);
    static inline Function original = nullptr;
    static inline size_t slot = 0;
    static inline std::array<int64_t, 2> ticks{};
    static inline std::array<int64_t, 2> calls{};

    static HRESULT STDMETHODCALLTYPE Call(IDirect3DVertexBuffer8* self, UINT offset, UINT size, BYTE** data,
                                          DWORD flags)
    {
        if (LockIsIdle())
        {
            ++g_idleCalls;
            UINT bytes = size;
            D3DVERTEXBUFFER_DESC description{};
            if (bytes == 0 && SUCCEEDED(self->GetDesc(&description)) && description.Size > offset)
                bytes = description.Size - offset;
            *data = LockRoom(bytes);
            return *data ? S_OK : D3DERR_INVALIDCALL;
        }
        const size_t discards = (flags & D3DLOCK_DISCARD) != 0 ? 1 : 0;
        const bool recorded = g_recording && IsOutermost();
        const CTimedCall timed(ticks[discards], calls[discards]);
        const HRESULT result = original(self, offset, size, data, flags);
        if (recorded)
            RecordFill(self, offset, size);
        return result;
    }

    /// Kept in the lock's place: the bytes that it opened, which a frame that drew from the buffer wrote.
    static void RecordFill(IDirect3DVertexBuffer8* buffer, UINT offset, UINT size)
    {
        D3DVERTEXBUFFER_DESC description{};
        if (size == 0 && SUCCEEDED(buffer->GetDesc(&description)) && description.Size > offset)
            size = description.Size - offset;
        std::byte* room = ArgumentRoom(sizeof size);
        std::memcpy(room, &size, sizeof size);
        g_recorded.push_back({&ReplayFill, room});
        g_recordedLockedBytes += size;
    }

    /// The lock on the device that does nothing, and, when asked, the least that writing what it opened costs: the
    /// same count of bytes into the room that the frames' locks are given there.
    static void ReplayFill(const std::byte* arguments)
    {
        ++g_idleCalls;
        if (!g_fillReplayedLocks)
            return;
        UINT size = 0;
        std::memcpy(&size, arguments, sizeof size);
        if (BYTE* const at = LockRoom(size))
            std::memset(at, 0x5a, size);
    }

    static HRESULT STDMETHODCALLTYPE Nothing(IDirect3DVertexBuffer8*, UINT, UINT, BYTE**, DWORD)
    {
        ++g_idleCalls;
        return S_OK;
    }

    static void Install(IDirect3DVertexBuffer8* buffer)
    {
        if (!ReplaceVirtualMethod<&IDirect3DVertexBuffer8::Lock>(buffer, &Call, original))
            return;
        slot = VirtualSlotIndex<&IDirect3DVertexBuffer8::Lock>();
        IdleObject<Interface>::table.at(slot) = reinterpret_cast<void*>(&Nothing);
        Methods().push_back({"vertex buffer Lock keeping the content", slot, &ticks[0], &calls[0]});
        Methods().push_back({"vertex buffer Lock discarding it", slot, &ticks[1], &calls[1]});
    }
};

void TimeDevice(IDirect3DDevice8* device)
{
    using D = IDirect3DDevice8;
    Time<&D::AddRef, &D::Release, &D::TestCooperativeLevel, &D::GetAvailableTextureMem, &D::ResourceManagerDiscardBytes,
         &D::GetDeviceCaps, &D::GetDisplayMode, &D::GetCreationParameters, &D::SetCursorProperties,
         &D::SetCursorPosition, &D::ShowCursor, &D::CreateAdditionalSwapChain, &D::Reset, &D::Present,
         &D::GetBackBuffer, &D::GetRasterStatus, &D::SetGammaRamp, &D::GetGammaRamp, &D::CreateTexture,
         &D::CreateVolumeTexture, &D::CreateCubeTexture, &D::CreateVertexBuffer, &D::CreateIndexBuffer,
         &D::CreateRenderTarget, &D::CreateDepthStencilSurface, &D::CreateImageSurface, &D::CopyRects,
         &D::UpdateTexture, &D::GetFrontBuffer, &D::SetRenderTarget, &D::GetRenderTarget, &D::GetDepthStencilSurface,
         &D::BeginScene, &D::EndScene, &D::Clear, &D::SetTransform, &D::GetTransform, &D::MultiplyTransform,
         &D::SetViewport, &D::GetViewport, &D::SetMaterial, &D::GetMaterial, &D::SetLight, &D::GetLight,
         &D::LightEnable, &D::GetLightEnable, &D::SetClipPlane, &D::GetClipPlane, &D::SetRenderState,
         &D::GetRenderState, &D::BeginStateBlock, &D::EndStateBlock, &D::ApplyStateBlock, &D::CaptureStateBlock,
         &D::DeleteStateBlock, &D::CreateStateBlock, &D::SetClipStatus, &D::GetClipStatus, &D::GetTexture,
         &D::SetTexture, &D::GetTextureStageState, &D::SetTextureStageState, &D::ValidateDevice, &D::GetInfo,
         &D::SetPaletteEntries, &D::GetPaletteEntries, &D::SetCurrentTexturePalette, &D::GetCurrentTexturePalette,
         &D::DrawPrimitive, &D::DrawIndexedPrimitive, &D::DrawPrimitiveUP, &D::DrawIndexedPrimitiveUP,
         &D::ProcessVertices, &D::CreateVertexShader, &D::SetVertexShader, &D::GetVertexShader, &D::DeleteVertexShader,
         &D::SetVertexShaderConstant, &D::GetVertexShaderConstant, &D::GetVertexShaderDeclaration,
         &D::GetVertexShaderFunction, &D::SetStreamSource, &D::GetStreamSource, &D::SetIndices, &D::GetIndices,
         &D::CreatePixelShader, &D::SetPixelShader, &D::GetPixelShader, &D::DeletePixelShader,
         &D::SetPixelShaderConstant, &D::GetPixelShaderConstant, &D::GetPixelShaderFunction, &D::DrawRectPatch,
         &D::DrawTriPatch, &D::DeletePatch>(device);
}

/// One object of each kind of resource carries the kind's table; it is released at once.
void TimeResources(IDirect3DDevice8* device)
{
    IDirect3DVertexBuffer8* vertices = nullptr;
    if (SUCCEEDED(device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &vertices)))
    {
        using V = IDirect3DVertexBuffer8;
        Time<&V::AddRef, &V::Release, &V::Unlock>(vertices);
        VertexLockTimes::Install(vertices);
        vertices->Release();
    }
    IDirect3DIndexBuffer8* indices = nullptr;
    if (SUCCEEDED(device->CreateIndexBuffer(64, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices)))
    {
        using I = IDirect3DIndexBuffer8;
        Time<&I::AddRef, &I::Release, &I::Lock, &I::Unlock>(indices);
        indices->Release();
    }
    IDirect3DTexture8* texture = nullptr;
    if (SUCCEEDED(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture)))
    {
        using T = IDirect3DTexture8;
        Time<&T::AddRef, &T::Release, &T::LockRect, &T::UnlockRect, &T::GetSurfaceLevel, &T::GetLevelDesc, &T::SetLOD,
             &T::PreLoad, &T::AddDirtyRect>(texture);
        IDirect3DSurface8* surface = nullptr;
        if (SUCCEEDED(texture->GetSurfaceLevel(0, &surface)))
        {
            using S = IDirect3DSurface8;
            Time<&S::AddRef, &S::Release, &S::LockRect, &S::UnlockRect, &S::GetDesc>(surface);
            surface->Release();
        }
        texture->Release();
    }
    IDirect3DCubeTexture8* cube = nullptr;
    if (SUCCEEDED(device->CreateCubeTexture(8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube)))
    {
        using C = IDirect3DCubeTexture8;
        Time<&C::AddRef, &C::Release, &C::LockRect, &C::UnlockRect, &C::GetCubeMapSurface>(cube);
        cube->Release();
    }
}
} // namespace

void TimeDeviceCalls(IDirect3DDevice8* device)
{
    if (g_ticksPerSecond == 0)
        g_ticksPerSecond = MeasureTicksPerSecond();
    g_timedThread = GetCurrentThreadId();
    g_timedDevice = device;
    TimeResources(device);
    TimeDevice(device);
}

DeviceTime DeviceTimeSoFar()
{
    return {g_ticksPerSecond > 0 ? static_cast<double>(g_ticks) / g_ticksPerSecond : 0, g_calls};
}

double ClockSeconds()
{
    return g_ticksPerSecond > 0 ? static_cast<double>(Now()) / g_ticksPerSecond : 0;
}

int64_t KeepingVertexLocksSoFar()
{
    return VertexLockTimes::calls[0];
}

void ForgetRecordedCalls()
{
    std::vector<RecordedCall>().swap(g_recorded);
    g_recordedLockedBytes = 0;
    g_argumentBlocks.clear();
    g_argumentsUsed = kArgumentBlock;
}

void StartRecordingDeviceCalls()
{
    ForgetRecordedCalls();
    g_recording = true;
}

int64_t RecordedDeviceCalls()
{
    return static_cast<int64_t>(g_recorded.size());
}

void StopRecordingDeviceCalls()
{
    g_recording = false;
}

void SwapInIdleDevice(bool idle)
{
    if (idle == g_deviceIdle || !g_timedDevice)
        return;
    if (idle)
        KeepDeviceState(g_timedDevice);
    for (const DeviceSlot& slot : DeviceSlots())
        PutInSlot(slot.slot, idle ? slot.idle : slot.timed);
    g_deviceIdle = idle;
}

void ReplayRecordedCalls(bool fillLocks)
{
    g_fillReplayedLocks = fillLocks;
    for (const RecordedCall& call : g_recorded)
        call.replay(call.arguments);
    g_fillReplayedLocks = false;
}

void LockIntoRoom(bool intoRoom)
{
    g_locksIntoRoom = intoRoom;
}

int64_t RecordedLockedBytes()
{
    return g_recordedLockedBytes;
}

int64_t IdleCallsSoFar()
{
    return g_idleCalls;
}

void PrintDeviceMethods()
{
    std::vector<MethodTime> methods = Methods();
    std::ranges::sort(methods, [](const MethodTime& a, const MethodTime& b) { return *a.ticks > *b.ticks; });
    for (size_t i = 0; i < methods.size() && i < 8; ++i)
        std::printf("  %s, method %zu: %.1f ms in %lld calls\n",
                    methods[i].interfaceName + std::strspn(methods[i].interfaceName, "0123456789"), methods[i].slot,
                    1000.0 * static_cast<double>(*methods[i].ticks) / g_ticksPerSecond,
                    static_cast<long long>(*methods[i].calls));
    const auto milliseconds = [](int64_t ticks) { return 1000.0 * static_cast<double>(ticks) / g_ticksPerSecond; };
    std::printf("  vertex buffer locks that keep the content: %.1f ms in %lld calls; that discard it: %.1f ms in %lld "
                "calls\n",
                milliseconds(VertexLockTimes::ticks[0]), static_cast<long long>(VertexLockTimes::calls[0]),
                milliseconds(VertexLockTimes::ticks[1]), static_cast<long long>(VertexLockTimes::calls[1]));
}
} // namespace bench
