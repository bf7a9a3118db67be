/*
 * Drives the character control's pass over creatures placed in the sample village and reads the
 * outcome from their scene entries, skins and motion state. Tests on CreaturePass set a creature
 * up, call UpdateAllCreatures and then look at what the pass wrote, with a manual clock where time
 * matters. The later tests need no rendered world and call the slide, timed flag and jump methods
 * on a creature directly.
 */
#include "client/engine/character/mesh/SkinMesh.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/gamedata/GameTables.h"
#include "common/base/ManualClock.h"
#include "tests/client/game/handlers/WorldState.h"
#include "tests/support/Environment.h"
#include "tests/support/world/TestWorld.h"

namespace
{
constexpr uint32_t kWolf = 0x80010001;
constexpr uint32_t kOther = 0x200;
constexpr uint8_t kConcealed = 11;

/// The own character and the others stand in the sample village, with the character control's pass over them.
class CreaturePass : public test::WorldState
{
protected:
    // The members exist before this body runs, so the clock and world are ready when the own
    // character is added. The checks are EXPECT because ASSERT returns from its function and
    // cannot be used in a constructor.
    CreaturePass()
    {
        EXPECT_TRUE(LoadGameTables(test::SampleInstall(), "ENG"));
        world.MoveTo(test::kSampleVillage + CVector3{0, 300, -600});
        TAVCreature* own = AddPlayer(kOwnId, test::kSampleVillage);
        creatures.SetControlledCreature(own);
    }

    // The body runs before the members and the WorldState base are destroyed, so the registry is
    // still installed when the tables are unloaded.
    ~CreaturePass() override { UnloadGameTables(); }

    // It returns a value, which rules out ASSERT here. A failure is recorded and the pointer still
    // handed back, so callers that use it should check it first.
    TAVCreature* AddPlayer(uint32_t id, const CVector3& position)
    {
        const auto added = creatures.AddPlayerCreature(id, "Someone", "PC_MAN.GCMDS", "FACE01", "HAIR01", {}, 0, 0,
                                                       position, 0.0f, false);
        EXPECT_TRUE(added.creature && added.creature->GetModel()) << std::hex << id;
        return added.creature;
    }

    // The entry is returned by value: it is a snapshot of the moment, so it has to be fetched
    // again after a further pass.
    CharacterEntry EntryOf(TAVCreature& creature) { return CSceneLayer::GetCharacterEntry(creature.GetModel()); }

