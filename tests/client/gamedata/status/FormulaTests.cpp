/*
 * Checks how a character's ratings and rates arise from base values, class, equipment, sets,
 * passive skills and status effects. Most tests compute one record before and one after a change
 * and compare them through Changes(), which turns the difference into a short text, so a rating
 * that moves unexpectedly fails the test too. The fixture's m_status carries equipment, skills and
 * quests from step to step within a test, so the order of the steps matters.
 */
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/status/Experience.h"
#include "tests/client/gamedata/status/StatusTest.h"
#include "tests/support/heap/HeapCounter.h"

namespace
{
using Formulas = StatusTest;

/// Such as "Armor+5 Speed-3".
std::string Changes(const StatusRecord& before, const StatusRecord& after)
{
    // Ratings appear in the order of kAllAttributes, and unchanged ones are left out, so equal
    // records give an empty string. The combo count is a separate field and comes last. Trimming
    // removes the space that follows the last rating when the combo is unchanged.
    std::string text;
    for (const Attribute rating : kAllAttributes)
    {
        if (const int change = after.Get(rating) - before.Get(rating))
            text += Format("%s%+d ", kAttributeNames[rating], change);
    }
    if (after.comboCount != before.comboCount)
        text += Format("Combo%+d", after.comboCount - before.comboCount);
    return std::string(Trim(text));
}

TEST_F(Formulas, ANewCharacterHasTheStartingValues)
{
    const StatusRecord& base = m_status.GetBaseStatus();
    EXPECT_EQ(Changes({}, base), "HitRate+1 MaxHP+175 HPRegen+4 MaxMP+162 MPRegen+4 Critical+6 Speed+34 LuckChance+10 "
                                 "SkillPoint+1 Combo+4");
    EXPECT_FLOAT_EQ(base.speedRate, 100.17f);
    EXPECT_FLOAT_EQ(base.coolDownRate, 100);
    EXPECT_NEAR(base.luckRate, 3.3333, 1e-4);
    EXPECT_EQ(m_status.GetComboCount(), 0);

    // Level 0 needs nothing, and level 200 gets the same answer as 99, so a level past the end of
    // the list does not fail.
    for (const auto& [level, needed] : {std::pair<unsigned, uint64_t>{0, 0},
                                        {1, 200},
                                        {2, 300},
                                        {3, 422},
                                        {4, 571},
                                        {10, 2467},
                                        {50, 7748092},
                                        {99, 132081114385},
                                        {200, 132081114385}})
        EXPECT_EQ(GetExperienceToNextLevel(level), needed);
}

TEST_F(Formulas, TheOwnCharacterMovesAtTheSpeedRateOfItsStatus)
{
    // The rate is in per cent: 100.17 makes a run speed of 400 into 400.68 and a walk speed of 150
    // into 150.255.
    EXPECT_NEAR(m_host.runSpeed, 400 * 1.0017f, 1e-3);
    EXPECT_NEAR(m_host.walkSpeed, 150 * 1.0017f, 1e-3);

    m_status.effectLevels[7] = 1; // held fast: the speed rating becomes 13
    m_status.UpdateStatus(StatusUpdate::FromEffects);
    const float rate = m_status.GetFinalStatus().speedRate / 100;
    EXPECT_NEAR(rate, 0.5107f, 1e-4);
    // The host must have received the new speeds from UpdateStatus() itself, as nothing else is
    // called in between.
    EXPECT_FLOAT_EQ(m_host.runSpeed, 400 * rate);
    EXPECT_FLOAT_EQ(m_host.walkSpeed, 150 * rate);
}

TEST_F(Formulas, AClassAddsItsTermsToTheCommonOnes)
{
    // Attributes and level 11 are the same for each class, so a difference between two results
    // comes from the class alone.
    const auto compute = [](uint8_t classId) {
        StatusRecord record;
        record.ComputeBase({{53, 41, 37, 29, 27}}, 11, classId);
        return record;
    };
    const StatusRecord none = compute(0);
    EXPECT_EQ(Changes({}, none), "MinDamage+33 MaxDamage+33 HitRate+28 Evade+5 MaxHP+462 HPRegen+18 MaxMP+352 "
                                 "MPRegen+17 Critical+14 Speed+49 MagicPower+32 MagicResist+12 LuckChance+10 "
                                 "CoolDown+21 SkillPoint+11 Combo+4");
    EXPECT_EQ(Changes(none, compute(19)), "MinDamage+18 MaxDamage+21 Armor+10 HitRate+297 Evade+13 MaxHP+112 MaxMP+18 "
                                          "MPRegen+1 MagicResist+6");
    EXPECT_EQ(Changes(compute(9), compute(10)), "HitRate-21 MaxHP-23");
    // Classes 14 and 25 add nothing: their records equal that of class 0 in full, not just in the
    // ratings that Changes() prints.
    EXPECT_EQ(compute(14), none);
    EXPECT_EQ(compute(25), none);
}

TEST_F(Formulas, RatesFollowTheRatingsAndSurviveTheirPoles)
{
    StatusRecord record{.armor = 200, .critical = 100, .block = 51, .speed = 50, .coolDown = 50, .magicResist = 100};
    record.ComputeRates();
    EXPECT_FLOAT_EQ(record.armorRate, 49.5f);
    EXPECT_FLOAT_EQ(record.criticalRate, 49.5f);
    EXPECT_FLOAT_EQ(record.blockRate, 24.5f);
    EXPECT_FLOAT_EQ(record.coolDownRate, 75.25f);
    EXPECT_FLOAT_EQ(record.magicResistRate, 60.33f);

    // Negative ratings at which a rate's divisor could become zero. An infinity or NaN in one of
    // the terms would keep the sum below from being 0. The cool-down rate is not part of that sum.
    record = {.armor = -200, .critical = -100, .block = -50, .speed = -50, .coolDown = -50};
    record.ComputeRates();
    EXPECT_EQ(record.armorRate + record.criticalRate + record.blockRate + record.speedRate + record.magicResistRate, 0);
}

TEST_F(Formulas, EachStatusEffectChangesItsRatings)
{
    // With 1010 in each rating, shares and limits show in the numbers: 21 per cent is 212.1 and is
    // cut to 212, while Speed-997 leaves 13.
    StatusRecord before{.stage = StatusStage::Equipment};
    for (const Attribute rating : kAllAttributes)
        before.Set(rating, 1010);
    // Just one effect has a level in each call, and `after` starts fresh, so effects cannot mix
    // between calls.
    const auto apply = [&](size_t effect, uint16_t level) {
        StatusEffectValues levels{};
        levels[effect] = level;
        StatusRecord after;
        EXPECT_TRUE(before.ApplyEffects(levels, after));
        return Changes(before, after);
    };

    // Shared by effects 22, 23 and 31. In the map below, operator[] creates an empty string for an
    // effect that is not listed, so such an effect is required to change nothing. Armor+31757 for
    // effect 26 reaches 32767, the largest signed 16-bit number.
    const char* const weakened = "MinDamage-84 MaxDamage-84 Armor-21 HitRate-21 Evade-5";
    // clang-format off
    std::map<size_t, std::string> atLevel21 = {
        {1, "MinDamage+42 MaxDamage+42 HitRate+21"}, {2, "Armor+21 Evade+2 HPRegen+4"},
        {3, "MinDamage+42 MaxDamage+42 HitRate+21 MPRegen+4"}, {4, "HPRegen+8 MPRegen+8"}, {5, "Speed+42"},
        {6, "HPRegen+8"}, {7, "Speed-997"}, {8, "Armor-21"}, {9, "HitRate+10 Evade-2 Speed+50 MagicResist+2"},
        {10, "Armor+10 Speed+50 MagicResist+2"}, {11, "Speed-800"},
        {13, "MinDamage+21 MaxDamage+21 Armor+10 HitRate+21 Evade+5"}, {14, "MinDamage+84 MaxDamage+84 HitRate+21"},
        {15, "Armor+52"}, {16, "Armor+52"}, {18, "Block+21"}, {21, "Speed-997 CoolDown-1010"}, {22, weakened},
        {23, weakened}, {26, "Armor+31757 Evade-1010 Block-1010 MagicResist+31757"},
        {30, "MinDamage-84 MaxDamage-84 HitRate-21"}, {31, weakened}, {32, "CoolDown+42"},
        {35, "MinDamage+212 MaxDamage+212"}, {36, "Armor+212"}, {37, "HitRate+212"}, {38, "Evade+212"},
        {39, "MaxHP+212"}, {40, "MaxMP+212"}, {41, "HPRegen+212"}, {42, "MPRegen+212"}, {43, "Critical+212"},
        {44, "Block+212"}, {45, "Speed+212"}, {46, "CoolDown+212"}, {47, "MagicPower+212"}, {48, "MagicResist+212"},
        {49, "MaxHP+212"}, {50, "MaxMP+212"}, {53, "MaxHP+1060"}, {54, "MaxMP+1060"},
        {58, "MinDamage+270 MaxDamage+270"}, {59, "Armor+270"}, {60, "MaxHP+3150"}, {63, "Armor+30 Evade+30"},
        {65, "MaxHP+50 MaxMP+50"}, {66, "MaxHP+50 MaxMP+50"}, {67, "MaxHP-50 MaxMP-50"}, {68, "MaxHP-50 MaxMP-50"}};
    // clang-format on
    for (size_t effect = 0; effect < kStatusEffectCount; ++effect)
        EXPECT_EQ(apply(effect, 21), atLevel21[effect]) << effect;

    // At level 51 the effect adds a flat 51; as a percentage it would be 515. At level 21 above,
    // the same effect still worked as a percentage.
    EXPECT_EQ(apply(36, 51), "Armor+51");
    EXPECT_EQ(apply(36, 10), "Armor+100") << "10 per cent of 1010 falls just short of 101";
    // A reduction larger than the rating takes only what is there and ends at 0.
    EXPECT_EQ(apply(8, 2000), "Armor-1010");
    EXPECT_EQ(apply(59, 2), "Armor+50");
    before.maxHP = before.maxMP = 40000;
    EXPECT_EQ(apply(53, 20), "MaxHP+15000");
    // 40000 + 25535 is 65535, the largest unsigned 16-bit number: the sum stops there instead of
    // wrapping round.
    EXPECT_EQ(apply(54, 20), "MaxMP+25535");

    // Flag 200 is out of range, so setting it leaves the flags empty and reading it gives false.
    // Flag 72 is 2 * 32 + 8, which is bit 8 of word 2, or 0x100.
    CEnchantFlags flags;
    flags.Set(200);
    EXPECT_EQ(flags, CEnchantFlags());
    flags.Set(72);
    EXPECT_EQ(flags.Words()[2], 0x100u);
    EXPECT_FALSE(flags.IsSet(200));
}

TEST_F(Formulas, EachPassiveSkillActsWithItsWeapons)
{
    using enum ItemType;
    struct Case
    {
        // The listed skills are tried one at a time, and each alone must give the same `changes`.
        std::vector<uint16_t> skills;
        std::string changes;
        ItemType main = None;
        ItemType off = None;
        // The hand the status is computed for. With an axe in the main hand and a sword in the off
        // hand, 0x8102 adds its damage for Hand::Off, while the axe alone in the main hand brings
        // just the combo.
        Hand hand = Hand::Main;
    };
    // Grade 1 and level 1 are 7 steps, and the level factor is 1.22.
    const std::string four = "MinDamage+34 MaxDamage+34 HitRate+21";
    // Five points a step: 5 * 7 * 1.22 = 42.7, cut to 42. With four points it is 34.16, cut to 34.
    // The hit rate of 21 is 3 * 7 without the level factor.
    const std::string five = "MinDamage+42 MaxDamage+42 HitRate+21";
    // The leading space lets it follow another text. A combo on its own is written without it, as
    // Changes() trims its result.
    const std::string combo = " Combo+1";
    const Case cases[] = {
        {{0x8102, 0x8FFF}, four + combo, TwoHandedSword},
        {{0x8102}, four, OneHandedSword, Dagger},
        {{0x8102}, "Combo+1", OneHandedAxe},
        {{0x8102}, four, OneHandedAxe, OneHandedSword, Hand::Off},
        {{0x8103}, five + combo, OneHandedAxe},
        {{0x8105}, five + combo, TwoHandedBlunt},
        {{0x8705}, four + combo, Dagger},
        {{0x8806}, "MinDamage+25 MaxDamage+25 HitRate+21", Crossbow},
        {{0x8806}, "", Bow, None, Hand::Off},
        {{0x8604, 0x8706}, four + combo, OneHandedBlunt, Dagger, Hand::Off},
        {{0x8604, 0x9102}, "", Dagger, Shield},
        {{0x9102}, five + combo, OppAxe},
        {{0x9102}, five, ComBlunt, SkillAAttack, Hand::Off},
        {{0x9105}, four, OppSlusher, SkillAAttack},
        {{0x9207}, "", OppTalon, SkillAAttack, Hand::Off},
        {{0x9207}, four, OppTalon, SkillAKnife, Hand::Off},
        {{0x9405, 0x9803}, four + combo, ComSword, SkillAAttack},
        {{0x9405, 0x9803}, four + combo, OppTalon, SkillAKnife},
        {{0x8106, 0x9109}, "MPRegen+17 MagicResist+34"},
        {{0x8107, 0x9110}, "Armor+42"},
        {{0x8202, 0x9108}, "Critical+17"},
        {{0x8203, 0x9213}, "Evade+42"},
        {{0x8306, 0x9212}, "MaxMP+308 CoolDown+28"},
        {{0x8402}, "MPRegen+8 MagicPower+34"},
        {{0x9107}, "MaxHP+154"},
        {{0x9214}, "HPRegen+25 MPRegen+25"},
    };
    Profile().level = 11;
    for (const Case& test : cases)
    {
        for (const uint16_t id : test.skills)
        {
            // The tables are replaced for each skill, and both hands are equipped anew. Skill
            // 0x8FFF is linked to 0x8102 and must act just like it.
            UseTables(EveryType() + Format("skill %d \"S\" linked=%d", id, id == 0x8FFF ? 0x8102 : 0));
            m_status.SetEquipItem(EquipSlot::kMainHand, Make(test.main), false);
            m_status.SetEquipItem(EquipSlot::kOffHand, Make(test.off), false);
            Learn({{id, 1, 1}});
            m_status.UpdateStatus(StatusUpdate::All, test.hand, false);
            // The skill is already learned here, and the last argument, false, keeps its share
            // out. The record is copied because Recompute() overwrites the final status.
            const StatusRecord without = m_status.GetFinalStatus();
            EXPECT_EQ(Changes(without, Recompute(test.hand)), test.changes) << std::hex << id;
        }
    }
}

TEST_F(Formulas, OnlyUsableItemsOfTheActiveSetAndHandCount)
{
    UseTables(R"(
item 1 "Sword" type=ONEHANDED_SWORD MinDamage=100 Armor=1 MaxHP=2 LuckChance=3
item 2 "Bow" type=BOW MinDamage=50
item 3 "Heavy" type=CON_HELM Armor=9 needs=STR,21
item 4 "Senior" type=CON_GLOVE Armor=7 levels=3,9
item 5 "Horse" type=RIDE flags=equipment Speed=60
skill 4100 "Rider" type=ability value=5
skill 4111 "Lucky" type=ability value=2
skill 4112 "Precocious" type=ability value=2
skill 4200 "Beyond the values" type=ability value=9)");
    // A copy, so that it stays the bare starting point for the comparisons below.
    const StatusRecord bare = m_status.GetBaseStatus();
    CEquipment& sword = Wear(11, 1);
    Wear(9, 1);
    Wear(12, 2);
    Wear(0, 3);
    Wear(4, 4);
    Wear(13, 5);
    // Both swords give armour and 20 HP each, but damage comes from the main hand alone. The helm
    // lacks its 21 strength, the gloves' levels do not fit yet, the bow lies in the other weapon
    // set and the horse is not ridden.
    EXPECT_EQ(Changes(bare, Recompute()), "MinDamage+101 Armor+2 MaxHP+40");
    EXPECT_FALSE(m_status.GetEquipItem(0)->usable);
    // At durability 0 the main sword gives nothing, so just the off-hand sword's armour and HP
    // remain. Its damage appears only when the off hand is asked for.
    sword.SetNumOrDurability(0);
    EXPECT_EQ(Changes(bare, Recompute()), "Armor+1 MaxHP+20");
    EXPECT_EQ(Recompute(Hand::Off).minDamage, 101);

    m_status.weaponSet = 1;
    m_status.riding = true;
    m_status.character.hitPoints = 195;
    Learn({{4100}, {4111}, {4112}, {4200}});
    // The bow's damage replaces the swords'. The gloves count now that 4112 is learned. The
    // horse's 60 plus 5 from 4100 makes 65, which is 31 above the bare speed of 34. Skill 4200
    // changes nothing.
    EXPECT_EQ(Changes(bare, Recompute()), "MinDamage+50 Armor+7 Speed+31 LuckChance+2");
    EXPECT_TRUE(m_status.HoldsBow());
    // Without the swords the maximum is back at 175, so the 195 hit points are cut to it.
    EXPECT_EQ(m_status.character.hitPoints, 175);
}

TEST_F(Formulas, ASetNeedsExactlyFourPiecesAndEveryModeGivesTheSameTotals)
{
    UseTables(R"(
set 7 "Set" kinds=8,6,7,0,1 values=10,2,3,0,50
item 1 "Helm" type=CON_HELM set=7
item 2 "Mail" type=CON_ARMOUR set=7
item 3 "Gloves" type=DEX_GLOVE set=7
item 4 "Boots" type=DEX_BOOTS set=7
item 5 "Shirt" type=SHIRT set=7)");
    // The id serves as equipment slot, item number and grade value at once, so the pieces' shares
    // can be told apart in the sums.
    const auto wearPiece = [&](uint8_t id) {
        CEquipment& piece = Wear(id, id);
        piece.SetGradeKind(GradeKind::SetPiece);
        piece.SetGradeValue(id);
        Recompute();
        return m_status.GetCurrentStats();
    };
    wearPiece(1);
    wearPiece(2);
    EXPECT_EQ(wearPiece(3), (AttributeSet{{23, 20, 22, 21, 21}}));
    EXPECT_EQ(m_status.GetFinalStatus().magicPower, 4);
    // The boots lift the second attribute from 20 to 24, and the completed set adds 10 to each of
    // the five: 24 becomes 34.
    EXPECT_EQ(wearPiece(4), (AttributeSet{{33, 34, 32, 31, 31}}));
    EXPECT_EQ(m_status.BuildEquipmentSetIndex()[7].size(), 4u);

    CQuestMgr::GetInstance().Add({.id = 9, .skillPointBonus = 10, .abilityPoint = 20});
    m_status.AddCompletedQuest(QuestEntry(9));
    // Quest 404 is not in the manager and must add nothing to the totals.
    m_status.AddCompletedQuest(QuestEntry(404));
    // Partial and full updates are mixed, and 3 and 2 are repeated, to show that a second run does
    // not add the bonuses again. None of them may allocate memory.
    for (const int update : {3, 3, 2, 2, 1, 0})
    {
        EXPECT_EQ(test::HeapUseOf([&] { m_status.UpdateStatus(static_cast<StatusUpdate>(update)); }).allocations, 0);
        // The 13 are 1 from the base, 10 from the quest and 2 from the set. The 23 ability points
        // are 20 from the quest and 3 from the set.
        EXPECT_EQ(m_status.GetFinalStatus().skillPoint, 13) << update;
        EXPECT_EQ(m_status.GetAbilityPoints(), 23) << update;
    }
    // A fifth piece takes the bonus of 10 away again.
    EXPECT_EQ(wearPiece(5), (AttributeSet{{23, 24, 22, 21, 21}}));

    // This status has never been updated, so the late stage has to compute the earlier ones first.
    // The worn pieces are not copied along, and the bare 175 HP results.
    CCharStatus fresh;
    fresh.character = m_status.character;
    fresh.UpdateStatus(StatusUpdate::FromEffects);
    EXPECT_EQ(fresh.GetFinalStatus().maxHP, 175);
}
} // namespace
