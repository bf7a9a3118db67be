#include "client/game/process/PickRules.h"
#include "client/gui/format/TextMetrics.h"

#include <gtest/gtest.h>

namespace
{
TEST(PickRulesTest, RangedPicksReachByClassAndWeapon)
{
    EXPECT_EQ(AttackPickRange(8, ItemType::Crossbow), 2400.0f);
    EXPECT_EQ(AttackPickRange(8, ItemType::Bow), 3000.0f);
    EXPECT_EQ(AttackPickRange(10, ItemType::Bow), 2100.0f);
    EXPECT_EQ(AttackPickRange(10, ItemType::Crossbow), 1800.0f);
    EXPECT_EQ(AttackPickRange(1, ItemType::Bow), 1800.0f);
}

TEST(PickRulesTest, GroundItemsAreInReachBelow300)
{
    EXPECT_TRUE(IsFieldItemInReach(299, 0));
    EXPECT_FALSE(IsFieldItemInReach(300, 0));
    EXPECT_FALSE(IsFieldItemInReach(0, -300));
    EXPECT_TRUE(IsFieldItemInReach(-211, 211)); // 298.4
    EXPECT_FALSE(IsFieldItemInReach(213, 213)); // 301.2
}

TEST(PickRulesTest, AClickOnTheGroundDecidesWhatHappensToTheHeldItem)
{
    using Values = std::array<int, 3>;
    struct Case
    {
        HeldItem item;
        DropAction action;
    };
    const Case kCases[] = {
        {{.skill = true, .container = 4}, DropAction::Release},
        {{.skill = true, .container = 3}, DropAction::LeaveQuickSlot},
        {{.skill = true, .container = 2}, DropAction::Nothing},
        {{.container = 8}, DropAction::Nothing},
        {{.container = 9, .undroppable = true}, DropAction::Nothing},
        {{.container = 3}, DropAction::LeaveQuickSlot},
        {{.container = 10}, DropAction::Release},
        {{.container = 4}, DropAction::Release},
        {{.container = 2}, DropAction::Drop},
        {{.container = 2, .equipmentValues = Values{4, 0, 1}}, DropAction::AskFirst},
        {{.container = 2, .equipmentValues = Values{5, 0, 1}}, DropAction::Drop},
        {{.container = 2, .equipmentValues = Values{5, 1, 0}}, DropAction::AskFirst},
        {{.container = 2, .equipmentValues = Values{9, 0, 2}}, DropAction::AskFirst},
        // An undroppable item is refused and never reaches the question or the drop.
        {{.container = 2, .undroppable = true, .equipmentValues = Values{4, 0, 1}}, DropAction::RefuseUndroppable},
        {{.container = 2, .undroppable = true}, DropAction::RefuseUndroppable},
        {{.container = 3, .undroppable = true}, DropAction::RefuseUndroppable},
    };
    for (size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(DecideDrop(kCases[i].item), kCases[i].action) << "case " << i;
}

TEST(PickRulesTest, NameplatesByKind)
{
    // The plate is the text's rectangle, (x - w/2 - 21) to (x + w/2 + 23), widened to the board's picture centred on
    // it: "Smith" is 32 pixels wide, its rectangle 363 to 439 and its board 82 wide, from 360 to 442.
    EXPECT_EQ(NameplateOf(1, "Smith", "", 400.6f, 300.2f), (NameplateRect{360, 300, 442, 330}));
    // An object's board stands 20 pixels above the point.
    EXPECT_EQ(NameplateOf(5, "Smith", "", 400.0f, 300.0f), (NameplateRect{360, 280, 442, 310}));
    // Two lines: the wider, "Blacksmith" of 62 pixels, makes a rectangle from 48 to 154 and a board of 112.
    EXPECT_EQ(NameplateOf(1, "Old\\Blacksmith", "", 100, 50), (NameplateRect{45, 50, 157, 110}));

    EXPECT_EQ(NameplateOf(0, "Player", "", 100, 50), std::nullopt);
    // A stall's board stands 25 pixels above the point, the line of its keeper's name below it, and the figure below
    // that; the wider of the two texts counts, and the board is the title's.
    EXPECT_EQ(NameplateOf(0, "Player", "Cheap potions", 100, 50), (NameplateRect{35, 25, 167, 71}));
    const int name = TextPixelWidthTable("A rather long name") / 2;
    EXPECT_EQ(NameplateOf(0, "A rather long name", "Pots", 100, 50),
              (NameplateRect{100 - (name + 21), 25, 100 + name + 23, 71}));
    EXPECT_EQ(NameplateOf(2, "Wolf", "", 100, 50), std::nullopt);
}
} // namespace
