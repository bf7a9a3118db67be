/*
 * Gives the zone info parser arbitrary bytes and ignores its result.
 */
#include "client/engine/world/format/ZoneInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParseZoneInfo({data, size});
    return 0;
}
