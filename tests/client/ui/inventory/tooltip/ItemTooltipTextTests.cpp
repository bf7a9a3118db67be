/*
 * Checks the text and colours of tooltip lines without drawing anything. The fixture creates an
 * item from its own small table, passes it with a shared context to the builder for its type, and
 * returns the plain texts, while the member that holds the built lines keeps the colours and
 * parts. Tests set the player or the context first, build, and then read both. Since the next
 * build replaces those lines, colours have to be read before it.
 */
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/inventory/ItemTooltip.h"
#include "client/ui/inventory/ItemTooltipText.h"
#include "tests/client/game/items/ItemReplyTest.h"

namespace
{
using namespace tooltip_colour;

class ItemTooltipText : public test::ItemReplyTest
{
protected:
    // The first table is a raw string, where a backslash stands for itself. The last item needs
    // the byte 0x95 as an escape, so it is an ordinary string with doubled backslashes; its text
    // is that byte followed by \x\y.
    ItemTooltipText()
        : ItemReplyTest(R"(
item 1 "Shirt" type=SHIRT flags=equipment count=10,10 grade=AA
item 102 "Sword" type=ONEHANDED_SWORD flags=equipment count=50,100 grade=AA kind="Blade" MinDamage=4 MaxDamage=9 MaxHP=7
item 103 "Plain sword" type=ONEHANDED_SWORD flags=equipment count=50,100 grade=X
item 104 "Guard sword" type=ONEHANDED_SWORD flags=equipment classes=1,2,3,5 needs=LEVEL,50
item 105 "Any sword" type=ONEHANDED_SWORD flags=equipment classes=1,2,3,4,5,6,7,8,9,10,11,12
item 120 "Cleave book" type=SKILLBOOK flags=usable kind="Book" skill=0x8101,0
skill 0x8101 "Cleave" type=instant needs=STR,2 text="Cleave\Strikes hard."
item 130 "Fire rune" type=RUNE needs=STR,30 Fire=5 MaxMP=2
item 131 "Frost rune" type=RUNE grade=A Frost=3
item 132 "Gale rune" type=RUNE grade=B
item 110 "Potion" type=POTION flags=usable,stack count=1,10 kind="Drink" classes=1,5 text="Heals\a little" price=100
item 112 "Crown" type=POTION flags=usable price=100000000
)"
                        // A Japanese description: "\x95\x5C" is one character.
                        "item 111 \"Scroll\" type=POTION flags=usable kind=\"Read\" text=\"\x95\\x\\y\"\n")
    {
        // Class 1 and level 45 are the defaults; a test that depends on another level sets it
        // itself.
        game.status.character.profile.classId = 1;
        game.status.character.profile.level = 45;
        // The context points at the live status, so later changes to the player reach the builders
        // without setting this again.
        context.player = &game.status;
    }

    // Builds the tooltip and returns its texts, whose indices match those of the member lines. A
    // durability of 0 means that the item keeps the count it was created with.
    std::vector<std::string> Lines(uint16_t prototype, uint8_t durability = 0)
    {
        SlotPtr item = CSlotItem::CreateFromProtoID(prototype, Bag(0, 0));
        if (durability != 0)
            item->SetCount(durability);
        // Runes, skill books and potions have builders of their own; whatever is left, such as the
        // shirt and the swords, is built as equipment.
        if (item->GetType() == ItemType::Rune)
            BuildRuneLines(*item, context, lines);
        else if (item->GetType() == ItemType::SkillBook)
            BuildSkillBookLines(*item, context, lines);
        else if (item->GetType() == ItemType::Potion)
            BuildUsableLines(*item, context, lines);
        else
            BuildEquipmentLines(*item, context, lines);
        return lines.Texts();
    }

    TooltipContext context;
    // Holds the result of the latest Lines() call only.
    CTooltipLines lines;
};

TEST_F(ItemTooltipText, GradesHaveTheirColoursAndAnyOtherIsWhite)
{
    // Grades 0 to 6 have colours of their own; 7 and above, and negative values, fall back to
    // white.
    const std::pair<int, uint32_t> cases[] = {{0, 0xFFFFFF00}, {1, 0xFFFFCC00}, {2, 0xFFFF9900}, {3, 0xFFFFFF99},
                                              {4, 0xFF00FFFF}, {5, 0xFF00FF00}, {6, 0xFFCC99FF}, {7, kWhite},
                                              {8, kWhite},     {9, kWhite},     {-1, kWhite}};
    for (const auto& [grade, colour] : cases)
        EXPECT_EQ(GetGradeColor(grade), colour) << grade;
}

