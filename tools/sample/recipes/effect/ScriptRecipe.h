#pragma once

#include "client/engine/effect/format/EffectFile.h"
#include "client/engine/effect/format/EffectScriptFile.h"
#include "tools/sample/Install.h"

namespace sample
{
/// The kinds of effect that a one-line recipe can make.
enum class ScriptLook
{
    Aura,   ///< A glow with rising sparks around the start point.
    Burst,  ///< A flash that swells and scatters sparks, with a hit at a third of its length.
    Ring,   ///< A ring that widens on the ground.
    Pillar, ///< A column of light that rises.
    Bolt,   ///< A glow that flies from the start to the end point and bursts there.
    Screen, ///< A glow on the screen, at the middle of the interface's space, with a trigger at a third of its length.
    Mark,   ///< A glow that hovers above the start point until it is stopped.
    Glint,  ///< A glow that pulses on the start point itself until it is stopped.
};

/// One effect script and the element effects of its parts, named after it.
struct ScriptRecipe
{
    std::string_view name; ///< With the extension ".esf".
    ScriptLook look;
    uint32_t color; ///< ARGB.
    uint16_t frames;
    uint16_t triggerFrame = 0; ///< The frame of the first part that reports the trigger point; 0 for none.
};

/// The script of a recipe. Its parts are named after the script, as `WriteRecipe` writes them.
EsfScript MakeScript(const ScriptRecipe& recipe);

/// The element effect of the first part.
EffectFile MakeEffect(const ScriptRecipe& recipe);

/// Writes "Effect\Esf\" + the name and its ".eff" files.
void WriteRecipe(CInstall& install, const ScriptRecipe& recipe);
} // namespace sample
