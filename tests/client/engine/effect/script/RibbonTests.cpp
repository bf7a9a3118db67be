/*
 * Writes small effect scripts to disk, steps them on a hand-moved clock and measures what the
 * rendered frame shows of their trails, beams, swarms and lightning bolts. The parts in these
 * scripts are fully transparent, so whatever lights up comes from a ribbon. A typical test fills
 * an EsfScript, writes and loads it, sets its end points, plays it and then looks at a frame.
 * Loaded scripts stay in a shared cache, so tests that write one name repeatedly drop the cache
 * before each load.
 */
#include "client/engine/world/SceneLayer.h"
#include "tests/client/engine/effect/script/ScriptStage.h"
#include "tests/support/Png.h"

#include <functional>
#include <map>

namespace
{
class ScriptRibbons : public ScriptStage
{
protected:
    // Color 0 hides the sprites but leaves them their length: 200 frames of 33 ms last 6.6 s, 10
    // frames 0.33 s. Both effects also exist under an EXT5_ name, because a projectile with that
    // prefix brings the lightning bolt.
    ScriptRibbons()
    {
        LookFrom({0, 500, -1});
        Frame([] {});
        WriteEff("hidden.eff", 200, 10, 0x00000000);
        WriteEff("EXT5_hidden.eff", 200, 10, 0x00000000);
        WriteEff("short.eff", 10, 10, 0x00000000);
        WriteEff("EXT5_short.eff", 10, 10, 0x00000000);
    }

    /// Parts that draw nothing themselves: a start part and a projectile that flies from (-150, 0, 0) to (150, 0, 0)
    /// at 5 units a tick.
    static EsfScript Unseen(const char* projectile = "hidden.eff")
    {
        EsfScript script;
        script.parts.resize(2);
        script.parts[0].effectName = "hidden.eff";
        script.parts[1].effectName = projectile;
        script.startParts = {0};
        script.movingParts = {1};
        // Equal lowest, highest and initial speeds keep the pace constant: 300 units at 5 a tick
        // take 60 ticks, or 2400 ms at 40 ms a tick.
        script.initialSpeed = script.minSpeed = script.maxSpeed = 5;
        return script;
    }
};
} // namespace

TEST_F(ScriptRibbons, EachKindDrawsAndMakesNoBuffer)
{
    const EsfTrailGroup group{.trailCount = 1,
                              .textureName = "ribbon.dds",
                              .width = 4,
                              .spreadHigh = 0,
                              .intervalTicks = 1,
                              .startPart = 0,
                              .pointCount = 6};
    // Each entry adds one feature to a fresh Unseen script, so the lit area can be put down to
    // that kind alone. Lightning needs no settings of its own; the projectile's name turns it on.
    const std::pair<const char*, std::function<void(EsfScript&)>> kinds[] = {
        {"trail-group", [&](EsfScript& s) { s.trailGroups = {group}; }},
        {"part-trail",
         [](EsfScript& s) {
             s.partTrails = {{.blendMode = 1, .width = 4, .pointCount = 60, .textureName = "ribbon.dds"}};
         }},
        {"beam", [](EsfScript& s) { s.beam = EsfBeam{.textureName = "ribbon.dds", .paramB = 20, .paramD = 1000}; }},
        {"swarm",
         [](EsfScript& s) {
             s.swarm = EsfSwarm{.trailCount = 3,
                                .spreadScale = 1,
                                .minWidth = 20,
                                .maxWidth = 20,
                                .startPart = 0,
                                .startFrame = 0,
                                .textureNames = {"ribbon.dds", "ribbon.dds", "ribbon.dds"}};
         }},
        {"lightning", [](EsfScript& s) { s.parts[1].effectName = "EXT5_hidden.eff"; }},
    };
    for (const auto& [kind, add] : kinds)
    {
        EsfScript file = Unseen();
        add(file);
        WriteEsf("ribbon.esf", file);
        // The file name is the same for each kind, so a cached script of the previous kind must
        // not answer the next Load.
        CEffectScriptCache::DestroyInstance();
        double area = 0;
        // The count spans loading, drawing, playing out and destroying the script, so a buffer
        // made at any of these stages shows up.
        const test::DeviceCounts use = test::DeviceUseOf([&] {
            CEffectScript script;
            script.Load("ribbon.esf");
            script.SetDirection(1, 0, 0);
            script.SetStartPosition(-150, 0, 0);
            script.SetEndPosition(150, 0, 0);
            // The bolt fades from its launch on, so it is looked at sooner.
            Play(script, 40, std::string_view(kind) == "lightning" ? 400 : 800, [](uint32_t, EffectStepResult) {});
            const Image frame = Frame([&] { script.Render(); });
            test::SavePng(Format("effect-script-%s", kind), frame);
            area = Area(frame);
            Play(script, 40, 10000, [](uint32_t, EffectStepResult) {});
        });
        EXPECT_GT(area, 100) << kind;
        EXPECT_EQ(use.buffers, 0) << kind;
    }
}

// Each round meets one condition and withholds the other: first frame 0 without an end point, then
// an end point with frame 500, which a part of 200 frames never reaches.
TEST_F(ScriptRibbons, ATrailGroupWaitsForItsFrameAndForAnEndPoint)
{
    for (const bool endPoint : {false, true})
    {
        EsfScript file = Unseen();
        file.movingParts.clear();
        file.trailGroups = {{.trailCount = 1, .textureName = "ribbon.dds", .intervalTicks = 1, .pointCount = 4}};
        file.trailGroups[0].startPart = 0;
        file.trailGroups[0].startFrame = endPoint ? 500 : 0; // beyond the part's last frame
        WriteEsf("ribbon.esf", file);
        CEffectScriptCache::DestroyInstance();
        CEffectScript script;
        script.Load("ribbon.esf");
        script.SetStartPosition(-150, 0, 0);
        if (endPoint)
            script.SetEndPosition(150, 0, 0);
        Play(script, 40, 600, [](uint32_t, EffectStepResult) {});
        EXPECT_EQ(Area(Frame([&] { script.Render(); })), 0) << endPoint;
    }
}

