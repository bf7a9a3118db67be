#include "tests/support/graphics/DeviceCounts.h"

#include "tests/support/graphics/DeviceMethods.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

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
    static inline Function* slot = nullptr;

    static HRESULT STDMETHODCALLTYPE Call(IDirect3DDevice8* device, Args... args)
    {
        ++(g_counts.*Counter);
        return original(device, args...);
    }

    /// Once for the kind of device: put in again over a hook that came later, it would call through that hook back
    /// into itself.
    static void Install(IDirect3DDevice8* device)
    {
        Function& place = MethodSlot(device, Method);
        if (slot == &place)
            return;
        original = ExchangeSlot(place, Call);
        slot = &place;
    }
};

template <auto Counter, auto... Methods>
void Count(IDirect3DDevice8* device)
{
    (CountingHook<Methods, Counter>::Install(device), ...);
}
/// How many `CDeviceObjectTracking` and `CDeviceObjectWatch` objects live; while either does, what is made is tagged.
std::atomic<int> g_trackings = 0;
std::atomic<int> g_watches = 0;

constexpr GUID kTagGuid = {0x5d1e7a21, 0x3c4b, 0x4f0e, {0x9a, 0x61, 0x2b, 0x7c, 0x10, 0xe4, 0x55, 0x83}};

/// Lives as long as the object that holds it as private data, which releases it from whichever thread destroys the
/// object. Kept out of the counted heap.
class CTag final : public IUnknown
{
public:
    static void Attach(IUnknown* object, const CensusGroup& shape)
    {
        void* memory = std::malloc(sizeof(CTag));
        if (!memory)
            return;
        CTag* tag = new (memory) CTag(shape, g_trackings > 0);
        // Every kind that is tagged has the private-data method at the same place. The data is the object itself.
        auto* resource = static_cast<IDirect3DResource8*>(static_cast<void*>(object));
        resource->SetPrivateData(kTagGuid, static_cast<IUnknown*>(tag), sizeof(IUnknown*), D3DSPD_IUNKNOWN);
        tag->Release();
    }

    static int64_t LiveBytes()
    {
        const std::lock_guard lock(s_mutex);
        int64_t bytes = 0;
        for (const CTag* tag = s_first; tag; tag = tag->m_next)
            if (tag->m_counted)
                bytes += tag->m_shape.bytes;
        return bytes;
    }

    /// The counted tags from the `since`th counted one on, or every tag from the `since`th of all on.
    static Census TakeCensus(uint64_t since, bool countedOnly)
    {
        Census entries;
        {
            const std::lock_guard lock(s_mutex);
            for (const CTag* tag = s_first; tag; tag = tag->m_next)
                if (countedOnly ? tag->m_counted && tag->m_made >= since : tag->m_serial >= since)
                    entries.push_back(tag->m_shape);
        }
        return Grouped(std::move(entries));
    }

    static uint64_t MadeSoFar(bool countedOnly)
    {
        const std::lock_guard lock(s_mutex);
        return countedOnly ? s_made : s_serials;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = iid == IID_IUnknown ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }

    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
        {
            this->~CTag();
            std::free(this);
        }
        return left;
    }

private:
    CTag(const CensusGroup& shape, bool counted) : m_shape(shape), m_counted(counted)
    {
        const std::lock_guard lock(s_mutex);
        m_serial = s_serials++;
        if (m_counted)
            m_made = s_made++;
        m_next = std::exchange(s_first, this);
        if (m_next)
            m_next->m_previous = this;
    }

    ~CTag()
    {
        const std::lock_guard lock(s_mutex);
        (m_previous ? m_previous->m_next : s_first) = m_next;
        if (m_next)
            m_next->m_previous = m_previous;
    }

    static inline std::mutex s_mutex;
    static inline CTag* s_first = nullptr;
    static inline uint64_t s_made = 0;
    static inline uint64_t s_serials = 0;

    std::atomic<ULONG> m_references{1};
    CensusGroup m_shape;
    /// Made while a tracking lived, and so part of its counts; the others serve only a watch.
    bool m_counted = false;
    uint64_t m_made = 0;
    uint64_t m_serial = 0;
    CTag* m_previous = nullptr;
    CTag* m_next = nullptr;
};

/// The bytes that the device gives the object's storage, level by level and face by face.
int64_t BytesOf(IDirect3DTexture8* texture)
{
    int64_t bytes = 0;
    D3DSURFACE_DESC level{};
    for (DWORD i = 0; i < texture->GetLevelCount(); ++i)
        if (SUCCEEDED(texture->GetLevelDesc(i, &level)))
            bytes += level.Size;
    return bytes;
}

int64_t BytesOf(IDirect3DCubeTexture8* cube)
{
    int64_t bytes = 0;
    D3DSURFACE_DESC level{};
    for (DWORD i = 0; i < cube->GetLevelCount(); ++i)
        if (SUCCEEDED(cube->GetLevelDesc(i, &level)))
            bytes += 6 * static_cast<int64_t>(level.Size);
    return bytes;
}

