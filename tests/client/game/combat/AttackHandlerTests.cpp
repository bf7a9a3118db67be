/*
 * Builds fight packets by hand, feeds them to the handlers of commands 14, 48 and 49, and checks
 * what they leave in the creature records, the own status and the floating damage numbers. The
 * fixture puts the own character and a wolf into the registry and registers the character control
 * that queues other attackers' hits. Le and Entry produce hex text, OwnAttack and Attacked wrap it
 * into a packet, and Record and Numbers read the result back. Changes are measured against the
 * record as the previous packet left it, so a test sets the record again before it repeats a blow.
 */
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "common/base/GameClock.h"
#include "tests/client/game/handlers/WorldState.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <vector>

namespace
{
// The low 16 bits of a monster's id are its prototype and the bits above tell creatures apart:
// 0x80010001 belongs to prototype 1, 0x80020002 to prototype 2.
constexpr uint32_t kWolf = 0x80010001;
constexpr uint32_t kStatue = 0x80020002; ///< Prototype 2 is destructible.

/// Little-endian hex of a value of that many bytes.
std::string Le(uint64_t value, int bytes)
{
    std::string out;
    // Goes from the lowest byte up, so Le(300, 2), with 300 = 0x012C, gives 2C 01.
    for (int i = 0; i < bytes; ++i)
    {
        // Room for two digits, the space and the terminator.
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned>(value >> (8 * i) & 0xFF));
        out += byte;
    }
    return out;
}

/// One target entry of commands 14 and 48.
std::string Entry(uint32_t id, uint16_t maxHitPoints, uint16_t hitPoints, uint16_t amount, uint8_t judgement)
{
    // 17 bytes: the id, both hit point values, six zero bytes, the amount and the judgement. The
    // amount travels apart from the hit points, so a test can let the two disagree.
    return Le(id, 4) + Le(maxHitPoints, 2) + Le(hitPoints, 2) + "0000 0000 0000 " + Le(amount, 2) + Le(judgement, 1);
}

// Sixteen zero bytes, the attack record of a blow without a skill. The skill test at the end
// writes the same sixteen bytes with a skill id and a grade byte in front.
const std::string kPlainRecord = "00*16 ";

/// The own character and a wolf in view, with the character control that queues the hits.
class AttackResults : public test::WorldState
{
protected:
    AttackResults()
    {
        SetCharacterControl(&control);
        creatures.AddCreatureData(kOwnId, {});
        creatures.AddCreatureData(kWolf, {300, 0, 0});
        // The same 400 that OwnAttack's reply carries, so an own attack by itself changes no hit
        // points of the attacker.
        Record(kOwnId).vitals.hitPoints = 400;
        Record(kWolf).vitals.hitPoints = 120;
        MonsterProtoType wolf{};
        wolf.id = 1;
        MonsterProtoType statue{};
        statue.id = 2;
        statue.kind = MonsterKind::Structure;
        CMonsterMgr::GetInstance().SetMonsters(sample::TableContents(std::vector<MonsterProtoType>{wolf, statue}));
    }

    ~AttackResults() override
    {
        // Runs before the members are destroyed, so the global pointer does not outlive the
        // control.
        SetCharacterControl(nullptr);
        CMonsterMgr::GetInstance().SetMonsters({});
    }

    // The id must have a record, since the pointer is dereferenced at once. A check for a removed
    // creature asks the manager itself.
    CharData& Record(uint32_t id) { return *creatures.GetCharDataMgr().GetCharData(id); }

    std::vector<DamageNumberRecord> Numbers(uint32_t id)
    {
        // Copies, oldest first, so the result stays valid when a later packet adds numbers or
        // removes the creature.
        std::vector<DamageNumberRecord> numbers;
        for (const auto& record : creatures.GetCreature(id)->GetDamageNumbers()->GetRecords())
            numbers.push_back(*record);
        return numbers;
    }

    /// Command 14 from the own character with these entries.
    bool OwnAttack(const std::string& entries, int count)
    {
        // 0x0190 = 400 hit points and 0x00C8 = 200 mana left to the attacker, two zero bytes, the
        // attacker's own judgement 0, then the count. The count must match the entries, or the
        // packet does not parse.
        const Bytes packet = Packet(14, Le(kOwnId, 4) + kPlainRecord + "9001 C800 0000 00 " + Le(count, 1) + entries);
        return ParseCharAttack(link, packet);
    }

