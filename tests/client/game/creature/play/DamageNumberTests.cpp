/*
 * Renders floating damage numbers into an image and measures the pixels to check their style,
 * size, rise, fading, expiry and spacing. A test makes records with Number, hands them to a
 * CDamageNumber, draws inside RenderFrame and measures the result with Extent or a pixel count.
 * Records age by the game's frame timers, so the tests that depend on exact ages put a manual
 * clock in place, register the timers on it, and give the former clock back at the end.
 */
#include "client/game/creature/DamageNumber.h"
#include "common/base/GameTimers.h"
#include "common/base/ManualClock.h"
#include "tests/client/game/creature/CreatureFixture.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
using FloatingNumbers = test::CreatureFixture;

// The default of 1500 ms is the full life of a number, so a smaller value makes a record that is
// already partly through it: 750 is halfway. The record is handed over to the list that it is
// added to.
std::unique_ptr<DamageNumberRecord> Number(int32_t value, uint16_t kind, int16_t timeLeft = 1500)
{
    return std::make_unique<DamageNumberRecord>(DamageNumberRecord{.timeLeft = timeLeft, .value = value, .kind = kind});
}
/// Where a frame drew anything, and its brightest channel there.
struct Drawn
{
    // The bounds start inside out, so the first pixel found sets all four, and an image with
    // nothing drawn keeps right below left and has a width of 0.
    uint32_t left = UINT32_MAX;
    uint32_t top = UINT32_MAX;
    uint32_t right = 0;
    uint32_t bottom = 0;
    uint32_t brightest = 0;

    // Both edges belong to the drawing: from column 10 to column 14 the width is 5.
    int Width() const { return right >= left ? static_cast<int>(right - left + 1) : 0; }
};

// The background is black, so a pixel counts as drawn when any colour channel is above 0; the
// alpha byte is masked off first.
Drawn Extent(const Image& image)
{
    Drawn drawn;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            if (const uint32_t pixel = image.At(x, y) & 0xFFFFFF; pixel != 0)
            {
                drawn.left = std::min(drawn.left, x);
                drawn.top = std::min(drawn.top, y);
                drawn.right = std::max(drawn.right, x);
                drawn.bottom = std::max(drawn.bottom, y);
                // Each shift brings one channel down to the lowest byte. For 0x204080 the three
                // values are 0x80, 0x40 and 0x20, and the brightest is 128.
                for (const int shift : {0, 8, 16})
                    drawn.brightest = std::max(drawn.brightest, pixel >> shift & 0xFF);
            }
    return drawn;
}
} // namespace

TEST(DamageNumberStyles, FollowTheKindAndTheColourSet)
{
    struct Case
    {
        uint16_t kind;
        int first;
        int second;
    };
    // Each row holds a kind, its style in colour set 0 and its style in colour set 1. Kind 99
    // stands for a kind without a style, which gives 0 in both sets.
    const Case cases[] = {{0, 1, 0}, {13, 1, 0}, {3, 7, 8},    {4, 6, 5},    {5, 3, 3},
                          {6, 2, 2}, {10, 9, 9}, {11, 10, 10}, {15, 11, 12}, {99, 0, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetDamageNumberStyle(c.kind, 0), c.first) << c.kind;
        EXPECT_EQ(GetDamageNumberStyle(c.kind, 1), c.second) << c.kind;
    }
}

