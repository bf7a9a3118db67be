/*
 * Resolves own swings and received hits in a loaded sample world, where creatures have models,
 * boxes and positions. The fixture swaps the control callbacks: RecordAttack stores in g_sent what
 * would be sent, and two lambdas answer relation and creature type from the id alone. The swing
 * tests place wolves, call ResolveAttack and read g_sent; the last two feed packets of commands 49
 * and 14 to the handlers instead. Game tables and callbacks are global, so the destructor unloads
 * the former and restores the latter.
 */
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/element/EffectObject.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCallbacks.h"
#include "client/game/creature/CharData.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "common/base/ManualClock.h"
#include "tests/client/game/handlers/WorldState.h"
#include "tests/support/Environment.h"
#include "tests/support/world/TestWorld.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <cmath>
#include <vector>

namespace
{
constexpr uint16_t kPlainAttack = 0;
constexpr uint16_t kSkill = 0x8101;
/// Beyond the ids that the effects of a few swings take.
constexpr int32_t kEffectIdsLookedAt = 256;

struct SentAttack
{
    // The attack id as it was sent; for a skill it is the skill id.
    uint32_t word = 0;
    int32_t count = 0;
    std::vector<int32_t> targets;
};

// At namespace scope because RecordAttack has no access to the fixture. Attacks pile up across
// calls, so a test clears the list before it counts again.
std::vector<SentAttack> g_sent;

bool RecordAttack(const OwnAttack& attack)
{
    const auto& ids = attack.targets.ids;
    // Copies the whole id container and not just the first count entries, so a loop over targets
    // also sees what lies beyond count.
    g_sent.push_back({attack.attack.attackId, attack.targets.count, std::vector<int32_t>(ids.begin(), ids.end())});
    return true;
}

/// The own character stands in the sample village among wolves that count as hostile.
class AttackResolution : public test::WorldState
{
protected:
    AttackResolution()
    {
        // EXPECT and not ASSERT: the fatal macros return from the function in a way that a
        // constructor does not allow.
        EXPECT_TRUE(LoadGameTables(test::SampleInstall(), "ENG"));
        world.MoveTo(test::kSampleVillage + CVector3{0, 300, -600});
        const auto own = creatures.AddPlayerCreature(kOwnId, "Me", "PC_MAN.GCMDS", "FACE01", "HAIR01", {}, 0, 0,
                                                     test::kSampleVillage, 0.0f, false);
        EXPECT_TRUE(own.creature && own.creature->GetModel());
        creatures.SetControlledCreature(own.creature);
        // Has to come before the reset below, which wipes the one global set that the destructor
        // restores.
        saved = GetControlCallbacks();
        ControlCallbacks& callbacks = GetControlCallbacks();
        callbacks = {};
        callbacks.SendOwnAttack = RecordAttack;
        callbacks.GetRelationToOwnCharacter = [](int32_t id) { return id == static_cast<int32_t>(kOwnId) ? 2 : 0; };
        // Monster ids have the top bit set and are negative as int32_t, so 0x80020001 gets type 2
        // and the own id type 0.
        callbacks.GetCreatureTypeFromId = [](int32_t id) { return id < 0 ? 2 : 0; };
        g_sent.clear();
    }

    ~AttackResolution() override
    {
        GetControlCallbacks() = saved;
        UnloadGameTables();
    }

    /// Wolves on a circle around the player, at a distance that the default box reaches.
    void AddWolves(int count, float distance)
    {
        for (int i = 0; i < count; ++i)
        {
            // Evenly spaced from the +x side: a single wolf stands at angle 0, two stand on
            // opposite sides.
            const float angle = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(count);
            // Counts in the bits above the prototype: i = 0 gives 0x80020001 and i = 10 gives
            // 0x800C0001, so ids differ while the low word stays prototype 1.
            const uint32_t id = 0x80010001u + (static_cast<uint32_t>(i + 1) << 16);
            const CVector3 at =
                test::kSampleVillage + CVector3{distance * std::cos(angle), 0, distance * std::sin(angle)};
            const auto added = creatures.AddCreature(id, "Grey Wolf", "MON_Wolf.GCMDS", at, 0.0f, false, 0);
            // A failed ASSERT leaves this helper but not the test, so callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(added.creature && added.creature->GetModel());
        }
    }

    CManualClock clock;
    test::CTestWorld world;
    CCharacterControl control;
    ControlCallbacks saved;
};

TEST_F(AttackResolution, ASwingAmongElevenWolvesListsTen)
{
    ASSERT_NO_FATAL_FAILURE(AddWolves(11, 100));
    // The false near the end turns the area test off, so the facing does not thin out the eleven
    // wolves and the limit of ten is what cuts the list.
    EXPECT_TRUE(control.ResolveAttack(kPlainAttack, 0, 0, 1, 0, 0, false, true));
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0].count, 10);
    for (const int32_t id : g_sent[0].targets)
        EXPECT_NE(id, 0);
}

