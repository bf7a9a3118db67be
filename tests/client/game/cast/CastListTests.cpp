/*
 * Checks what a cast record works out as it starts, such as charge steps, grade and number of
 * hits, and when it leaves the cast list. A started record is owned by the list that SetCastList
 * named, while a failed start leaves nothing there. The fixture puts the player and a wolf in the
 * world and fills the shared skill table. Tests set mana, skill type or the creature's action
 * before the cast, because the record takes them in at its start.
 */
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/game/cast/CastList.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "tests/client/game/handlers/WorldState.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace
{

constexpr uint16_t kSkill = 0x8101;
constexpr uint32_t kWolf = 0x80010001;

/// The player stands in the world with one skill of three grades: base costs 10, 20 and 30, five points a step.
class Casts : public test::WorldState
{
protected:
    Casts()
    {
        SetCastList(&casts);
        creatures.AddCreatureData(kOwnId, CVector3(100, 0, 100));
        creatures.AddCreatureData(kWolf, CVector3(300, 0, 100));
        SetSkill(SkillType::Cast, 1000);
        game.status.character.mana = 1000;
    }

    // The list pointer, the world effects and the skill table outlive the fixture, so they are
    // cleared here, before the casts member is destroyed.
    ~Casts() override
    {
        SetCastList(nullptr);
        GetEffectMgr().DeleteWorldEffects();
        CSkillMgr::GetInstance().SetSkills({});
    }

    // Replaces the whole skill table, so a test can call it again for another type. With tracked
    // set, a cast also gets an entry in the list's tracked ones.
    static void SetSkill(SkillType type, uint16_t chargeStep, uint8_t tracked = 0)
    {
        SkillProtoType skill{};
        for (size_t g = 0; g < 3; ++g)
        {
            SkillGradeInfo& grade = skill.grades[g];
            grade.id = kSkill;
            grade.type = type;
            grade.target = SkillTarget::Enemy;
            grade.baseCost = static_cast<uint16_t>(10 * (g + 1));
            grade.costPerLevel = 5;
            grade.chargeStep = chargeStep;
            grade.hitCount = 3;
            grade.tracked = tracked;
        }
        CSkillMgr::GetInstance().SetSkills(sample::TableContents(std::vector<SkillProtoType>{skill}));
    }

    /// Starts a cast; the list owns what it listed.
    CCastRecord* Cast(int32_t target, uint16_t id, uint16_t grade, uint32_t charge)
    {
        auto record = std::make_unique<CCastRecord>();
        if (!record->Start(target, id, grade, charge, nullptr))
            return nullptr;
        // The list already owns the record, so the unique_ptr has to let go or it would be
        // destroyed twice. After a failed start the unique_ptr destroys it.
        return record.release();
    }

    CCastList casts;
};

TEST_F(Casts, ChargeTimeGivesStepsUpToSixAndInstantSkillsTakeTheChargeLowByte)
{
    struct Case
    {
        SkillType type;
        uint32_t charge;
        uint8_t steps;
    };
    // At 1000 a step, 5000 gives 5, 9000 is held at 6 and 999 rounds down to 0. Of 0x1203 only the
    // low byte counts, 3. Mana sets no limit here: six steps cost 10 + 30 of 1000.
    for (const Case& c : {Case{SkillType::Cast, 5000, 5}, Case{SkillType::Cast, 9000, 6}, Case{SkillType::Cast, 999, 0},
                          Case{SkillType::Instant, 0x1203, 3}, Case{SkillType::Gather, 0x0104, 4}})
    {
        SCOPED_TRACE(c.charge);
        SetSkill(c.type, 1000);
        CCastRecord* record = Cast(kWolf, kSkill, 0, c.charge);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->chargeSteps, c.steps);
        EXPECT_EQ(record->hitsTotal, 3);
        EXPECT_FALSE(record->melee);
        casts.Clear();
    }
}

TEST_F(Casts, TooLittleManaLowersTheStepsAndTheGradeButBelowTheBaseCostNothingChanges)
{
    // The third grade with five steps would cost 30 + 25 = 55. The cast falls to the first grade,
    // where four steps cost 30 and a fifth would make 35.
    game.status.character.mana = 33;
    CCastRecord* record = Cast(kWolf, kSkill, 2, 5000);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->grade, 0);
    EXPECT_EQ(record->chargeSteps, 4) << "(33 - 10) / 5";

    // 25 does not even pay the third grade's base cost of 30, so the cast starts with grade and
    // steps as asked.
    game.status.character.mana = 25;
    record = Cast(kWolf, kSkill, 2, 5000);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->grade, 2);
    EXPECT_EQ(record->chargeSteps, 5);
}