TEST_F(FloatingNumbers, DrawsDigitsAndDropsOneExpiredRecordPerFrame)
{
    CDamageNumber numbers;
    numbers.Add(Number(-305, 1));
    const Image drawn = RenderFrame([&] { numbers.Render(Device(), false, 160, 120, 0); });
    test::SavePng("creature_damage_number", drawn);
    EXPECT_GT(test::CountOtherPixels(drawn, 0), 100u);
    EXPECT_EQ(test::CountOtherPixels(test::Crop(drawn, 0, 0, 100, 240), 0), 0u); // centred on the anchor

    // Hidden, the records still age; two that expire together go in two frames.
    CManualClock clock;
    // The clock is replaced before the timers are registered, so that they run on it. The first
    // update then sets the starting point, and the second, 100 ms later, gives a frame length of
    // exactly 100.
    CClock* const previous = ReplaceClock(&clock);
    RegisterGameTimers();
    UpdateFrameTimers();
    clock.Advance(100);
    UpdateFrameTimers();
    CDamageNumber ageing;
    ageing.Add(Number(1, 1, 1));
    ageing.Add(Number(2, 1, 1));
    ageing.Add(Number(3, 1));
    const Image hidden = RenderFrame([&] { ageing.Render(Device(), true, 160, 120, 0); });
    EXPECT_EQ(test::CountOtherPixels(hidden, 0), 0u);
    EXPECT_EQ(ageing.GetCount(), 2u);
    // The frame that removes a record does not age those after it: the third still has its full
    // 1500 ms, after this frame and after the next. Only the third frame, with nothing to remove,
    // takes off its 100.
    EXPECT_EQ(ageing.GetRecords().back()->timeLeft, 1500);
    ageing.Render(Device(), true, 160, 120, 0);
    EXPECT_EQ(ageing.GetCount(), 1u);
    EXPECT_EQ(ageing.GetRecords().back()->timeLeft, 1500);
    ageing.Render(Device(), true, 160, 120, 0);
    EXPECT_EQ(ageing.GetRecords().back()->timeLeft, 1400);

    // A frame of 40 seconds (the window held still) ends the last one too.
    clock.Advance(40000);
    UpdateFrameTimers();
    ageing.Render(Device(), true, 160, 120, 0);
    EXPECT_EQ(ageing.GetCount(), 0u);
    // The manual clock is a local of this test, so the former one is put back before it goes out
    // of scope.
    ReplaceClock(previous);
}

TEST_F(FloatingNumbers, TheDigitsOfANumberStandCloseEnoughToReadAsOne)
{
    // The widest gap between two digits' strokes, in the small digits and in the large ones of a critical hit.
    for (const uint16_t kind : {1, 4})
    {
        CDamageNumber numbers;
        // With 1000 ms left, a critical number is past its first 300 ms and has its final size, so
        // both kinds are measured at rest.
        numbers.Add(Number(88, kind, 1000));
        const Image drawn = RenderFrame([&] { numbers.Render(Device(), false, 160, 120, 0); });
        const Drawn extent = Extent(drawn);
        ASSERT_GT(extent.Width(), 0) << kind;
        int gap = 0;
        int widest = 0;
        // The scan begins and ends on inked columns, so the empty margins at the sides do not
        // count as gaps.
        for (uint32_t x = extent.left; x <= extent.right; ++x)
        {
            const bool inked = test::CountOtherPixels(test::Crop(drawn, x, 0, 1, drawn.height), 0) > 0;
            // A run of empty columns grows by one each and falls back to 0 at the next stroke.
            gap = inked ? 0 : gap + 1;
            widest = std::max(widest, gap);
        }
        EXPECT_LE(widest, 6) << kind << ": \"88\" would read as two numbers";
    }
}

TEST_F(FloatingNumbers, ACriticalNumberShrinksToItsSizeOverItsFirst300Milliseconds)
{
    const auto drawnWidth = [&](int16_t timeLeft) {
        CDamageNumber numbers;
        numbers.Add(Number(8, 4, timeLeft));
        return Extent(RenderFrame([&] { numbers.Render(Device(), false, 160, 120, 0); })).Width();
    };
    // 1200 ms left means that 300 of the 1500 have passed, so the shrinking is over and this width
    // is the measure for the others.
    const int normal = drawnWidth(1200);
    ASSERT_GT(normal, 4);
    EXPECT_NEAR(drawnWidth(1500), 5 * normal, 5);
    // Halfway through the shrinking, after 150 ms, the size is halfway between 5 and 1, which is
    // 3.
    EXPECT_NEAR(drawnWidth(1350), 3 * normal, 4);
    EXPECT_EQ(drawnWidth(900), normal);
}