TEST_F(AttackResolution, AHitAndAStrongHitScatterSparksFromTheirFilesOfTheInstall)
{
    ASSERT_NO_FATAL_FAILURE(AddWolves(1, 100));
    for (const float strength : {0.0f, 1.0f})
    {
        SCOPED_TRACE(strength);
        CEffectMgr& effects = GetEffectMgr();
        // Read anew each round, because sparks of the previous round may still be alive.
        const size_t before = effects.GetEffectObjectCount();
        EXPECT_TRUE(control.ResolveAttack(kPlainAttack, 0, 0, 1, 0, strength, false, true));
        ASSERT_EQ(effects.GetEffectObjectCount(), before + 1) << "the hit scatters one set of sparks";
        // Counts the live effects that have a file, to compare with the number of live effects. An
        // effect with an id of 256 or more would be missed here and fail the comparison.
        size_t withFiles = 0;
        for (int32_t id = 0; id < kEffectIdsLookedAt; ++id)
            if (const CEffectObject* sparks = effects.GetEffectObject(id); sparks && sparks->GetFile())
                ++withFiles;
        EXPECT_EQ(withFiles, effects.GetEffectObjectCount()) << "sparks without a file to play";
    }
}

TEST_F(AttackResolution, AMissedPlainAttackSendsNothingAndAMissedSkillSendsNoTargets)
{
    ASSERT_NO_FATAL_FAILURE(AddWolves(2, 2000));
    // At 2000 units nothing is in reach. A plain blow then reports false and sends nothing, while
    // the skill below reports true and goes out with a count of 0.
    EXPECT_FALSE(control.ResolveAttack(kPlainAttack, 0, 0, 1, 0, 0, true, true));
    EXPECT_TRUE(g_sent.empty());
    EXPECT_TRUE(control.ResolveAttack(kSkill, 0, 0, 1, 0, 0, true, true));
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0].word, kSkill);
    EXPECT_EQ(g_sent[0].count, 0);
}

TEST_F(AttackResolution, OnlyHostileCreaturesInFrontAreHitWhenTheAreaCounts)
{
    // Facing -z: one wolf in front, one behind.
    const auto front = creatures.AddCreature(0x80010001u + (1 << 16), "Grey Wolf", "MON_Wolf.GCMDS",
                                             test::kSampleVillage + CVector3{0, 0, -100}, 0.0f, false, 0);
    const auto behind = creatures.AddCreature(0x80010001u + (2 << 16), "Grey Wolf", "MON_Wolf.GCMDS",
                                              test::kSampleVillage + CVector3{0, 0, 100}, 0.0f, false, 0);
    ASSERT_TRUE(front.creature && behind.creature);
    // Set before the swing, because the facing decides which of the two wolves passes the area
    // test.
    creatures.GetControlledCreature()->GetModel()->SetDirection(0);
    EXPECT_TRUE(control.ResolveAttack(kPlainAttack, 0, 0, 1, 0, 0, true, true));
    ASSERT_EQ(g_sent.size(), 1u);
    ASSERT_EQ(g_sent[0].count, 1);
    EXPECT_EQ(static_cast<uint32_t>(g_sent[0].targets[0]), front.creature->GetId());

    g_sent.clear();
    EXPECT_TRUE(control.ResolveAttack(kPlainAttack, 0, 0, 1, 0, 0, false, true));
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0].count, 2) << "without the area test the one behind is hit as well";
}

TEST_F(AttackResolution, TheBlowReachesTheBoxCornersBy210UnitsAndNotTheUntouchablePrototypesOrThoseFarBelow)
{
    // The wolf faces the default way, so the attacker lies at the offset in its box's frame, mirrored.
    struct Case
    {
        // Added to the player's position to place the wolf.
        CVector3 offset;
        uint16_t prototype;
        bool hit;
        const char* what;
    };
    // Beside the corner, 244 - 35 = 209 and 247 - 35 = 212 lie on either side of the reach of 210.
    // Downwards 299 hits and 300 does not, so that bound is strict. Prototypes 3101 and 3499 are
    // untouchable, and 3500 is hit again.
    const Case cases[] = {
        {{244, 0, 65}, 1, true, "209 beside the corner (35, 65)"},
        {{247, 0, 65}, 1, false, "212 beside it"},
        {{0, -299, 20}, 1, true, "in the box, 299 below"},
        {{0, -300, 20}, 1, false, "in the box, 300 below"},
        {{0, 0, 20}, 3101, false, "prototype 3101"},
        {{0, 0, 20}, 3499, false, "prototype 3499"},
        {{0, 0, 20}, 3500, true, "prototype 3500"},
    };
    uint32_t next = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh number above the prototype for each case: the fifth, prototype 3101 = 0x0C1D,
        // gets 0x80050C1D.
        const uint32_t id = 0x80000000u | (next++ << 16) | c.prototype;
        const auto wolf =
            creatures.AddCreature(id, "Grey Wolf", "MON_Wolf.GCMDS", test::kSampleVillage + c.offset, 0.0f, false, 0);
        ASSERT_TRUE(wolf.creature && wolf.creature->GetModel());
        g_sent.clear();
        // A plain blow without a target sends nothing, so the number of attacks sent tells whether
        // the wolf was hit.
        control.ResolveAttack(kPlainAttack, 0, 0, 1, 0, 0, false, true);
        EXPECT_EQ(g_sent.size(), c.hit ? 1u : 0u);
        // The next case must find its wolf alone, or this one could be hit in its place.
        creatures.DeleteCreature(id, true);
    }
}

