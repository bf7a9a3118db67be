/*
 * Checks the rules for using and charging a skill by calling them directly with small hand-made
 * values, so no game state has to be set up. The skilluse tests cover mana cost, held weapons,
 * gathering and refusal texts. The charge tests start from the skill built by ChargedSkill and
 * follow its stages through charge::Advance, whose resulting time then goes into
 * charge::FillRatio. A last check covers the range a sprite keeps for its fill.
 */
#include "client/game/process/ChargeRules.h"
#include "client/game/process/SkillUseRules.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "client/gui/sprite/SpriteRecord.h"

#include <gtest/gtest.h>

namespace
{
using skilluse::Hands;
using skilluse::kNoText;
using enum ItemType;

TEST(SkillUseRules, TheManaCostFollowsTheSkillsTypeAndLevel)
{
    SkillProtoType skill{};
    for (SkillGradeInfo& grade : skill.grades)
        grade = {.type = SkillType::Instant, .baseCost = 10, .costPerLevel = 5, .extraCost = 3};
    // Only row 2 gets 7, so the cast cost below shows that the extra cost comes from the grade
    // asked for: 14 is 2 x 7.
    skill.grades[2].extraCost = 7;
    EXPECT_EQ(skill.ManaCost(0, 10), 93u) << "10 + 3 + 8 x 10";
    // Two more levels add 16 mana, so each level costs 8, which is costPerLevel 5 plus extraCost
    // 3.
    EXPECT_EQ(skill.ManaCost(0, 12), 109u);
    for (SkillGradeInfo& grade : skill.grades)
        grade.type = SkillType::Cast;
    for (const uint8_t level : {0, 5, 30})
        EXPECT_EQ(skill.ManaCost(2, level), 10u + 5u + 14u) << "whatever the level";
}

TEST(SkillUseRules, EachWeaponKindAsksItsHandsAndNamesItsRefusal)
{
    struct Case
    {
        uint32_t kind;
        uint16_t skill;
        Hands hands;
        // No value means the weapon passes; kNoText is still a refusal, only without a message.
        std::optional<int> result;
    };
    // The skill id counts as well as the kind: with a dagger, kind 1 lets 0x8104 through but
    // refuses 0x8001 with 147.
    const Case cases[] = {
        {0, 0x8001, {}, std::nullopt},
        {7, 0x8001, {.mainHand = OneHandedSword}, 150},
        {7, 0x8001, {.mainHand = Bow, .mainHandWornOut = true}, 271},
        {7, 0x8001, {}, kNoText},
        {7, 0x8001, {.mainHand = Crossbow}, std::nullopt},
        {1, 0x8104, {.mainHand = Dagger}, std::nullopt},
        {1, 0x8001, {.mainHand = Dagger}, 147},
        {2, 0x8001, {.mainHand = OneHandedSword}, kNoText},
        {6, 0x8001, {.mainHand = OneHandedSword}, kNoText},
        {3, 0x8001, {.mainHand = OneHandedAxe}, 800},
        {4, 0x8001, {.mainHand = TwoHandedAxe}, 149},
        {5, 0x8001, {.mainHand = Bow}, 148},
        {8, 0x8001, {}, 501},
        {9, 0x8001, {.offHand = SkillAAttack}, 502},
        {9, 0x8001, {.offHand = SkillAGuard}, std::nullopt},
        {10, 0x8001, {.slot11 = ComSword}, std::nullopt},
        {10, 0x8001, {.slot11 = OppTalon}, 149},
        {10, 0x8001, {}, kNoText},
        {13, 0x8001, {}, 506},
        {14, 0x8001, {.mainHand = OppTalon}, std::nullopt},
        {99, 0x8001, {.mainHand = OppTalon}, kNoText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skilluse::CheckWeapon(c.kind, c.skill, c.hands), c.result) << "kind " << c.kind;
}

TEST(SkillUseRules, GatheringMatchesTheMonsterKindAndTheGrade)
{
    EXPECT_TRUE(skilluse::IsGatheringAllowed(40450, 0, 3160));
    EXPECT_FALSE(skilluse::IsGatheringAllowed(40451, 0, 3260));
    // Differs from the refused call above only in the second argument, 1 in place of 0.
    EXPECT_TRUE(skilluse::IsGatheringAllowed(40451, 1, 3260));
    EXPECT_TRUE(skilluse::IsGatheringAllowed(40451, 0, 3120)) << "besides the rows";
    EXPECT_FALSE(skilluse::IsGatheringAllowed(40449, 0, 3151));
    EXPECT_FALSE(skilluse::IsGatheringAllowed(40452, 4, 3451));
}

TEST(SkillUseRules, TheFirstBlockingStatusEffectGivesItsText)
{
    // Two effects are active here but a single text comes back, so the order in which effects are
    // asked about decides the result.
    EXPECT_EQ(skilluse::BlockingEffectText([](uint8_t effect) { return effect == 8 || effect == 30; }), 2224);
    EXPECT_EQ(skilluse::BlockingEffectText([](uint8_t effect) { return effect == 7 || effect == 19; }), 816);
    EXPECT_EQ(skilluse::BlockingEffectText([](uint8_t) { return false; }), kNoText);
    EXPECT_EQ(skilluse::TextOfReason(9).text, 4236);
    EXPECT_EQ(skilluse::TextOfReason(9).argument, 10000);
    EXPECT_EQ(skilluse::TextOfReason(7).text, 2723);
    EXPECT_EQ(skilluse::TextOfReason(0).text, kNoText);
}

/// A grade-2 skill whose stages last six units of 500 ms, the second and third after a delay of 200 ms.
SkillProtoType ChargedSkill()
{
    SkillProtoType skill{};
    for (SkillGradeInfo& grade : skill.grades)
        grade = {.type = SkillType::Cast, .stageDelay = 200, .chargeStep = 500};
    return skill;
}

TEST(ChargeRules, StagesBelowTheGradeFillAndWaitThenTheLastHoldsAtTheLevel)
{
    const SkillProtoType skill = ChargedSkill();
    // Grade 2 and level 3: stages 0 and 1 fill completely and rise, while stage 2 stops at 3 of
    // its 6 units.
    const SkillStep step{2, 3};
    EXPECT_TRUE(charge::Advance(skill, step, 0, 3000).growing);
    // A full stage takes 6 x 500 = 3000 ms and the delay 200 more, so 3100 falls in the wait and
    // 3201 is past it.
    const charge::Stage waiting = charge::Advance(skill, step, 0, 3100);
    EXPECT_FALSE(waiting.rose) << "the next grade's delay";
    EXPECT_FALSE(waiting.growing);
    const charge::Stage rose = charge::Advance(skill, step, 0, 3201);
    EXPECT_TRUE(rose.rose);
    EXPECT_EQ(rose.stage, 1);
    EXPECT_EQ(rose.time, 0);
    EXPECT_TRUE(charge::Advance(skill, step, 1, 3201).rose);

    // The 2000 ms are cut to the level's share, 3 x 500 = 1500, which is half of a full stage.
    const charge::Stage held = charge::Advance(skill, step, 2, 2000);
    EXPECT_TRUE(held.held);
    EXPECT_EQ(held.stage, 2);
    EXPECT_EQ(held.time, 1500);
    EXPECT_FLOAT_EQ(charge::FillRatio(skill, 2, held.time), 0.5f);
}

TEST(ChargeRules, AGradeWithoutAChargeUnitFillsNothing)
{
    SkillProtoType skill = ChargedSkill();
    // A unit of 0 makes the full length 0 too, so there is nothing to divide by and the ratio must
    // come out as 0.
    skill.grades[1].chargeStep = 0;
    EXPECT_EQ(charge::FillRatio(skill, 1, 400), 0.0f);
    CSpriteRecord fill;
    // The first element fixes the pair type, so the others can be bare braces. Ratios outside 0 to
    // 1 are cut to the nearer end.
    for (const auto& [given, kept] : {std::pair{-0.5f, 0.0f}, {1.7f, 1.0f}, {0.25f, 0.25f}})
    {
        fill.SetFillRatio(given);
        EXPECT_EQ(fill.scale, kept) << given;
    }
}
} // namespace