TEST_F(FloatingNumbers, ARecordRisesAndFadesOverItsLifeAndOneOfHalfScaleIsHalfAsLargeAndFaint)
{
    const auto draw = [&](int16_t timeLeft, float scale) {
        CDamageNumber numbers;
        auto record = Number(88, 1, timeLeft);
        record->scale = scale;
        numbers.Add(std::move(record));
        return Extent(RenderFrame([&] { numbers.Render(Device(), false, 160, 200, 0); }));
    };
    const Drawn young = draw(1500, 1.0f);
    ASSERT_GT(young.Width(), 4);
    // Halfway through its 1500 ms: 45 of its 90 pixels up, at half its opacity.
    const Drawn halfway = draw(750, 1.0f);
    // Rows count downwards, so a number that has risen has the smaller top. The casts keep the
    // difference signed.
    EXPECT_EQ(static_cast<int>(young.top) - static_cast<int>(halfway.top), 45);
    EXPECT_NEAR(static_cast<double>(halfway.brightest) / young.brightest, 0.5, 0.1);

    // A number of the attack broadcast.
    const Drawn small = draw(1500, 0.5f);
    EXPECT_NEAR(small.Width(), young.Width() / 2, 2);
    EXPECT_NEAR(static_cast<double>(small.brightest) / young.brightest, 0.5, 0.1);
}

TEST_F(FloatingNumbers, TwoCreaturesNumbersAtNearlyOnePlaceStandSideBySide)
{
    // Frames of no length, so that no number ages while it is measured.
    CManualClock clock;
    CClock* const previous = ReplaceClock(&clock);
    RegisterGameTimers();
    UpdateFrameTimers();
    // The clock does not move between the two updates, so the second one measures a frame of 0 ms.
    UpdateFrameTimers();
    // A fighter and his foe a few pixels apart on the screen, each struck in the same frame; the numbers of one
    // creature keep their places among themselves.
    CDamageNumber fighter;
    CDamageNumber foe;
    CDamageNumber both;
    fighter.Add(Number(45, 1, 1000));
    foe.Add(Number(35, 1, 1000));
    both.Add(Number(45, 1, 1000));
    both.Add(Number(35, 1, 1000));
    const auto widthOf = [&](const std::function<void(CDamageNumberPlaces&)>& draw) {
        CDamageNumberPlaces places;
        return Extent(RenderFrame([&] {
                   // The places taken are forgotten at the start of each drawing, or numbers drawn
                   // before would push these aside.
                   places.Clear();
                   draw(places);
               }))
            .Width();
    };
    const int alone =
        widthOf([&](CDamageNumberPlaces& places) { fighter.Render(Device(), false, 160, 120, 0, &places); });
    ASSERT_GT(alone, 20);
    ASSERT_GT(widthOf([&](CDamageNumberPlaces& places) { foe.Render(Device(), false, 170, 124, 1, &places); }), 20);
    // Both draw into the same list of places, the fighter first, so the foe's number has to give
    // way although its anchor is only 10 pixels to the right.
    const int together = widthOf([&](CDamageNumberPlaces& places) {
        fighter.Render(Device(), false, 160, 120, 0, &places);
        foe.Render(Device(), false, 170, 124, 1, &places);
    });
    EXPECT_GE(together, 2 * alone) << "\"45\" and \"35\" would print over each other";
    // Two records of one creature may overlap: \"45\" and \"35\" have two digits each, and
    // together they are no wider than one alone.
    EXPECT_EQ(widthOf([&](CDamageNumberPlaces& places) { both.Render(Device(), false, 160, 120, 0, &places); }), alone);
    ReplaceClock(previous);
}
