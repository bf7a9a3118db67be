/*
 * Drives the grade effect by ticking its shared clock and reads back pulse, texture factor and
 * scroll, with no device involved. The clock keeps running from test to test, so each check is
 * relative to the moment a grade was set or a scroll was read.
 */
#include "client/engine/character/attachment/GradeEffect.h"

#include <gmock/gmock.h>

namespace
{
void Tick(int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        CY3DGradeEffect::TickAll();
}

uint32_t Red(D3DCOLOR color)
{
    return color >> 16 & 0xFF;
}
} // namespace

TEST(GradeEffect, PulsesOverItsPeriodFromTheMomentItIsSet)
{
    CY3DGradeEffect effect;
    // Moves the clock off zero first, so a pulse counted from the clock instead of from SetGrade
    // would show.
    Tick(37);
    effect.SetGrade(9);
    EXPECT_EQ(effect.GetGrade(), CY3DGradeEffect::kMaxGrade);
    EXPECT_EQ(effect.GetTextureFactor(), 0u);

    Tick(60);
    EXPECT_FLOAT_EQ(effect.GetPulse(), 0.5f);
    // Half of the grey 92, 92, 91, and half of the opaque alpha.
    EXPECT_NEAR(Red(effect.GetTextureFactor()), 46, 1);
    EXPECT_NEAR(effect.GetTextureFactor() & 0xFF, 45, 1);
    EXPECT_NEAR(effect.GetTextureFactor() >> 24, 127, 1);

    // Frame 90 of 120 is three quarters of the half sine, about 0.354.
    Tick(30);
    EXPECT_NEAR(effect.GetPulse(), 0.5f * std::sin(0.75f * 3.14159265f), 1e-5);
    Tick(30);
    EXPECT_FLOAT_EQ(effect.GetPulse(), 0);
}

TEST(GradeEffect, ScrollsOnceEveryHundredFrames)
{
    const float before = CY3DGradeEffect::GetScroll();
    Tick(25);
    // The starting scroll depends on the tests run before, so the sum may pass 1 and wrap: 0.9
    // would go to 0.15.
    EXPECT_NEAR(CY3DGradeEffect::GetScroll(), std::fmod(before + 0.25f, 1.0f), 1e-5);
    Tick(75);
    EXPECT_NEAR(CY3DGradeEffect::GetScroll(), before, 1e-5);
}

TEST(GradeEffect, GradeZeroOnlyStoresTheGrade)
{
    CY3DGradeEffect effect;
    effect.SetGrade(3);
    Tick(60);
    effect.SetGrade(0);
    EXPECT_EQ(effect.GetGrade(), 0);
    // The look of grade 3 stays for a later grade to replace; Apply ignores it.
    EXPECT_FLOAT_EQ(effect.GetPulse(), 0.5f);
}
