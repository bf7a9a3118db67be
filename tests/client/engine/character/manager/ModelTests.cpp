/*
 * Tests a single character model: its position and direction, motions and their events, outfit
 * layers, attachments and its clean-up. Models come from the manager through the fixture, but most
 * tests call the model directly and advance it with Step. Motion lengths are measured by counting
 * steps to the end, which tells apart motions and variants that otherwise look alike. Many calls
 * return false even after doing their work, so the tests check the resulting state beside the
 * answer.
 */
#include "client/engine/character/attachment/WeaponAttachment.h"
#include "client/engine/character/core/NameTable.h"
#include "client/engine/character/core/TransformNode.h"
#include "tests/client/engine/character/manager/StickFigureTest.h"

namespace
{
using CharacterModel = test::StickFigureTest;

/// Steps until the primary motion ends; -1 when it runs past `limit`.
int StepsToEnd(CY3DGeneralChrModel& model, int limit = 100)
{
    // Counting starts at 1, so the result includes the step in which the motion ends.
    for (int step = 1; step <= limit; ++step)
    {
        model.Step();
        if (model.IsMotionEnded())
            return step;
    }
    return -1;
}
} // namespace

TEST_F(CharacterModel, TakesPositionsOffTheAxesAndKeepsDirectionsWithinATurn)
{
    CY3DGeneralChrModel* model = AddStick({100, 0, 100});
    model->SetPosition({0.5f, 10, 300});
    // x = 0.5 truncates to 0, which counts as on the axis, so the whole position is refused; 1.5
    // passes.
    EXPECT_EQ(model->GetPosition(), (CVector3{100, 0, 100}));
    model->SetPosition({1.5f, 10, 300});
    EXPECT_EQ(model->GetPosition(), (CVector3{1.5f, 10, 300}));
    // The refused position leaves no trace: the previous position is the last one accepted.
    EXPECT_EQ(model->GetPreviousPosition(), (CVector3{100, 0, 100}));

    // Whole turns are removed but the sign is kept: -7 + 6.2832 = -0.7168 and 20 - 3 * 6.2832 =
    // 1.1504. Zero becomes a full turn, and a full turn stays as it is.
    const std::pair<float, float> directions[] = {
        {0, 6.2831855f}, {6.2831855f, 6.2831855f}, {-7, -0.7168f}, {20, 1.1504f}};
    for (const auto& [given, kept] : directions)
    {
        model->SetDirection(given);
        EXPECT_NEAR(model->GetDirection(), kept, 1e-3) << given;
    }
}

TEST_F(CharacterModel, PlaysMotionsOfParentSheetsAndClampsTheVariant)
{
    CY3DGeneralChrModel* model = AddStick();
    EXPECT_EQ(StepsToEnd(*model), 20) << "the default motion";
    EXPECT_TRUE(model->SetMotionSheet("CHILD"));
    EXPECT_STREQ(model->GetMotionSheetName(), "CHILD");
    EXPECT_FALSE(model->SetMotionSheet("NONE"));
    // An unknown sheet or motion is refused, and CHILD stays in use for the calls below.
    EXPECT_EQ(model->SetMotion("NONE"), 0);

    EXPECT_NE(model->SetMotion("RUN"), 0);
    EXPECT_EQ(StepsToEnd(*model), 30);
    EXPECT_NE(model->SetMotion("WAIT"), 0) << "found in the parent sheet";
    EXPECT_EQ(StepsToEnd(*model), 20);

    EXPECT_NE(model->SetMotion("PICK", 0, 0, 7), 0) << "beyond the variants: the last";
    EXPECT_EQ(StepsToEnd(*model), 40);
    EXPECT_NE(model->SetMotion("PICK", 0, 0, 0), 0);
    EXPECT_EQ(StepsToEnd(*model), 20);
    // PICK's first variant is started again so that the 20 steps counted below prove that the
    // failed call left it playing.
    model->SetMotion("PICK", 0, 0, 0);
    EXPECT_EQ(model->SetMotion("ZERO"), 0) << "no weight to choose by: nothing is played";
    EXPECT_EQ(StepsToEnd(*model), 20);
}

