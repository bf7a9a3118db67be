/*
 * Drives seasonal fireworks on a clock turned by hand and checks the scripts they start, the
 * frames they draw and when they are gone. Run advances the clock before each update, Draw renders
 * the effects through the stage's Frame, and the callback given to the effects collects script
 * names in m_scripts. The spark test needs no stage: it places sparks from a picture it sets pixel
 * by pixel.
 */
#include "client/engine/effect/particles/SeasonalEffects.h"
#include "common/base/ManualClock.h"
#include "common/base/math/Color.h"
#include "tests/client/engine/effect/element/EffectStage.h"
#include "tests/support/Environment.h"

namespace
{
class Fireworks : public EffectStage
{
protected:
    Fireworks()
    {
        SetDataPaths(test::SampleInstall());
        m_unitsPerPixel = 4;
    }

    void Run(int updates, uint32_t milliseconds = 50)
    {
        for (int update = 0; update < updates; ++update)
        {
            m_clock.Advance(milliseconds);
            m_effects.Update();
        }
    }

    Image Draw()
    {
        return Frame([&] { m_effects.Render(); });
    }

    CManualClock m_clock;
    // The callback below appends to this list, so it is declared ahead of the effects and outlives
    // them.
    std::vector<std::string> m_scripts;
    CSeasonalEffects m_effects{[this](std::string_view name) { m_scripts.emplace_back(name); }};
};
} // namespace

TEST(Sparks, TakeTheirPlacesFromPixelsThatAreNotWhite)
{
    Image picture(32, 32, 0x00FFFFFF);
    picture.At(0, 0) = kOpaqueBlack;
    picture.At(20, 31) = picture.At(21, 31) = 0xFFFFFFFE;
    CParticleBase sparks(2);
    sparks.PlaceFromImage(picture);
    ASSERT_EQ(sparks.GetPlaced().size(), 2u);
    // A pixel is ten units wide, counted from the middle of the picture: (20, 31) gives (20 - 16)
    // * 10 = 40 and (31 - 16) * 10 = 150.
    EXPECT_EQ(sparks.GetPlaced()[0].home, (CVector2{-160, -160}));
    EXPECT_EQ(sparks.GetPlaced()[1].home, (CVector2{40, 150}));

    sparks.EmitBurst({.count = 5, .resetSlots = true, .maxLife = 0});
    EXPECT_EQ(sparks.Step(SparkMotion::Drift, 0), 0u);
}

TEST_F(Fireworks, RiseForThirtyTicksBurstAndAreRemoved)
{
    m_effects.Add("FireworkHeart.dds", {});
    Run(1);
    EXPECT_EQ(m_scripts, std::vector<std::string>{"Christmaspiyu.esf"});
    Run(14, 120); // Two ticks each; the rest is dropped.
    // This makes 1 + 14 * 2 + 1 = 30 ticks. Had the 20 ms left over from each 120 counted, the
    // burst would have come sooner.
    Run(1);
    EXPECT_EQ(m_scripts.size(), 1u);
    Run(1);
    EXPECT_EQ(m_scripts, (std::vector<std::string>{"Christmaspiyu.esf", "ChristParticle.esf"}));

    Run(100);
    EXPECT_EQ(m_effects.GetCount(), 1u);
    Run(1, 3'600'000);
    EXPECT_EQ(m_effects.GetCount(), 0u);
    EXPECT_EQ(m_scripts.size(), 2u);
}

TEST_F(Fireworks, ShowTheirPictureWhicheverWayTheCameraLooks)
{
    for (const CVector3& look : {kAxisZ, kAxisX})
    {
        LookFrom({0, 1100, 0}, look + CVector3{0, 1100, 0});
        m_effects.Add("FireworkHeart.dds", {});
        Run(55);
        const Image frame = Draw();
        test::SavePng("effect-firework", frame);

        // A heart is wide at the top and pointed below.
        size_t lit[2] = {};
        for (int y = -119; y < 120; ++y)
        {
            for (int x = -159; x < 160; ++x)
                lit[y > 0] += (At(frame, x, y) & 0xFFFFFF) != 0;
        }
        EXPECT_GT(lit[0], 100u);
        EXPECT_GT(lit[1], lit[0]);
        Run(1, 60'000);
    }
}
