/*
 * Drives the two animation channels of a creature, upper and lower body, through actions, queued
 * records and idle updates. The tests write channels and motion flags directly to start from a
 * known state, make one call and read back what each channel plays. A channel that is busy holds
 * its action until the model's motion has ended; a queued record waits until Update takes it.
 * Where the controlled character matters, it is made known to the registry first, as movement from
 * outside and the landing are treated differently for it.
 */
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCallbacks.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/game/creature/CreatureFixture.h"

#include <gmock/gmock.h>

namespace A = CreatureAction;

namespace
{
constexpr uint32_t kMonster = 0x80000000u | 7;

class CreatureActions : public test::CreatureFixture
{
protected:
    /// Steps the models until the upper channel's motion has run out.
    void RunOutUpperMotion(TAVCreature& creature)
    {
        // The limit of 200 steps turns a motion that does not end into a failed check instead of
        // an endless loop.
        for (int i = 0; i < 200 && !creature.GetModel()->IsMotionEnded(0); ++i)
            Step();
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(creature.GetModel()->IsMotionEnded(0));
    }

    // Takes the upper action first, while the record itself begins with the lower one. One step in
    // total and one still to go make the record a single move.
    static CreatureActionRecord Record(uint32_t upper, uint32_t lower, const CVector3& position)
    {
        return {.lowerAction = lower, .upperAction = upper, .position = position, .stepCount = 1, .remainingSteps = 1};
    }
};
} // namespace

TEST_F(CreatureActions, ABusyChannelKeepsItsMotionWhileTheOtherSwitches)
{
    TAVCreature* player = AddPlayer(1);
    ASSERT_TRUE(player->SetAction(A::Walk, A::Walk));
    // Set by hand, an attack that is busy and does not loop: the state in which a channel refuses
    // a new action.
    player->channels.upper = A::Attack;
    player->channels.upperBusy = true;
    player->channels.upperLooping = false;

    // The answer is true although only the lower channel switched; it does not mean that both took
    // the action.
    EXPECT_TRUE(player->SetAction(A::Wait, A::Run));
    EXPECT_EQ(player->channels.lower, A::Run);
    EXPECT_EQ(player->channels.upper, A::Attack);

    // The model has to play a real attack, since the idle update frees a channel only when the
    // model reports the end of its motion.
    player->GetModel()->SetMotion("ATTACK", 1);
    RunOutUpperMotion(*player);
    player->UpdateIdleAction();
    EXPECT_EQ(player->channels.upper, A::Wait);
    EXPECT_FALSE(player->channels.upperBusy);
}

TEST_F(CreatureActions, AnEndedMotionFallsBackByWhatTheCreatureIsDoing)
{
    TAVCreature* player = AddPlayer(1);
    struct Case
    {
        uint32_t action;
        bool sitting;
        bool casting;
        bool stone;
        uint32_t upper;
        uint32_t lower;
    };
    // A hit goes over into the waiting motion of the same number. An attack ends in Rest, Stun or
    // Wait by the creature's state, but a cast goes on holding its action. After a jump only the
    // upper body falls back, while the lower one stays in Jump until the landing.
    const Case cases[] = {
        {A::Hit1, false, false, false, A::WaitH1, A::WaitH1},  {A::Hit2, false, false, false, A::WaitH2, A::WaitH2},
        {A::Swim, false, false, false, A::Swim, A::Swim},      {A::Attack, true, false, false, A::Rest, A::Rest},
        {A::Attack, false, true, false, A::Attack, A::Attack}, {A::Attack, false, false, true, A::Stun, A::Stun},
        {A::Attack, false, false, false, A::Wait, A::Wait},    {A::Jump, false, false, false, A::Wait, A::Jump},
    };
    // The model's motion runs out once for both channels; the rows then rewrite only the
    // creature's own channel state.
    player->GetModel()->SetMotion("ATTACK");
    RunOutUpperMotion(*player);
    ASSERT_TRUE(player->GetModel()->IsMotionEnded(1));
    for (const Case& c : cases)
    {
        player->channels = {.upper = c.action, .lower = c.action, .upperBusy = true, .lowerBusy = true};
        player->motion.sitting = c.sitting;
        player->motion.casting = c.casting;
        // Written in every row, with false as well, so that the stone of one row does not last
        // into the next.
        player->GetEffect()->SetEnchantEffect(StatusEffect::Stone, c.stone, false, 0, 0);
        player->UpdateIdleAction();
        EXPECT_EQ(player->channels.upper, c.upper) << c.action;
        EXPECT_EQ(player->channels.lower, c.lower) << c.action;
        // Both channels become free even in the rows that keep their action.
        EXPECT_FALSE(player->channels.upperBusy || player->channels.lowerBusy) << c.action;
    }
}

