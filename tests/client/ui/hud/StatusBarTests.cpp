/*
 * Checks the status bar through what can be read back from it: label texts and colours, gauge
 * values, size, position and drawn pixels. The tests that look at numbers hand the bar a
 * StatusBarValues through ShowValues and read its controls, while those that look at pixels or
 * click first call Show and then draw the whole GUI into an image. A value set points to two
 * StatusRecords, the one in effect and the one before effects, and their difference decides the
 * line colours. The rules for divisors and colours are static, so they are tested without the HUD
 * fixture or a bar.
 */
#include "client/gamedata/status/StatusRecord.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/ui/hud/DlgControl.h"
#include "client/ui/hud/StatusDlg.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/graphics/Pixels.h"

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
    // One record serves as both the effective and the earlier one, so no line counts as raised or
    // lowered here.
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
    // The label tells the true 350, but the gauge position stops at its maximum of 300.
    EXPECT_EQ(Gauge(bar, Control::HitPointGauge).GetPos(), 300u);
    EXPECT_EQ(Gauge(bar, Control::HitPointGauge).GetMax(), 300u);
    // Both experience values lie above 1,000,000, so the gauge works in thousands: 2,000,000
    // becomes a maximum of 2000 and 1,500,000 a position of 1500.
    EXPECT_EQ(Gauge(bar, Control::ExperienceGauge).GetMax(), 2000u);
    EXPECT_EQ(Gauge(bar, Control::ExperienceGauge).GetPos(), 1500u);
}

TEST_F(StatusBar, TheStatusBarAndTheButtonBarHideWhatLiesBeneathThem)
{
    // The world's names and signs pass under the fixed windows: nothing of them may show through.
    CStatusDlg status(0, 0, 0);
    CDlgControl buttons(300, 400, 0);
    status.Show(true);
    buttons.Show(true);
    // The same windows are drawn over black and over white. An opaque pixel comes out equal in
    // both images, while one that lets the backdrop through differs.
    const Image overBlack = DrawGUI(0xFF000000);
    const Image overWhite = DrawGUI(0xFFFFFFFF);
    // The status bar's two pictures, 147 x 41 and 90 x 40 side by side, and the whole button bar.
    const GUIRect pictures[] = {{0, 0, 147, 41}, {147, 0, 237, 40}, buttons.GetRect()};
    for (const GUIRect& area : pictures)
    {
        // Each comparison adds 0 or 1, so this counts the pixels that change with the backdrop.
        // Right and bottom are exclusive: the first picture covers x 0 to 146 and the second 147
        // to 236, with no column tested twice.
        int showing = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                showing += overBlack.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) !=
                           overWhite.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        EXPECT_EQ(showing, 0) << "pixels of the picture at (" << area.left << ", " << area.top
                              << ") let the backdrop through";
    }
}

TEST_F(StatusBar, ItsTwoPicturesMeetWithoutAnEdgeBetweenThem)
{
    // The left picture ends at x 147, where the right one begins: a frame at either side of that join would draw a
    // line down through the mana gauge and the experience line.
    CStatusDlg bar(0, 0, 0);
    bar.Show(true);
    const Image frame = DrawGUI(0xFF000000);
    // Rows above the gauges, between the mana trough and the experience line, and below that line.
    for (const uint32_t y : {8u, 32u, 38u})
    {
        // Each edge is compared with a pixel a few columns further inside the same picture, not
        // with its neighbour across the join, so the test does not demand that the two pictures
        // have the same colour.
        EXPECT_EQ(frame.At(146, y), frame.At(140, y)) << "the left picture's right edge at row " << y;
        EXPECT_EQ(frame.At(147, y), frame.At(152, y)) << "the right picture's left edge at row " << y;
    }
}

