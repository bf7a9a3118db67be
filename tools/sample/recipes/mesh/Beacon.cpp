// A node mesh that uses every kind of animation: a pole with a skinned pennant and a morphing flame, in a turning
// ring of light and under a glow that faces the camera.

#include "common/base/math/Scalar.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/writers/SmrWriter.h"

namespace sample
{
namespace
{
// Builds one mesh file from five parts and six nodes, with every node but the pole hanging from
// the pole. Parts and nodes share their names, and the pennant's skin refers to nodes by name as
// well; the tip is a node without a part, there only to pull the cloth. All the animations end at
// kDuration in the state they began with, so the mesh can loop without a jump.
constexpr int32_t kDuration = 60;
constexpr float kPoleHeight = 260;
constexpr float kPennantHeight = 200;
constexpr float kPennantLength = 160;
constexpr int kPennantPanels = 4;

// The values are indices into the texture list in Beacon, so both must keep the same order.
enum Texture
{
    kCloth,
    kGlow,
    kFlame,
    kRunes,
};

// Capital C, W, Z and K in a part's name are drawing flags.
constexpr const char* kPole = "pole";
constexpr const char* kPennant = "pennant_W";
constexpr const char* kFire = "fire";
constexpr const char* kRing = "ring_WZ";
constexpr const char* kHalo = "halo_CZK";
constexpr const char* kPennantTip = "tip";

SmrPart TakePart(CMeshBuilder& builder, Texture texture)
{
    // Beacon takes pole, ring and halo from one builder in turn, so this relies on Take leaving
    // the builder empty; otherwise the first part would be the pole each time.
    return ToSmrPart(builder.Take().at(0), texture);
}

SmrPart Pennant()
{
    const auto edge = [](int panel, float side) {
        const float along = static_cast<float>(panel) / kPennantPanels;
        return CVector3{along * kPennantLength, kPennantHeight + side * Lerp(35.0f, 8.0f, along), 0};
    };
    CMeshBuilder builder;
    builder.Part(kPennant, "");
    for (int i = 0; i < kPennantPanels; ++i)
        builder.Quad(edge(i, 1), edge(i + 1, 1), edge(i + 1, -1), edge(i, -1));
    return TakePart(builder, kCloth);
}

SmrSkin PennantSkin(const SmrPart& pennant)
{
    SmrSkin skin;
    for (int32_t i = 0; i < std::ssize(pennant.vertices); ++i)
    {
        // The weights add up to 1, and the square keeps the cloth stiff near the pole: at x 80,
        // half way, the tip has a weight of 0.25 and the pole 0.75. Vertices at x 0 follow the
        // pole alone.
        const float along = pennant.vertices[i].position.x / kPennantLength;
        if (along == 0)
            skin.rigid.push_back({kCloth, i, {{kPole}}});
        else
            skin.weighted.push_back({kCloth, i, {{kPole, 1 - along * along}, {kPennantTip, along * along}}});
    }
    return skin;
}

SmrPart Fire()
{
    const auto shape = [](float width, float height) {
        CMeshBuilder builder;
        builder.Part(kFire, "").Cone(kAxisY * kPoleHeight, width, height);
        return TakePart(builder, kFlame);
    };
    SmrPart fire = shape(22, 50);
    // Morph keys swap vertices one for one, so each key must have the same number in the same
    // order; building them all with the same cone call ensures that.
    fire.morphKeys = {{0, fire.vertices}, {kDuration / 2, shape(14, 110).vertices}, {kDuration, fire.vertices}};
    return fire;
}

SmrTrack<SmrTransform> RingTurn()
{
    constexpr int kSteps = 4;
    SmrTrack<SmrTransform> track;
    for (int step = 0; step <= kSteps; ++step)
    {
        // A start and an end key alone would show no turn, as 0 and 360 degrees are the same pose,
        // hence the quarter steps: 90 degrees at time 15, 180 at 30. Multiplying before dividing
        // matters for the whole-number times, since step / kSteps would be 0 until the last step.
        const CQuaternion turn = QuaternionFromAxisAngle(kAxisY, kTwoPi * step / kSteps);
        track.push_back({kDuration * step / kSteps, {.rotation = turn, .uniformScale = step % 2 ? 1.2f : 1}});
    }
    return track;
}

SmrFile Beacon()
{
    CMeshBuilder builder;
    const SmrPart pennant = Pennant();
    const SmrPart pole = TakePart(builder.Part(kPole, "").Cylinder({}, kAxisY * kPoleHeight, 5, 5), kCloth);
    const SmrPart ring =
        TakePart(builder.Part(kRing, "").Quad({-120, 2, 120}, {120, 2, 120}, {120, 2, -120}, {-120, 2, -120}), kRunes);
    // The halo is built around the origin and lifted by its node's rest position, so it turns and
    // pulses about its own middle.
    const SmrPart halo =
        TakePart(builder.Part(kHalo, "").Quad({-70, 70, 0}, {70, 70, 0}, {70, -70, 0}, {-70, -70, 0}), kGlow);

    const SmrKeyframes flutter{.position = {{0, {}}, {kDuration / 2, {-15, -60, 40}}, {kDuration, {}}}};
    const SmrKeyframes pulse{.scale = {{0, {1, 1, 1}}, {kDuration / 2, {1.4f, 1.4f, 1}}, {kDuration, {1, 1, 1}}},
                             .visibility = {{0, 1}, {kDuration / 2, 0.6f}, {kDuration, 1}}};
    return {
        .endTime = kDuration,
        .textures = {"BeaconCloth.dds", "SoftGlow.dds", "BeaconFlame.dds", "RuneCircle.dds"},
        .parts = {pole, pennant, Fire(), ring, halo},
        .nodes =
            {{.name = kPole},
             {.name = kPennant, .parent = 0, .skin = PennantSkin(pennant)},
             {.name = kPennantTip, .parent = 0, .keyframes = flutter},
             {.name = kFire, .parent = 0},
             {.name = kRing, .parent = 0, .keyframes = SmrKeyframes{.transform = RingTurn()}},
             {.name = kHalo, .parent = 0, .rest = {.translation = kAxisY * (kPoleHeight + 30)}, .keyframes = pulse}},
    };
}

const Recipe kBeacon([](CInstall& install) { install.Write("Objects/Gem/Beacon.SMR", WriteSmr(Beacon())); });
} // namespace
} // namespace sample