TEST_F(ItemTooltipText, AGradedNameCarriesItsSuffixAndColourAndAnUngradedOneNeither)
{
    EXPECT_EQ(Lines(102).front(), "Sword AA");
    EXPECT_EQ(lines[0].parts[0].colour, 0xFFFF9900u);
    // The shirt has grade=AA in the table and still counts as ungraded here, so the suffix does
    // not follow from that entry alone.
    for (const uint16_t ungraded : {1, 103})
    {
        const std::vector<std::string> texts = Lines(ungraded);
        EXPECT_EQ(texts.front().find(" AA"), std::string::npos) << texts.front();
        EXPECT_EQ(texts.front().find(" X"), std::string::npos) << texts.front();
        EXPECT_EQ(lines[0].parts[0].colour, kWhite);
    }
}

TEST_F(ItemTooltipText, TheDurabilityPartIsColouredByItsShareOfTheMaximum)
{
    // The maximum is 100, so the values are percentages. They sit on the limits: 24 is still red,
    // while 25, 50 and 75 already belong to the next range.
    const std::pair<uint8_t, uint32_t> cases[] = {{24, kRed}, {25, kYellow}, {50, kGreen}, {75, kWhite}};
    for (const auto& [durability, colour] : cases)
    {
        Lines(102, durability);
        // Recognises the durability line by its shape: a label, the current value, "/ " and the
        // maximum, each a part with its own colour.
        const auto line = std::find_if(&lines[0], &lines[0] + lines.Count(), [](const TooltipLine& l) {
            return l.partCount == 4 && l.parts[2].text == "/ " && l.parts[3].text == "100";
        });
        ASSERT_NE(line, &lines[0] + lines.Count());
        EXPECT_EQ(line->parts[1].text, std::to_string(durability) + " ");
        EXPECT_EQ(line->parts[1].colour, colour) << +durability;
    }
}

TEST_F(ItemTooltipText, ClassesGoThreeToALineUnlessEveryClassMayUseIt)
{
    const std::vector<std::string> guarded = Lines(104);
    // Class ids map to texts from 451 on: classes 1, 2 and 3 share the first line, and the fourth
    // allowed one, class 5, starts the next with text 455.
    const std::string first = TableText(451) + ", " + TableText(452) + ", " + TableText(453);
    const auto at = std::ranges::find(guarded, first);
    ASSERT_NE(at, guarded.end());
    EXPECT_EQ(*(at + 1), TableText(455));
    // Has to come before Lines(105) below, which replaces the lines that this index refers to.
    EXPECT_EQ(lines[static_cast<size_t>(at - guarded.begin())].parts[0].colour, kAllowedClass);
    EXPECT_EQ(std::ranges::count(Lines(105), first), 0) << "the mask of all classes shows no class line";
}

TEST_F(ItemTooltipText, ALevelRequirementIsMetAtTheShownLevel)
{
    // The limit is inclusive: level 50 meets a requirement of 50, and 49 is shown in red.
    for (const auto& [level, colour] : {std::pair<uint8_t, uint32_t>{50, kMetRequirement}, {49, kRed}})
    {
        game.status.character.profile.level = level;
        const std::vector<std::string> texts = Lines(104);
        const auto at = std::ranges::find(texts, FormatTableText(3557, 50));
        ASSERT_NE(at, texts.end());
        EXPECT_EQ(lines[static_cast<size_t>(at - texts.begin())].parts[0].colour, colour) << +level;
    }
}

TEST_F(ItemTooltipText, AttributeSixShowsTenfold)
{
    const std::vector<std::string> texts = Lines(102);
    // MaxHP=7 in the table is shown as 7 * 10 = 70.
    EXPECT_NE(std::ranges::find(texts, TableText(54) + "70"), texts.end());
}

