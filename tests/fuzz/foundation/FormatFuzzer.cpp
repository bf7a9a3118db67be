/*
 * Formats the input with extreme numbers and aborts if the text exceeds its bound. 1e308 alone has
 * 309 digits when written out in full.
 */
#include "common/base/Bytes.h"
#include "common/base/Format.h"

#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kBound = 100;
    const std::string text =
        FormatBounded(kBound, AsText({data, size}), "\xB0\xA1 name", -5, 1e308, 4000000000u,
                      std::numeric_limits<int64_t>::min(), std::numeric_limits<float>::quiet_NaN());
    if (text.size() > kBound)
        std::abort();
    return 0;
}
