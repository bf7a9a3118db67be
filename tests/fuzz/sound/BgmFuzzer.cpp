/*
 * Parses arbitrary bytes as music records and queries the entry found for each map's last pixel.
 */
#include "client/engine/sound/format/BgmFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const BgmRecord& record : ParseBgmFile({data, size}).value_or(std::vector<BgmRecord>{}))
    {
        if (const BgmEntry* entry = record.FindEntry(record.map.pixels.at(RegionMap::kPixelCount - 1)))
        {
            entry->EntryEffect();
            // The type comes straight from the input's entry.
            RuleOf(entry->type);
        }
    }
    return 0;
}