TEST_F(CreatureActions, TwoIdleChannelsPlayACastAsOneMotionAndADeadCreatureRefusesActions)
{
    TAVCreature* player = AddPlayer(1);
    player->channels = {};
    EXPECT_TRUE(player->SetAction(A::Casting, A::Casting));
    EXPECT_EQ(player->channels.upper, A::Casting);
    EXPECT_EQ(player->channels.lower, A::Casting);
    EXPECT_TRUE(player->channels.upperBusy && player->channels.lowerBusy);

    player->channels = {};
    EXPECT_TRUE(player->Die());
    EXPECT_TRUE(player->motion.dead);
    EXPECT_EQ(player->channels.lower, A::FallDown);
    // The channels are emptied once more so that the refusal can come only from the creature being
    // dead and not from a busy channel.
    player->channels = {};
    EXPECT_FALSE(player->SetAction(A::Run, A::Run));
}

TEST_F(CreatureActions, EveryActionSwimsInWater)
{
    TAVCreature* player = AddPlayer(1);
    // This is a copy, so a change takes effect only when it is given back through
    // SetCharacterEntry.
    CharacterEntry entry = CSceneLayer::GetCharacterEntry(player->GetModel());
    entry.contactState = 5;
    CSceneLayer::SetCharacterEntry(entry);
    EXPECT_EQ(player->GetAnimationName(A::Run), "SWIM");
    EXPECT_TRUE(player->GetModel()->m_swimming);
    entry.contactState = 0;
    CSceneLayer::SetCharacterEntry(entry);
    EXPECT_EQ(player->GetAnimationName(A::Run), "RUN");
    // Action 3 has no motion, and its name is empty.
    EXPECT_EQ(player->GetAnimationName(3), "");
}

TEST_F(CreatureActions, FollowsNearRecordsAndJumpsToFarOnes)
{
    TAVCreature* player = AddPlayer(2, {1000, 0, 1000});
    player->QueueAction(Record(A::Run, A::Run, {1000, 0, 1500}));
    player->Update();
    const CharacterEntry entry = CSceneLayer::GetCharacterEntry(player->GetModel());
    // The target lies 500 away along z, which gives a velocity of about 57.1 on that axis and none
    // on x.
    EXPECT_NEAR(entry.velocity.z, 500 * 0.114285715f, 0.01f);
    EXPECT_NEAR(entry.velocity.x, 0, 0.01f);

    // This target is 1600 away from the start, too far to walk to: one Update puts the player
    // exactly there.
    player->QueueAction(Record(A::Run, A::Run, {2600, 0, 1000}));
    player->Update();
    EXPECT_EQ(player->GetPosition(), (CVector3{2600, 0, 1000}));

    // A dodge to the left from the queue; records beyond the table never queue.
    player->channels = {};
    player->QueueAction(Record(A::Wait, A::DodgeLeft, {2600, 0, 1000}));
    // If this record were accepted, it would replace the dodge or remain in the queue, and one of
    // the two checks below would fail.
    player->QueueAction(Record(A::Wait, 166, {0, 0, 0}));
    player->Update();
    EXPECT_EQ(player->channels.lower, A::DodgeLeft);
    EXPECT_EQ(player->GetQueuedCount(), 0u);
}

