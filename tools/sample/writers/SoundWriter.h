#pragma once

#include "common/base/Bytes.h"
#include "tools/sample/writers/Synthesiser.h"

namespace sample
{
/// A 16-bit ".wav" or ".mnd" file.
Bytes WriteWave(const Clip& clip);

/// An Ogg Vorbis file. Files that are chained need different serial numbers.
Bytes WriteOgg(const Clip& clip, int serialNumber = 1);
} // namespace sample
