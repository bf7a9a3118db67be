/*
 * Turns a one-line recipe into a script file and the element effects that the script plays.
 * WriteRecipe drives it: MakeScript decides which parts exist and when they loop, trigger or move,
 * and MakeEffect fills in what is drawn. Both switch on the look independently, so a new look
 * needs a case in MakeEffect, or its effect has no elements, and one in MakeScript if it does more
 * than start a single part. The file names are built separately in MakeScript and WriteRecipe and
 * have to agree.
 */
#include "tools/sample/recipes/effect/ScriptRecipe.h"

#include "tools/sample/recipes/effect/Tracks.h"
#include "tools/sample/writers/EffectScriptWriter.h"
#include "tools/sample/writers/EffectWriter.h"

namespace sample
{
namespace
{
constexpr uint32_t kFrameInterval = 33;
constexpr float kFrameStep = 1;

constexpr const char* kGlow = "SoftGlow.dds";
constexpr const char* kSpark = "CParticle.dds";
constexpr const char* kRays = "Rays.dds";

/// The middle of an 800 x 600 screen, in pixels; the window that starts such an effect normally moves it.
constexpr CVector2 kScreenMiddle{400, 300};

// Cuts at the last dot only: "a.b.esf" gives "a.b". Without a dot, rfind returns npos and the
// whole name is kept.
std::string Stem(std::string_view name)
{
    return std::string(name.substr(0, name.rfind('.')));
}

/// Faces the camera.
PlaneBody Glow(uint32_t color, uint16_t frames, float from, float to, float height = 0)
{
    return {.look = {.offset = VectorTrack::Constant({0, height, 0}), .color = FadeInAndOut(color, frames)},
            .width = Grow(from, to, frames),
            .height = Grow(from, to, frames)};
}

ParticleBody Sparks(uint32_t color, FloatTrack emission, float speed, float spread, float size)
{
    return {.variance = 0.4f,
            .life = 16,
            .lifeVariance = 4,
            .emission = std::move(emission),
            .speed = FloatTrack::Constant(speed),
            .spread = FloatTrack::Constant(spread),
            .width = Grow(size, size / 3, 100),
            .height = Grow(size, size / 3, 100),
            .color = FadeOut(color, 100)};
}

CylinderBody Column(uint32_t color, uint16_t frames, FloatTrack height, FloatTrack radius)
{
    // The radius is used twice, so it is copied; moving it at its first use would hand a
    // moved-from track to the second.
    return {{.color = FadeInAndOut(color, frames)}, 24, std::move(height), radius, FloatTrack::Constant(0), radius};
}

EsfPart Part(std::string effectName)
{
    return {.effectName = std::move(effectName)};
}
} // namespace

EffectFile MakeEffect(const ScriptRecipe& recipe)
{
    const uint32_t c = recipe.color;
    const uint16_t n = recipe.frames;
    // Rounds down, so 15 frames give 7. It is a key between 0 and n, and track keys need to stay
    // in order; from 5 frames up, the four keys of FadeInAndOut are distinct as well.
    const auto half = static_cast<uint16_t>(n / 2);
    EffectFile effect{n, kFrameInterval, kFrameStep, {}};
    auto& elements = effect.elements;
    switch (recipe.look)
    {
    case ScriptLook::Aura:
        elements = {{kGlow, Glow(c, n, 150, 220, 100)}, {kSpark, Sparks(c, {{0, 6}, {half, 6}}, 4, 0.5f, 14)}};
        break;
    case ScriptLook::Burst:
        elements = {{kGlow, SphereBody{.look = {.color = FadeOut(c, n)},
                                       .segments = 16,
                                       .rings = 6,
                                       .upper = {.shown = true},
                                       .lower = {.shown = true},
                                       .radius = Grow(20, 140, n)}},
                    {kSpark, Sparks(c, {{0, 24}}, 9, 1.5f, 16)}};
        break;
    case ScriptLook::Ring:
        // Ring and Pillar share the tube: here it stays low while the radius grows from 40 to 180,
        // there the radius stays at 60 while the height climbs to 500.
        elements = {{kRays, Column(c, n, Grow(10, 30, n), Grow(40, 180, n))}};
        break;
    case ScriptLook::Pillar:
        elements = {{kRays, Column(c, n, Grow(0, 500, n), FloatTrack::Constant(60))},
                    {kSpark, Sparks(c, {{0, 8}, {half, 8}}, 6, 0.2f, 12)}};
        break;
    case ScriptLook::Bolt:
        // MakeScript loops this part, so size and alpha are the same at frame 0 and at frame n,
        // and the flight shows no jump where it wraps.
        elements = {{kGlow, Glow(c, n, 60, 60)}, {kSpark, Sparks(c, {{0, 4}, {half, 4}}, 1, 3, 10)}};
        break;
    case ScriptLook::Screen:
        // Of the interface's 100 x 100 space.
        elements = {{kGlow, Glow(c, n, 8, 14)}, {kSpark, Sparks(c, {{0, 12}}, 0.5f, 3, 2)}};
        break;
    case ScriptLook::Mark:
    case ScriptLook::Glint: {
        // A mark stands just over a creature's name, which the world writes downward from 150 units over the feet; a
        // glint lies on what it shows, an item on the ground.
        const float height = recipe.look == ScriptLook::Mark ? 185 : 0;
        // Begins and ends at 40 so that the loop joins smoothly. The color is constant for the
        // same purpose: a fade would make the glow vanish on every round.
        const FloatTrack pulse{{0, 40}, {half, 60}, {n, 40}};
        elements = {{kGlow, PlaneBody{.look = {.offset = VectorTrack::Constant({0, height, 0}),
                                               .color = ColorTrack::Constant(c)},
                                      .width = pulse,
                                      .height = pulse}}};
    }
    break;
    }
    return effect;
}

EsfScript MakeScript(const ScriptRecipe& recipe)
{
    const std::string stem = Stem(recipe.name);
    EsfScript script;
    script.parts = {Part(stem + ".eff")};
    // Start, moving and hit parts are indices into `parts`, so reordering the parts means updating
    // these lists.
    script.startParts = {0};
    switch (recipe.look)
    {
    case ScriptLook::Burst:
        script.parts[0].eventFrames = {recipe.frames / 3};
        break;
    case ScriptLook::Bolt:
        // Nothing is in the start list: part 0 flies, looping for as long as the flight lasts, and
        // part 1 plays at the hit with its event on frame 2. The speed begins between its limits,
        // and ten steps of 4 take it from 40 to 80.
        script.parts = {Part(stem + ".eff"), Part(stem + "_hit.eff")};
        script.parts[0].loopFirstFrame = 0;
        script.parts[0].loopEndFrame = recipe.frames;
        script.parts[1].eventFrames = {2};
        script.startParts = {};
        script.movingParts = {0};
        script.hitParts = {1};
        script.initialSpeed = 40;
        script.maxSpeed = 80;
        script.minSpeed = 20;
        script.acceleration = 4;
        break;
    case ScriptLook::Screen:
        script.screenEffect = true;
        script.screenPoint = kScreenMiddle;
        // The services that wait for an interface effect send their request at its trigger point.
        script.parts[0].eventFrames = {recipe.frames / 3};
        break;
    case ScriptLook::Mark:
    case ScriptLook::Glint:
        script.parts[0].loopFirstFrame = 0;
        script.parts[0].loopEndFrame = recipe.frames;
        break;
    default:
        break;
    }
    // Replaces the look's own event frame, on the first part only. A Burst of 30 frames has its
    // event at 10; a trigger frame of 5 makes it 5, and 0 leaves it at 10. The hit part of a Bolt
    // keeps frame 2.
    if (recipe.triggerFrame != 0)
        script.parts[0].eventFrames = {recipe.triggerFrame};
    return script;
}

void WriteRecipe(CInstall& install, const ScriptRecipe& recipe)
{
    const std::string stem = Stem(recipe.name);
    install.Write("Effect\\Esf\\" + std::string(recipe.name), WriteEffectScript(MakeScript(recipe)));
    install.Write("Effect\\" + stem + ".eff", WriteEffect(MakeEffect(recipe)));
    // MakeScript names this second file for a Bolt alone. MakeEffect does not read the name, so
    // passing the same one is harmless; the Burst look and the 15 frames are what set the hit
    // apart from the flight.
    if (recipe.look == ScriptLook::Bolt)
        install.Write("Effect\\" + stem + "_hit.eff",
                      WriteEffect(MakeEffect({recipe.name, ScriptLook::Burst, recipe.color, 15})));
}
} // namespace sample
