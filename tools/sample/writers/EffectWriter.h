#pragma once

#include "client/engine/effect/format/EffectFile.h"
#include "client/engine/effect/format/GemFile.h"

namespace sample
{
/// An ".eff" file. A mesh element needs a track for each part of its mesh.
Bytes WriteEffect(EffectFile effect);

/// Rotation keys are given as the file has them: each relative to the one before.
Bytes WriteGem(const GemFile& gem);
} // namespace sample