    /// Command 49 on the defender, by the attacker, leaving these values.
    bool Attacked(uint32_t attacker, uint32_t defender, uint16_t hitPoints, uint16_t mana, uint8_t judgement)
    {
        // The first sixteen bytes are the attacker's position and facing, all zero here.
        const Bytes packet = Packet(49, "00*12 00000000 " + Le(attacker, 4) + Le(defender, 4) + kPlainRecord +
                                            Le(hitPoints, 2) + Le(mana, 2) + "0000 " + Le(judgement, 1));
        return ParseCharAttacked(link, packet);
    }

    CCharacterControl control;
    CGameEventHandler link;
};

TEST_F(AttackResults, ACriticalHitShowsALargeNumberAndTheBroadcastHalfSized)
{
    ASSERT_TRUE(OwnAttack(Entry(kWolf, 120, 30, 90, 4), 1));
    auto numbers = Numbers(kWolf);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].kind, 4);
    EXPECT_EQ(numbers[0].value, 90);
    EXPECT_EQ(numbers[0].scale, 1.0f);
    EXPECT_EQ(numbers[0].timeLeft, 1500);
    EXPECT_EQ(Record(kWolf).vitals.hitPoints, 30u);
    EXPECT_TRUE(control.GetHitRecords().empty()) << "the own hits show at once";

    const uint32_t other = 0x300;
    creatures.AddCreatureData(other, {});
    // False is the expected result although the packet takes effect: the number and the queued
    // record checked below both come from it.
    EXPECT_FALSE(
        ParseCharAttackInfo(link, Packet(48, Le(other, 4) + kPlainRecord + "01 " + Entry(kWolf, 120, 20, 10, 0))));
    numbers = Numbers(kWolf);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[1].scale, 0.5f);
    EXPECT_EQ(numbers[1].value, 10);
    ASSERT_EQ(control.GetHitRecords().size(), 1u) << "another's hit waits for its blow";
    EXPECT_EQ(control.GetHitRecords()[0].attacker, static_cast<int32_t>(other));
}

TEST_F(AttackResults, AHealOnTheDefenderShowsHitPointsLeftOfManaAndAHealOfNothingSaysSo)
{
    Record(kOwnId).vitals.mana = 50;
    // Hit points go from 400 to 450 and mana from 50 to 80, which gives 50 on side 1 and 30 on
    // side 2. Both are differences from the record, since the packet carries just the new values.
    ASSERT_TRUE(Attacked(0x300, kOwnId, 450, 80, 5));
    const auto numbers = Numbers(kOwnId);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0].kind, 5);
    EXPECT_EQ(numbers[0].value, 50);
    EXPECT_EQ(numbers[0].side, 1);
    EXPECT_EQ(numbers[1].kind, 6);
    EXPECT_EQ(numbers[1].value, 30);
    EXPECT_EQ(numbers[1].side, 2);
    EXPECT_EQ(game.status.character.hitPoints, 450);
    EXPECT_EQ(game.status.character.mana, 80);
}

TEST_F(AttackResults, TheAttackersOwnManaGainShowsTheHitPointsBesideItOnlyWhenTheyRose)
{
    Record(kOwnId).vitals.mana = 170;
    // The reply leaves the attacker 400 hit points and 200 mana, with its own judgement 6.
    ASSERT_TRUE(ParseCharAttack(link, Packet(14, Le(kOwnId, 4) + kPlainRecord + "9001 C800 0000 06 00")));
    // The hit points stay at 400, so the mana gain of 200 - 170 = 30 stands alone on side 0.
    auto numbers = Numbers(kOwnId);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].kind, 6);
    EXPECT_EQ(numbers[0].value, 30);
    EXPECT_EQ(numbers[0].side, 0);

    // The first number is still there, so the new ones are at index 1 and 2. Now the hit points
    // rise from 390 to 400 as well, which moves the mana number to side 2 and puts 10 on side 1.
    Record(kOwnId).vitals.mana = 170;
    Record(kOwnId).vitals.hitPoints = 390;
    ASSERT_TRUE(ParseCharAttack(link, Packet(14, Le(kOwnId, 4) + kPlainRecord + "9001 C800 0000 06 00")));
    numbers = Numbers(kOwnId);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[1].kind, 6);
    EXPECT_EQ(numbers[1].side, 2);
    EXPECT_EQ(numbers[2].kind, 5);
    EXPECT_EQ(numbers[2].value, 10);
    EXPECT_EQ(numbers[2].side, 1);
}

