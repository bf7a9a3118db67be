#pragma once

#include "common/platform/format/OggLoader.h"

/// Keeps a circular buffer supplied with decoded sound while a device plays from it.
///
/// Beyond the end of a stream the buffer holds silence, which does not count as written. So a stream that turns out to
/// loop carries on at the very byte where it ended.
class CStreamFeeder
{
public:
    /// A stretch of the buffer, which may run over its end.
    struct Region
    {
        uint32_t offset = 0;
        uint32_t size = 0;
    };

    /// `bufferSize` is a whole number of frames.
    CStreamFeeder(COggLoader loader, uint32_t bufferSize) : m_loader(std::move(loader)), m_bufferSize(bufferSize) {}

    uint32_t GetBufferSize() const { return m_bufferSize; }

    /// Back to the first sample and an empty buffer, with the play cursor at 0.
    void Rewind();

    /// Must be called at least once per lap of the buffer.
    void SetPlayCursor(uint32_t offset);

    /// The last sample has been heard.
    bool HasPlayedOut() const { return m_loader.IsAtEnd() && m_played >= m_written; }

    /// What may be written next, at most `limit` bytes of it.
    Region NextRegion(uint32_t limit) const;

    /// Fills the memory of the next region; one that wraps takes two calls.
    void Write(MutableByteView memory, bool loop);

private:
    COggLoader m_loader;
    uint32_t m_bufferSize;

    // Bytes since the rewind.
    uint64_t m_played = 0;
    uint64_t m_written = 0;
};
