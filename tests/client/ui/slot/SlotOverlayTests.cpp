#include "client/ui/slot/SlotOverlay.h"

#include <gtest/gtest.h>

namespace
{
struct WipeCase
{
    uint32_t total;
    int32_t remaining;
    uint32_t firstTriangle;
    uint32_t triangleCount;
    /// Where the moving point stands, before the half-pixel shift; relative to the square's corner (99, 49).
    int movedX;
    int movedY;
};

TEST(CooldownWipe, TheShadeShrinksClockwiseTowardsTwelveOClock)
{
    // An icon of 24 x 24 at (100, 50): the square's corner is at (99, 49).
    constexpr WipeCase kCases[] = {
        {8000, 8000, 0, 8, 13, 0},  // all of it
        {8000, 9000, 0, 8, 13, 0},  // more than the whole
        {8000, 999, 7, 1, 1, 0},    // nearly all of the eighth left of twelve o'clock
        {8000, 1, 7, 1, 13, 0},     // a sliver: the point has not left twelve o'clock
        {8000, 3500, 4, 4, 6, 27},  // three and a half eighths: the point runs along the bottom
        {8000, 4000, 3, 5, 13, 27}, // the left half
        {8000, 7999, 0, 8, 15, 0},  // just below the whole: the first eighth is nearly full
        {5, 3, 0, 8, 13, 0},        // too short to cut into eighths: all of it
    };
    for (const WipeCase& c : kCases)
    {
        const SlotOverlay wipe = MakeCooldownWipe(100, 50, 24, 24, c.total, c.remaining);
        SCOPED_TRACE(testing::Message() << c.total << " " << c.remaining);
        EXPECT_EQ(wipe.firstTriangle, c.firstTriangle);
        EXPECT_EQ(wipe.triangleCount, c.triangleCount);
        const LitScreenVertex& moved = wipe.vertices[c.firstTriangle];
        EXPECT_FLOAT_EQ(moved.x, 99 + c.movedX - 0.5f);
        EXPECT_FLOAT_EQ(moved.y, 49 + c.movedY - 0.5f);
        EXPECT_EQ(moved.diffuse, SlotOverlay::kWipeColour);
        // The centre and the end point stay where they are.
        EXPECT_FLOAT_EQ(wipe.vertices[9].x, 99 + 13 - 0.5f);
        EXPECT_FLOAT_EQ(wipe.vertices[9].y, 49 + 13 - 0.5f);
        EXPECT_FLOAT_EQ(wipe.vertices[8].x, 99 + 13 - 0.5f);
        EXPECT_FLOAT_EQ(wipe.vertices[8].y, 49 - 0.5f);
    }
}

TEST(CooldownWipe, TheHighlightCoversTheWholeSquareInYellow)
{
    const SlotOverlay highlight = MakeSlotHighlight(0, 0, 25, 25);
    EXPECT_EQ(highlight.firstTriangle, 0u);
    EXPECT_EQ(highlight.triangleCount, 8u);
    // w / 2 - 13 is cut toward zero: the corner stays at 0.
    EXPECT_FLOAT_EQ(highlight.vertices[3].x, 27 - 0.5f);
    EXPECT_FLOAT_EQ(highlight.vertices[3].y, 27 - 0.5f);
    for (const LitScreenVertex& vertex : highlight.vertices)
    {
        EXPECT_EQ(vertex.diffuse, SlotOverlay::kHighlightColour);
        EXPECT_FLOAT_EQ(vertex.z, 0.1f);
        EXPECT_FLOAT_EQ(vertex.rhw, 0.1f);
    }
}
} // namespace
