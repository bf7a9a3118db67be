#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/effect/Tracks.h"
#include "tools/sample/writers/EffectWriter.h"

namespace sample
{
namespace
{
// Orbit.GEM circles once in 30 frames too; changing one length alone puts the turn and the effect
// out of step.
constexpr uint16_t kFrames = 30;

/// One element of each kind.
EffectFile Blessing()
{
    // The ring reaches from 60 to 90 units, inner radius plus width. The size and color keys end
    // at 100 although the life is 18, so they do not count the effect's frames.
    const ParticleBody sparks{.variance = 0.4f,
                              .life = 18,
                              .shape = EmitterShape::Ring,
                              .ringInnerRadius = 60,
                              .ringWidth = 30,
                              .emission = {{0, 10}, {5, 20}},
                              .speed = FloatTrack::Constant(12),
                              .spread = FloatTrack::Constant(0.3f),
                              .width = Grow(24, 8, 100),
                              .height = Grow(24, 8, 100),
                              .color = FadeInAndOut(0xFFFFE080, 100)};
    // The plane keeps its size because the growth is painted into the atlas. Cells 0 to 15 over 30
    // frames make two frames a cell, so frame 16 is at cell 8.
    const PlaneBody ripple{.look = {.atlas = true,
                                    .offset = VectorTrack::Constant({0, 230, 0}),
                                    .color = FadeInAndOut(0xFFFFFFFF, kFrames),
                                    .atlasFrame = Grow(0, 15, kFrames)},
                           .width = FloatTrack::Constant(110),
                           .height = FloatTrack::Constant(110)};
    const CylinderBody column{{.color = FadeInAndOut(0xC0FFC060, kFrames)},
                              16,
                              Grow(60, 260, kFrames),
                              Grow(50, 80, kFrames),
                              FloatTrack::Constant(0),
                              FloatTrack::Constant(50)};
    const SpriteBody circle{{.offset = VectorTrack::Constant({0, 4, 0}), .color = FadeInAndOut(0xFF80C0FF, kFrames)},
                            Grow(260, 340, kFrames),
                            Grow(260, 340, kFrames)};
    const SphereBody dome{.look = {.color = FadeInAndOut(0xC04070FF, kFrames)},
                          .segments = 16,
                          .rings = 6,
                          .upper = {.shown = true},
                          .radius = Grow(70, 150, kFrames)};
    // One track for each of the three meshes in Orbit.GEM.
    const MeshBody orbit{.fileName = "Orbit.GEM",
                         .parts = std::vector(3, MeshPartTrack{ColorTrack::Constant(0xFF80FFA0)})};
    return {kFrames,
            33,
            1,
            {{"SoftGlow.dds", sparks},
             {"RippleAtlas.dds", ripple},
             {"Rays.dds", column},
             {"RuneCircle.dds", circle},
             {"Rays.dds", dome},
             {"", orbit}}};
}

/// The dust of a footstep.
EffectFile Smoke()
{
    constexpr int32_t kInverseSourceAlpha = 6;
    // With this destination factor the dust dims what is behind it by its own alpha. The other
    // particle bodies here keep the default blend.
    const ParticleBody dust{.blend = {.destination = kInverseSourceAlpha},
                            .variance = 0.3f,
                            .life = 14,
                            .spin = 0.05f,
                            .emission = {{0, 4}},
                            .speed = FloatTrack::Constant(1.5f),
                            .spread = FloatTrack::Constant(1.2f),
                            .width = Grow(15, 45, 100),
                            .height = Grow(15, 45, 100),
                            .color = FadeInAndOut(0x90C0B090, 100)};
    return {16, 33, 1, {{"Puff.dds", dust}}};
}

/// The sparks that fly off a blow: a burst thrown forward along the swing, white for a plain hit, and more of them,
/// faster and red, for a strong one.
EffectFile HitSparks(uint32_t color, float count, float speed)
{
    constexpr uint16_t kSparkFrames = 14;
    // All sparks leave at frame 0, and life plus variance, 10 + 3, stays within the 14 frames of
    // the effect.
    const ParticleBody sparks{.variance = 0.5f,
                              .life = 10,
                              .lifeVariance = 3,
                              .emission = {{0, count}},
                              .speed = FloatTrack::Constant(speed),
                              .spread = FloatTrack::Constant(0.9f),
                              .acceleration = VectorTrack::Constant({0, -0.6f, 0}),
                              .width = Grow(10, 3, 100),
                              .height = Grow(10, 3, 100),
                              .color = FadeOut(color, 100)};
    return {kSparkFrames, 33, 1, {{"SoftGlow.dds", sparks}}};
}

const Recipe kElementEffects([](CInstall& install) {
    install.Write("Effect\\attack1_particle.eff", WriteEffect(HitSparks(0xFFFFF0C0, 12, 9)));
    install.Write("Effect\\attack2_particle.eff", WriteEffect(HitSparks(0xFFFF5030, 24, 13)));
    install.Write("Effect\\Blessing.eff", WriteEffect(Blessing()));
    install.Write("Effect\\smoke.eff", WriteEffect(Smoke()));
});
} // namespace
} // namespace sample
