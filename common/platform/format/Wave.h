#pragma once

#include "common/base/Bytes.h"
#include "common/platform/format/PcmFormat.h"

#include <cstddef>
#include <optional>

/// What a RIFF WAVE file says of its samples, and where in the file they lie.
struct WaveLayout
{
    static constexpr uint16_t kPcmTag = 1;

    uint16_t formatTag = kPcmTag;
    PcmFormat format;
    Bytes extraFormatBytes; ///< Only tags other than PCM have them.
    size_t dataOffset = 0;
    uint32_t dataSize = 0;
};

/// Nothing unless the file holds a whole "fmt " and a whole "data" chunk. The format's values are not judged.
std::optional<WaveLayout> ParseWave(ByteView file);
