/*
 * Reads the input as an effect script and traps when a script that was accepted breaks a rule its
 * users rely on.
 */
#include "client/engine/effect/format/EffectScriptFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<EsfScript> script = ReadEffectScriptFile({data, size});
    if (!script)
        return 0;
    // What the script does with the lists: every part index must be one that exists, or -1.
    const auto check = [&](int32_t index) {
        // The size is cast to signed so that -1 compares as less. With two parts, -1, 0 and 1
        // pass, while -2 and 2 trap.
        if (index < -1 || index >= static_cast<int32_t>(script->parts.size()))
            __builtin_trap();
    };
    for (const auto* list : {&script->startParts, &script->movingParts, &script->hitParts})
        for (const int32_t index : *list)
            check(index);
    for (const EsfTrailGroup& group : script->trailGroups)
    {
        check(group.startPart);
        check(group.endPart);
    }
    // A swarm must have exactly one texture name for each trail.
    if (script->swarm && script->swarm->textureNames.size() != static_cast<size_t>(script->swarm->trailCount))
        __builtin_trap();
    return 0;
}
