/*
 * Parses the bytes as they are and, if refused, once more after descrambling.
 */
#include "client/engine/world/format/ZoneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes file(data, data + size);
    if (!ParseZoneFile(file))
    {
        DescrambleZoneFile(file);
        ParseZoneFile(file);
    }
    return 0;
}