TEST_F(CreatureActions, AModellessMonsterIsPlacedWhereItsMoveLeadsAndTheOwnCharacterIgnoresMoves)
{
    const auto monster = Creatures().AddCreatureData(kMonster, {0, 0, 0});
    ASSERT_TRUE(monster);
    // Facing 0 moves towards -z: the angle is -0 - pi/2.
    Creatures().UpdateCreatureMove(kMonster, A::Walk, A::Walk, 0, {100, 5, 100}, 2, 3, 1);
    // The cosine of -pi/2 is 0 and leaves x at 100; the sine is -1 and takes the whole 600 off z,
    // which ends at -500.
    EXPECT_NEAR(monster.creature->GetPosition().x, 100, 0.01f);
    EXPECT_NEAR(monster.creature->GetPosition().z, 100 - 600, 0.01f);

    TAVCreature* own = AddPlayer(1, {400, 0, 400});
    Creatures().SetControlledCreature(own);
    // A move for the controlled creature is dropped, as the player steers it here. A respawn in
    // the lower action is the exception and is queued.
    Creatures().UpdateCreatureMove(1, A::Run, A::Run, 0, {900, 0, 900}, 1, 1, 1);
    EXPECT_EQ(own->GetQueuedCount(), 0u);
    Creatures().UpdateCreatureMove(1, A::Wait, A::Respawn, 0, {900, 0, 900}, 1, 1, 1);
    EXPECT_EQ(own->GetQueuedCount(), 1u);
}

TEST_F(CreatureActions, ChoosesTheAttackFromTheMovementAndTheAttackStep)
{
    TAVCreature* player = AddPlayer(1);
    struct Case
    {
        uint32_t lower;
        int32_t step;
        uint32_t upper;
    };
    // The movement of the legs comes first and picks the direction of the attack. While the
    // creature stands, the attack step decides: step 0 gives Attack and step 4 gives Attack5.
    const Case cases[] = {
        {A::Run, 0, A::AttackAdvance},   {A::WalkBack, 0, A::AttackRetreat},
        {A::WalkLeft, 0, A::AttackLeft}, {A::WalkRight, 0, A::AttackRight},
        {A::Wait, 0, A::Attack},         {A::Wait, 4, A::Attack5},
    };
    for (const Case& c : cases)
    {
        player->channels = {.upper = A::Wait, .lower = c.lower};
        player->motion.attackStep = c.step;
        EXPECT_TRUE(player->CheckActionCancel(-1, -1)) << c.lower;
        EXPECT_EQ(player->channels.upper, c.upper) << c.lower;
    }

    // Out of a dodge only some classes attack, from the side they dodged to.
    for (const uint32_t dodge : {A::DodgeLeft, A::DodgeRight})
    {
        // Class 2 may not attack out of a dodge and class 5 may. The channels are set again in
        // between, so both classes start from the same dodge.
        GetCharDataMgr().GetCharData(1)->identity.classId = 2;
        player->channels = {.upper = dodge, .lower = dodge, .upperLooping = true};
        EXPECT_FALSE(player->CheckActionCancel(-1, -1));
        GetCharDataMgr().GetCharData(1)->identity.classId = 5;
        player->channels = {.upper = dodge, .lower = dodge, .upperLooping = true};
        EXPECT_TRUE(player->CheckActionCancel(-1, -1));
        EXPECT_EQ(player->channels.upper, dodge == A::DodgeLeft ? A::AttackLeft : A::AttackRight);
    }
}