TEST_F(CharacterModel, ASpeedChangeKeepsTheCurrentFrame)
{
    CY3DGeneralChrModel* model = AddStick();
    model->SetMotion("WAIT");
    // Ten steps at speed 1 bring the 20-frame motion to frame 10. At speed 2 the whole motion
    // takes 10 steps, so a step count carried over unconverted would already be at the end.
    for (int step = 0; step < 10; ++step)
        model->Step();
    EXPECT_TRUE(model->SetAnimationSpeed(2.0f));
    EXPECT_FALSE(model->SetAnimationSpeed(2.0f, 1)) << "there is one holder";
    // Frame 10 at step 5 of speed 2: the remaining 10 frames take 5 steps.
    EXPECT_EQ(StepsToEnd(*model), 5);
}

TEST_F(CharacterModel, APartThatItDoesNotHaveCountsAsEnded)
{
    CY3DGeneralChrModel* model = AddStick();
    model->SetMotion("RUN");
    model->Step();
    EXPECT_FALSE(model->IsMotionEnded(0)) << "the one holder plays";
    EXPECT_TRUE(model->IsMotionEnded(1)) << "there is one holder";
    // A negative part is treated like one past the last holder, so waiting for such a part cannot
    // hang.
    EXPECT_TRUE(model->IsMotionEnded(-1));
}

TEST_F(CharacterModel, TakesEachEventOnce)
{
    CY3DGeneralChrModel* model = AddStick();
    model->SetMotion("HIT");
    // Events wait in the model until CheckEvent takes them, so those of all four steps can be
    // asked for afterwards.
    for (int step = 0; step < 4; ++step)
        model->Step();
    int argument = -1;
    // The argument is written through the pointer; starting from -1 and expecting non-zero rules
    // out an empty argument.
    EXPECT_TRUE(model->CheckEvent("SND", &argument));
    EXPECT_NE(argument, 0);
    EXPECT_FALSE(model->CheckEvent("SND"));
    // The motion has two hits, and each call takes one of them.
    EXPECT_TRUE(model->CheckEvent("HIT"));
    EXPECT_TRUE(model->CheckEvent("HIT"));
    EXPECT_FALSE(model->CheckEvent("HIT"));
    EXPECT_FALSE(model->CheckEvent("NEVER_NAMED"));
}

TEST_F(CharacterModel, EventsOfOneStepQueueHolderByHolderThePrimaryFirst)
{
    CY3DGeneralChrModel* model = Manager().AddCharacter("Pair.GCMDS", "", "", -1, nullptr, false, 0, 0, 0, 0);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->SetMotion("SWING"), 0);
    model->SetOverlayMotion("FLINCH", 0, 0.5f, 0);
    model->Step();
    // The overlay's event is on the first holder, the primary's on the second.
    int argument = 0;
    ASSERT_TRUE(model->CheckEvent("MARK", &argument));
    // Holder order decides, not the kind of motion: the first holder's event comes out first
    // although an overlay played it. The argument is an index into the shared event names, hence
    // the look-up.
    EXPECT_EQ(argument, Y3DNames().events.Find("overlay"));
    ASSERT_TRUE(model->CheckEvent("MARK", &argument));
    EXPECT_EQ(argument, Y3DNames().events.Find("primary"));
}

TEST_F(CharacterModel, OutfitLayersFollowLinksAndStopAtARepeatedSet)
{
    CY3DGeneralChrModel* model = AddStick();
    // BODY_A and ARMS_A link to each other: the walk ends when it comes back. The answer is false after the work.
    EXPECT_FALSE(model->AddOutfitLayer("BODY", "BODY_A", 1, 0));
    EXPECT_FALSE(model->AddOutfitLayer("ARMS", "ARMS_A", 1, 0));
    // A link to a set that the description lacks ends the walk with true.
    EXPECT_TRUE(model->AddOutfitLayer("ARMS", "CAPE_A", 0, 0));
    // An unknown slot also gives false, so the answer alone does not tell a missing slot from a
    // finished walk.
    EXPECT_FALSE(model->AddOutfitLayer("NOSLOT", "BODY_A", 0, 0));
    model->RebuildMeshes();

    // SetOutfit serves static slots such as FACE, while BODY takes layers.
    EXPECT_TRUE(model->SetOutfit("FACE", "FACE_A"));
    EXPECT_FALSE(model->SetOutfit("BODY", "BODY_A")) << "not a static slot";
    EXPECT_FALSE(model->SetOutfit("FACE", "NONE"));
}

