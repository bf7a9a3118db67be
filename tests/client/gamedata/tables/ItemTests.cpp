/*
 * Checks how items are created, read from and written to binary records, graded, priced, upgraded
 * and exchanged, using small text tables. The fixture loads the tables anew for each test; from
 * there an item comes from its prototype, from record bytes, or from a sword recomputed around one
 * changed attribute. Most expected numbers follow from the fixture's rows, so changing a row means
 * reworking the sums in the tests. The item tables, the factory and the server profile are reached
 * through global accessors, so what a test changes there affects the calls after it.
 */
#include "client/gamedata/item/Equipment.h"
#include "tests/client/gamedata/tables/TablesTest.h"

namespace
{
using enum Attribute;
using test::Hex;
using test::ToHex;

// These ids must agree with the item rows in the fixture's constructor. Id 99 is left out of the
// table on purpose, because several tests need an item that does not exist.
constexpr uint16_t kPotion = 1, kSword = 2, kBetterSword = 3, kAxe = 4, kRune = 5, kArmour = 6, kBook = 7, kJewel = 8;

/// A sword in inventory cell (1, 2): mark 1, upgrade level 2, one socket more, 10 durability less, gems 1 and 17, and
/// gains of 7 in the maximum damage and of 4 in the hit rate.
constexpr std::string_view kSwordRecord = "0807060504030201 0200 1202 1A 50  0110 01 22 F6 03  01 11  7200 4400";

class ItemTest : public TablesTest
{
protected:
    ItemTest()
    {
        // A row ends at its \n and not at the end of a literal: the sword's row runs over two
        // literals, and the blanks that open the second keep price=1000 apart from computedPrice.
        // A row with like=2 takes over the sword's values and replaces the ones it names, so the
        // better sword keeps damage 10 to 20 at level 20.
        UseTables("item 1 Potion type=POTION flags=usable,stack count=1,20 price=2 text=Red\n"
                  "item 2 Sword type=ONEHANDED_SWORD size=1,3 level=10 sockets=2 count=100,100 price=1000"
                  "  computedPrice=1 needs=STR,30 marks=1,1 MinDamage=10 MaxDamage=20\n"
                  "item 3 BetterSword like=2 level=20 needs=STR,40\n"
                  "item 4 Axe like=2 type=ONEHANDED_AXE needs=CON,35\n"
                  "item 5 Rune type=RUNE needs=LEVEL,12 MinDamage=3 Fire=2\n"
                  "item 6 Armour type=CON_ARMOUR size=2,3 level=10 sockets=10 count=30,30 Armor=8\n"
                  "item 7 Book type=SKILLBOOK skill=0x8101,1 text=Book\n"
                  "item 8 Jewel type=GEM_SELL price=900\n"
                  "skill 0x8101 Slash text=First\n"
                  "grade 0x8101 1 text=Second\n"
                  "compensation 11 2,3\n"
                  "compensation 13 4\n");
    }

    // The id must have a row in the table, since the lookup result is dereferenced straight away.
    static CEquipment Make(uint16_t id) { return CEquipment(*Items().GetItemInfo(id)); }

    // Goes through the factory, so the record's own prototype id picks the class. The record has
    // to name a piece of equipment. The result is a copy, which outlives the item held by the
    // local pointer.
    static CEquipment Read(ByteView record)
    {
        const std::unique_ptr<CItem> item = CItemFactory::CreateItemFromData(record);
        // Throwing ends the test at a refused record, where going on would dereference a null
        // pointer.
        if (!item)
            throw std::runtime_error("the record was refused");
        return *item->AsEquipment();
    }