TEST_F(CreatureActions, StoppingChoosesTheIdleThatFitsTheCreature)
{
    TAVCreature* player = AddPlayer(1);
    struct Case
    {
        uint32_t upper;
        bool sitting;
        bool stunned;
        uint32_t idle;
    };
    // Stun goes before sitting, as the first row shows with both set. WaitH1 in the upper channel
    // is kept and taken over by the lower one, instead of the plain Wait.
    const Case cases[] = {
        {A::Run, true, true, A::Stun},  {A::Run, true, false, A::Rest},  {A::WaitH1, false, false, A::WaitH1},
        {A::Run, false, true, A::Stun}, {A::Run, false, false, A::Wait},
    };
    for (const Case& c : cases)
    {
        // The looping flags keep their defaults here, with which there is something to stop; the
        // last check has to switch both off.
        player->channels = {.upper = c.upper, .lower = A::Run};
        player->motion.sitting = c.sitting;
        player->GetEffect()->SetEnchantEffect(StatusEffect::Stun, c.stunned, false, 0, 0);
        EXPECT_TRUE(player->Stop()) << c.idle;
        EXPECT_EQ(player->channels.upper, c.idle);
        EXPECT_EQ(player->channels.lower, c.idle);
    }
    // Nothing that loops is playing: nothing to stop.
    player->channels = {.upper = A::Attack, .lower = A::Attack, .upperLooping = false, .lowerLooping = false};
    EXPECT_FALSE(player->Stop());
}

TEST_F(CreatureActions, SittingDodgingAndAimingTakeTheirMotions)
{
    TAVCreature* player = AddPlayer(1);
    // Emptied before each step, because the busy motion of the step before would hold its channel.
    player->channels = {};
    player->motion.sitting = false;
    EXPECT_TRUE(player->SitOrStand());
    EXPECT_TRUE(player->motion.sitting);
    EXPECT_EQ(player->channels.lower, A::SitDown);
    // The refusal is tested while the creature sits; the same Dodge(2) succeeds below once it has
    // stood up.
    EXPECT_FALSE(player->Dodge(2)); // not while sitting

    player->channels = {};
    EXPECT_TRUE(player->SitOrStand());
    EXPECT_FALSE(player->motion.sitting);
    EXPECT_EQ(player->channels.lower, A::StandUp);

    player->channels = {};
    EXPECT_TRUE(player->Dodge(2));
    EXPECT_EQ(player->channels.lower, A::DodgeBack);

    // A second aim after the first shot plays the second shot.
    player->channels = {.upper = A::AimedShot1, .lower = A::AimedShot1};
    // The channels still show the first shot, and from this the call knows to go on to the second.
    EXPECT_TRUE(player->Cast(-1, -1));
    EXPECT_TRUE(player->motion.casting);
    EXPECT_EQ(player->channels.lower, A::AimedShot2);
    player->StopCasting();
    EXPECT_EQ(player->channels.upper, A::Wait);
}

TEST_F(CreatureActions, ANamedMotionFirstTakesAWaitingFacingRecord)
{
    TAVCreature* player = AddPlayer(1, {100, 0, 100});
    auto facing = Record(A::Wait, A::Facing, {400, 0, 700});
    facing.direction = 1.5f;
    // Update is never called, so the record is still waiting when the motion is asked for.
    player->QueueAction(facing);
    player->motion.sitting = true;
    // The call takes the record itself: place and direction are those of the record before the
    // motion starts. It also ends the sitting.
    player->PlayMotionByName("SOCIAL_WAVE");
    EXPECT_EQ(player->GetQueuedCount(), 0u);
    EXPECT_EQ(player->GetPosition(), (CVector3{400, 0, 700}));
    EXPECT_FLOAT_EQ(player->GetDirection(), 1.5f);
    EXPECT_FALSE(player->motion.sitting);
    EXPECT_EQ(player->channels.upper, 156u); // SOCIAL_WAVE
}

