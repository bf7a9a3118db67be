/*
 * Counts played and written bytes as running totals and finds places in the circular buffer by
 * their remainder. SetPlayCursor moves the first total, NextRegion derives the free space from
 * both, and Write fills it and moves the second.
 */
#include "client/engine/sound/format/StreamFeeder.h"

#include <algorithm>

void CStreamFeeder::Rewind()
{
    m_loader.Rewind();
    m_played = 0;
    m_written = 0;
}

void CStreamFeeder::SetPlayCursor(uint32_t offset)
{
    offset -= offset % m_loader.GetFormat().FrameSize();
    // With a buffer of 1000 and 2900 played, an offset of 100 means 200 more bytes, across the
    // buffer's end, so the total becomes 3100.
    m_played += (uint64_t{offset} + m_bufferSize - m_played % m_bufferSize) % m_bufferSize;

    // After a stall the cursor may have overtaken the samples; new ones must not go behind it.
    m_written = std::max(m_written, m_played);
}

CStreamFeeder::Region CStreamFeeder::NextRegion(uint32_t limit) const
{
    const auto free = static_cast<uint32_t>(m_played + m_bufferSize - m_written);
    const uint32_t size = std::min(free, limit);
    return {static_cast<uint32_t>(m_written % m_bufferSize), size - size % m_loader.GetFormat().FrameSize()};
}

void CStreamFeeder::Write(MutableByteView memory, bool loop)
{
    size_t done = m_loader.Read(memory);
    // A rewind that yields no bytes ends the loop, which would otherwise never finish.
    while (loop && done < memory.size() && m_loader.Rewind())
    {
        const size_t more = m_loader.Read(memory.subspan(done));
        if (more == 0)
            break;
        done += more;
    }
    std::fill(memory.begin() + static_cast<ptrdiff_t>(done), memory.end(), uint8_t{0});
    m_written += done;
}
