#pragma once

#include <cstdint>

/// Uncompressed sound. A frame is one sample of every channel.
struct PcmFormat
{
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;

    uint32_t FrameSize() const { return uint32_t{channels} * (bitsPerSample / 8u); }
    uint64_t BytesPerSecond() const { return uint64_t{sampleRate} * FrameSize(); }

    bool operator==(const PcmFormat&) const = default;
};