TEST_F(ItemTooltipText, APriceShowsOnlyWhileATradeWindowIsOpen)
{
    const std::vector<std::string> closed = Lines(110);
    context.tradeWindowOpen = true;
    context.tradeBonus = 10;
    const std::vector<std::string> open = Lines(110);
    // The price adds exactly one line, at index 3 after the name, the kind and the classes.
    ASSERT_EQ(open.size(), closed.size() + 1);
    const uint32_t price = CSlotItem::CreateFromProtoID(110, Bag(0, 0))->GetItem().GetSellPrice();
    ASSERT_GE(price, 10u);
    const auto raised = static_cast<uint32_t>(price + static_cast<uint32_t>(10 * 0.01f * price + 0.1f));
    EXPECT_EQ(open[3], FormatTableText(35, FormatThousands(raised)));
}

TEST_F(ItemTooltipText, AnOutsizedTradeBonusNeitherWrapsABuyingNorASellingPriceAround)
{
    const auto price = [&](uint16_t prototype) {
        const std::vector<std::string> texts = Lines(prototype);
        const std::string label = TableText(35).substr(0, TableText(35).find('%'));
        const auto found = std::ranges::find_if(texts, [&](const std::string& t) { return t.rfind(label, 0) == 0; });
        return found == texts.end() ? std::string() : *found;
    };
    context.tradeWindowOpen = true;
    // 65535 percent adds about 655 times the sale price, more than 32 bits can hold here, so the
    // result stays at 4294967295.
    context.tradeBonus = 65535;
    EXPECT_EQ(price(112), FormatTableText(35, FormatThousands(4294967295u))) << "a sale stops at the largest price";
    context.shopGoods = true;
    // A purchase is lowered by the bonus: 100 less 200 percent would be -100, which is held at 0
    // and does not wrap to a huge unsigned number.
    context.tradeBonus = 200;
    EXPECT_EQ(price(110), FormatTableText(35, FormatThousands(0))) << "a purchase stops at nothing";
}

TEST_F(ItemTooltipText, ShopGoodsOfAnNPCOfACampCostTheCampsTradeTaxMore)
{
    constexpr uint32_t kNpcId = 0x40000501;
    CNPCInfo* npc = CNPCMgr::GetInstance().Add(kNpcId);
    npc->campKey = 2;
    CCastle camp;
    camp.id = 1;
    // Missing texts are ignored just while SetIndex runs, and the earlier handler is put back
    // right after it.
    const MissingTextHandler previous = SetMissingTextHandler([](int) {});
    camp.SetIndex(2);
    SetMissingTextHandler(previous);
    // The camp is filled in completely before it is moved into the manager, as the local object is
    // not to be relied on afterwards.
    camp.SetTaxEntryRate(0, 10);
    CCastleMgr::GetInstance().Add(std::move(camp));
    game.services.npcId = kNpcId;

    // The key already matches the camp here, so it is the belongsToCamp flag alone that holds the
    // tax back.
    EXPECT_EQ(CItemTooltip::TalkedNPCCampTax(), std::nullopt) << "the NPC belongs to no camp";
    npc->belongsToCamp = true;
    EXPECT_EQ(CItemTooltip::TalkedNPCCampTax(), 10);
    npc->campKey = 3;
    EXPECT_EQ(CItemTooltip::TalkedNPCCampTax(), std::nullopt) << "a camp that the list does not hold";
    // Back to the key that is in the list, so that the tax taken for the context below is 10 and
    // not empty.
    npc->campKey = 2;

    context.tradeWindowOpen = true;
    context.shopGoods = true;
    context.campTax = CItemTooltip::TalkedNPCCampTax();
    // As the shop figures it: the single-precision hundredth makes 10 percent of 100 come to 9.
    const std::vector<std::string> taxed = Lines(110);
    // 100 + 9 = 109.
    EXPECT_NE(std::find(taxed.begin(), taxed.end(), FormatTableText(35, FormatThousands(109))), taxed.end());
    // Both managers are singletons, so the NPC and the camp are removed to keep them out of other
    // tests.
    CNPCMgr::GetInstance().Clear();
    CCastleMgr::GetInstance().Clear();
}

TEST_F(ItemTooltipText, AUsableItemListsABaseClassForItsSubClasses)
{
    const std::vector<std::string> texts = Lines(110);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Potion");
    EXPECT_EQ(texts[1], "Drink");
    // The item allows classes 1 and 5, yet only the text of class 1 appears after the label: the
    // base class stands for its sub-class.
    EXPECT_EQ(texts[2], TableText(98) + TableText(451));
    EXPECT_EQ(lines[2].parts[0].colour, kAllowedClass);
    EXPECT_EQ(std::vector(texts.end() - 2, texts.end()), (std::vector<std::string>{"Heals", "a little"}));
}

