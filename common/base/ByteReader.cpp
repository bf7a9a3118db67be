/*
 * Checks each move through the borrowed bytes against what remains, and makes the first misfit
 * permanent by setting a flag and moving the position to the end.
 */
#include "common/base/ByteReader.h"

#include <algorithm>

void CByteReader::Fail()
{
    m_failed = true;
    m_position = m_data.size();
}

bool CByteReader::Require(bool condition)
{
    if (!condition)
        Fail();
    return Ok();
}

size_t CByteReader::Count(int64_t count, size_t elementSize)
{
    // Dividing the room avoids a product that could overflow: 10 bytes left hold 2 elements of 4
    // bytes. An element size of 0 counts as 1.
    const size_t room = Remaining() / std::max<size_t>(elementSize, 1);
    return Require(count >= 0 && static_cast<uint64_t>(count) <= room) ? static_cast<size_t>(count) : 0;
}

std::string CByteReader::FixedText(size_t size)
{
    const std::string_view field = AsText(Bytes(size));
    return std::string(field.substr(0, field.find('\0')));
}

std::string CByteReader::TerminatedText()
{
    const size_t length = AsText(m_data.subspan(m_position)).find('\0');
    // The extra byte consumes the NUL as well, so the next read starts after it.
    return Require(length != std::string_view::npos) ? FixedText(length + 1) : std::string();
}

ByteView CByteReader::Bytes(size_t size)
{
    if (!Require(size <= Remaining()))
        return {};
    const ByteView bytes = m_data.subspan(m_position, size);
    m_position += size;
    return bytes;
}

CByteReader CByteReader::Sub(size_t size)
{
    CByteReader sub(Bytes(size));
    // Without this, a failed Bytes would yield a reader that looks validly empty.
    sub.Require(Ok());
    return sub;
}

void CByteReader::Seek(size_t position)
{
    if (Require(position <= m_data.size()))
        m_position = position;
}
