/*
 * Steps map effects by hand and compares the frames they draw: fog, flocks, shore waves and a
 * placed gem. Run moves the manual clock 30 ms ahead of each update, which is one step for the
 * effects that go by the clock, and Draw takes any effect with a Render method. The fog and the
 * gem are given the viewer's position in Update instead, and change from such calls while the
 * clock stands still.
 */
#include "client/engine/effect/map/MapEffectFile.h"
#include "client/engine/effect/map/MapGemObject.h"
#include "client/engine/effect/map/MapParticleEmitter.h"
#include "client/engine/effect/map/ShoreWave.h"
#include "common/base/ManualClock.h"
#include "tests/client/engine/effect/element/EffectStage.h"
#include "tests/support/Environment.h"

using test::CountChangedPixels;

namespace
{
class MapEffects : public EffectStage
{
protected:
    MapEffects() { SetDataPaths(test::SampleInstall()); }

    template <class Effect>
    Image Draw(Effect& effect)
    {
        return Frame([&] { effect.Render(); });
    }

    template <class Effect>
    void Run(Effect& effect, int steps)
    {
        for (int step = 0; step < steps; ++step)
        {
            m_clock.Advance(30);
            effect.Update();
        }
    }

    CManualClock m_clock;
};
} // namespace

TEST_F(MapEffects, StepsAreWholeAndWhatIsLeftOfOneIsDropped)
{
    CStepClock clock;
    // 95 ms hold three steps of 30, and the 5 left over are dropped, so 25 more give no step. A
    // wait without a step is kept, though: 25 + 5 make one. A minute would hold 2000 steps, but
    // 100 are handed out.
    for (const auto& [wait, steps] : {std::pair{95u, 3u}, {25, 0}, {5, 1}, {29, 0}, {60'000, 100}})
    {
        m_clock.Advance(wait);
        EXPECT_EQ(clock.TakeSteps(), steps) << wait;
    }
}

TEST_F(MapEffects, FogIsPointsFarAwayAndQuadsNearbyWhichMakeWayForTheViewer)
{
    CMapEffectObjectDesc description{.b = {1}};
    std::fill_n(description.a.begin(), 16, 1.0f);
    description.a[17] = 0.9f; // maximum alpha
    description.a[26] = 100;  // push radius
    description.a[27] = 100;  // half the size
    CMapParticleEmitter fog(description);

    // At 7700 units the fog is drawn as a point, at 7500 as a quad up to 200 wide.
    fog.Update({0, 0, -7700});
    const double asPoint = Area(Draw(fog));
    fog.Update({0, 0, -7500});
    const Image nearby = Draw(fog);
    test::SavePng("effect-fog", nearby);
    EXPECT_GT(asPoint, 0);
    EXPECT_GT(Area(nearby), 25000);
    EXPECT_LT(asPoint, Area(nearby) / 2);

    // 50 units lie within the push radius of 100, so the fog fades out while the viewer stays.
    // Back at 7500 it must regain exactly the earlier picture.
    fog.Update({});
    for (int step = 0; step < 30; ++step)
        fog.Update({0, 0, 50});
    EXPECT_LT(Area(Draw(fog)), 1);
    for (int step = 0; step < 100; ++step)
        fog.Update({0, 0, -7500});
    EXPECT_EQ(CountChangedPixels(Draw(fog), nearby), 0u);
}

TEST_F(MapEffects, OnlyGullsAreDrawnAboveTheirFlock)
{
    const auto flock = [](const char* name) {
        return CMapEffectFile({.fileName = name, .a = {100, 1, 40, 100, 1}, .b = {6}});
    };
    CMapEffectFile gulls = flock("Boid_Gull_T1.GEM");
    CMapEffectFile butterflies = flock("Boid_Butterfly_T1.GEM");
    CMapEffectFile unknown = flock("Boid_Dragon.GEM");
    // The part of the name after its folder need only be found in a species' file name.
    CMapEffectFile named = flock("Insects\\Butterfly_T1");
    Run(unknown, 3);
    LookFrom({50, 300, -300}, {50, 0, 50});
    EXPECT_EQ(Area(Draw(gulls)) + Area(Draw(unknown)), 0);
    EXPECT_GT(Area(Draw(butterflies)), 20);
    EXPECT_GT(Area(Draw(named)), 20);

    // The same view raised by 1500, where the gulls are.
    LookFrom({50, 1800, -300}, {50, 1500, 50});
    Run(gulls, 1);
    const Image before = Draw(gulls);
    test::SavePng("effect-gulls", before);
    EXPECT_GT(Area(before), 1000);
    // One millisecond short of a step, so no pixel may change.
    m_clock.Advance(29);
    gulls.Update();
    EXPECT_EQ(CountChangedPixels(before, Draw(gulls)), 0u);
    Run(gulls, 5);
    EXPECT_GT(CountChangedPixels(before, Draw(gulls)), 500u);
}

TEST_F(MapEffects, WavesKeepComingInFromTheSeaSide)
{
    // The nine values are three points of the shore, the middle one set forward to z = 300, and
    // b[3] is their number.
    CMapEffectObjectDesc description{.a = {-3000, 0, 0, 0, 0, 300, 3000, 0, 0}, .b = {0, 0, 0, 3}};
    CShoreWave wave(description);
    m_unitsPerPixel = 30;
    // The camera looks almost straight down; the small offset in z puts larger z, the sea side, at
    // the top of the frame.
    LookFrom({0, 5000, -1});
    EXPECT_EQ(Area(Draw(wave)), 0);

    Run(wave, 2000);
    size_t sea = 0, land = 0;
    for (int look = 0; look < 20; ++look)
    {
        Run(wave, 40);
        const Image frame = Draw(wave);
        sea += test::CountOtherPixels(test::Crop(frame, 0, 0, 320, 90), 0);
        land += test::CountOtherPixels(test::Crop(frame, 0, 150, 320, 90), 0);
    }
    test::SavePng("effect-waves", Draw(wave));
    EXPECT_GT(sea, 20 * 1000u);
    EXPECT_LT(land, sea / 2);

    for (const int points : {1, 17})
    {
        description.b[3] = points;
        CShoreWave none(description);
        Run(none, 50);
        EXPECT_EQ(Area(Draw(none)), 0);
    }
}

TEST_F(MapEffects, AMapGemPlaysOnlyWithinItsDistance)
{
    CMapGemObject banner({.position = {5000, 100, 0}, .fileName = "Banner.gem", .a = {30, 1000}, .b = {1}});
    LookFrom({5400, 0, -300}, {5000, 0, 0});
    const Image first = Draw(banner);
    test::SavePng("effect-banner", first);
    banner.Update({5000, 0, 1200});
    EXPECT_EQ(CountChangedPixels(first, Draw(banner)), 0u);
    // The distance is the 1000 in the description: 1200 away leaves the banner still, 900 lets it
    // move.
    banner.Update({5000, 0, 900});
    EXPECT_GT(CountChangedPixels(first, Draw(banner)), 500u);
}
