/*
 * Draws trails between known points and compares the covered area with length times width, which
 * is 20 units by default. Stretched gives a trail from x = -100 to 100; bolt and streak then grow
 * or travel with Update, which returns true at the end, while the tail is fed point by point. The
 * curve test draws nothing and reads the computed points.
 */
#include "client/engine/effect/trail/Trail.h"
#include "tests/client/engine/effect/element/EffectStage.h"
#include "tests/support/Environment.h"

using Trails = EffectStage;

namespace
{
CTrail Stretched(const TrailStyle& style, std::string_view texture = "white.dds", float y = 0)
{
    CTrail trail(style, texture);
    trail.SetFirstPoint({-100, y, 0});
    trail.SetLastPoint({100, y, 0});
    return trail;
}
} // namespace

TEST_F(Trails, ABoltGrowsByATriangleAStepAndThenReportsThatItIsWhole)
{
    CTrail bolt = Stretched({.pointCount = 5, .color = kGreen, .jitterMax = 0});
    const auto draw = [&] { return Frame([&] { bolt.Render(TrailBlend::Translucent); }); };
    EXPECT_EQ(Area(draw()), 0);
    // Five points make four pieces of 50 units, each of two triangles of 50 * 20 / 2 = 500. Eight
    // updates bring the eight triangles, and the ninth returns true without adding to the area.
    for (int triangles = 1; triangles <= 8; ++triangles)
    {
        EXPECT_FALSE(bolt.Update());
        EXPECT_NEAR(Area(draw()), triangles * 500, 40);
    }
    EXPECT_TRUE(bolt.Update());
    EXPECT_NEAR(Area(draw()), 4000, 40);
    EXPECT_EQ(At(draw(), 90, 0) & 0xFFFFFF, kGreen & 0xFFFFFF);
}

TEST_F(Trails, ATailKeepsItsNewestPointsAndCollapsesIntoItsHead)
{
    CTrail tail({.pointCount = 4}, "white.dds");
    const auto draw = [&] { return Frame([&] { tail.RenderWithTail(TrailBlend::Additive); }); };
    for (const float x : {-100.0f, -50.0f, 0.0f, 50.0f, 100.0f})
        tail.AddPoint({x, 0, 0});
    // The fifth point pushes out the one at -100, which leaves 150 units of trail.
    EXPECT_EQ(tail.GetAddedPoints().front().x, -50);
    EXPECT_NEAR(Area(draw()), 150 * 20, 40);

    tail.SetStickyTail(4);
    // -25 lies in the oldest piece, from -50 to 0, which goes first.
    EXPECT_EQ(At(draw(), -25, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(tail.GetAddedPoints().front().x, 0);
    tail.SetStickyTail(0);
    EXPECT_EQ(Area(draw()), 0);
}

TEST_F(Trails, FewerThanTwoPointsMakeNoTrail)
{
    for (const int pointCount : {-1, 0, 1})
    {
        CTrail trail = Stretched({.pointCount = pointCount});
        trail.AddPoint({});
        trail.SetStickyTail(5);
        EXPECT_TRUE(trail.Update());
        EXPECT_EQ(Area(Frame([&] { trail.RenderWithTail(TrailBlend::Additive); })), 0);
    }
}

TEST(TrailCurve, BendsByItsPreset)
{
    // A preset step turns the bend by 11.25 degrees from z towards y, so 4 is 45 degrees and gives
    // 50 * sin 45 = 35.36 on both axes. The 50 is half the control distance, as in the middle of a
    // quadratic curve. Preset 16 runs straight instead of bending towards -z.
    const std::pair<int, CVector3> middles[] = {{0, {100, 0, 50}},
                                                {4, {100, 35.36f, 35.36f}},
                                                {8, {100, 50, 0}},
                                                {12, {100, 35.36f, -35.36f}},
                                                {16, {100, 0, 0}}};
    for (const auto& [preset, middle] : middles)
    {
        CTrailCurve curve({.controlDistance = 100, .speed = 1000, .maxLength = 1000, .preset = preset});
        curve.AdvanceCurve({}, {200, 0, 0});
        curve.AdvanceCurve({}, {200, 0, 0});
        ASSERT_EQ(curve.GetHistory().size(), 21u);
        EXPECT_LT(Vec3Distance(curve.GetHistory()[10], middle), 0.01f) << preset;
    }
}

TEST_F(Trails, AStreakKeepsItsLengthArrivesAndShrinksAway)
{
    CTrail streak = Stretched({.pointCount = 30});
    streak.SetParams({.speed = 15, .maxLength = 55, .preset = 16, .shrink = 1, .shrinkStep = 1});
    const auto area = [&] { return Area(Frame([&] { streak.Render(TrailBlend::Additive); })); };

    int steps = 0;
    // The limit of 50 ends the loop even if the streak does not arrive. The area allows one unit
    // beyond the maximum length of 55 for pixels at the edges.
    for (; steps < 50 && !streak.Update(); ++steps)
        EXPECT_LE(area(), 56 * 20);
    EXPECT_GT(steps, 3);
    EXPECT_EQ(streak.GetHead(), (CVector3{100, 0, 0}));
    EXPECT_GT(area(), 0);
    for (int step = 0; step < 3; ++step)
        streak.Update();
    EXPECT_EQ(area(), 0);
}

TEST_F(Trails, DrawWithTheSampleBeam)
{
    SetDataPaths(test::SampleInstall());
    CTrail bolt = Stretched({.pointCount = 12, .color = 0xFF80C0FF}, "lightningbeam2.DDS", -60);
    CTrail streak = Stretched({.pointCount = 30, .crossStrips = true}, "lightningbeam2.DDS");
    // The arc's middle rises to half the control distance, y = 75, where the frame must be lit,
    // while the straight line between its ends stays dark.
    streak.SetParams({.controlDistance = 150, .speed = 1000, .maxLength = 1000, .preset = 8});
    // The bolt needs 11 * 2 = 22 updates to be whole.
    for (int step = 0; step < 25; ++step)
    {
        bolt.Update();
        streak.Update();
    }
    const Image frame = Frame([&] {
        bolt.Render(TrailBlend::Additive);
        streak.Render(TrailBlend::Additive);
    });
    test::SavePng("effect-trails", frame);
    EXPECT_GT(RedOf(At(frame, 0, 75)), 100);
    EXPECT_EQ(RedOf(At(frame, 0, 0)), 0);
}
