#include "common/base/math/Scalar.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/writers/EffectWriter.h"
#include "tools/sample/writers/GemShapes.h"

namespace sample
{
namespace
{
constexpr int32_t kTicksPerFrame = 160;

/// Turns to one side, to the other and back over `frames`.
std::vector<CGemRotationKey> Swing(const CVector3& axis, float degrees, int frames)
{
    const auto turn = [&](float share) { return QuaternionFromAxisAngle(axis, ToRadians(degrees * share)); };
    return {{0, turn(1)}, {frames * kTicksPerFrame / 2, turn(-2)}, {frames * kTicksPerFrame, turn(2)}};
}

/// Two wings that beat about the z axis, along which it flies.
GemFile Flier(const char* texture, float span, int framesPerBeat)
{
    GemFile gem{.endTime = framesPerBeat * kTicksPerFrame, .timeScale = kTicksPerFrame, .textures = {{texture}}};
    for (const float side : {-1.0f, 1.0f})
    {
        const float tip = side * span / 2;
        const float chord = span / 5;
        CGemMesh wing =
            GemQuad(side < 0 ? "left" : "right", {{{0, 0, chord}, {tip, 0, chord}, {0, 0, -chord}, {tip, 0, -chord}}});
        // Short of the edges, where filtering would bring in the opposite one.
        wing.shape.uvs = {{0.05f, 0.05f}, {0.95f, 0.05f}, {0.05f, 0.95f}, {0.95f, 0.95f}};
        wing.rotationKeys = Swing(kAxisZ, 35 * side, framesPerBeat);
        gem.meshes.push_back(TwoSided(wing));
    }
    return gem;
}

/// Hangs from its origin and sways. Its companion draws the sheen.
GemFile Banner(const char* texture, bool hasCompanion)
{
    constexpr int kFrames = 120;
    CGemMesh cloth = TwoSided(GemQuad("clothM", {{{-50, 0, 0}, {50, 0, 0}, {-50, -200, 0}, {50, -200, 0}}}));
    cloth.rotationKeys = Swing(kAxisX, 8, kFrames);
    return {0, kFrames * kTicksPerFrame, kTicksPerFrame, {{texture}}, {cloth}, hasCompanion};
}

/// Three glows that circle the origin once in 30 frames.
GemFile Orbit()
{
    GemFile gem{.endTime = 30 * kTicksPerFrame, .timeScale = kTicksPerFrame, .textures = {{"SoftGlow.dds"}}};
    for (int index = 0; index < 3; ++index)
    {
        CGemMesh glow = GemQuad("glowB", {{{-25, 25, 0}, {25, 25, 0}, {-25, -25, 0}, {25, -25, 0}}});
        for (int frame = 0; frame <= 30; frame += 2)
        {
            const float angle = kTwoPi * static_cast<float>(frame + 10 * index) / 30;
            glow.positionKeys.push_back(
                {.time = frame * kTicksPerFrame, .position = {130 * std::cos(angle), 110, 130 * std::sin(angle)}});
        }
        gem.meshes.push_back(glow);
    }
    return gem;
}

const Recipe kGems([](CInstall& install) {
    install.Write("Effect\\Boid_Gull_T1.GEM", WriteGem(Flier("GullWing.dds", 140, 24)));
    install.Write("Effect\\Boid_Butterfly_T1.GEM", WriteGem(Flier("ButterflyWing.dds", 20, 8)));
    install.Write("Effect\\Boid_Fly_T1.GEM", WriteGem(Flier("FlyWing.dds", 6, 2)));
    install.Write("Effect\\Orbit.GEM", WriteGem(Orbit()));
    install.Write("Objects\\Gem\\Banner.gem", WriteGem(Banner("Banner.dds", true)));
    install.Write("Objects\\Gem\\Banneruv.gem", WriteGem(Banner("BannerSheen.dds", false)));
});
} // namespace
} // namespace sample