    // The value is the attribute's total and not a gain over the prototype: 9 for the minimum
    // damage lies one below the sword's own 10. Grades and price are recomputed by hand after the
    // change, so that tests see figures that belong to the new value.
    static CEquipment SwordWith(Attribute attribute, int16_t value)
    {
        CEquipment sword = Make(kSword);
        sword.SetAttribute(attribute, value);
        sword.ComputeGrades();
        sword.ComputePrice();
        return sword;
    }
};

TEST_F(ItemTest, TheFactoryPicksTheClassAndCountsSerials)
{
    CItemFactory& factory = CItemFactory::GetInstance();
    const auto potion = factory.CreateItemById(kPotion);
    // The failed creation stands between the two good ones to show that it uses up no serial: the
    // sword still gets 1, directly after the potion's 0.
    EXPECT_EQ(factory.CreateItemById(99), nullptr);
    const auto sword = factory.CreateItemById(kSword);
    EXPECT_NE(dynamic_cast<CUseItem*>(potion->Clone().get()), nullptr);
    EXPECT_NE(sword->Clone()->AsEquipment(), nullptr);
    EXPECT_EQ(std::tuple(potion->GetUID(), sword->GetUID()), std::tuple(0u, 1u));

    EXPECT_EQ(GetItemIconName(potion->GetInfo()), "Red");
    // The book has a text of its own, its skill has "First" and grade 1 of that skill has
    // "Second". The text of the grade wins over both.
    EXPECT_EQ(GetItemIconName(*Items().GetItemInfo(kBook)), "Second");
}

TEST_F(ItemTest, APlainRecordIsReadAndWritten)
{
    size_t size = 0;
    // The size byte 0x0E says 14, so the two EE bytes behind the record are left alone and the
    // reported size is 14, not 16. A caller can use that size to step to whatever follows.
    const auto potion = CItemFactory::CreateItemFromData(Hex("2A00000000000000 0100 1232 0E 05  EE EE"), &size);
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(std::tuple(size, potion->GetUID(), potion->GetNumOrDurability()), std::tuple(14u, 42u, 5));
    const ItemPos home = ItemPos::Cell(ContainerKind::Inventory, 1, 2, 3);
    EXPECT_EQ(potion->GetPos(), home);

    potion->SetPos({0x0006});
    EXPECT_EQ(potion->GetPreviousPos(), home);
    // This word reaches the previous position only. The current position stays 0x0006, as the 0600
    // in the record written below shows, and the inventory cell remembered before is replaced.
    potion->SetPos({0x001A});
    EXPECT_EQ(potion->GetPreviousPos().word, 0x001A);
    Bytes room(14);
    // One byte too few gives 0 and no partial success to handle.
    EXPECT_EQ(potion->Serialize(std::span(room).first(13)), 0u);
    EXPECT_EQ(potion->Serialize(room), 14u);
    EXPECT_EQ(room, Hex("2A00000000000000 0100 0600 0E 05"));
}

TEST_F(ItemTest, AnEquipmentRecordGivesAttributesGradeAndPricesAndComesBackTheSame)
{
    const CEquipment sword = Read(Hex(kSwordRecord));
    // The durability byte F6 is -10 as a signed byte, which takes the maximum from the prototype's
    // 100 to 90. The current durability of 80 is the 0x50 in the part that plain items have too.
    EXPECT_EQ(std::tuple(sword.GetMaterialMark(), sword.GetUpgradeLevel(), sword.GetMaxNumOrDurability(),
                         sword.GetGradeValue()),
              std::tuple(1, 2, 90, 3));
    // The prototype has two sockets and the record adds one. The byte 03 marks sockets 0 and 1 as
    // filled, so the third reads as 0.
    EXPECT_THAT(sword.GetSockets(), testing::ElementsAre(1, 17, 0));
    // Each sum starts with the prototype's value and the recorded gain; the terms after that come
    // from what else the record adds. The prototype has no hit rate, so that sum starts with the
    // gain of 4.
    EXPECT_EQ(sword.GetAttribute(MinDamage), 10 + 2 + 4);
    EXPECT_EQ(sword.GetAttribute(MaxDamage), 20 + 7 + 2 + 4);
    EXPECT_EQ(sword.GetAttribute(HitRate), 4 + 8 + 8);

    // Gains per level: 0.6, which is not above the threshold of B; 1.3; and 2.
    EXPECT_EQ(sword.GetGrades().attributes[MinDamage], ItemGrade::C);
    EXPECT_EQ(sword.GetGrades().attributes[MaxDamage], ItemGrade::AA);
    // The whole item is graded AAA, above the C and AA of the two damage values, so those two do
    // not hold down the grade that the hit rate of 2 per level brings.
    EXPECT_EQ(std::tuple(sword.GetGrade(), sword.GetGrades().plus), std::tuple(ItemGrade::AAA, 0));

    // (69 x 69 + 10) x 2.35 + 1000, worn by 10, and sevenfold for a plain item of a good grade.
    EXPECT_EQ(sword.GetPrice(), 12211u);
    EXPECT_EQ(sword.GetBuyPrice(), 11906u * 7);
    // A third of 11906 is 3968.67. It is cut to 3968 before the factor of seven is applied, which
    // gives 27776; multiplying first would give 27780.
    EXPECT_EQ(sword.GetSellPrice(), 3968u * 7);
    EXPECT_EQ(sword.GetRepairPrice(), 153u * 7);
    EXPECT_EQ(sword.GetPawnPrice(), 3664u * 7);

    // Writing asks for room for the largest record, even though this one takes 26 bytes: 20 fixed
    // bytes, 8 gems and 15 gains of 2 bytes make 58. With 57 bytes nothing is written.
    Bytes room(58);
    EXPECT_EQ(sword.Serialize(std::span(room).first(57)), 0u);
    room.resize(sword.Serialize(room));
    EXPECT_EQ(ToHex(room), ToHex(Hex(kSwordRecord)));
}

TEST_F(ItemTest, RecordsPackGemsAndCarryGainsInTwelveBits)
{
    CEquipment armour = Make(kArmour);
    // The socket byte 1E is -2 as a signed number of five bits, and the size byte 0x14 is the 20
    // bytes of a record without gems or gains.
    EXPECT_EQ(armour.ToRecord(), Hex("00*8 0600 0000 14 1E  0000 1E 00 00 00")) << "8 sockets are 2 fewer than 10";

    for (const size_t socket : {0, 2, 5})
        armour.SetGem(socket, static_cast<uint8_t>(43 + socket));
    // Three gems add three bytes to the fixed 20. Empty sockets take no byte, so the gaps at
    // sockets 1, 3 and 4 come back only because the record also marks which sockets are filled.
    EXPECT_EQ(armour.ToRecord().size(), 23u);
    const CEquipment copy = Read(armour.ToRecord());
    EXPECT_THAT(copy.GetSockets(), testing::ElementsAre(43, 45, 48, 0, 0, 0, 0, 0));
    EXPECT_EQ(copy.GetAttributes(), armour.GetAttributes());

    // The gain is 9 - 10 = -1. Its low twelve bits are 4095, and reading takes them as a positive
    // number, so a value below the prototype's does not survive the trip.
    EXPECT_EQ(Read(SwordWith(MinDamage, 9).ToRecord()).GetAttribute(MinDamage), 10 + 4095);
}

TEST_F(ItemTest, ADamagedRecordIsRefusedAndChangesNothing)
{
    // Apart from the first, the rows keep the rest of the record plausible, so that one rule is at
    // stake. The row with nine gems, for example, has the matching size 0x1D, which is 20 + 9, and
    // can fail only for the count.
    const char* const damaged[] = {
        "00*8 0200 0000 0E",                          // cut short
        "00*8 0200 0000 0D 01 00*6",                  // a size below 14
        "00*8 0200 0000 0E 01 00*6",                  // no room for the equipment's fields
        "00*8 0200 0000 15 01 00*6",                  // larger than the bytes given
        "00*8 0200 0000 15 01 0000 00 10 00 00 1100", // no room for its gain
        "00*8 0200 0000 1D 01 0000 00 09 00 00 01*9", // nine gems
        "00*8 0200 0000 15 01 0000 00 01 00 00 00",   // gem 0
        "00*8 0200 0000 15 01 0000 00 01 00 00 47",   // gem 71
        "00*8 6300 0000 14 01 00*6",                  // another prototype
    };
    CEquipment sword = Read(Hex(kSwordRecord));
    for (const char* record : damaged)
    {
        EXPECT_EQ(CItemFactory::CreateItemFromData(Hex(record)), nullptr) << record;
        EXPECT_EQ(sword.Deserialize(Hex(record)), 0u) << record;
        // A refusal must come before the first change to the item. Comparing the whole record
        // shows a half-applied one at once.
        EXPECT_EQ(sword.ToRecord(), Hex(kSwordRecord)) << record;
    }
}

TEST_F(ItemTest, PlainPricesFollowTheirRules)
{
    CItem potion(*Items().GetItemInfo(kPotion));
    // A third of 2 rounds down to 0, yet the potion sells for 1, so a price that is not zero does
    // not vanish on sale.
    EXPECT_EQ(std::tuple(potion.GetBuyPrice(), potion.GetSellPrice()), std::tuple(2u, 1u));
    // An item of type GEM_SELL sells for its full price, without the division by three.
    EXPECT_EQ(CItem(*Items().GetItemInfo(kJewel)).GetSellPrice(), 900u);

    CEquipment sword = SwordWith(HitRate, 20);
    const uint32_t plainPrice = sword.GetBuyPrice();
    // The grade is still as good as before, but the factor of seven belongs to plain items, so a
    // rolled sword costs a seventh.
    sword.SetGradeKind(GradeKind::Rolled);
    EXPECT_EQ(sword.GetBuyPrice() * 7, plainPrice);
    // The override is taken as it stands for buying and selling alike, with neither the factor nor
    // the third.
    sword.SetPriceOverride(77);
    EXPECT_EQ(std::tuple(sword.GetBuyPrice(), sword.GetSellPrice()), std::tuple(77u, 77u));
}

TEST_F(ItemTest, RuleTablesHoldTheirIrregularEntries)
{
    using enum EquipmentKind;
    using enum OptionPlane;
    // The using declaration for EquipmentKind brings its own None into this block and hides the
    // attribute's, so that one gets a name here.
    constexpr Attribute kNone = Attribute::None;
    const struct
    {
        EquipmentKind kind;
        OptionPlane plane;
        ItemGrade grade;
        Attribute attribute;
        float value;
    } options[] = {
        {BodyArmour, Threshold, ItemGrade::S, Armor, 1.801f}, {ArmourPart, Threshold, ItemGrade::A, Armor, 1.201f},
        {ArmourPart, Threshold, ItemGrade::B, Armor, 0.9f},   {ArmourPart, RollHigh, ItemGrade::B, Armor, 1.2f},
        {Staff, Threshold, ItemGrade::AA, MagicPower, 1.51f}, {Shield, RollHigh, ItemGrade::C, MaxHP, 0.113f},
        {Shield, Threshold, ItemGrade::D, MaxMP, 0.038f},     {Shield, RollHigh, ItemGrade::A, MaxMP, 0.1875f},
        {Dagger, RollLow, ItemGrade::F, MaxDamage, -0.16f},   {Bow, RollHigh, ItemGrade::AA, MinDamage, 0},
        {Staff, RollHigh, ItemGrade::A, MinDamage, 0},        {EquipmentKind::None, Threshold, ItemGrade::S, Armor, 0},
    };
    // The floats are compared exactly, which works because the expected values are float literals.
    // The loop takes rows by reference, as the row number printed on failure is the distance from
    // the start of the table.
    for (const auto& row : options)
        EXPECT_EQ(GetItemOptionValue(row.kind, row.plane, row.grade, row.attribute), row.value) << &row - options;

    // The first half of a row is the result and the second the expectation. An empty pair means no
    // bonus. Gem 57 on an armour part carries an amount of 1 even beside the empty attribute, and
    // the comparison covers that too.
    const std::pair<BonusPair, BonusPair> bonuses[] = {
        {GetGemBonus(BodyArmour, 43), {{{Armor, 4}, {Evade, 4}}}},
        {GetGemBonus(ArmourPart, 57), {{{LuckChance, 1}, {kNone, 1}}}},
        {GetGemBonus(Shield, 14), {{{MagicResist, 2}}}},
        {GetGemBonus(Shield, 57), {}},
        {GetGemBonus(Staff, 27), {{{MagicPower, 12}}}},
        {GetGemBonus(TwoHanded, 4), {{{HitRate, 2}, {MaxDamage, 3}}}},
        {GetGemBonus(Dagger, 2), {{{MaxDamage, 2}}}},
        {GetUpgradeBonus(ItemType::Staff, 1), {{{MagicPower, 10}, {MaxDamage, 6}}}},
        {GetUpgradeBonus(ItemType::SkillAGuard, 5), {{{Block, 1}}}},
        {GetUpgradeBonus(ItemType::Bow, 6), {}},
        {GetUpgradeBonus(ItemType::Shirt, 1), {}},
    };
    for (const auto& row : bonuses)
        EXPECT_EQ(row.first, row.second) << &row - bonuses;
}

TEST_F(ItemTest, LimitsApplyOnlyWhereTheServerHasThem)
{
    const Bytes record = Hex("00*8 0200 0000 17 64 0000 00 11 00 00 03 843E"); // gem 3 and a hit rate of 1000
    EXPECT_EQ(Read(record).GetAttribute(HitRate), 1004);
    EXPECT_FALSE(Read(record).IsAttributeAtLimit(HitRate));

    // 10 x (1.8 + 5 x 0.3); the damage limit of 10 x (1.5 + 15 x 0.25) lies above the prototype's 20.
    GetServerProfile().featureMask |= 0x4000;
    const CEquipment sword = Read(record);
    EXPECT_EQ(sword.GetAttribute(HitRate), 33);
    // 20 + 52.5 is 72.5, which is reported as 73.
    EXPECT_EQ(sword.GetAttributeLimit(MaxDamage).value, 73);
    EXPECT_TRUE(sword.IsAttributeAtLimit(HitRate));
    EXPECT_EQ(sword.GetGrade(), ItemGrade::S);
    // Writing the capped sword and reading it under the same limits must settle on the same
    // values, or an item would drift each time it is passed on.
    EXPECT_EQ(Read(sword.ToRecord()).GetAttributes(), sword.GetAttributes());
}

TEST_F(ItemTest, RunesAddToAttributesButNotToGradesOrRecords)
{
    CEquipment sword = Make(kSword);
    // Taken before the rune goes in, so that the last check can show that the rune leaves no trace
    // in the record. A copy read from it has no rune.
    const Bytes bare = sword.ToRecord();
    EXPECT_EQ(sword.GetFreeRuneSocket(), 1);
    sword.SetRune(0, kRune);
    sword.ComputeGrades();
    // The rune's 3 shows up in the total of 13, while the value without runes stays 10. The grade
    // below is worked out without it and therefore remains F.
    EXPECT_EQ(
        std::tuple(sword.GetAttribute(MinDamage), sword.GetAttribute(Fire), sword.GetValueWithoutRunes(MinDamage)),
        std::tuple(13, 2, 10));
    EXPECT_EQ(std::tuple(sword.GetFreeRuneSocket(), sword.GetRuneLevelRequirement(), sword.GetGrade()),
              std::tuple(0, 12, ItemGrade::F));
    EXPECT_EQ(sword.ToRecord(), bare);
}

TEST_F(ItemTest, RollsStayWithinTheirGrade)
{
    // The rolls are random, so many rounds are needed to meet the edges of the ranges. ASSERT
    // stops at the first bad round.
    for (int round = 0; round < 300; ++round)
    {
        CEquipment poor = Make(kBetterSword);
        poor.ApplyGrade(ItemGrade::F, 0);
        ASSERT_EQ(poor.GetGrade(), ItemGrade::F);
        ASSERT_GE(poor.GetAttribute(MinDamage), 10);

        CEquipment fine = Make(kBetterSword);
        fine.ApplyGrade(ItemGrade::A, 5);
        // At item level 20 a gain of 20 to 25 is 1.0 to 1.25 per level. The prototype's 20 is
        // taken off first, since the range holds for the gain.
        ASSERT_THAT(fine.GetAttribute(MaxDamage) - 20, testing::AllOf(testing::Ge(20), testing::Le(25)));
        ASSERT_LE(fine.GetAttribute(Block), 3) << "a weapon's block is rolled at grade C at best";

        CEquipment frail = Make(kArmour);
        frail.SetMaxNumOrDurability(80);
        frail.ApplyGrade(ItemGrade::C, 0);
        ASSERT_LE(frail.GetMaxNumOrDurability(), 80);
        ASSERT_THAT(frail.GetNumOrDurability(),
                    testing::AllOf(testing::Ge(1), testing::Le(frail.GetMaxNumOrDurability())));
    }
}

TEST_F(ItemTest, AGraftMeetsTheMaterialHalfwayAndARefusalChangesNothing)
{
    using enum GraftResult;
    CEquipment sword = SwordWith(HitRate, 4);
    sword.SetRune(0, kRune);
    sword.SetGradeValue(3);
    const CEquipment material = SwordWith(HitRate, 11);
    CEquipment upgraded = material;
    upgraded.SetUpgradeLevel(3);

    // The price is (18 x 18 + 10) x 1.08 + 1000 = 1360, so the fee is 409.
    const AttributeValues before = sword.GetAttributes();
    // The refusals need different arguments to be reached. The gold of 9999 and then of exactly
    // 409 keeps the fee from being the reason where another one is expected.
    EXPECT_EQ(sword.CheckUpgrade(material, true, Armor, 0, 9999).result, WrongAttribute);
    EXPECT_EQ(sword.CheckUpgrade(Make(kAxe), true, HitRate, 0, 9999).result, DifferentItems);
    EXPECT_EQ(sword.CheckUpgrade(Make(kSword), true, HitRate, 0, 9999).result, MaterialTooPoor);
    EXPECT_EQ(sword.CheckUpgrade(material, true, HitRate, 0, 408).result, NotEnoughGold);
    EXPECT_EQ(sword.CheckUpgrade(upgraded, true, HitRate, 0, 409).result, PartlyUpgraded);
    // Halfway between the sword's minimum of 10 and the material's 31 is already above the maximum
    // of 20.
    EXPECT_EQ(sword.CheckUpgrade(SwordWith(MinDamage, 31), true, MinDamage, 0, 409).result, MinAboveMax);
    EXPECT_EQ(sword.GetAttributes(), before);

    // A quarter off 409 leaves 306.75, charged as 307, and having exactly that much is enough. The
    // hit rate goes from 4 to 8, as halfway to 11 is 7.5 and is rounded up.
    const GraftOutcome outcome = sword.CheckUpgrade(material, true, HitRate, 0.25f, 307);
    EXPECT_EQ(std::tuple(outcome.result, outcome.fee), std::tuple(Grafted, 307u));
    EXPECT_EQ(std::tuple(sword.GetAttribute(HitRate), sword.GetAttribute(MinDamage)), std::tuple(8, 13));
    // A graft makes the sword a rolled one and clears the grade value of 3 set above. The rune
    // stays in, which is why the minimum damage is 13.
    EXPECT_EQ(std::tuple(sword.GetGrade(), sword.GetGradeKind(), sword.GetGradeValue()),
              std::tuple(ItemGrade::C, GradeKind::Rolled, 0));
}

TEST_F(ItemTest, CompensationGivesAnItemThatSuitsTheCharacter)
{
    using enum CompensationResult;
    CEquipment sword = SwordWith(HitRate, 7);
    sword.SetNumOrDurability(60);

    // Strength 40 and constitution 40 meet the needs of both the better sword and the axe, and the
    // better sword is chosen. One point of strength less leaves the axe.
    const Compensation strong = sword.GetCompensationItem(1, 10, {.strength = 40, .constitution = 40});
    ASSERT_EQ(strong.result, Exchanged);
    EXPECT_EQ(std::tuple(strong.item->GetPrototypeID(), strong.item->GetNumOrDurability()),
              std::tuple(kBetterSword, 60));
    // A gain of 7 at level 10 becomes 7 x 20 / 10 = 14 at level 20.
    EXPECT_EQ(strong.item->AsEquipment()->GetAttribute(HitRate), 14) << "the gain grows with the item level";
    // The prices are unsigned, so they are converted before the subtraction; otherwise a dearer
    // replacement would wrap around to a huge number.
    EXPECT_EQ(strong.priceDifference,
              static_cast<int32_t>(sword.GetBuyPrice()) - static_cast<int32_t>(strong.item->GetBuyPrice()));
    EXPECT_EQ(sword.GetCompensationItem(1, 10, {.strength = 39, .constitution = 40}).item->GetPrototypeID(), kAxe);

    EXPECT_EQ(sword.GetCompensationItem(1, 10, {.strength = 29}).result, NoCandidate);
    EXPECT_EQ(sword.GetCompensationItem(1, 41, {.strength = 60}).result, NotNeeded);
    sword.SetGradeKind(GradeKind::Rolled);
    EXPECT_EQ(sword.GetCompensationItem(1, 10, {.strength = 40}).result, NotPlain);
}
} // namespace
