#include "client/gamedata/status/StatusRecord.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/ui/hud/StatusDlg.h"
#include "tests/client/ui/support/HudTest.h"

namespace
{
using Control = CStatusDlg::Control;

class StatusBar : public test::HudTest
{
protected:
    std::string Text(CStatusDlg& bar, Control id) { return bar.Get<CGUILabel>(id).GetText(); }
    CGUIProgressBar& Gauge(CStatusDlg& bar, Control id) { return bar.Get<CGUIProgressBar>(id); }
};

TEST_F(StatusBar, ShowsTheNumbersAndKeepsAFullGaugeAboveTheMaximum)
{
    CStatusDlg bar(0, 0, 0);
    const StatusRecord record{
        .minDamage = 10, .maxDamage = 20, .armor = 5, .hitRate = 7, .evade = 3, .maxHP = 300, .maxMP = 120};
    bar.ShowValues({.level = 12,
                    .hitPoints = 350,
                    .mana = 60,
                    .experience = 1'500'000,
                    .nextLevelExperience = 2'000'000,
                    .effective = &record,
                    .before = &record});
    EXPECT_EQ(Text(bar, Control::HitPoints), "350 / 300");
    EXPECT_EQ(Text(bar, Control::Mana), "60 / 120");
    EXPECT_EQ(Text(bar, Control::Level), "12");
    EXPECT_EQ(Gauge(bar, Control::HitPointGauge).GetPos(), 300u);
    EXPECT_EQ(Gauge(bar, Control::HitPointGauge).GetMax(), 300u);
    EXPECT_EQ(Gauge(bar, Control::ExperienceGauge).GetMax(), 2000u);
    EXPECT_EQ(Gauge(bar, Control::ExperienceGauge).GetPos(), 1500u);
}

TEST(StatusBarRules, DivisorsAndColours)
{
    EXPECT_EQ(CStatusDlg::ExperienceDivisor(1'000'000), 1u);
    EXPECT_EQ(CStatusDlg::ExperienceDivisor(1'000'001), 1'000u);
    EXPECT_EQ(CStatusDlg::ExperienceDivisor(1'000'000'000'000), 1'000'000u);
    EXPECT_EQ(CStatusDlg::ExperienceDivisor(1'000'000'000'000'000), 1'000'000'000u);
    EXPECT_EQ(CStatusDlg::ExperienceDivisor(1'000'000'000'000'001), 1u);
    EXPECT_EQ(CStatusDlg::CompareColour(4, 5), CStatusDlg::kLowered);
    EXPECT_EQ(CStatusDlg::CompareColour(6, 5), CStatusDlg::kRaised);
    EXPECT_EQ(CStatusDlg::CompareColour(5, 5), CStatusDlg::kUnchanged);
}

TEST_F(StatusBar, ColoursTheLinesByWhatEffectsDo)
{
    CStatusDlg bar(0, 0, 2);
    const StatusRecord before{.minDamage = 10, .maxDamage = 20, .armor = 5, .hitRate = 7, .evade = 3};
    // The ends differ but the midpoint stays 15.
    const StatusRecord now{.minDamage = 12, .maxDamage = 18, .armor = 4, .hitRate = 9, .evade = 3};
    bar.ShowValues({.effective = &now, .before = &before});
    EXPECT_EQ(Text(bar, Control::Damage), "12 ~ 18");
    EXPECT_EQ(bar.Get<CGUILabel>(Control::Damage).GetTextColor(), CStatusDlg::kUnchanged);
    EXPECT_EQ(bar.Get<CGUILabel>(Control::Armor).GetTextColor(), CStatusDlg::kLowered);
    EXPECT_EQ(bar.Get<CGUILabel>(Control::HitRate).GetTextColor(), CStatusDlg::kRaised);
    EXPECT_EQ(bar.Get<CGUILabel>(Control::Evade).GetTextColor(), CStatusDlg::kUnchanged);
}

TEST_F(StatusBar, TheExpansionButtonGrowsTheBarAndThreeClicksReturnIt)
{
    CStatusDlg bar(100, 100, 0);
    bar.Show(true);
    const StatusRecord record{
        .minDamage = 10, .maxDamage = 20, .armor = 5, .hitRate = 7, .evade = 3, .maxHP = 300, .maxMP = 120};
    const StatusBarValues values{.level = 12,
                                 .hitPoints = 150,
                                 .mana = 60,
                                 .experience = 500,
                                 .nextLevelExperience = 1000,
                                 .effective = &record,
                                 .before = &record};
    bar.ShowValues(values);
    const int heights[] = {61, 81, 41};
    for (const int height : heights)
    {
        gui.Click(100 + 216, 100 + 7);
        EXPECT_EQ(bar.GetHeight(), height);
        bar.ShowValues(values);
        const auto frame = CaptureGUI("status_bar_" + std::to_string(height));
        // The lines overlap the bar and each other by a row.
        EXPECT_NEAR(test::FindDrawn(frame, {90, 90, 360, 200}, kCanvas).bottom, 100 + height - 1, 2);
    }
}

TEST_F(StatusBar, AnUnknownLevelShowsNothingAndTheBottomEdgePushesItUp)
{
    CStatusDlg odd(0, 0, 5);
    EXPECT_EQ(odd.GetHeight(), 0);
    odd.ApplyExpansion();

    CStatusDlg low(0, 600 - 41, 0);
    low.Show(true);
    gui.Click(216, 600 - 41 + 7);
    EXPECT_EQ(low.GetY(), 600 - 61);
    gui.Click(216, 600 - 61 + 7);
    EXPECT_EQ(low.GetY(), 600 - 81);
}
} // namespace
