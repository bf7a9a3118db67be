#pragma once

#include "client/engine/effect/format/EffectScriptFile.h"

namespace sample
{
/// An ".esf" file. A part script gets the event frames and an extension header for every part; each header repeats
/// the script's counts and flags, whose blocks follow the first part's header only.
Bytes WriteEffectScript(const EsfScript& script);
} // namespace sample