    CManualClock clock;
    test::CTestWorld world;
    CCharacterControl control;
};

TEST_F(CreaturePass, ADeadMonsterFadesOverAHundredFramesAndIsThenRemoved)
{
    const auto added = creatures.AddCreature(kWolf, "Grey Wolf", "MON_Wolf.GCMDS",
                                             test::kSampleVillage + CVector3{200, 0, 0}, 0.0f, false, 0);
    ASSERT_TRUE(added.creature && added.creature->GetModel());
    added.creature->motion.removalCountdown = 1.0f;
    // The loop makes 98 passes. From 1.0 at 0.01 a pass, that leaves an alpha of 0.02, and the
    // wolf must still be registered.
    for (int frame = 1; frame < 99; ++frame)
        control.UpdateAllCreatures(0);
    ASSERT_NE(creatures.GetCreature(kWolf), nullptr);
    EXPECT_NEAR(EntryOf(*creatures.GetCreature(kWolf)).alpha, 0.02f, 0.001f);
    // Up to three more passes are allowed, since repeated float subtraction may reach zero a frame
    // early or late. The loop stops as soon as the wolf is gone.
    for (int frame = 99; frame <= 101 && creatures.GetCreature(kWolf) != nullptr; ++frame)
        control.UpdateAllCreatures(0);
    EXPECT_EQ(creatures.GetCreature(kWolf), nullptr);
}

TEST_F(CreaturePass, AConcealedFriendShowsHalfSeenAndAConcealedWolfNotAtAll)
{
    TAVCreature* other = AddPlayer(kOther, test::kSampleVillage + CVector3{150, 0, 0});
    const auto wolf = creatures.AddCreature(kWolf, "Grey Wolf", "MON_Wolf.GCMDS",
                                            test::kSampleVillage + CVector3{-150, 0, 0}, 0.0f, false, 0);
    ASSERT_TRUE(other && wolf.creature);
    CEnchantFlags concealed;
    concealed.Set(kConcealed);
    // Both creatures get the same flag, so the difference in the result comes from what they are:
    // the player is drawn at half alpha, the monster is hidden.
    other->GetEffect()->UpdateEnchantEffects(concealed, false, 0, 0);
    wolf.creature->GetEffect()->UpdateEnchantEffects(concealed, false, 0, 0);

    control.UpdateAllCreatures(0);
    EXPECT_EQ(EntryOf(*other).visible, 1);
    EXPECT_EQ(EntryOf(*other).alpha, 0.5f);
    EXPECT_EQ(EntryOf(*wolf.creature).visible, 0);
    // The own character has no flag set, and its alpha stays at -1, outside the range of a real
    // alpha.
    EXPECT_EQ(EntryOf(*creatures.GetControlledCreature()).alpha, -1.0f);
}

TEST_F(CreaturePass, TheLevelOfDetailFollowsTheDistanceFromTheCamera)
{
    // This must equal the camera position set in the constructor; if one moves without the other,
    // the distances in the table no longer hold.
    const CVector3 eye = test::kSampleVillage + CVector3{0, 300, -600};
    const struct
    {
        float distance;
        int level;
    } places[] = {{1700, 0}, {1800, 0}, {1900, 1}, {3000, 1}, {3100, 2}, {4500, 2}, {4600, 3}};
    std::vector<TAVCreature*> others;
    for (size_t i = 0; i < std::size(places); ++i)
    {
        // At the camera's height along x, so that the distance is the one in the table.
        const CVector3 at = eye + CVector3{places[i].distance, 0, 0};
        others.push_back(AddPlayer(kOther + static_cast<uint32_t>(i), at));
    }
    control.UpdateAllCreatures(0);
    for (size_t i = 0; i < std::size(places); ++i)
    {
        ASSERT_NE(others[i]->GetModel()->GetSkin(), nullptr);
        EXPECT_EQ(others[i]->GetModel()->GetSkin()->GetLevel(), places[i].level) << places[i].distance;
    }
}

TEST_F(CreaturePass, CreaturesThatComeAndGoBetweenPassesAreTakenAsTheyAre)
{
    TAVCreature* first = AddPlayer(kOther, test::kSampleVillage + CVector3{150, 0, 0});
    ASSERT_NE(first, nullptr);
    control.UpdateAllCreatures(0);
    // Deleted after a pass has handled it, so the next pass must not reach for the old creature
    // while it takes in the new one.
    creatures.DeleteCreature(kOther, false);
    CEnchantFlags concealed;
    concealed.Set(kConcealed);
    TAVCreature* second = AddPlayer(kOther + 1, test::kSampleVillage + CVector3{-150, 0, 0});
    ASSERT_NE(second, nullptr);
    second->GetEffect()->UpdateEnchantEffects(concealed, false, 0, 0);
    control.UpdateAllCreatures(0);
    EXPECT_EQ(EntryOf(*second).alpha, 0.5f) << "the newcomer was seen by the pass";

    // A registry of its own, as a test or a new world would install: the pass looks its creatures up afresh.
    {
        CCreatureManager other;
        SetCreatureMgr(&other);
        control.UpdateAllCreatures(0);
        // The fixture's registry goes back before the block ends, because the installed pointer
        // would otherwise refer to a destroyed local object.
        SetCreatureMgr(&creatures);
    }
    control.UpdateAllCreatures(0);
    EXPECT_EQ(EntryOf(*second).alpha, 0.5f);
}

TEST_F(CreaturePass, SlidesStepEveryFortyMillisecondsAndDropTheRest)
{
    TAVCreature* other = AddPlayer(kOther, test::kSampleVillage + CVector3{150, 0, 0});
    ASSERT_NE(other, nullptr);
    control.UpdateAllCreatures(0);
    // Speed 10 with no acceleration and a bound of 10 gives 10 units a step, so the distance
    // travelled counts the steps.
    other->StartSlide(-1, 10.0f, 0.0f, 1000.0f, 10.0f, 0.0f);
    clock.Advance(130);
    // 130 ms hold three steps of 40 ms, hence 30 units, with 10 ms over.
    control.UpdateAllCreatures(0);
    EXPECT_FLOAT_EQ(other->slide.travelled, 30.0f);
    // The 10 ms left over were dropped, so 30 more do not make a step, and 40 do.
    clock.Advance(30);
    control.UpdateAllCreatures(0);
    EXPECT_FLOAT_EQ(other->slide.travelled, 30.0f);
    // The 30 ms of the pass that made no step were kept: with these 10 they make 40 and one more
    // step. The rest is dropped by a pass that does step.
    clock.Advance(10);
    control.UpdateAllCreatures(0);
    EXPECT_FLOAT_EQ(other->slide.travelled, 40.0f);
}

TEST(CreatureJump, AJumpFlagOlderThanThreeSecondsEndsOnlyWhenChecked)
{
    CManualClock clock;
    // Built outside any registry, which is enough for the flag and its clock.
    TAVCreature creature(0x300, {});
    creature.SetHitTime(true);
    clock.Advance(3001);
    // With false the expired flag is reported as still set; with true the three-second limit is
    // applied and it ends.
    EXPECT_TRUE(creature.CheckTimedFlag(false));
    EXPECT_FALSE(creature.CheckTimedFlag(true));
}

TEST(CreatureSlide, TheSpeedStopsAtItsBoundEitherWay)
{
    struct Case
    {
        float speed, acceleration, bound;
        float travelledAfterThree;
    };
    // A step travels at the current speed and then changes it. From 2 with acceleration 3 the
    // speeds are 2, 5 and 6 instead of 8, in all 13. From 10 with -3 they are 10, 7 and 5 instead
    // of 4, in all 22. So the bound is an upper limit when speeding up and a lower one when
    // slowing down.
    for (const Case& c : {Case{2, 3, 6, 2 + 5 + 6}, Case{10, -3, 5, 10 + 7 + 5}})
    {
        TAVCreature creature(0x300, {});
        creature.StartSlide(-1, c.speed, c.acceleration, 1000.0f, c.bound, 0.0f);
        for (int step = 0; step < 3; ++step)
            creature.UpdateSlide();
        EXPECT_FLOAT_EQ(creature.slide.travelled, c.travelledAfterThree) << c.acceleration;
        EXPECT_FLOAT_EQ(creature.slide.speed, c.bound);
    }
}
} // namespace

namespace
{
class Jumps : public test::WorldState
{
};

TEST_F(Jumps, AStunnedCreatureJumpsWithoutLeavingTheGround)
{
    for (const bool stunned : {false, true})
    {
        const uint32_t id = stunned ? 0x301 : 0x302;
        TAVCreature* creature = creatures.AddCreatureData(id, {}).creature;
        ASSERT_NE(creature, nullptr);
        CEnchantFlags flags;
        if (stunned)
            flags.Set(20);
        creature->GetEffect()->UpdateEnchantEffects(flags, false, 0, 0);
        // A non-zero vector beforehand, so that the zero found afterwards is the work of Jump.
        creature->SetMoveVector({5, 0, 5});
        // Jump returns false with and without the stun, so its result does not tell the cases
        // apart; the jumping mark does.
        EXPECT_FALSE(creature->Jump());
        EXPECT_EQ(creature->motion.jumping, !stunned);
        EXPECT_EQ(creature->GetMoveVector(), CVector3{});
    }
}
} // namespace