TEST_F(AttackResults, OnTheTargetsOfTheOwnAttackOnlyAReflectionShowsTheHitPointChangeBesideIt)
{
    struct Case
    {
        uint8_t judgement;
        std::vector<std::pair<int32_t, int32_t>> kindAndSide;
    };
    // The wolf falls from 120 to 100 hit points in each case.
    const Case cases[] = {
        {6, {{6, 0}}},
        {11, {{11, 2}, {0, 1}}},
    };
    for (const Case& c : cases)
    {
        // Undoes the previous case, whose packet left the record at 100 and its numbers on the
        // creature.
        Record(kWolf).vitals.hitPoints = 120;
        creatures.GetCreature(kWolf)->GetDamageNumbers()->Clear();
        // The amount 30 differs from the fall of 20, which shows that the first number takes the
        // packet's amount and not the change in the record.
        ASSERT_TRUE(OwnAttack(Entry(kWolf, 120, 100, 30, c.judgement), 1));
        const auto numbers = Numbers(kWolf);
        ASSERT_EQ(numbers.size(), c.kindAndSide.size()) << "judgement " << int{c.judgement};
        for (size_t i = 0; i < numbers.size(); ++i)
        {
            EXPECT_EQ(numbers[i].kind, c.kindAndSide[i].first) << "judgement " << int{c.judgement};
            EXPECT_EQ(numbers[i].side, c.kindAndSide[i].second) << "judgement " << int{c.judgement};
        }
        EXPECT_EQ(numbers[0].value, 30);
    }
}

TEST_F(AttackResults, ADestructibleMonsterIsRemovedAtZeroWhereAnotherDies)
{
    creatures.AddCreatureData(kStatue, {});
    ASSERT_TRUE(OwnAttack(Entry(kStatue, 100, 60, 40, 0), 1));
    EXPECT_EQ(Record(kStatue).vitals.hitPoints, 60u);
    // One packet ends both creatures: the statue's entry removes it from the registry, and the
    // wolf's entry after it still applies.
    ASSERT_TRUE(OwnAttack(Entry(kStatue, 100, 0, 60, 0) + Entry(kWolf, 120, 0, 120, 0), 2));
    EXPECT_EQ(creatures.GetCreature(kStatue), nullptr);
    ASSERT_NE(creatures.GetCreature(kWolf), nullptr);
    EXPECT_TRUE(creatures.GetCreature(kWolf)->motion.dead);

    // The attack notice on one creature ends it the same way, its record gone with it.
    creatures.AddCreatureData(kStatue, {});
    Record(kStatue).vitals.hitPoints = 30;
    ASSERT_TRUE(Attacked(0x300, kStatue, 0, 20, 0));
    EXPECT_EQ(creatures.GetCreature(kStatue), nullptr);
    EXPECT_EQ(creatures.GetCharDataMgr().GetCharData(kStatue), nullptr);
}

TEST_F(AttackResults, AnInterruptionOfAnyDefenderEndsTheOwnCharge)
{
    TAVCreature& own = *creatures.GetCreature(kOwnId);
    own.motion.casting = true;
    control.charge.stage = 2;
    // Judgement 16 strikes the wolf, and the own character is neither attacker nor defender, yet
    // its charge ends.
    ASSERT_TRUE(Attacked(0x300, kWolf, 100, 0, 16));
    EXPECT_FALSE(own.motion.casting);
    EXPECT_EQ(control.charge.stage, 0);
    EXPECT_TRUE(Numbers(kWolf).empty()) << "the interruption floats no number";
}

