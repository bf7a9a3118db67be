/*
 * Loads the input as an event script and collects its events, then loads the same bytes as a sound
 * map.
 */
#include "client/engine/character/core/ChrEventGenerator.h"
#include "client/engine/character/core/NameFileMap.h"
#include "common/base/Installation.h"
#include "common/base/TextTokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Bytes file(data, data + size);
    CTextTokenizer tokens;
    if (tokens.OpenBytes(file, kInstallation.textKey))
        CY3DChrEventGenerator::Load(tokens);
    std::vector<Y3DId> events, arguments;
    CY3DChrEventGenerator::CollectEvents(CY3DChrEventGenerator::Find(Y3DNames().fileNames.Find("a.ani")), 30, -1,
                                         events, arguments);
    // The loaded events are static and would otherwise carry over into the next input.
    CY3DChrEventGenerator::Release();

    CTextTokenizer sounds;
    CY3DNameFileMap map;
    if (sounds.OpenBytes(file, kInstallation.textKey))
        map.Load(sounds, "Sound", Y3DNames().events);
    return 0;
}
