/*
 * Tests the loaders and lookups of the game's data tables: items, skills, monsters, combination
 * rules, compensation lists, classes, veins and forbidden words. Most tests write a table as
 * hexadecimal text, load it through the real loader and compare the resulting fields or lookups.
 * In that text a quoted part stands for its characters, and a byte followed by a star and a number
 * is repeated that often. The tables live in shared managers, so loading replaces what the
 * following lines of a test see. The last test loads a sample install and checks that its tables
 * refer to entries that exist.
 */
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/tables/ClassTable.h"
#include "client/gamedata/tables/ItemTypeTable.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/WordFilter.h"
#include "tests/client/gamedata/tables/TablesTest.h"
#include "tests/support/Environment.h"

#include <cmath>

namespace
{
using testing::ElementsAre;
using DataTables = TablesTest;

// The row given to WriteTable must be the one the reading loader uses, so items, skills and
// monsters have their own.
constexpr KeyRow kItems{3, 4}, kSkills{3, 3}, kMonsters{3, 2};

TEST_F(DataTables, ItemFieldsLieAtTheirOffsets)
{
    // Numbers are stored low byte first: BD02 is 701, 0181 is 0x8101 and FEFF read as a signed
    // number is -2. A record takes 620 bytes, so the 619 at the end fall one short. Moving or
    // resizing one part shifts the fields after it.
    ASSERT_TRUE(Items().Load(WriteTable("BD02 0000 64000000 65000000 66000000 0500 02 0000 15 02 03 04 1E 28 01 01 00"
                                        " 0A00 1400 00 01 01 00 0300 04000000 11000000 03 00 2200"
                                        " 'Aegis' 00*59 'icons' 00*27 0100 0200 0300 0400 'Shield' 00*26"
                                        " 'PART' 00*28 'clang' 00*27 'a.V3S' 00*27 78*256"
                                        " 0000 0700 00*38 FEFF 00*20 1E000000 0181 0200 0900 0C 01 07000000"
                                        " FF*619",
                                        kItems)));
    ASSERT_EQ(Items().GetItems().size(), 1u) << "a partial record is dropped";
    const ItemInfo& item = *Items().GetItemInfo(701);
    EXPECT_EQ(std::tuple(item.price, item.secondGoldPrice, item.secondCurrencyPrice, item.tokenKind),
              std::tuple(100u, 101u, 102u, 3));
    EXPECT_EQ(std::tuple(item.level, item.fixedGrade, item.type), std::tuple(5, ItemGrade::AA, ItemType::Shield));
    EXPECT_EQ(std::tuple(item.width, item.height, item.socketCount, item.numOrDurability, item.maxNumOrDurability),
              std::tuple(2, 3, 4, 30, 40));
    EXPECT_EQ(std::tuple(item.minLevel, item.maxLevel, item.sellable, item.tradable), std::tuple(10, 20, 0, 1));
    EXPECT_TRUE(item.IsCompensationCandidate() && item.HasComputedPrice());
    // The record itself holds 4. Equipment adds 1 and the shield kind adds bit 11, which is 0x800,
    // giving 0x805.
    EXPECT_EQ(item.flags, 0x805u) << "the loader adds the equipment and shield bits";
    EXPECT_EQ(std::tuple(item.classMask, item.requirementKind, item.requirementValue),
              std::tuple(0x11u, RequirementKind::Constitution, 34));
    EXPECT_THAT((std::array{item.name.View(), item.iconFile.View(), item.typeText.View(), item.soundName.View(),
                            item.groundModel.View()}),
                ElementsAre("Aegis", "icons", "Shield", "clang", "a.V3S"));
    EXPECT_EQ(item.iconRect, (IconRect{1, 2, 3, 4}));
    EXPECT_EQ(item.description.View(), std::string(255, 'x')) << "a text without a terminator ends with its field";
    EXPECT_EQ(std::tuple(item.attributes[Attribute::MinDamage], item.attributes[Attribute::Darkness]),
              std::tuple(7, -2));
    EXPECT_EQ(std::tuple(item.periodDays, item.skillId, item.skillGrade, item.questId, item.minUseLevel,
                         item.warRestriction, item.setId),
              std::tuple(30u, 0x8101, 2, 9, 12, 1, 7u));

    // The name used for lookups is PART from the middle of the record, not the Aegis held in
    // item.name, and its case matters.
    EXPECT_EQ(Items().GetItemName(701), "PART");
    EXPECT_EQ(Items().GetItemInfoByName("PART"), &item);
    EXPECT_EQ(Items().GetItemInfoByName("part"), nullptr);
}

TEST_F(DataTables, SetSkillAndMonsterFieldsLieAtTheirOffsets)
{
    ASSERT_TRUE(Items().LoadEx(WriteTable("07000000 0000 0607000000 0A0B000000 'Vow' 00*29 'Text' 00*252", kItems)));
    // Both bonuses are stored as all kinds followed by all values, so index 1 pairs kind 7 with
    // value 11.
    const ItemInfoEx& set = *Items().GetItemInfoEx(7);
    EXPECT_EQ(std::tuple(set.bonusKinds[1], set.bonusValues[1], set.title.View(), set.description.View()),
              std::tuple(7, 11, "Vow", "Text"));

    // A skill holds five grades of 516 bytes. In the second, 96 bytes skip three texts of 32, so
    // that 'second' falls on the name; the closing 1548 bytes are the other three grades.
    ASSERT_TRUE(CSkillMgr::GetInstance().Load(WriteTable(
        "'t' 00*31 'e' 00*31 'm' 00*31 'n' 00*63 'i' 00*31 0100020003000400 'd' 00*255 09000000 03000000 05000000"
        " 0106 02FF 0181 0A00 0B00 0C00 0000 1400 0281 0381 E8030000 0000803F 00000040 00004040 01 00 01 01 0000 04 05 "
        "00*4"
        " 00*96 'second' 00*414 00*1548",
        kSkills)));
    const SkillProtoType& skill = *CSkillMgr::GetInstance().GetSkillInfo(0x8101);
    const SkillGradeInfo& first = skill.Grade(0);
    EXPECT_THAT((std::array{first.toggleEffect.View(), first.effect.View(), first.motion.View(), first.name.View(),
                            first.iconFile.View(), first.description.View(), skill.Grade(1).name.View()}),
                ElementsAre("t", "e", "m", "n", "i", "d", "second"));
    // The step is a signed byte: FF has to come out as -1 and not 255.
    EXPECT_EQ(
        std::tuple(first.type, first.target, first.weaponKind, first.requirementKinds[1], first.requirementSteps[1]),
        std::tuple(SkillType::Ability, SkillTarget::Enemy, 5u, RequirementKind::Level, -1));
    EXPECT_EQ(std::tuple(first.baseCost, first.costPerLevel, first.extraCost, first.chargeStep, first.parentId,
                         first.linkedId, first.coolDown),
              std::tuple(10, 11, 12, 20, 0x8102, 0x8103, 1000u));
    EXPECT_EQ(std::tuple(first.pointCost, first.value, first.column, first.classSkill, first.breaksCharge,
                         first.lockCode, first.attackValue),
              std::tuple(1.f, 2.f, 1, 1, 1, 4, 5));

    // The speeds, bounds and scales are floats: 0000803F is 1, 000080BF is -1 and 0000003F is 0.5.
    // The monster's number, 70110100, is 70000 and so does not fit into 16 bits.
    ASSERT_TRUE(CMonsterMgr::GetInstance().Load(WriteTable(
        "00*12 0000803F 00*12 00000040 00*28 00004040 'Wolf' 00*60 'w.GCMDS' 00*25 0000803F 000080BF 00000040 000000C0 "
        "00*172"
        " 70110100 00*4 00000040 00*6 08 000000 FF 00*17 00004040 00 01 00*6 E8030000 05 00*7 06 000000 0000003F"
        " 00*66 F401 0000 3200 00*68",
        kMonsters)));
    const MonsterProtoType& monster = *CMonsterMgr::GetInstance().GetMonsterInfo(70000);
    EXPECT_EQ(std::tuple(monster.walk.speed, monster.run.speed, monster.dash.speed, monster.name.View(),
                         monster.modelFile.View()),
              std::tuple(1.f, 2.f, 3.f, "Wolf", "w.GCMDS"));
    EXPECT_EQ(std::tuple(monster.minX, monster.maxZ, monster.scale, monster.effectScale, monster.kind, monster.nation,
                         monster.underground),
              std::tuple(-1.f, 2.f, 2.f, 3.f, MonsterKind::Structure, -1, 1));
    EXPECT_EQ(std::tuple(monster.price, monster.buildInfo, monster.upgradeInfo, monster.discount, monster.status.maxHP,
                         monster.status.maxMP),
              std::tuple(1000u, 5, 6, 0.5f, 500, 50));
}

TEST_F(DataTables, LookupsFindTheFirstOfARunAndAFailedLoadLeavesNothing)
{
    // The numbers are 1, 5, 5 and 65535 in ascending order. The two records for 5 differ in price,
    // 1 and 2, which tells which of them a lookup returned.
    const std::string path = WriteTable("0100 00*618  0500 0000 01 00*615  0500 0000 02 00*615  FFFF 00*618", kItems);
    ASSERT_TRUE(Items().Load(path));
    EXPECT_EQ(Items().GetItemInfo(5)->price, 1u);
    // The last record, the first position below the range and a gap inside it are the edges of the
    // search.
    EXPECT_NE(Items().GetItemInfo(0xFFFF), nullptr);
    EXPECT_EQ(Items().GetItemInfo(0), nullptr);
    EXPECT_EQ(Items().GetItemInfo(4), nullptr);

    Bytes damaged = PackContainer(Bytes(620, 1), kItems);
    damaged.pop_back();
    for (const std::string& bad : {m_folder.Write("damaged.gsf", damaged), m_folder.Path("missing.gsf")})
    {
        // A good table is loaded again before each bad one, so there is something the failed load
        // has to clear.
        ASSERT_TRUE(Items().Load(path));
        EXPECT_FALSE(Items().Load(bad));
        EXPECT_TRUE(Items().GetItems().empty());
    }
    // A container without records is a valid table, unlike one that is damaged.
    EXPECT_TRUE(Items().Load(WriteTable("", kItems)));
}

TEST_F(DataTables, CombinesAsOftenAsTheScarcerItemAllows)
{
    // Both rules join items 1 and 2. The first has a first count of 0 and is passed over; the
    // second turns 2 and 3 into one of item 3.
    ASSERT_TRUE(Items().LoadChemical(WriteTable("0100 0200 0900 00 03 01 00*15"
                                                " 0100 0200 0300 02 03 01 00*7 0510 02 00 0700 2A 00",
                                                kItems)));
    const auto combine = [](uint16_t first, uint16_t second, uint8_t firstCount, uint8_t secondCount) {
        ChemicalInfo held{.firstId = first, .secondId = second, .firstCount = firstCount, .secondCount = secondCount};
        const ChemicalResult result = Items().FindChemical(held);
        return std::tuple(result, held.firstCount, held.secondCount, held.resultCount);
    };
    using enum ChemicalResult;
    // The scarcer side sets how often the rule applies. With 4 and 9 it could be 2 or 3 times, so
    // 2 are made and 3 of the second item remain.
    EXPECT_EQ(combine(1, 2, 4, 6), std::tuple(Combined, 0, 0, 2));
    EXPECT_EQ(combine(1, 2, 4, 9), std::tuple(Combined, 0, 3, 2));
    EXPECT_EQ(combine(1, 2, 8, 3), std::tuple(Combined, 6, 0, 1));
    // The order of the two items matters, and a refused combination leaves the counts as they
    // were.
    EXPECT_EQ(combine(2, 1, 6, 4), std::tuple(NoRule, 6, 4, 0));
    EXPECT_EQ(combine(1, 2, 1, 6), std::tuple(TooFew, 1, 6, 0));
    // 4 would do for two rounds, but 7 is not a multiple of 3.
    EXPECT_EQ(combine(1, 2, 4, 7), std::tuple(UnevenCount, 4, 7, 0));

    ChemicalInfo held{.firstId = 1, .secondId = 2, .firstCount = 2, .secondCount = 3};
    Items().FindChemical(held);
    EXPECT_EQ(std::tuple(held.resultId, held.abilityId, held.abilityLevel, held.questId, held.tag),
              std::tuple(3, 0x1005, 2, 7, 42));
}

TEST_F(DataTables, CompensationListsGiveTheBestCandidateWithinTheLimit)
{
    UseTables("item 1 A marks=1,1 needs=STR,20\n"
              "item 2 B like=1\n"
              "item 3 C like=1 needs=STR,30\n"
              "item 4 D like=1 needs=STR,25 marks=1,0\n");
    // The list for category 1 also names 99, which has no item and must be stepped over.
    ASSERT_TRUE(
        Items().LoadCompensation(WriteTable("0000 0100 0200 6300 0300 0400 0000 00*158 0300 0000 0100 07", kItems)));
    EXPECT_EQ(Items().GetBestItemOfCategory(1, 19), 0);
    // Item 4 needs 25 and would suit a limit of 29 better than item 1 with its 20. Its marks keep
    // it out, so item 1 is chosen, and from 30 on item 3 takes over.
    EXPECT_EQ(Items().GetBestItemOfCategory(1, 29), 1);
    EXPECT_EQ(Items().GetBestItemOfCategory(1, 30), 3);
    EXPECT_EQ(Items().GetBestItemOfCategory(81, 99), 3);
    EXPECT_EQ(Items().GetBestItemOfCategory(82, 99), 0);
}

TEST_F(DataTables, ClassesGrowAndInheritTheSkillsOfTheirBase)
{
    using enum RequirementKind;
    const auto at = [](uint32_t classId, uint8_t level) {
        return std::array{GetClassAttributeAtLevel(classId, Strength, level),
                          GetClassAttributeAtLevel(classId, Constitution, level),
                          GetClassAttributeAtLevel(classId, Wisdom, level)};
    };
    EXPECT_THAT(at(5, 4), ElementsAre(24, 25, 20));
    EXPECT_THAT(at(6, 4), ElementsAre(26, 23, 20));
    EXPECT_THAT(at(25, 4), ElementsAre(20, 20, 20));
    // 13 and 25 are one above 12 and 24, and both give race 2.
    EXPECT_THAT((std::array{GetClassRace(12), GetClassRace(13), GetClassRace(24), GetClassRace(25)}),
                ElementsAre(0, 2, 1, 2));

    UseTables(
        "skill 0x8101 A classSkill=1\nskill 0x8102 B\nskill 0x8201 C classSkill=1\nskill 0x8501 D classSkill=1\n");
    // Class 5 gets the skill of class 1 as well as its own, but not the other way round. 0x8102 is
    // left out because it is not marked as a class skill, and 0x8201 belongs to neither class.
    EXPECT_THAT(CSkillMgr::GetInstance().GetClassSkills(5), ElementsAre(0x8101, 0x8501));
    EXPECT_THAT(CSkillMgr::GetInstance().GetClassSkills(1), ElementsAre(0x8101));
}

TEST_F(DataTables, EveryEquipmentTypeGetsItsKind)
{
    // By type number; '-' is equipment without a kind.
    constexpr std::string_view kKinds = " --5444544479797988A6B54445444777776AB776";
    for (size_t type = 0; type < 256; ++type)
    {
        ItemInfo item{.type = static_cast<ItemType>(type)};
        CItemTypeTable::CompleteItemFlags(item);
        // Numbers beyond the end of the string count as blanks, so the types up to 255 are checked
        // to get no flags.
        const char kind = type < kKinds.size() ? kKinds[type] : ' ';
        // The character is the number of the kind's bit in hexadecimal. Type 21 has B, which is
        // 11, so 1 and 1 << 11 give 0x801.
        const uint32_t expected = kind == ' '   ? 0
                                  : kind == '-' ? 1
                                                : 1 | 1u << std::stoi(std::string(1, kind), nullptr, 16);
        EXPECT_EQ(item.flags, expected) << "type " << type;
    }
    // 0x841 has bits 6 and 11 set, and the lower one decides. 0x100F has just bits 0 to 3 and 12,
    // none of which stands for a kind.
    EXPECT_EQ(GetEquipmentKind(0x841), EquipmentKind::Dagger);
    EXPECT_EQ(GetEquipmentKind(0x100F), EquipmentKind::None);
}

TEST_F(DataTables, VeinsAreFoundByPositionAndOnlyOnTheGrid)
{
    // The first cell and the last hold vein 7; the second names a vein that has no record.
    const std::string grid = " 07000000 09000000 00*1048564 07000000 ";
    // The leading 2 is the number of minerals that follow the vein's fixed part. D107 is mineral
    // 2001, and 1E its count of 30.
    const std::string vein = "02000000 'Seam' 00*28 07000000 00*20 D107 FF 1E D207 00 00";
    CMineralVeinMap& map = CMineralVeinMap::GetInstance();
    ASSERT_TRUE(map.Load(WriteTable("01000000" + grid + vein, {0, 3})));

    const MineralVein* found = map.GetVeinAt(315, 3780);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Seam");
    ASSERT_EQ(found->minerals.size(), 2u);
    EXPECT_EQ(std::tuple(found->minerals[0].prototypeId, found->minerals[0].count), std::tuple(2001, 30));
    // The first cell lies at low x and high z, the last at high x and low z, so z falls as the
    // rows go on.
    EXPECT_EQ(map.GetVeinAt(3779, 316), found);
    // Besides empty cells and points just outside, this holds values that a plain conversion to a
    // cell index cannot handle: 1e30 does not fit an integer, and NAN makes every ordered
    // comparison false, so it slips through a check that tests for being too small or too large.
    const std::pair<float, float> nowhere[] = {{323, 3780}, {1000, 1000}, {3779, 315}, {3781, 316},
                                               {0, 3780},   {315, 1e30f}, {NAN, 3780}};
    for (const auto& [x, z] : nowhere)
        EXPECT_EQ(map.GetVeinAt(x, z), nullptr) << x << ' ' << z;

    // The three inputs claim two veins but hold one, give an impossible mineral count, and end
    // long before the grid does. After such a failure the veins loaded earlier must be gone too.
    for (const std::string& bad :
         {"02000000" + grid + vein, "01000000" + grid + "FFFFFFFF 00*56", std::string("00*100")})
    {
        EXPECT_FALSE(map.Parse(test::Hex(bad)));
        EXPECT_EQ(map.GetVeinAt(315, 3780), nullptr);
    }
}

TEST_F(DataTables, ForbiddenWordsAreFoundAndMaskedByWholeCharacters)
{
    CWordFilter& filter = CWordFilter::GetInstance();
    // Words lie in fields of 15 bytes. The first is blank, 'fifteenletterss' fills its field with
    // no terminator, and 'short' is an incomplete field, so it does not become a word.
    ASSERT_TRUE(filter.Load(WriteTable("00*15 'BAD' 00*12 B0A1 B0A2 00*11 'fifteenletterss' 'short'", {0, 1})));

    EXPECT_FALSE(filter.Check("SinBaD the sailor"));
    EXPECT_EQ(filter.GetFoundWord(), "bad");
    EXPECT_FALSE(filter.Check(std::string(5000, 'x') + "fifteenletterss"));
    // In the last two texts the bytes of a word occur, but across character borders. After 81,
    // which starts a two-byte character, the b belongs to that character. In the other, B0A1B0A2
    // begins at the second byte, inside the first character.
    for (const char* clean : {"", "ba", "short",
                              "\x81"
                              "bad",
                              "\xA1\xB0\xA1\xB0\xA2"})
        EXPECT_TRUE(filter.Check(clean)) << clean;
    EXPECT_EQ(filter.GetFoundWord(), "");

    std::string text = "A \xB0\xA1\xB0\xA2, Badbad \xB0\xA1!";
    EXPECT_TRUE(filter.Mask(text));
    // One star replaces one character: the four bytes of the first word become two stars, so the
    // text gets shorter. B0A1 alone at the end is not a word and stays.
    EXPECT_EQ(text, "A **, ****** \xB0\xA1!");
    EXPECT_FALSE(filter.Mask(text));

    // Three words are loaded already, so this adds 1997 and reaches the limit of 2000. Repeated
    // words count towards it, and 'late' is then not taken in.
    for (int word = 3; word < 2000; ++word)
        filter.AddWords(test::Hex("'filler' 00*9"));
    filter.AddWords(test::Hex("'late' 00*11"));
    EXPECT_TRUE(filter.Check("late"));
}

TEST_F(DataTables, TheSampleInstallLoadsAndHangsTogether)
{
    ASSERT_TRUE(LoadGameTables(test::SampleInstall(), "ENG"));
    for (const uint16_t id : {1970, 1971, 7104, 40000})
        EXPECT_NE(Items().GetItemInfo(id), nullptr) << id;
    for (const uint16_t id : {4115, 40449, 40450, 40451, 40452})
        EXPECT_NE(CSkillMgr::GetInstance().GetSkillInfo(id), nullptr) << id;
    for (const ItemInfo& item : Items().GetItems())
    {
        SCOPED_TRACE(item.id);
        // These lines read as conditions: where an item is equipment or names a skill, quest or
        // set, the class mask must be filled or the named entry must exist.
        EXPECT_TRUE(!item.IsEquipment() || item.classMask != 0);
        EXPECT_TRUE(item.skillId == 0 || CSkillMgr::GetInstance().GetSkillInfo(item.skillId));
        EXPECT_TRUE(item.questId == 0 || CQuestMgr::GetInstance().FindQuest(item.questId));
        EXPECT_TRUE(item.setId == 0 || Items().GetItemInfoEx(item.setId));
    }
    EXPECT_NE(CMonsterMgr::GetInstance().GetMonsterInfo(1), nullptr);
    EXPECT_EQ(Items().GetBestItemOfCategory(11, 99), 702);
    ChemicalInfo potions{.firstId = 3001, .secondId = 3002, .firstCount = 2, .secondCount = 1};
    EXPECT_EQ(Items().FindChemical(potions), ChemicalResult::Combined);
    EXPECT_FALSE(CWordFilter::GetInstance().Check("GoldSeller99"));

    // The NPC script and the vein map are loaded here by separate calls. The elder's position then
    // links them: it has to lie on a vein.
    ASSERT_TRUE(CNPCMgr::GetInstance().Load(LanguageFilePath(test::SampleInstall(), "ENG", "NPCScript.mcf"), 8));
    const CNPCInfo* elder = CNPCMgr::GetInstance().FindNPC(0x40000003);
    ASSERT_NE(elder, nullptr);
    EXPECT_THAT(elder->GetAvailableQuests({.level = 1, .classId = 1}, 0, 0), testing::Contains(1));
    ASSERT_TRUE(CMineralVeinMap::GetInstance().Load(test::SampleInstall("MineralVein8.gsf")));
    EXPECT_NE(CMineralVeinMap::GetInstance().GetVeinAt(elder->position.x, elder->position.z), nullptr);
}
} // namespace