TEST_F(AttackResolution, AQueuedHitIsKeptOnceAndDroppedAfterOnePassWithoutItsBlow)
{
    ASSERT_NO_FATAL_FAILURE(AddWolves(1, 100));
    const int32_t wolf = static_cast<int32_t>(0x80010001u + (1 << 16));
    control.AddHitRecord(wolf, static_cast<int32_t>(kOwnId), 0);
    control.AddHitRecord(wolf, static_cast<int32_t>(kOwnId), 0);
    EXPECT_EQ(control.GetHitRecords().size(), 1u);
    // No swing is under way that would bring the blow, so a single pass discards the record.
    control.ShowPendingHits();
    EXPECT_TRUE(control.GetHitRecords().empty());
}
TEST_F(AttackResolution, AMonsterAttackingFromOutOfViewJoinsTheRegistryFacingItsVictim)
{
    // This fixture's destructor does not clear the global pointer, so the test does so itself,
    // right after the packet and before an ASSERT can leave the test.
    SetCharacterControl(&control);
    // At (100, 10, 50) metres, facing 1 as the server holds it.
    constexpr uint32_t kStranger = 0x80090001;
    // The floats 100, 10, 50 and 1, the attacker 0x80090001, the own id 0x42 as defender, the
    // sixteen-byte record, then 0x0180 = 384 hit points, no mana, two zero bytes and judgement 0.
    const Bytes packet = Packet(49, "0000C842 00002041 00004842 0000803F 01000980 42000000 00*16 8001 0000 0000 00");
    CGameEventHandler link;
    EXPECT_TRUE(ParseCharAttacked(link, packet));
    SetCharacterControl(nullptr);
    TAVCreature* stranger = creatures.GetCreature(kStranger);
    ASSERT_NE(stranger, nullptr);
    // The packet counts in metres and the world in hundredths of one, so 100 becomes 10000.
    EXPECT_FLOAT_EQ(stranger->GetPosition().x, 10000.0f);
    EXPECT_FLOAT_EQ(stranger->GetPosition().z, 5000.0f);
    // The model keeps its direction within a turn.
    EXPECT_NEAR(std::remainder(stranger->GetDirection() - (-1.0f - 1.5707964f), 2 * 3.14159265f), 0.0f, 1e-5f);
    const CharData* record = creatures.GetCharDataMgr().GetCharData(kStranger);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->targetId, static_cast<int32_t>(kOwnId));
    EXPECT_EQ(stranger->channels.upper, CreatureAction::Attack);
}
TEST_F(AttackResolution, ADestructibleMonsterPassesItsDamageStagesAndIsRemovedAtZero)
{
    MonsterProtoType statue{};
    statue.id = 2;
    statue.kind = MonsterKind::Structure;
    // Replaces the table that the constructor loaded. Prototype 2 matches the low word of kStatue.
    CMonsterMgr::GetInstance().SetMonsters(sample::TableContents(std::vector<MonsterProtoType>{statue}));
    constexpr uint32_t kStatue = 0x80050002;
    const auto added = creatures.AddCreature(kStatue, "Statue", "MON_Wolf.GCMDS",
                                             test::kSampleVillage + CVector3{100, 0, 0}, 0.0f, false, 0);
    ASSERT_TRUE(added.creature && added.creature->GetModel());
    SetCharacterControl(&control);
    CGameEventHandler link;
    // The own attack leaves the statue at 60, 30 and 0 of 100 hit points.
    const auto attack = [&](const char* hitPoints) {
        // One entry for 0x80050002 with a maximum of 0x0064 = 100, the hit points left, and an
        // amount of 0x000A = 10. The amount is the same in the three calls, so the stages follow
        // from the hit points.
        return ParseCharAttack(link, Packet(14, std::string("42000000 00*16 9001 C800 0000 00 01 02000580 6400") +
                                                    hitPoints + "0000 0000 0000 0A00 00"));
    };
    // 0x3C = 60 hit points play action 58, and 0x1E = 30 play action 60.
    EXPECT_TRUE(attack("3C00"));
    EXPECT_EQ(added.creature->channels.upper, 58u);
    EXPECT_TRUE(attack("1E00"));
    EXPECT_EQ(added.creature->channels.upper, 60u);
    // This call takes the creature out of the registry, so added.creature must not be read after
    // it and the last check goes by id.
    EXPECT_TRUE(attack("0000"));
    SetCharacterControl(nullptr);
    EXPECT_EQ(creatures.GetCreature(kStatue), nullptr) << "removed, not left dying";
}
} // namespace
