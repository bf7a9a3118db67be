/*
 * Checks the zone lookups: which map and extra a zone number gets, which numbers have no entry,
 * the hour at which a zone's day starts, and which NPCs are near enough to be placed.
 */
#include "client/gamedata/zone/ZoneTable.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{
TEST(ZoneTableTest, SharedMapsAndTheirExtras)
{
    struct Case
    {
        int zone;
        int mapZone;
        ZoneExtra extra;
    };
    constexpr Case kCases[] = {
        {1, 1, ZoneExtra::None},          {3, 3, ZoneExtra::None},          {6, 3, ZoneExtra::None},
        {8, 8, ZoneExtra::MineralVeins},  {10, 10, ZoneExtra::DeathMatch},  {11, 11, ZoneExtra::WaitingRoom},
        {13, 13, ZoneExtra::Conquest},    {14, 100, ZoneExtra::None},       {16, 16, ZoneExtra::CastleMusic},
        {17, 16, ZoneExtra::CastleMusic}, {18, 16, ZoneExtra::CastleMusic}, {100, 100, ZoneExtra::None},
    };
    for (const Case& c : kCases)
    {
        const auto entry = FindZoneEntry(c.zone);
        // Stops the test on a missing entry, because the lines below dereference it.
        ASSERT_TRUE(entry) << c.zone;
        EXPECT_EQ(entry->mapZone, c.mapZone) << c.zone;
        EXPECT_EQ(entry->extra, c.extra) << c.zone;
    }
    EXPECT_EQ(FindZoneEntry(6), (ZoneEntry{3, 59181, 57580, 222636, 224901}));
    EXPECT_EQ(FindZoneEntry(14), (ZoneEntry{100, 0, 0, 0, 0}));
    EXPECT_EQ(FindZoneEntry(9)->mode, 1);
    EXPECT_EQ(FindZoneEntry(8)->mode, 0);
}

TEST(ZoneTableTest, NumbersWithoutAMapCannotBeEntered)
{
    for (const int zone : {-1, 0, 7, 19, 99, 101, 1000})
        EXPECT_FALSE(FindZoneEntry(zone)) << zone;
}

TEST(ZoneTableTest, DayStart)
{
    EXPECT_EQ(ZoneStartHour(100), 17);
    // Zone 14 uses the map of zone 100 but not its hour, so the hour follows the zone number and
    // not the map.
    EXPECT_EQ(ZoneStartHour(14), 13);
    EXPECT_EQ(ZoneStartHour(1), 13);
}

TEST(ZoneTableTest, NpcsArePlacedWithinTheSquareUnlessTheyHaveNoModel)
{
    const auto npc = [](CreatureId id, float metresX, float metresZ, std::string model = "NPC_Smith.GCMDS") {
        CNPCInfo info;
        info.id = id;
        info.modelFile = std::move(model);
        info.name = "None"; // the name does not decide; the model does
        info.position = {metresX, 7.0f, metresZ};
        return info;
    };
    // The character stands at (100000, 200000); the script counts in metres.
    std::deque<CNPCInfo> npcs;
    // At 100 units to the metre the character is at (1000, 2000), and the square reaches 50 metres
    // each way. NPC 1 is about 70 metres off along the diagonal and is still placed, which a
    // circle would not allow. NPCs 2 and 6 miss by a centimetre, 3 and 4 lie exactly on the edge,
    // which counts as inside, and 5 has no model.
    npcs.push_back(npc(1, 1049.99f, 2049.99f));
    npcs.push_back(npc(2, 1050.01f, 2000.0f));
    npcs.push_back(npc(3, 1000.0f, 1950.0f));
    npcs.push_back(npc(4, 950.0f, 2050.0f));
    npcs.push_back(npc(5, 1000.0f, 2000.0f, "None"));
    npcs.push_back(npc(6, 1000.0f, 1949.99f));
    std::vector<CreatureId> placed;
    for (const CNPCInfo* found : FindNpcsToPlace(npcs, 100000.0f, 200000.0f))
        placed.push_back(found->id);
    EXPECT_EQ(placed, (std::vector<CreatureId>{1, 3, 4}));
}
} // namespace
