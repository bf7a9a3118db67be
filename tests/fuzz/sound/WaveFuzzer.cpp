/*
 * Checks that a parsed wave's data lies within the input.
 */
#include "common/platform/format/Wave.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto layout = ParseWave({data, size});
    // Summed in 64 bits, so that large fields cannot wrap.
    if (layout && uint64_t{layout->dataOffset} + layout->dataSize > size)
        std::abort();
    return 0;
}