TEST_F(CharacterModel, MountsAttachmentsOnTheirHolders)
{
    CY3DGeneralChrModel* model = AddStick();
    EXPECT_TRUE(model->SetAttachment("WEAPON", "SWORD", 2, 1, false));
    // The pointer is kept to show below that a new grade or holder changes this same attachment
    // and does not create another.
    CY3DWeaponAttachment* sword = model->GetSlotAttachment("WEAPON");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->localPosition, (CVector3{1, 2, 3}));
    EXPECT_EQ(sword->GetParent(), model->GetBoneTransform("R_HAND"));

    EXPECT_FALSE(model->SetAttachment("WEAPON", "SWORD", 3, 0, false)) << "the same set only takes the grade";
    EXPECT_EQ(sword->GetGradeEffect().GetGrade(), 3);
    EXPECT_EQ(model->GetSlotAttachment("WEAPON"), sword);

    EXPECT_FALSE(model->SelectAttachmentHolder("WEAPON", 1)) << "false after moving it";
    EXPECT_EQ(sword->localPosition, (CVector3{4, 5, 6}));
    model->SelectAttachmentHolder("WEAPON", 9);
    EXPECT_EQ(sword->localPosition, (CVector3{1, 2, 3})) << "beyond the holders: the first";

    // A null set name takes the attachment off, and this counts as success.
    EXPECT_TRUE(model->SetAttachment("WEAPON", nullptr, 0, 0, false));
    EXPECT_EQ(model->GetSlotAttachment("WEAPON"), nullptr);
    EXPECT_FALSE(model->SetAttachment("SHIELD", "SWORD", 0, 0, false));
}

TEST_F(CharacterModel, WithOneOutfitSetOnlyForcedChangesAreTaken)
{
    CY3DGeneralChrModel* plain = Manager().AddCharacter("Plain.GCMDS", "FACE_A", "", -1, nullptr, false, 0, 0, 0, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->GetSlotAttachment("WEAPON"), nullptr) << "the default attachment is mounted all the same";
    // Even the set that the model was created with is refused.
    EXPECT_FALSE(plain->SetOutfit("FACE", "FACE_A"));
    EXPECT_FALSE(plain->AddOutfitLayer("FACE", "FACE_A", 0, 0));
    EXPECT_FALSE(plain->SetAttachment("WEAPON", "CLUB", 0, 0, false));
    // The force passes the first test only: the slot itself is then set without it.
    EXPECT_FALSE(plain->SetAttachment("WEAPON", "CLUB", 0, 0, true));
}

TEST_F(CharacterModel, DestructionUnlinksEveryNode)
{
    // Counts are compared with this starting value, so nodes linked elsewhere do not matter.
    const int before = CY3DTransformNode::GetLinkedCount();
    CY3DGeneralChrModel* first = AddStick();
    CY3DTransformNode* head = CY3DTransformNode::GetFirstRoot();
    CY3DGeneralChrModel* model = AddStick();
    // The sword adds a node under a bone, so the clean-up has to unlink attachments as well as
    // bones.
    model->SetAttachment("WEAPON", "SWORD", 0, 0, false);
    EXPECT_GT(CY3DTransformNode::GetLinkedCount(), before);
    Manager().RemoveCharacter(model);
    Manager().RemoveCharacter(first);
    EXPECT_EQ(CY3DTransformNode::GetLinkedCount(), before);
    EXPECT_NE(CY3DTransformNode::GetFirstRoot(), head) << "the roots' list no longer starts at a freed bone";
    // The update walks the roots' list, so a node left in it after its model was freed would be
    // touched here.
    CY3DTransformNode::UpdateAll();
}