TEST(StatusBarRules, DivisorsAndColours)
{
    // The upper limit of each range is inclusive: 1,000,000 is still shown undivided and one more
    // switches to thousands. Above 10^15 the divisor falls back to 1 instead of growing further.
    EXPECT_EQ(CStatusDlg::ExperienceDivisor(1'000'000), 1u);
    EXPECT_EQ(CStatusDlg::ExperienceDivisor(1'000'001), 1'000u);
    EXPECT_EQ(CStatusDlg::ExperienceDivisor(1'000'000'000'000), 1'000'000u);
    EXPECT_EQ(CStatusDlg::ExperienceDivisor(1'000'000'000'000'000), 1'000'000'000u);
    EXPECT_EQ(CStatusDlg::ExperienceDivisor(1'000'000'000'000'001), 1u);
    // The current value comes first and the one it is measured against second, so 4 against 5 is
    // lowered.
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
    // Damage is judged by its midpoint: (12 + 18) / 2 and (10 + 20) / 2 are both 15, so the line
    // keeps the unchanged colour although both ends moved.
    EXPECT_EQ(bar.Get<CGUILabel>(Control::Damage).GetTextColor(), CStatusDlg::kUnchanged);
    // Armour fell from 5 to 4, the hit rate rose from 7 to 9 and evade stayed at 3, which covers
    // all three colours in one call.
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
    // The bar starts at its smallest height, 41, so the third click has to wrap round to it.
    const int heights[] = {61, 81, 41};
    for (const int height : heights)
    {
        // The button keeps its offset of (216, 7) from the bar's top left corner at every height,
        // and the bar does not move here because there is room below it.
        gui.Click(100 + 216, 100 + 7);
        EXPECT_EQ(bar.GetHeight(), height);
        bar.ShowValues(values);
        // The search area reaches well past the bar on every side, so a line drawn too low is
        // found as well. For a height of 61 the last drawn row should be 100 + 61 - 1 = 160, give
        // or take two rows.
        const auto frame = CaptureGUI("status_bar_" + std::to_string(height));
        // The lines overlap the bar and each other by a row.
        EXPECT_NEAR(test::FindDrawn(frame, {90, 90, 360, 200}, kCanvas).bottom, 100 + height - 1, 2);
    }
}

/// The smallest rectangle that holds every pixel of `area` within a small difference of `colour`; empty if none.
GUIRect FindColour(const Image& image, const GUIRect& area, uint32_t colour, int tolerance)
{
    // Starts inside out, so that the first matching pixel replaces all four sides, and a search
    // without a match leaves left greater than right. The sides found are those of the last
    // matching pixels, so right and bottom are inclusive here, unlike those of the area searched.
    GUIRect found{area.right, area.bottom, area.left - 1, area.top - 1};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (test::ColorDifference(image.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), colour) <=
                tolerance)
                found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x),
                         std::max(found.bottom, y)};
    return found.left > found.right ? GUIRect{} : found;
}

TEST_F(StatusBar, TheLevelStaysInsideItsBox)
{
    constexpr uint32_t kBoxFrame = 0xFFC8A064;
    CStatusDlg bar(100, 100, 0);
    bar.Show(true);
    const StatusRecord record{.maxHP = 300, .maxMP = 120};
    // The widest level that the 8-bit value gives.
    bar.ShowValues({.level = 127, .effective = &record, .before = &record});
    const Image frame = CaptureGUI("status_bar_level");

    // Only the corner with the level box is searched, x 290 to 337 and y 115 to 140, which keeps
    // white text elsewhere on the bar out of the result.
    const GUIRect corner = {100 + 190, 100 + 15, 100 + 238, 100 + 41};
    const GUIRect box = FindColour(frame, corner, kBoxFrame, 24);
    const GUIRect digits = FindColour(frame, corner, 0xFFFFFFFF, 64);
    // FindColour returns an empty rectangle when nothing matches. Without these two checks,
    // missing digits with a right side of 0 would pass the comparison with the box's right side.
    ASSERT_NE(box.right, 0);
    ASSERT_NE(digits.right, 0);
    // The comparisons are strict, so a digit that touches the outermost line of the frame fails
    // too.
    EXPECT_GT(digits.left, box.left);
    EXPECT_LT(digits.right, box.right);
    EXPECT_GT(digits.top, box.top);
    EXPECT_LT(digits.bottom, box.bottom);
}

TEST_F(StatusBar, AnUnknownLevelShowsNothingAndTheBottomEdgePushesItUp)
{
    // Level 5 has no layout, so the bar has no height. Applying the expansion to it must simply
    // come back; there is nothing further to compare.
    CStatusDlg odd(0, 0, 5);
    EXPECT_EQ(odd.GetHeight(), 0);
    odd.ApplyExpansion();

    // The bar's lower edge lies exactly on the screen's bottom at 600. Growing to 61 rows would
    // end at 620, so the bar moves up to y 539, and the next click has to aim at the button in its
    // new place.
    CStatusDlg low(0, 600 - 41, 0);
    low.Show(true);
    gui.Click(216, 600 - 41 + 7);
    EXPECT_EQ(low.GetY(), 600 - 61);
    gui.Click(216, 600 - 61 + 7);
    EXPECT_EQ(low.GetY(), 600 - 81);
}
} // namespace
