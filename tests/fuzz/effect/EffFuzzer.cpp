/*
 * Reads the input as an effect file and interpolates the color and rotation of its particle
 * elements.
 */
#include "client/engine/effect/format/EffectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const ElementRecord& element : ReadEffectFile({data, size}, [](const std::string&) { return 3; }).elements)
    {
        const auto* particles = std::get_if<ParticleBody>(&element.body);
        uint32_t color = 0;
        CQuaternion rotation;
        // Nine frames, from -1, before the start, to 107; elements that are not particles skip the
        // loop.
        for (float frame = -1; particles && frame < 120; frame += 13.5f)
        {
            particles->color.Interpolate(frame, color);
            particles->rotation.Interpolate(frame, rotation);
        }
    }
    return 0;
}
