/*
 * Runs the handlers for respawn, experience, levels, classes, skills, status effects, summons,
 * cast objects and quick slots on packets written as hex. The fixture makes the own character the
 * controlled creature and registers a character control. The handlers write to several places that
 * the tests compare: the own status in game, the creature's record and the network state.
 * SummonPackets adds a scene world for tests whose creatures need models. Numbers in the packets
 * are little-endian, so the own id 0x42 appears as 42000000.
 */
#include "client/core/SkillTargets.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "tests/client/game/handlers/WorldState.h"
#include "tests/support/world/TestWorld.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace
{
/// The own character in view, dead or alive, with the character control.
class FightPackets : public test::WorldState
{
protected:
    FightPackets()
    {
        SetCharacterControl(&control);
        creatures.AddCreatureData(kOwnId, {});
        // Comes after AddCreatureData, because the creature is looked up in the registry by its
        // id.
        creatures.SetControlledCreature(creatures.GetCreature(kOwnId));
    }

    // The control is a member, so the global pointer to it has to be cleared before it is
    // destroyed.
    ~FightPackets() override { SetCharacterControl(nullptr); }

    // Looks the record up on each call; the own character must still be in the registry.
    CharData& OwnRecord() { return *creatures.GetCharDataMgr().GetCharData(kOwnId); }
    TAVCreature& Own() { return *creatures.GetCreature(kOwnId); }

    CCharacterControl control;
    CGameEventHandler link;
};

TEST_F(FightPackets, ARespawnRestoresTheCharacterAndSendsBothActionsAs20)
{
    Own().Die();
    game.countdowns.respawn = 30000;
    // At (10, 2, 20) metres with 1000 experience, 77 gold, 380 hit points and 150 mana.
    ASSERT_TRUE(ParseCharRespawn(link, Packet(10, "00002041 00000040 0000A041 E803000000000000 4D000000 42000000 "
                                                  "7C01 9600")));
    EXPECT_FALSE(Own().motion.dead);
    EXPECT_EQ(OwnRecord().vitals.hitPoints, 380u);
    EXPECT_EQ(OwnRecord().vitals.mana, 150u);
    EXPECT_EQ(game.status.character.experience, 1000u);
    EXPECT_EQ(game.status.character.gold, 77u);
    EXPECT_EQ(game.countdowns.respawn, 0);
    EXPECT_TRUE(network.lastMove.valid);
    EXPECT_EQ(network.lastMove.upperAction, 20);
    EXPECT_EQ(network.lastMove.lowerAction, 20);
}

TEST_F(FightPackets, AnotherCharactersRespawnChangesOnlyTheLockAndTheCountdown)
{
    Own().Die();
    network.awaitedReplyLock = 1;
    game.countdowns.respawn = 30000;
    // 0x99 is not the own id. The lock and the countdown are cleared all the same, while the own
    // creature stays dead and no move is stored.
    ASSERT_TRUE(ParseCharRespawn(link, Packet(10, "00*12 00*8 00000000 99000000 7C01 9600")));
    EXPECT_TRUE(Own().motion.dead);
    EXPECT_EQ(network.awaitedReplyLock, 0);
    EXPECT_EQ(game.countdowns.respawn, 0);
    EXPECT_FALSE(network.lastMove.valid);
}

TEST_F(FightPackets, ExperienceThatCrossesTheLevelLeavesOnlyTheRemainder)
{
    game.status.character.profile.level = 1;
    game.status.character.experience = 150;
    ASSERT_TRUE(ParseCharAwardExp(link, Packet(50, "42000000 64000000")));
    EXPECT_EQ(game.status.character.experience, 50u) << "150 + 100 - 200";
    // A gain beyond the next level too stops one short of it.
    game.status.character.experience = 150;
    // 0x0F4240 is 1,000,000. After the 200 of the first level far more than a level's worth is
    // left, and it is cut to 299, one below 300.
    ASSERT_TRUE(ParseCharAwardExp(link, Packet(50, "42000000 40420F00")));
    EXPECT_EQ(game.status.character.experience, 299u);
}

TEST_F(FightPackets, ALevelUpRefillsHitPointsAndManaToTheNewMaxima)
{
    // Low values in the status and in the record, so that a refill missing from either one fails
    // below.
    game.status.character.hitPoints = 1;
    game.status.character.mana = 1;
    OwnRecord().vitals.hitPoints = 1;
    OwnRecord().vitals.mana = 1;
    // Level 5, with 20 points to spend and the attributes 21 to 25.
    ASSERT_TRUE(ParseCharLevelUp(link, Packet(58, "1400 1500 1600 1700 1800 1900 42000000 05")));
    const StatusRecord& derived = game.status.GetFinalStatus();
    // Guards the checks below: with maxima of 1 the starting values would already match without a
    // refill.
    ASSERT_GT(derived.maxHP, 1u);
    ASSERT_GT(derived.maxMP, 1u);
    EXPECT_EQ(game.status.character.profile.level, 5);
    EXPECT_EQ(game.status.character.stats.attributes.strength, 21);
    EXPECT_EQ(game.status.character.hitPoints, derived.maxHP);
    EXPECT_EQ(game.status.character.mana, derived.maxMP);
    EXPECT_EQ(OwnRecord().vitals.level, 5);
    EXPECT_EQ(OwnRecord().vitals.hitPoints, derived.maxHP);
    EXPECT_EQ(OwnRecord().vitals.maxHitPoints, derived.maxHP);
    EXPECT_EQ(OwnRecord().vitals.mana, derived.maxMP);
}

TEST_F(FightPackets, ABaseClassClearsTheSkillsAndAnAdvancedClassKeepsThemWithItsEffect)
{
    // Class 9 keeps experience and skills and starts the effect; class 17, sent as 0x11, empties
    // both and starts none.
    for (const uint8_t classId : {uint8_t{9}, uint8_t{17}})
    {
        SCOPED_TRACE(static_cast<int>(classId));
        game.status.character.experience = 500;
        game.status.learnedSkills.entries[0] = {.skillId = 0x8101, .grade = 1, .level = 3};
        game.status.learnedSkills.learnedCount = 1;
        // Class 9 leaves an effect here, which the check for class 17 would otherwise find.
        game.effects.classUpgrade = nullptr;
        const std::string body = "00*12 42000000 10000000 05 " + std::string(classId == 9 ? "09" : "11");
        ASSERT_TRUE(ParseCharClassUpgrade(link, Packet(25, body)));
        EXPECT_EQ(game.status.character.profile.classId, classId);
        EXPECT_EQ(OwnRecord().identity.classId, classId);
        if (classId == 17)
        {
            EXPECT_EQ(game.status.character.experience, 0u);
            EXPECT_EQ(game.status.learnedSkills.entries[0].skillId, 0);
            EXPECT_EQ(game.effects.classUpgrade, nullptr);
        }
        else
        {
            EXPECT_EQ(game.status.character.experience, 500u);
            EXPECT_EQ(game.status.learnedSkills.entries[0].skillId, 0x8101);
            EXPECT_NE(game.effects.classUpgrade, nullptr);
        }
    }
}

TEST_F(FightPackets, AStatusEffectOfAnUnknownKindIsIgnoredAndAKnownOneFillsTheOwnTables)
{
    // The id, level 3, the kind, 0x1E = 30 seconds and a byte that switches the effect on or off.
    // Kind 0x4D = 77 is refused, kind 5 is accepted.
    EXPECT_FALSE(ParseCharEnchantInfo(link, Packet(87, "42000000 0300 4D 1E000000 01")));
    EXPECT_TRUE(ParseCharEnchantInfo(link, Packet(87, "42000000 0300 05 1E000000 01")));
    EXPECT_EQ(game.status.effectLevels[5], 3);
    EXPECT_EQ(game.status.effectSeconds[5], 30);
    // The packet still says level 3; the zero in its last byte is what clears the entry.
    EXPECT_TRUE(ParseCharEnchantInfo(link, Packet(87, "42000000 0300 05 1E000000 00")));
    EXPECT_EQ(game.status.effectLevels[5], 0);
}

/// With the scene layer, which makes the models of the creatures that packets add.
class SummonPackets : public FightPackets
{
protected:
    ~SummonPackets() override
    {
        // The models come from the scene layer, so the creatures go first, while the world member
        // still exists.
        creatures.RemoveAll();
        CMonsterMgr::GetInstance().SetMonsters({});
    }

    test::CTestWorld world;
};

TEST_F(SummonPackets, AnOwnSummonServesItsMasterWithTheNationAndStrengthOfItsPrototype)
{
    constexpr uint32_t kSpirit = 0x800103F2; ///< Prototype 1010.
    // Nation, hit points and mana stand in the prototype alone: after the two ids the packet
    // carries just 10, 20 and 30. What the checks find must therefore come from this table.
    const sample::CGameTableSet tables{R"(monster 1010 "Spirit" model=MON_Wolf.GCMDS nation=2 detail=1 hp=300 mp=40)"};
    CMonsterMgr::GetInstance().SetMonsters(sample::TableContents(tables.monsters));

    // The master's id comes first, then the summon's. Since the master is the own character,
    // game.own.summonId is filled as well.
    EXPECT_TRUE(ParseCharSummon(link, Packet(129, "42000000 F2030180 0A00 1400 1E00")));
    EXPECT_EQ(game.own.summonId, static_cast<int32_t>(kSpirit));
    ASSERT_NE(creatures.GetCreature(kSpirit), nullptr);
    const CharData& summoned = *creatures.GetCharDataMgr().GetCharData(kSpirit);
    EXPECT_EQ(summoned.ownerId, static_cast<int32_t>(kOwnId));
    EXPECT_EQ(summoned.identity.nation, 2) << "the nation byte of the prototype, not another of its bytes";
    EXPECT_EQ(summoned.vitals.maxHitPoints, 300);
    EXPECT_EQ(summoned.vitals.mana, 40);
}

TEST_F(FightPackets, TheCastObjectsOfOthersAreCappedAmongTheWorldEffects)
{
    constexpr uint32_t kArcher = 0x43;
    creatures.AddCreatureData(kArcher, {300, 0, 0});
    CEffectMgr& effects = GetEffectMgr();
    const int32_t before = effects.GetWorldEffectCount();
    // The archer's arrow at the own character: the point and 4 bytes, shot 3, weapon type 0, grade 0.
    const Bytes arrow = Packet(56, "00*16 0300 00 00 43000000 42000000");
    // A packet counts as handled even when its arrow is refused, so the cap shows in the effect
    // count and not in the result.
    for (int shot = 0; shot < 8; ++shot)
        EXPECT_TRUE(ParseCharCastObject(link, arrow));
    // One effect more than the cap gets in: eight shots less the two refused leave six, which is
    // kWorldCap + 1.
    EXPECT_EQ(effects.GetWorldEffectCount() - before, CEffectMgr::kWorldCap + 1) << "the last two refused";
    effects.DeleteWorldEffects();
}

TEST_F(FightPackets, ALearnedSkillCountsItsPointAndAnAbilityOnlyItsEntry)
{
    // The id, the skill and the index of its entry. 0x8101 adds a skill point, while 0x1001 in the
    // next packet fills entry 1 and raises learnedCount without one.
    ASSERT_TRUE(ParseCharSkillCreate(link, Packet(23, "42000000 0181 00")));
    ASSERT_TRUE(ParseCharSkillCreate(link, Packet(23, "42000000 0110 01")));
    // A reference, so the checks after each further packet read the current state.
    const LearnedSkillBlock& block = game.status.learnedSkills;
    EXPECT_EQ(block.entries[0].skillId, 0x8101);
    EXPECT_EQ(block.entries[0].level, 1);
    EXPECT_EQ(block.entries[1].skillId, 0x1001);
    EXPECT_EQ(block.skillPoints, 1);
    EXPECT_EQ(block.learnedCount, 2);
    // Raised, then lowered twice: the entry goes and the one after it moves down.
    ASSERT_TRUE(ParseCharSkillCreate(link, Packet(23, "42000000 0181 00")));
    EXPECT_EQ(block.entries[0].level, 2);
    // The first packet takes level 2 down to 1 and the second removes the entry, so 0x1001 moves
    // from index 1 to 0.
    ASSERT_TRUE(ParseCharSkillErase(link, Packet(24, "42000000 0181 00 00 0000")));
    ASSERT_TRUE(ParseCharSkillErase(link, Packet(24, "42000000 0181 00 00 0000")));
    EXPECT_EQ(block.entries[0].skillId, 0x1001);
    EXPECT_EQ(block.learnedCount, 1);
    // An entry beyond the forty does not parse.
    EXPECT_FALSE(ParseCharSkillCreate(link, Packet(23, "42000000 0181 28")));
}

TEST_F(FightPackets, AGradeRaisesThePointsExceptFromTheLastLevelOfGradeThree)
{
    LearnedSkillBlock& block = game.status.learnedSkills;
    // Leaving grade 3 at level 5 gives a point and at level 6 none. Either way the entry goes on
    // at grade 4, level 0.
    for (const auto& [level, points] : {std::pair{5, 1}, std::pair{6, 0}})
    {
        block.entries[0] = {.skillId = 0x8101, .grade = 3, .level = static_cast<uint8_t>(level)};
        block.skillPoints = 0;
        ASSERT_TRUE(ParseCharSkillLock(link, Packet(22, "42000000 0181 00")));
        EXPECT_EQ(block.entries[0].grade, 4);
        EXPECT_EQ(block.entries[0].level, 0);
        EXPECT_EQ(block.skillPoints, points) << "from level " << level;
    }
}
TEST_F(FightPackets, AQuickSlotMoveBeyondTheTwentySlotsIsIgnored)
{
    // Set beforehand to show that a refused reply clears the request too; left set, it would block
    // the next move.
    game.requests.quickSlotMove = true;
    // From quick slot 2 to quick slot 25 (kind 3, index 25).
    EXPECT_FALSE(ParseCharQuickSlotMove(link, Packet(65, "2300 9301 00")));
    EXPECT_FALSE(game.requests.quickSlotMove) << "the next move may be asked for";
    EXPECT_EQ(game.GetPickedItem(), nullptr);
}
TEST_F(SummonPackets, AStatusEffectOnAnEnemyShowsByTheEnemiesSwitches)
{
    // The wolf is an enemy; its model comes from the scene layer.
    constexpr uint32_t kWolf = 0x80000000u | 3;
    const auto added = creatures.AddCreatureData(kWolf, {300, 0, 300});
    // The creature was added without a model, so it needs a model name before LoadCreatureModel
    // can make one.
    added.creature->SetModelName("MON_Wolf.GCMDS");
    ASSERT_NE(creatures.LoadCreatureModel(*added.creature), nullptr);
    CRelationRules::GetInstance().Init();
    CRelationRules::GetInstance().SetMode(RelationMode::Homeland);
    // Makes sure that the wolf counts as an enemy under these rules before the switches are tried.
    ASSERT_EQ(GetRelationToOwnCharacter(kWolf), 0);

    // Both switches show only the enemies' effects: bit 1 of each half of the stored word.
    control.statusEffectDisplay.first = {0, 1, 0, 0};
    control.statusEffectDisplay.second = {0, 1, 0, 0};
    // Kind 0x14 = 20 at level 3 for 30 seconds on the wolf 0x80000003, switched on.
    ASSERT_TRUE(ParseCharEnchantInfo(link, Packet(87, "03000080 0300 14 1E000000 01")));
    const CCreatureEffect& effect = *added.creature->GetEffect();
    ASSERT_EQ(effect.GetBodyEffects().size(), 1u);
    EXPECT_TRUE(effect.GetBodyEffects().front()->script->IsVisible());
    // The rules are one global instance and would carry the Homeland mode into later tests.
    CRelationRules::DestroyInstance();
}
} // namespace