TEST_F(AttackResults, AHitThatBreaksTheChargeBlendsTheSkyOnlyInTheScenesDaylight)
{
    TAVCreature& own = *creatures.GetCreature(kOwnId);
    // Where the game clock and the scene disagree, as after a zone entry, the scene's hour is the one that is seen.
    const struct
    {
        // The first two rows swap noon and 20, so a handler that read the clock would fail both.
        // In the third the clock stands at noon and the scene's 9 still gives no blend.
        float sceneHour;
        uint32_t clockHour;
        bool blends;
    } cases[] = {{12, 20, true}, {20, 12, false}, {9, 12, false}};
    for (const auto& c : cases)
    {
        // Ends the blend of an earlier case; otherwise the second case could still see the first
        // one's.
        ResetCameraEffects();
        SetGameClock(c.clockHour * kGameHourMilliseconds);
        UpdateGameClock();
        CSceneLayer::HourOfDay = c.sceneHour;
        own.motion.casting = true;
        ASSERT_TRUE(Attacked(0x300, kOwnId, 350, 0, 0));
        EXPECT_FALSE(own.motion.casting) << c.sceneHour;
        EXPECT_EQ(IsWeatherBlendRunning(), c.blends) << c.sceneHour;
    }
    ResetCameraEffects();
    // HourOfDay is static and would carry the last case's hour into later tests.
    CSceneLayer::HourOfDay = 0;
}

TEST_F(AttackResults, TheOwnDeathInZone16StartsTheCountdown)
{
    // A monster without a model ends the notice before the hit points; a player's attack goes on.
    network.zone.zone = 16;
    ASSERT_TRUE(Attacked(0x300, kOwnId, 0, 0, 0));
    EXPECT_TRUE(creatures.GetCreature(kOwnId)->motion.dead);
    EXPECT_EQ(game.status.character.hitPoints, 0);
    EXPECT_EQ(game.countdowns.respawn, 60000);
}

TEST_F(AttackResults, RepliesThatDoNotParseChangeNothing)
{
    // The fixed part takes 28 bytes and an entry 17, so a count of 2 calls for 62 bytes where 45
    // arrive. The entry that did arrive is complete and still must not touch the wolf.
    EXPECT_FALSE(ParseCharAttack(
        link, Packet(14, Le(kOwnId, 4) + kPlainRecord + "9001 C800 0000 00 02" + Entry(kWolf, 120, 0, 120, 0))))
        << "two entries announced, one sent";
    EXPECT_EQ(Record(kWolf).vitals.hitPoints, 120u);
    // Twenty bytes end after the attacker's id, where 47 are needed.
    EXPECT_FALSE(ParseCharAttacked(link, Packet(49, "00*20")));
    EXPECT_EQ(Record(kOwnId).vitals.hitPoints, 400u);
}
} // namespace

namespace
{
TEST_F(AttackResults, AGradeBeyondTheSkillsFiveShowsNoHitEffect)
{
    SkillGradeInfo grade{.type = SkillType::Cast, .id = 0x8101};
    grade.effect.Assign("e_slash_hit.esf");
    CSkillMgr::GetInstance().SetSkills(sample::OneSkillTable(grade));
    CEffectMgr& effects = GetEffectMgr();
    // Returns how many world effects this one blow added, so what an earlier call left does not
    // count.
    const auto strike = [&](const char* gradeByte) {
        const int32_t before = effects.GetWorldEffectCount();
        // The grade sits in bits 4 to 6 of the third byte: 0x40 gives 4 and 0x70 gives 7, beyond
        // the grades 0 to 4.
        const Bytes packet = Packet(14, Le(kOwnId, 4) + "0181 " + gradeByte + " 00 00*12 9001 C800 0000 00 01" +
                                            Entry(kWolf, 120, 100, 20, 0));
        EXPECT_TRUE(ParseCharAttack(link, packet));
        return effects.GetWorldEffectCount() - before;
    };
    EXPECT_EQ(strike("40"), 1) << "grade 4, the last";
    EXPECT_EQ(strike("70"), 0) << "grade 7 of the three bits";
    // The skill table and the effects belong to global managers, so they are emptied for the tests
    // that follow.
    CSkillMgr::GetInstance().SetSkills({});
    effects.DeleteWorldEffects();
}
} // namespace