TEST_F(CreatureActions, TheOwnCharacterIsInAnActionMotionByItsUpperBody)
{
    TAVCreature* own = AddPlayer(1);
    EXPECT_FALSE(IsPlayerInActionMotion()); // nobody is controlled yet
    Creatures().SetControlledCreature(own);
    struct Case
    {
        uint32_t upper;
        uint32_t lower;
        bool inAction;
    };
    // Only the upper channel counts: an attack in the lower one alone is no action, and one in the
    // upper one is, even while running. Dodges and stuns do not count either.
    const Case cases[] = {
        {A::Attack, A::Run, true},      {A::Wait, A::Attack, false},         {A::Casting, A::Wait, true},
        {A::AimedShot1, A::Wait, true}, {A::DodgeBack, A::DodgeBack, false}, {A::GatherFirst, A::Wait, true},
        {A::SocialLast, A::Wait, true}, {A::Stun, A::Wait, false},           {55, A::Wait, true},
    };
    for (const Case& c : cases)
    {
        own->channels = {.upper = c.upper, .lower = c.lower};
        EXPECT_EQ(IsPlayerInActionMotion(), c.inAction) << c.upper;
    }
}

namespace
{
// SendOwnMove hands over no context of its own, so the moves are collected in a variable outside
// the test.
std::vector<std::pair<uint8_t, uint8_t>> g_sentMoves;

int RecordMove(uint8_t upper, uint8_t lower, float, const CVector3*)
{
    g_sentMoves.emplace_back(upper, lower);
    return 1;
}
} // namespace

TEST_F(CreatureActions, ALandingEndsTheJumpAndSaysHowItLanded)
{
    CCharacterControl control;
    GetControlCallbacks().SendOwnMove = RecordMove;
    TAVCreature* own = AddPlayer(1);
    Creatures().SetControlledCreature(own);
    const auto setContact = [&](int state) {
        CharacterEntry entry = CSceneLayer::GetCharacterEntry(own->GetModel());
        entry.contactState = state;
        CSceneLayer::SetCharacterEntry(entry);
    };
    struct Case
    {
        // The numbers are the contact states of the scene's entry; 4, used below, means in the
        // air.
        int ground; ///< 0 floor, 2 terrain, 5 water.
        uint32_t action;
        uint16_t classId;
        std::vector<std::pair<uint8_t, uint8_t>> sent;
    };
    // A plain jump sends a landing on terrain and on water. A jump attack sends action 52 for
    // class 20 and nothing for class 1, yet the jump ends in both cases.
    const Case cases[] = {
        {2, A::Jump, 1, {{A::Land, A::Land}}},
        {5, A::Jump, 1, {{A::Land, A::Land}}},
        {0, A::JumpAttack2, 20, {{52, 52}}}, // JUMP_ATTACK3
        {0, A::JumpAttack2, 1, {}},
    };
    for (const Case& c : cases)
    {
        GetCharDataMgr().GetCharData(1)->identity.classId = c.classId;
        own->channels = {.upper = c.action, .lower = c.action};
        own->SetHitTime(true);
        setContact(4);
        // In the air the answer is false, and both channels are held busy so that the jump's
        // motion is not replaced.
        EXPECT_FALSE(own->CheckLanding(control));
        EXPECT_TRUE(own->channels.upperBusy && own->channels.lowerBusy);

        // Before the take-off the ground does not end the jump.
        setContact(c.ground);
        // True says only that there is ground underfoot. The jump goes on until the take-off is
        // marked, otherwise it would end on the spot where it began.
        EXPECT_TRUE(own->CheckLanding(control));
        EXPECT_TRUE(own->motion.jumping);

        own->motion.takeOff = true;
        // Emptied for each row, so that the comparison sees only the moves of this landing.
        g_sentMoves.clear();
        EXPECT_TRUE(own->CheckLanding(control));
        EXPECT_FALSE(own->motion.jumping || own->motion.takeOff) << c.ground;
        EXPECT_EQ(g_sentMoves, c.sent) << c.ground << " " << c.action;
    }
    // The fixture resets the creature callbacks but not these, so the test takes its function out
    // itself.
    GetControlCallbacks().SendOwnMove = nullptr;
}
