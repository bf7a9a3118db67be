/*
 * Parses arbitrary bytes as ambience records and looks up sounds and positions in them.
 */
#include "client/engine/sound/format/AmbienceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const AmbienceRecord& record : ParseAmbienceFile({data, size}).value_or(std::vector<AmbienceRecord>{}))
    {
        // The last pixel is the one a short map would lack.
        if (const AmbienceGroup* group = record.FindGroup(record.map.pixels.at(RegionMap::kPixelCount - 1)))
        {
            group->SoundsAt(0);
            LocateOnMap(group->NearestPosition({}).value_or(CVector3{}));
        }
    }
    return 0;
}
