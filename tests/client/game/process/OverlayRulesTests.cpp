#include "client/game/process/OverlayRules.h"
#include "client/gui/text/TextTable.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"

#include <gtest/gtest.h>

namespace
{
TEST(OverlayRulesTest, FameTiersAndTheirIcons)
{
    struct Case
    {
        uint32_t fame;
        int tier;
    };
    constexpr Case kCases[] = {{0, 0},     {1, 1},      {2000, 1},   {2001, 2},    {10000, 2},
                               {75001, 6}, {250000, 8}, {500000, 9}, {500001, 10}, {0xFFFFFFFF, 10}};
    for (const Case& c : kCases)
        EXPECT_EQ(RankTier(c.fame), c.tier) << c.fame;

    EXPECT_EQ(RankIcon(1, 1), 0);
    EXPECT_EQ(RankIcon(1, 10), 9);
    EXPECT_EQ(RankIcon(2, 1), 10);
    EXPECT_EQ(RankIcon(3, 10), 29);
    EXPECT_EQ(RankIcon(1, 0), std::nullopt);
    EXPECT_EQ(RankIcon(0, 5), std::nullopt);
    EXPECT_EQ(RankIcon(4, 5), std::nullopt);
}

TEST(OverlayRulesTest, MonsterNamesTellTheLevelApart)
{
    struct Case
    {
        int difference;
        uint32_t colour;
    };
    constexpr Case kCases[] = {{0, 0xC8FFF24C},  {1, 0xFFFFB742},  {3, 0xFFFFB742},  {4, 0xFFFF4646},  {40, 0xFFFF4646},
                               {-1, 0xFF46C846}, {-2, 0xFF46C846}, {-3, 0xFFA4A4A4}, {-60, 0xFFA4A4A4}};
    for (const Case& c : kCases)
        EXPECT_EQ(MonsterNameColour(Relation::Hostile, 1, c.difference), c.colour) << c.difference;

    EXPECT_EQ(MonsterNameColour(Relation::Hostile, std::nullopt, 0), 0xFFFF9ACEu);
    EXPECT_EQ(MonsterNameColour(Relation::Hostile, 5, 9), OverlayColour::kRed);
    EXPECT_EQ(MonsterNameColour(Relation::Hostile, 12, -9), OverlayColour::kRed);
    EXPECT_EQ(MonsterNameColour(Relation::Hostile, 9, 0), 0xFFFF00FFu);
    EXPECT_EQ(MonsterNameColour(Relation::Hostile, 10, 0), 0xFF00D2FFu);
    EXPECT_EQ(MonsterNameColour(Relation::Hostile, 13, 0), std::nullopt);
    EXPECT_EQ(MonsterNameColour(Relation::Neutral, 13, 0), OverlayColour::kGrey);
}

TEST(OverlayRulesTest, PlayerNamesShowPartyAndGuild)
{
    using enum Relation;
    EXPECT_EQ(PlayerNameColour({.relation = Hostile, .sameParty = true}), OverlayColour::kRed);
    EXPECT_EQ(PlayerNameColour({.relation = Neutral}), OverlayColour::kGrey);
    EXPECT_EQ(PlayerNameColour({.relation = Friendly}), OverlayColour::kWhite);
    EXPECT_EQ(PlayerNameColour({.relation = Neutral, .sameParty = true, .sameGuild = true}), OverlayColour::kParty);
    EXPECT_EQ(PlayerNameColour({.relation = Neutral, .sameGuild = true}), OverlayColour::kGuild);
    EXPECT_EQ(PlayerNameColour({.relation = Friendly, .sameGuild = true, .anyMercenary = true}), OverlayColour::kWhite);
    EXPECT_EQ(PlayerNameColour({.relation = Neutral, .sameGuild = true, .warTime = true, .anyMercenary = true}),
              OverlayColour::kGuild);
}

TEST(OverlayRulesTest, TheHitPointFillStaysInsideTheBar)
{
    EXPECT_EQ(HitPointFill(50, 100), 34);
    EXPECT_EQ(HitPointFill(100, 100), 68);
    EXPECT_EQ(HitPointFill(0, 100), 0);
    EXPECT_EQ(HitPointFill(99, 100), 67);
    // More than the maximum used to draw past the frame.
    EXPECT_EQ(HitPointFill(250, 100), 68);
    EXPECT_EQ(HitPointFill(0xFFFFFFFF, 1), 68);
    EXPECT_EQ(HitPointFill(10, 0), std::nullopt);
}

TEST(OverlayRulesTest, NameModesChooseWhoseNamesShow)
{
    for (const int mode : {0, 1, 2, 3})
    {
        EXPECT_EQ(IsNameVisible(OverlayKind::Player, mode, false), mode == 0 || mode == 1) << mode;
        for (const OverlayKind kind : {OverlayKind::Hostile, OverlayKind::Object, OverlayKind::Npc})
            EXPECT_EQ(IsNameVisible(kind, mode, false), mode == 0 || mode == 2) << mode;
        EXPECT_TRUE(IsNameVisible(OverlayKind::Npc, mode, true));
    }
}
TEST(OverlayRulesTest, FoesShowTheirNamesByTheOptionOfTheirRelation)
{
    struct Case
    {
        int options;
        bool marked;
        Relation relation;
        bool shows;
    };
    for (const Case& c : {
             Case{12, false, Relation::Hostile, true},
             Case{12, false, Relation::Neutral, true},
             Case{8, false, Relation::Hostile, true},
             Case{8, false, Relation::Neutral, false},
             Case{4, false, Relation::Hostile, false},
             Case{4, false, Relation::Neutral, true},
             Case{0, true, Relation::Hostile, true},
             Case{0, false, Relation::Friendly, true},
             Case{3, false, Relation::Hostile, false},
         })
        EXPECT_EQ(HostileOverlayShowsName(c.options, c.marked, c.relation), c.shows)
            << c.options << " " << c.marked << " " << static_cast<int>(c.relation);
}

TEST(OverlayRulesTest, CastleAndCampObjectsNameTheirGuildCampOrOwner)
{
    const std::string install = test::SampleInstall();
    ASSERT_TRUE(LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt")));
    const auto label = [](uint16_t kind, bool guild, bool camp, uint8_t subState = 0) {
        return ObjectLabelText({.kind = kind,
                                .subState = subState,
                                .prototypeName = "Gate",
                                .hasGuild = guild,
                                .guildName = guild ? "Oaks" : "",
                                .hasCamp = camp,
                                .campName = camp ? "North" : ""});
    };
    using Text = std::optional<std::string>;
    EXPECT_EQ(label(5000, true, false), Text("Oaks: Gate"));
    EXPECT_EQ(label(5000, false, true), Text("North: Gate"));
    EXPECT_EQ(label(5000, false, false), Text("Gate"));
    EXPECT_EQ(label(5324, false, false), Text("Gate"));
    EXPECT_EQ(label(5324, true, true), Text("North: Gate (Oaks)"));
    EXPECT_EQ(label(5866, false, false, 1), Text("Gate (open)"));
    EXPECT_EQ(label(5920, true, false, 3), Text("Oaks: Gate (closed)"));
    EXPECT_EQ(label(5433, true, true), Text("Gate"));
    EXPECT_EQ(label(4999, true, true), std::nullopt);
    // A guild without a known name shows nothing rather than half a label.
    EXPECT_EQ(ObjectLabelText({.kind = 5379, .prototypeName = "Tower", .hasGuild = true}), std::nullopt);
    EXPECT_EQ(ObjectLabelText({.kind = 5434, .prototypeName = "Ram", .ownerExists = true, .ownerName = "Rowan"}),
              Text("Rowan's Ram"));
    EXPECT_EQ(ObjectLabelText({.kind = 5596, .prototypeName = "Engine"}), Text("Engine"));
    EXPECT_EQ(ObjectPrototypeId(5000, 1, 2, 1), 5000 + 1 + 6 * (1 + 6 * 2));
    EXPECT_EQ(ObjectPrototypeId(5378, 2, 1, 4), 5378 + 2 + 6);
    UnloadTextTable();
}
} // namespace