TEST_F(ItemTooltipText, AJapaneseDescriptionBreaksOnlyBetweenCharacters)
{
    // After the name, the type and the classes.
    const auto description = [&] {
        const std::vector<std::string> texts = Lines(111);
        return std::vector(texts.begin() + 3, texts.end());
    };
    // Split at both backslashes, the text falls into three lines, and the first is left with half
    // a character.
    EXPECT_EQ(description(), (std::vector<std::string>{"\x95", "x", "y"}))
        << "other languages break at every backslash";
    context.japanese = true;
    // Read as Japanese, the first backslash is the second byte of the character that 0x95 begins,
    // so only the one before "y" breaks the line.
    EXPECT_EQ(description(), (std::vector<std::string>{"\x95\\x", "y"}));
}

TEST_F(ItemTooltipText, AFirstGradeBookOfAnUnlearnedSkillAsksForTheBaseValue)
{
    const std::vector<std::string> texts = Lines(120);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], FormatTableText(95, std::string("Cleave"), std::string("Cleave"), 1));
    EXPECT_EQ(texts[1], "Book");
    // The book's skill has needs=STR,2, but the unlearned first grade asks for 20 and not for 22.
    EXPECT_NE(std::ranges::find(texts, FormatTableText(37, 20)), texts.end());
    EXPECT_EQ(texts.back(), "Strikes hard.");
}

TEST_F(ItemTooltipText, ARuneAsksForItsStatAboveTheFloorAndListsItsAttributes)
{
    // The rune's STR of 30 counts on top of a floor of 20, so 20 + 30 = 50 is asked for. Strength
    // 50 meets it and 49 does not.
    for (const auto& [strength, colour] : {std::pair<uint16_t, uint32_t>{50, kWhite}, {49, kRed}})
    {
        game.status.character.stats.attributes = {strength, 20, 20, 20, 20};
        // Called after the attributes are replaced, so that the status is brought up to date
        // before the lines are built from it.
        game.status.UpdateStatus();
        const std::vector<std::string> texts = Lines(130);
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0], "Fire rune");
        EXPECT_EQ(texts[1], FormatTableText(37, 50));
        EXPECT_EQ(lines[1].parts[0].colour, colour) << strength;
        // Mana comes first although the table names Fire first, and only mana is multiplied: 2
        // shows as 20, while Fire stays 5.
        EXPECT_EQ(texts[2], TableText(55) + "20") << "mana shows tenfold";
        EXPECT_EQ(texts[3], TableText(3552) + "5");
    }
}

TEST_F(ItemTooltipText, RunesSetInTheFirstSocketPrefixTheName)
{
    struct Case
    {
        std::array<uint16_t, 2> runes;
        std::string prefix; ///< Empty for a single line.
        uint32_t colour;
    };
    // Two runes give a prefix from the text table, one rune in the first socket gives its own
    // name, and a rune in the second socket alone gives none.
    const Case cases[] = {{{131, 132}, TableText(3562) + " ", GetGradeColor(3)},
                          {{132, 0}, "Gale rune ", GetGradeColor(4)},
                          {{0, 131}, "", kWhite}};
    for (const Case& c : cases)
    {
        // A new sword for each case, so that no rune is carried over from the one before.
        SlotPtr sword = CSlotItem::CreateFromProtoID(102, Bag(0, 0));
        for (size_t socket = 0; socket < c.runes.size(); ++socket)
            sword->GetItem().AsEquipment()->SetRune(socket, c.runes[socket]);
        BuildEquipmentLines(*sword, context, lines);
        if (c.prefix.empty())
        {
            EXPECT_FALSE(lines[0].IsComposite());
            EXPECT_EQ(lines[0].parts[0].text, "Sword AA");
            continue;
        }
        ASSERT_TRUE(lines[0].IsComposite()) << c.prefix;
        EXPECT_EQ(lines[0].parts[0].text, c.prefix);
        EXPECT_EQ(lines[0].parts[0].colour, c.colour);
        EXPECT_EQ(lines[0].parts[1].text, "Sword AA");
        // The text to measure joins both parts, as neither part alone gives the width of the line.
        EXPECT_EQ(lines[0].measure, c.prefix + "Sword AA");
    }
}

} // namespace