int64_t BytesOf(IDirect3DSurface8* surface)
{
    D3DSURFACE_DESC description{};
    return SUCCEEDED(surface->GetDesc(&description)) ? description.Size : 0;
}

int64_t BytesOf(IDirect3DVertexBuffer8* buffer)
{
    D3DVERTEXBUFFER_DESC description{};
    return SUCCEEDED(buffer->GetDesc(&description)) ? description.Size : 0;
}

int64_t BytesOf(IDirect3DIndexBuffer8* buffer)
{
    D3DINDEXBUFFER_DESC description{};
    return SUCCEEDED(buffer->GetDesc(&description)) ? description.Size : 0;
}

template <auto Method>
struct TaggingHook;

/// Stands in the device's virtual table in place of one method that makes an object, given back in its last argument.
template <class... Args, HRESULT (STDMETHODCALLTYPE IDirect3DDevice8::*Method)(Args...)>
struct TaggingHook<Method>
{
    using Function = DeviceFunction<Args...>;
    static inline Function original = nullptr;
    static inline Function* slot = nullptr;
    static inline const char* kind = "";

    static HRESULT STDMETHODCALLTYPE Call(IDirect3DDevice8* device, Args... args)
    {
        if (g_trackings == 0 && g_watches == 0)
            return original(device, args...);
        CensusGroup shape{.kind = kind, .count = 1};
        RtlCaptureStackBackTrace(1, kCensusDepth, reinterpret_cast<void**>(shape.stack.data()), nullptr);
        const HRESULT result = original(device, args...);
        const auto arguments = std::tie(args...);
        auto** made = std::get<sizeof...(Args) - 1>(arguments);
        if (SUCCEEDED(result) && made && *made)
        {
            shape.first = Number(std::get<0>(arguments));
            shape.second = Number(std::get<1>(arguments));
            shape.bytes = BytesOf(*made);
            CTag::Attach(reinterpret_cast<IUnknown*>(*made), shape);
        }
        return result;
    }

    template <class T>
    static UINT Number(T value)
    {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            return static_cast<UINT>(value);
        else
            return 0;
    }

    static void Install(IDirect3DDevice8* device, const char* name)
    {
        kind = name;
        Function& place = MethodSlot(device, Method);
        if (slot != &place)
        {
            original = ExchangeSlot(place, Call);
            slot = &place;
        }
    }

    /// Gives the table its own method back. A hook put in after this one calls through it, so then this one stays in
    /// the table and passes every call on untouched, until it is put in again.
    static void Remove()
    {
        if (slot && *slot == Call)
        {
            ExchangeSlot(*slot, original);
            slot = nullptr;
        }
    }
};

template <auto... Methods>
struct TaggingHooks
{
    static void Install(IDirect3DDevice8* device, const std::array<const char*, sizeof...(Methods)>& kinds)
    {
        size_t i = 0;
        (TaggingHook<Methods>::Install(device, kinds[i++]), ...);
    }
    static void Remove() { (TaggingHook<Methods>::Remove(), ...); }
};

using Device = IDirect3DDevice8;
using DeviceTagging = TaggingHooks<&Device::CreateTexture, &Device::CreateCubeTexture, &Device::CreateRenderTarget,
                                   &Device::CreateDepthStencilSurface, &Device::CreateImageSurface,
                                   &Device::CreateVertexBuffer, &Device::CreateIndexBuffer>;

void StartTagging(IDirect3DDevice8* device, std::atomic<int>& users)
{
    DeviceTagging::Install(device, {"texture", "cube", "target", "depth", "surface", "vertices", "indices"});
    ++users;
}

void EndTagging(std::atomic<int>& users)
{
    if (--users == 0 && g_trackings == 0 && g_watches == 0)
        DeviceTagging::Remove();
}
} // namespace

CDeviceObjectTracking::CDeviceObjectTracking(IDirect3DDevice8* device)
{
    StartTagging(device, g_trackings);
}

CDeviceObjectTracking::~CDeviceObjectTracking()
{
    EndTagging(g_trackings);
}

CDeviceObjectWatch::CDeviceObjectWatch(IDirect3DDevice8* device) : m_from(CTag::MadeSoFar(false))
{
    StartTagging(device, g_watches);
}

CDeviceObjectWatch::~CDeviceObjectWatch()
{
    EndTagging(g_watches);
}

Census CDeviceObjectWatch::TakeCensus() const
{
    return CTag::TakeCensus(m_from, false);
}

int64_t DeviceObjectBytes()
{
    return CTag::LiveBytes();
}

Census TakeDeviceCensus(uint64_t madeFrom)
{
    return CTag::TakeCensus(madeFrom, true);
}

uint64_t DeviceObjectsMade()
{
    return CTag::MadeSoFar(true);
}

void WatchDevice(IDirect3DDevice8* device)
{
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
