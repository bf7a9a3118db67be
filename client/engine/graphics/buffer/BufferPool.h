#pragma once

#include "client/engine/graphics/buffer/BufferLock.h"

#include <array>
#include <memory>
#include <vector>

enum class BufferUsage
{
    Static,  ///< Filled once; in managed memory.
    Dynamic, ///< Refilled often, with `D3DLOCK_DISCARD`.
};

/// Hands a buffer back to the pool, or releases it when the pool is gone.
struct ReturnToBufferPool
{
    void operator()(IDirect3DVertexBuffer8* buffer) const;
    void operator()(IDirect3DIndexBuffer8* buffer) const;
};

using PooledVertexBuffer = std::unique_ptr<IDirect3DVertexBuffer8, ReturnToBufferPool>;
using PooledIndexBuffer = std::unique_ptr<IDirect3DIndexBuffer8, ReturnToBufferPool>;

/// Write-only vertex buffers and 16-bit index buffers in a few sizes, reused so that things which come and go every
/// few frames create no device resources. The scene layer owns the one pool. Main thread only.
class CBufferPool
{
public:
    static constexpr std::array<size_t, 8> kSizeClasses = {100, 250, 500, 1000, 3000, 7000, 10000, 20000};

    explicit CBufferPool(IDirect3DDevice8* device);
    ~CBufferPool();

    CBufferPool(const CBufferPool&) = delete;
    CBufferPool& operator=(const CBufferPool&) = delete;

    /// The pool constructed last, which must still exist.
    static CBufferPool& GetInstance();

    /// A buffer of at least that many bytes, with undefined contents and no vertex format of its own.
    /// When none can be created, shows a message box and returns null.
    PooledVertexBuffer GetVertexBuffer(size_t size, BufferUsage usage = BufferUsage::Static);
    PooledIndexBuffer GetIndexBuffer(size_t size, BufferUsage usage = BufferUsage::Static);

    /// A static buffer filled from an array, vector or span.
    template <std::ranges::contiguous_range Vertices>
    PooledVertexBuffer GetFilledVertexBuffer(const Vertices& vertices)
    {
        PooledVertexBuffer buffer = GetVertexBuffer(std::span(vertices).size_bytes());
        FillBuffer(buffer.get(), vertices);
        return buffer;
    }
    PooledIndexBuffer GetFilledIndexBuffer(std::span<const uint16_t> indices);

    /// Stocks every size class, so that the first scenes need create nothing.
    void Prewarm();

    /// Releases the idle buffers; those in use stay with their holders.
    void ReleaseAll();

    /// What the size classes keep idle: as many buffers as were once out of each class at the same time, at most
    /// 100 of each. The larger buffers are not counted.
    struct IdleStock
    {
        size_t buffers = 0;
        size_t bytes = 0;
    };
    IdleStock GetIdleInClasses() const;

private:
    friend ReturnToBufferPool;

    /// The idle buffers of one kind and usage, oldest first: a list for each size class, then one of larger buffers.
    template <class Buffer>
    struct Group
    {
        struct Idle
        {
            ComPtr<Buffer> buffer;
            size_t size;
        };
        std::array<std::vector<Idle>, kSizeClasses.size() + 1> lists;
    };

    /// Indexed by `BufferUsage`.
    template <class Buffer>
    using Groups = std::array<Group<Buffer>, 2>;

    template <class Buffer>
    Buffer* Take(Groups<Buffer>& groups, size_t size, BufferUsage usage);
    template <class Buffer>
    void ReleaseBuffer(Groups<Buffer>& groups, ComPtr<Buffer> buffer);

    IDirect3DDevice8* m_device;
    /// What its buffers name as their device.
    IDirect3DDevice8* m_driver;
    Groups<IDirect3DVertexBuffer8> m_vertexBuffers;
    Groups<IDirect3DIndexBuffer8> m_indexBuffers;
};
