#pragma once

#include "client/engine/graphics/device/Direct3D.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ranges>
#include <span>
#include <type_traits>

template <class Buffer>
auto DescribeBuffer(Buffer* buffer)
{
    std::conditional_t<std::is_same_v<Buffer, IDirect3DIndexBuffer8>, D3DINDEXBUFFER_DESC, D3DVERTEXBUFFER_DESC>
        description{};
    buffer->GetDesc(&description);
    return description;
}

/// The first `count` elements of a vertex or index buffer, locked while the object lives.
/// False and empty when the buffer is null or too small, or the lock fails.
template <class T, class Buffer>
class CBufferLock
{
public:
    CBufferLock(Buffer* buffer, size_t count, DWORD flags = 0)
    {
        BYTE* data = nullptr;
        if (buffer && count > 0 && count <= DescribeBuffer(buffer).Size / sizeof(T) &&
            SUCCEEDED(buffer->Lock(0, static_cast<UINT>(count * sizeof(T)), &data, flags)))
        {
            m_buffer = buffer;
            m_elements = {reinterpret_cast<T*>(data), count};
        }
    }

    ~CBufferLock()
    {
        if (m_buffer)
            m_buffer->Unlock();
    }

    CBufferLock(const CBufferLock&) = delete;
    CBufferLock& operator=(const CBufferLock&) = delete;

    explicit operator bool() const { return m_buffer != nullptr; }
    std::span<T> Elements() const { return m_elements; }
    T& operator[](size_t index) const { return m_elements[index]; }
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

private:
    Buffer* m_buffer = nullptr;
    std::span<T> m_elements;
};

template <class Vertex>
using CVertexLock = CBufferLock<Vertex, IDirect3DVertexBuffer8>;
using CIndexLock = CBufferLock<uint16_t, IDirect3DIndexBuffer8>;

/// Copies an array, vector or span to the start of a buffer, in one block.
template <class Buffer, std::ranges::contiguous_range Elements>
bool FillBuffer(Buffer* buffer, const Elements& elements, DWORD lockFlags = 0)
{
    using Element = std::ranges::range_value_t<Elements>;
    static_assert(std::is_trivially_copyable_v<Element>);
    const CBufferLock<Element, Buffer> lock(buffer, std::size(elements), lockFlags);
    // memcpy: std::ranges::copy moves the elements one at a time.
    if (lock)
        std::memcpy(lock.Elements().data(), std::ranges::data(elements), std::ranges::size(elements) * sizeof(Element));
    return static_cast<bool>(lock);
}
