#include "client/engine/graphics/buffer/BufferPool.h"

#include "client/engine/graphics/device/FilteredDevice.h"
#include "common/base/Format.h"
#include "common/platform/SystemBox.h"

namespace
{
constexpr size_t kLargeList = CBufferPool::kSizeClasses.size();
constexpr size_t kMaxIdlePerClass = 100;

constexpr size_t kPrewarmedStatic = 15;
constexpr size_t kPrewarmedDynamic = 65;
constexpr size_t kPrewarmedLargeSizes[] = {150000, 100000, 50000, 50000, 150000};

CBufferPool* g_instance = nullptr;

/// The first class that is large enough, or `kLargeList`.
size_t FindList(size_t size)
{
    const auto& classes = CBufferPool::kSizeClasses;
    return static_cast<size_t>(std::ranges::lower_bound(classes, size) - classes.begin());
}

template <class Buffer>
Buffer* CreateBuffer(IDirect3DDevice8* device, UINT size, BufferUsage usage)
{
    constexpr bool kIsIndexBuffer = std::is_same_v<Buffer, IDirect3DIndexBuffer8>;
    const bool isDynamic = usage == BufferUsage::Dynamic;
    const DWORD flags = D3DUSAGE_WRITEONLY | (isDynamic ? D3DUSAGE_DYNAMIC : 0);
    const D3DPOOL pool = isDynamic ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;

    Buffer* buffer = nullptr;
    HRESULT result;
    if constexpr (kIsIndexBuffer)
        result = device->CreateIndexBuffer(size, flags, D3DFMT_INDEX16, pool, &buffer);
    else
        result = device->CreateVertexBuffer(size, flags, 0, pool, &buffer);
    if (SUCCEEDED(result))
        return buffer;

    const int failedCase = (kIsIndexBuffer ? 3 : 1) + (isDynamic ? 1 : 0);
    ShowSystemBox(Format("Buffer Create Faile(%d)", failedCase), "Error");
    return nullptr;
}
} // namespace

CBufferPool::CBufferPool(IDirect3DDevice8* device) : m_device(device), m_driver(DriverOf(device))
{
    g_instance = this;
}

CBufferPool::~CBufferPool()
{
    if (g_instance == this)
        g_instance = nullptr;
}

CBufferPool& CBufferPool::GetInstance()
{
    return *g_instance;
}

template <class Buffer>
Buffer* CBufferPool::Take(Groups<Buffer>& groups, size_t size, BufferUsage usage)
{
    const size_t listIndex = FindList(size);
    auto& list = groups[static_cast<size_t>(usage)].lists[listIndex];
    const auto idle = std::ranges::find_if(list, [size](const auto& entry) { return entry.size >= size; });
    if (idle == list.end())
        return CreateBuffer<Buffer>(m_device,
                                    static_cast<UINT>(listIndex == kLargeList ? size : kSizeClasses[listIndex]), usage);

    Buffer* buffer = idle->buffer.Get();
    buffer->AddRef();
    list.erase(idle);
    return buffer;
}

template <class Buffer>
void CBufferPool::ReleaseBuffer(Groups<Buffer>& groups, ComPtr<Buffer> buffer)
{
    // A holder may have outlived the device that its buffer belongs to.
    ComPtr<IDirect3DDevice8> device;
    buffer->GetDevice(device.Put());
    if (device.Get() != m_driver)
        return;

    const auto description = DescribeBuffer(buffer.Get());
    const BufferUsage usage = description.Usage & D3DUSAGE_DYNAMIC ? BufferUsage::Dynamic : BufferUsage::Static;
    const size_t listIndex = FindList(description.Size);
    auto& list = groups[static_cast<size_t>(usage)].lists[listIndex];
    if (listIndex == kLargeList || list.size() < kMaxIdlePerClass)
        list.push_back({std::move(buffer), description.Size});
}

CBufferPool::IdleStock CBufferPool::GetIdleInClasses() const
{
    IdleStock stock;
    const auto add = [&stock](const auto& groups) {
        for (const auto& group : groups)
            for (size_t list = 0; list < kLargeList; ++list)
                for (const auto& idle : group.lists[list])
                {
                    ++stock.buffers;
                    stock.bytes += idle.size;
                }
    };
    add(m_vertexBuffers);
    add(m_indexBuffers);
    return stock;
}

void ReturnToBufferPool::operator()(IDirect3DVertexBuffer8* buffer) const
{
    auto owned = ComPtr<IDirect3DVertexBuffer8>::Adopt(buffer);
    if (g_instance)
        g_instance->ReleaseBuffer(g_instance->m_vertexBuffers, std::move(owned));
}

void ReturnToBufferPool::operator()(IDirect3DIndexBuffer8* buffer) const
{
    auto owned = ComPtr<IDirect3DIndexBuffer8>::Adopt(buffer);
    if (g_instance)
        g_instance->ReleaseBuffer(g_instance->m_indexBuffers, std::move(owned));
}

PooledVertexBuffer CBufferPool::GetVertexBuffer(size_t size, BufferUsage usage)
{
    return PooledVertexBuffer(Take(m_vertexBuffers, size, usage));
}

PooledIndexBuffer CBufferPool::GetIndexBuffer(size_t size, BufferUsage usage)
{
    return PooledIndexBuffer(Take(m_indexBuffers, size, usage));
}

PooledIndexBuffer CBufferPool::GetFilledIndexBuffer(std::span<const uint16_t> indices)
{
    PooledIndexBuffer buffer = GetIndexBuffer(indices.size_bytes());
    FillBuffer(buffer.get(), indices);
    return buffer;
}

void CBufferPool::Prewarm()
{
    // All are held at once, so that each request makes a new buffer.
    std::vector<PooledVertexBuffer> vertexBuffers;
    std::vector<PooledIndexBuffer> indexBuffers;
    for (const size_t size : kSizeClasses)
    {
        for (size_t i = 0; i < kPrewarmedStatic + kPrewarmedDynamic; ++i)
        {
            const BufferUsage usage = i < kPrewarmedStatic ? BufferUsage::Static : BufferUsage::Dynamic;
            vertexBuffers.push_back(GetVertexBuffer(size, usage));
            indexBuffers.push_back(GetIndexBuffer(size, usage));
        }
    }
    for (const size_t size : kPrewarmedLargeSizes)
        vertexBuffers.push_back(GetVertexBuffer(size, BufferUsage::Dynamic));

    // Large buffers are searched in the order of their return.
    for (PooledVertexBuffer& buffer : vertexBuffers)
        buffer.reset();
}

void CBufferPool::ReleaseAll()
{
    m_vertexBuffers = {};
    m_indexBuffers = {};
}