TEST_F(Casts, ACastNeedsTheOwnCreatureAndASkillsNamedTarget)
{
    EXPECT_EQ(Cast(0x999, kSkill, 0, 0), nullptr) << "a missing target";
    EXPECT_EQ(Cast(kWolf, 0x8999, 0, 0), nullptr) << "an unknown skill";
    // Without the own creature even arrows and melee hits fail, although the wolf is still there.
    creatures.DeleteCreature(kOwnId, true);
    EXPECT_EQ(Cast(kWolf, kSkill, 0, 0), nullptr);
    EXPECT_EQ(Cast(kWolf, kCastArrow, 0, 0), nullptr);
    EXPECT_EQ(Cast(kWolf, kCastMeleeFirstHand, 0, 0), nullptr);
    EXPECT_TRUE(casts.GetRecords().empty());
}

TEST_F(Casts, ArrowsWaitForOneHitAndMeleeHitsForTheSwingsOfTheAction)
{
    // An arrow starts with -1 as its target, where a skill with a missing target is refused.
    CCastRecord* arrow = Cast(-1, kCastBolt, 0, 0);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->hitsTotal, 1);
    EXPECT_TRUE(arrow->swing);
    EXPECT_FALSE(arrow->melee);

    CCastRecord* melee = Cast(kWolf, kCastMeleeSecondHand, 0, 0);
    ASSERT_NE(melee, nullptr);
    EXPECT_EQ(melee->effect, nullptr);
    EXPECT_TRUE(melee->melee);
    EXPECT_EQ(melee->hitsTotal, 1) << "an action that is no combo";
    EXPECT_TRUE(melee->swing);
    EXPECT_EQ(casts.GetRecords().size(), 2u);

    // The swings come from the action that the own character plays, whose moves no record announces.
    struct Case
    {
        uint32_t action;
        uint16_t hits;
        bool swing;
    };
    // A jump attack (34) of a creature without a model waits for no hit.
    const Case cases[] = {{35, 4, false}, {52, 3, false}, {34, 0, false}, {2, 1, true}};
    TAVCreature* own = creatures.GetCreature(kOwnId);
    ASSERT_NE(own, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.action);
        // Has to be set before the cast, as the hits and the swing are settled when the record
        // starts.
        own->channels.upper = c.action;
        CCastRecord* hit = Cast(kWolf, kCastMeleeFirstHand, 0, 0);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->hitsTotal, c.hits);
        EXPECT_EQ(hit->swing, c.swing);
    }
}

TEST_F(Casts, ARecordAndItsTrackedEntryGoWhenTheirEffectHasLeftTheWorld)
{
    SetSkill(SkillType::Cast, 1000, 1);
    CCastRecord* record = Cast(kWolf, kSkill, 0, 0);
    ASSERT_NE(record, nullptr);
    CCastRecord* melee = Cast(kWolf, kCastMeleeFirstHand, 0, 0);
    ASSERT_NE(melee, nullptr);
    ASSERT_NE(record->effect, nullptr);
    ASSERT_EQ(casts.GetTracked().size(), 1u);

    // Copied out because the update destroys the record; afterwards the pointer is handed to the
    // manager but not followed here.
    const CEffectScript* effect = record->effect;
    EXPECT_FALSE(GetEffectMgr().IsWorldEffectGone(effect));
    casts.Update(); // The script has nothing to play: its first step ends it.
    EXPECT_TRUE(GetEffectMgr().IsWorldEffectGone(effect));
    ASSERT_EQ(casts.GetRecords().size(), 1u) << "the melee record has no effect and stays";
    EXPECT_EQ(casts.GetRecords()[0].get(), melee);
    EXPECT_TRUE(casts.GetTracked().empty());
}

TEST(CastVectors, AddComponentByComponent)
{
    CVector3 out;
    Vec3Add(out, CVector3(1, 2, 3), CVector3(10, -20, 0.5f));
    EXPECT_EQ(out, CVector3(11, -18, 3.5f));
}

} // namespace
