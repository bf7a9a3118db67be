#pragma once

#include "common/base/Bytes.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

/// A byte array that is written at one mark and read at another: read bytes, then unread bytes, then free space.
class CByteBuffer
{
public:
    explicit CByteBuffer(size_t capacity) { Reserve(capacity); }

    /// Empties the buffer and makes its capacity exactly `capacity`. The array only ever grows, and is not cleared.
    /// False, with a capacity of 0, when there is no memory.
    bool Reserve(size_t capacity);

    /// Moves the unread bytes to the front, so that all other space is free.
    void Compact();

    bool HasArray() const { return m_array != nullptr; }
    size_t Capacity() const { return m_capacity; }

    ByteView Unread() const { return {m_array.get() + m_read, m_write - m_read}; }
    MutableByteView Unread() { return {m_array.get() + m_read, m_write - m_read}; }
    MutableByteView FreeSpace() { return {m_array.get() + m_write, m_capacity - m_write}; }

    void AdvanceRead(size_t count)
    {
        assert(count <= m_write - m_read);
        m_read += count;
    }

    void AdvanceWrite(size_t count)
    {
        assert(count <= m_capacity - m_write);
        m_write += count;
    }

    /// Appends all of `bytes`, or nothing when they do not fit.
    bool Append(ByteView bytes);
    bool AppendU32(uint32_t value);

    /// 0 when fewer than four bytes are unread.
    uint32_t TakeU32();

private:
    std::unique_ptr<uint8_t[]> m_array;
    size_t m_allocated = 0;
    size_t m_capacity = 0;
    size_t m_read = 0;
    size_t m_write = 0;
};