// With the started flag already set in the file, the script takes the launch as done and creates
// no ribbons, so nothing is drawn although both end points are set.
TEST_F(ScriptRibbons, ASwarmThatItsFileMarksAsStartedHasNoRibbonsToMove)
{
    EsfScript file = Unseen();
    file.swarm = EsfSwarm{.trailCount = 1,
                          .spreadScale = 1,
                          .minWidth = 20,
                          .maxWidth = 20,
                          .startPart = 0,
                          .startFrame = 0,
                          .started = true,
                          .textureNames = {"ribbon.dds"}};
    WriteEsf("started.esf", file);
    CEffectScript script;
    script.Load("started.esf");
    script.SetStartPosition(-150, 0, 0);
    script.SetEndPosition(150, 0, 0);
    Play(script, 40, 400, [](uint32_t, EffectStepResult) {});
    EXPECT_EQ(Area(Frame([&] { script.Render(); })), 0);
}

// The parts last only 330 ms here, so a script that ends much later must have been held open by
// its bolt.
TEST_F(ScriptRibbons, ALightningBoltHoldsItsScriptUntilItHasFaded)
{
    EsfScript file = Unseen("EXT5_short.eff");
    file.parts[0].effectName = "short.eff";
    file.initialSpeed = file.minSpeed = file.maxSpeed = 1000; // it arrives at once, overshooting
    WriteEsf("bolt.esf", file);
    CEffectScript script;
    script.Load("bolt.esf");
    script.SetStartPosition(-150, 0, 0);
    script.SetEndPosition(150, 0, 0);
    std::optional<uint32_t> ended;
    Play(script, 40, 5000, [&](uint32_t time, EffectStepResult result) {
        // Must be a multiple of the 40 ms step, or the callback would never see this time and the
        // bolt would go unchecked.
        if (time == 200)
        {
            const Image frame = Frame([&] { script.Render(); });
            const auto column = [&](int x) {
                int lit = 0;
                for (int y = -30; y <= 30; ++y)
                    lit += At(frame, x, y) != 0 ? 1 : 0;
                return lit;
            };
            EXPECT_GT(column(100), 0);
            // The target is at x = 150. The projectile covers 1000 units in its first tick, so a
            // bolt drawn to its unclamped position would cross this column.
            EXPECT_EQ(column(156), 0) << "the bolt stops at the target";
        }
        if (result == kEffectFinished)
            ended = time;
    });
    ASSERT_TRUE(ended);
    // The middle of the bolt fades in 18 ticks, after the parts have played out.
    EXPECT_GE(*ended, 18u * 40 + 80);
}

// The first hour is greater than the last, so the window is 20 to 24 plus 0 to 4. Hour 4.0 counts
// as inside, which makes the upper bound inclusive.
TEST_F(ScriptRibbons, ATimeWindowOverMidnightHoldsOnBothSides)
{
    EsfScript file = Unseen();
    file.timeWindow = EsfTimeWindow{.firstHour = 20, .lastHour = 4};
    WriteEsf("night.esf", file);
    for (const auto& [hour, inside] : {std::pair{23.5f, true}, {2.0f, true}, {12.0f, false}, {4.0f, true}})
    {
        CSceneLayer::HourOfDay = hour;
        CEffectScript script;
        script.Load("night.esf");
        script.SetAttached(true);
        script.SetStartPosition(0, 0, 0);
        Play(script, 40, 200, [](uint32_t, EffectStepResult) {});
        EXPECT_EQ(script.IsInWindow(), inside) << hour;
    }
    // The hour is static and outlives the test, so it is put back for those that follow.
    CSceneLayer::HourOfDay = 0;
}

TEST_F(ScriptRibbons, ATrailGroupGrowsAtItsInterval)
{
    EsfScript file = Unseen();
    file.movingParts.clear();
    file.trailGroups = {{.trailCount = 1,
                         .textureName = "ribbon.dds",
                         .width = 10,
                         .spreadHigh = 0,
                         .intervalTicks = 30,
                         .startPart = 0,
                         .pointCount = 11}};
    WriteEsf("slow.esf", file);
    CEffectScript script;
    script.Load("slow.esf");
    script.SetStartPosition(-150, 0, 0);
    script.SetEndPosition(150, 0, 0);
    std::map<uint32_t, double> areas;
    Play(script, 40, 2600, [&](uint32_t time, EffectStepResult) {
        // An interval of 30 ticks is 1200 ms, so from the start at 120 ms the triangles come at
        // 1320 and 2520 ms. The samples fall before the first, after the first and after the
        // second.
        if (time == 1200 || time == 1400 || time == 2600)
            areas[time] = Area(Frame([&] { script.Render(); }));
    });
    // The group starts in the fourth step, at 120 ms, and adds a triangle of 30 x 20 every 1200 ms.
    EXPECT_EQ(areas[1200], 0);
    // Eleven points split the 300 units into ten pieces of 30, and a width of 10 to either side
    // gives 20. Each triangle thus covers 30 x 20 / 2 = 300, with a margin for pixel edges.
    EXPECT_NEAR(areas[1400], 300, 60);
    EXPECT_NEAR(areas[2600], 600, 60);
}
