#pragma once

#include "tools/sample/writers/EffectWriter.h"

namespace bench
{
/// An effect file of one particle element: `count` dots a second in a 200-unit box, which live for ever.
inline Bytes WriteDotsEffect(float count)
{
    const ParticleBody dots{.life = 1e7f,
                            .shape = EmitterShape::Box,
                            .boxSize = {200, 200, 200},
                            .emission = {{0, count}},
                            .width = {{0, 2}, {100, 3}},
                            .height = {{0, 2}, {100, 3}},
                            .color = ColorTrack::Constant(kOpaqueWhite)};
    return sample::WriteEffect({1000000, 33, 1, {{"", dots}}});
}
} // namespace bench
