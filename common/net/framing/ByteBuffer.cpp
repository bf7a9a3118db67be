#include "common/net/framing/ByteBuffer.h"

#include "common/base/ByteReader.h"

#include <cstring>
#include <new>

bool CByteBuffer::Reserve(size_t capacity)
{
    if (!m_array || m_allocated < capacity)
    {
        m_array.reset(new (std::nothrow) uint8_t[capacity]);
        m_allocated = m_array ? capacity : 0;
    }
    m_capacity = m_array ? capacity : 0;
    m_read = 0;
    m_write = 0;
    return HasArray();
}

void CByteBuffer::Compact()
{
    if (m_read == 0)
        return;
    std::memmove(m_array.get(), m_array.get() + m_read, m_write - m_read);
    m_write -= m_read;
    m_read = 0;
}

bool CByteBuffer::Append(ByteView bytes)
{
    if (bytes.size() > FreeSpace().size())
        return false;
    // memcpy: std::ranges::copy moves bytes from a span of const bytes one at a time.
    if (!bytes.empty())
        std::memcpy(FreeSpace().data(), bytes.data(), bytes.size());
    m_write += bytes.size();
    return true;
}

bool CByteBuffer::AppendU32(uint32_t value)
{
    return Append({reinterpret_cast<const uint8_t*>(&value), sizeof value});
}

uint32_t CByteBuffer::TakeU32()
{
    CByteReader in(Unread());
    const uint32_t value = in.U32();
    if (!in.Ok())
        return 0;
    m_read += sizeof value;
    return value;
}
