/*
 * Checks how world positions become points on a zone's picture, by zone number and kind of mark.
 * Place returns an optional point, and an empty one means that the mark is not shown. The tests
 * cover exact points, zones that lack a kind of mark, and positions too large or not finite.
 */
#include "client/ui/largemap/ZoneTransform.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using ZoneMap::MapPoint;
using ZoneMap::Mark;
using ZoneMap::Place;

TEST(ZoneTransform, EachZonePlacesItsMarksByItsOwnFormula)
{
    struct Case
    {
        int zone;
        Mark mark;
        double x, z;
        std::optional<MapPoint> expected;
    };
    // In zone 12, x 1315 lies 1000 units from the edge at 315. At 512 pixels per 3465 units that
    // is 147.8, so u is 147 and v is 512 - 147.8, cut to 364. In zone 8, 315.9 gives the same
    // point as 315: the fraction is dropped before scaling, or v would fall below 512. The castle
    // icon's u of -47 shows that points are not clamped to the picture.
    const Case cases[] = {
        {1, Mark::Base, 1000, 1000, MapPoint{99, 318}},
        {8, Mark::Base, 315, 315, MapPoint{0, 512}},
        {8, Mark::Base, 3780, 3780, MapPoint{511, 0}},
        {8, Mark::Base, 315.9, 315.9, MapPoint{0, 512}},
        {12, Mark::Player, 315, 3780, MapPoint{0, 0}},
        {12, Mark::RespawnButton, 1315, 1315, MapPoint{147, 364}},
        {10, Mark::Base, 1000, 1000, MapPoint{138, 372}},
        {10, Mark::QuestTarget, 1100, 1000, MapPoint{247, 372}},
        {13, Mark::Base, 1100, 900, MapPoint{247, 393}},
        {13, Mark::QuestTarget, 1100, 900, MapPoint{253, 582}},
        {13, Mark::PartyMember, 1100.7, 1000, MapPoint{253, 421}},
        {9, Mark::CastleIcon, 630, 630, MapPoint{-47, 465}},
        {9, Mark::CastleName, 630, 630, MapPoint{0, 512}},
        {16, Mark::Player, 1000, 1000, MapPoint{63, 456}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Place(c.zone, c.mark, c.x, c.z), c.expected) << c.zone << " " << static_cast<int>(c.mark);
}

// Zones 15 and 0 place no kind of mark. Zones 3 and 16 show that the list differs by kind: 16
// places party members but no castle icon.
TEST(ZoneTransform, ZonesOutsideAMarksListPlaceNothing)
{
    for (const Mark mark : {Mark::Base, Mark::Player, Mark::RespawnButton, Mark::QuestTarget, Mark::PartyMember,
                            Mark::CastleIcon, Mark::CastleName})
    {
        EXPECT_FALSE(Place(15, mark, 1000, 1000)) << static_cast<int>(mark);
        EXPECT_FALSE(Place(0, mark, 1000, 1000)) << static_cast<int>(mark);
    }
    EXPECT_FALSE(Place(3, Mark::QuestTarget, 1000, 1000));
    EXPECT_FALSE(Place(16, Mark::CastleIcon, 1000, 1000));
    EXPECT_TRUE(Place(16, Mark::PartyMember, 1000, 1000));
}
TEST(ZoneTransform, PositionsOfAnyNumberArePlacedFarOffOrNowhere)
{
    constexpr double kHuge = 1e30;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const int zone : {1, 2, 3, 4, 5, 8, 9, 10, 12, 13, 16})
    {
        for (const Mark mark : {Mark::Base, Mark::Player, Mark::RespawnButton, Mark::QuestTarget, Mark::PartyMember,
                                Mark::CastleIcon, Mark::CastleName})
        {
            // One coordinate that is not finite is enough to place nothing, even if the other is
            // ordinary.
            EXPECT_FALSE(Place(zone, mark, nan, 1000)) << zone << " " << static_cast<int>(mark);
            EXPECT_FALSE(Place(zone, mark, 1000, -infinity)) << zone << " " << static_cast<int>(mark);
            for (const double distant : {kHuge, -kHuge})
            {
                // Both outcomes are accepted for a huge finite position: no point, or one outside
                // the picture on at least one axis. A point inside would show a mark where nobody
                // stands.
                if (const std::optional<MapPoint> point = Place(zone, mark, distant, distant))
                {
                    EXPECT_TRUE(point->u < 0 || point->u > ZoneMap::kPictureSide || point->v < 0 ||
                                point->v > ZoneMap::kPictureSide)
                        << zone << " " << static_cast<int>(mark) << " " << distant;
                }
            }
        }
    }
}
} // namespace
