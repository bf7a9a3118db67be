/*
 * Runs the description, event, animation and sound loaders on the sample installation and checks
 * that their data fit together. The suite loads descriptions and events once into global state,
 * and packs are read through the shared cache when a test asks for them. Names lead to ids, ids to
 * motion sheets and packs, and packs to event lists or to the mixer that poses the bones. A
 * separate test covers the cache's reference counting with a small file of its own.
 */
#include "client/engine/character/core/AniHolder.h"
#include "client/engine/character/core/AniMixer.h"
#include "client/engine/character/core/AniPack.h"
#include "client/engine/character/core/ChrEventGenerator.h"
#include "client/engine/character/core/Descriptions.h"
#include "client/engine/character/core/NameFileMap.h"
#include "client/engine/character/core/ResourceCache.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <array>

namespace
{
class SampleFigures : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A failed load stops the setup and prints the loader's error, which names the file at
        // fault.
        std::string error;
        ASSERT_TRUE(BuildDescriptionList(test::SampleInstall("Character/Data/"), "*.GCMDS", error)) << error;
        ASSERT_TRUE(CY3DChrEventGenerator::_Load(test::SampleInstall("Character/Data/ChrEvent.EDS")));
        AnimationPackCache().SetFolder(test::SampleInstall("Character/Data/Ani"));
    }

    static void TearDownTestSuite()
    {
        // These three are global and would otherwise carry the sample data into other suites.
        DescriptionMap().clear();
        CY3DChrEventGenerator::Release();
        AnimationPackCache().Clear();
    }

    static const CY3DChrModelDesc& Description(std::string_view name)
    {
        // The lookup goes through the file name's id, so case does not matter, but the name must
        // belong to a description loaded above.
        const auto found = DescriptionMap().find(Y3DNames().fileNames.Find(name));
        EXPECT_NE(found, DescriptionMap().end()) << name;
        return *found->second;
    }

    /// The pack of a motion of the sheet NO_WEAPON for holder 0.
    static Y3DId PackOf(const CY3DChrModelDesc& description, std::string_view motion)
    {
        // Takes the first variant whatever its weight, so the tests do not depend on a random
        // choice. The sheet and the motion must both exist in the description.
        const auto* sheet = description.GetMotionSheet(Y3DNames().motionSheets.Find("NO_WEAPON"));
        return sheet->motions.at(Y3DNames().motions.Find(motion)).variants[0].packs[0];
    }

    static CY3DAniPackHandle Acquire(Y3DId pack)
    {
        // The cache takes a file name, so the id is turned back into text first. The returned
        // handle counts as one user of the pack.
        auto [ok, handle] = AnimationPackCache().GetAnimationPack(Y3DNames().fileNames.GetName(pack).c_str());
        EXPECT_TRUE(ok) << Y3DNames().fileNames.GetName(pack);
        return handle;
    }
};
} // namespace

TEST_F(SampleFigures, EveryFigureHasItsPartsSlotsAndMotions)
{
    for (const char* name :
         {"PC_MAN.GCMDS", "PC_WOMAN.GCMDS", "PC_Ormun_A.GCMDS", "PC_Ormun_B.GCMDS", "NPC_ChrSelect.GCMDS",
          "MON_Wolf.GCMDS", "PC_GM.GCMDS", "mnt_horse_M.GCMDS", "mnt_horse_O.GCMDS"})
    {
        SCOPED_TRACE(name);
        const CY3DChrModelDesc& description = Description(name);
        // The attack test relies on two holders: one can play an attack while the other goes on
        // running.
        EXPECT_EQ(description.GetHolderCount(), 2);
        for (const char* part : {"HEAD", "CHEST", "R_HAND", "L_HAND"})
            EXPECT_GE(description.GetBoneIndex(part), 0) << part;
        EXPECT_NE(description.GetOutfitSet(description.GetDefaultOutfitSet()), nullptr);
        for (const char* motion : {"WAIT", "RUN", "ATTACK", "FALLDOWN", "JUMP"})
        {
            auto handle = Acquire(PackOf(description, motion));
            ASSERT_NE(handle.object, nullptr) << motion;
            // A pack has a track for each bone of the skeleton, not just for the bones of one
            // holder, so the same pack can be given to either holder.
            EXPECT_EQ(handle.object->GetTrackCount(), description.GetSkeletonCount());
            // Gives the use back, so the loop does not leave a count behind for each motion.
            handle.Release();
        }
    }

    const CY3DChrModelDesc& man = Description("PC_MAN.GCMDS");
    CY3DNameTables& names = Y3DNames();
    EXPECT_FALSE(man.HasFewOutfitSets());
    // Static slots must match exactly and in this order, while the outfit and attachment slots
    // below may include others.
    EXPECT_THAT(man.GetStaticSlots(), testing::ElementsAre(names.slots.Find("FACE"), names.slots.Find("HAIR")));
    for (const char* slot : {"BODY", "FOOT"})
        EXPECT_THAT(man.GetOutfitSlots(), testing::Contains(names.slots.Find(slot)));
    EXPECT_THAT(man.GetAttachmentSlots(), testing::Contains(names.slots.Find("WEAPON")));
    for (const char* set : {"SWORD01", "MACE01", "STAFF01", "DAGGER01"})
        EXPECT_EQ(man.GetAttachmentSet(names.attachmentSets.Find(set))->holders.size(), 2u) << set;
    for (const char* set : {"BODY01", "BODY05", "FOOT01"})
        EXPECT_NE(man.GetOutfitSet(names.outfitSets.Find(set)), nullptr) << set;
    const CY3DChrModelDesc& ormun = Description("PC_Ormun_A.GCMDS");
    for (const char* set : {"ORMUN_BODY01", "ORMUN_BODY02", "ORMUN_FOOT01", "ORMUN_FOOT02"})
        EXPECT_NE(ormun.GetOutfitSet(names.outfitSets.Find(set)), nullptr) << set;
    for (const char* set : {"CLUB01", "TALON01"})
        EXPECT_NE(ormun.GetAttachmentSet(names.attachmentSets.Find(set)), nullptr) << set;
    EXPECT_TRUE(Description("PC_WOMAN.GCMDS").HasBoundingVolumes());
}

TEST_F(SampleFigures, AttacksHitAndRunsSoundTheirSteps)
{
    const CY3DChrModelDesc& man = Description("PC_MAN.GCMDS");
    std::vector<Y3DId> events, arguments;
    // Starting from -1 brings in frame 0, because the previous frame itself is left out. The call
    // covers frames 0 to 29.
    CY3DChrEventGenerator::CollectEvents(CY3DChrEventGenerator::Find(PackOf(man, "ATTACK")), 29, -1, events, arguments);
    CY3DNameTable& eventNames = Y3DNames().events;
    // The order matters: the weapon trail has to start before the hit and stop after it.
    EXPECT_THAT(events, testing::ElementsAre(eventNames.Find("WP_TRL_ON"), eventNames.Find("SND"),
                                             eventNames.Find("HIT"), eventNames.Find("WP_TRL_OFF")));

    CY3DNameFileMap sounds;
    // The sound file's names go into the events table, the same one that holds event arguments, so
    // an argument id can be used directly as a key in the map.
    ASSERT_TRUE(sounds.Load(test::SampleInstall("Character/Data/EventSoundFile.EDS"), "Sound", eventNames));
    // Both vectors are emptied so that the count below belongs to the run alone.
    events.clear();
    arguments.clear();
    // The run has 20 frames, so -1 to 19 covers one full cycle, with two sounds in it.
    CY3DChrEventGenerator::CollectEvents(CY3DChrEventGenerator::Find(PackOf(man, "RUN")), 19, -1, events, arguments);
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_THAT(sounds.Get(arguments[0]), testing::HasSubstr("yangfoot"));
    EXPECT_THAT(sounds.Get(arguments[0]), testing::StartsWith("Sound/"));
}

TEST_F(SampleFigures, TheUpperBodyAttacksWhileTheLegsRun)
{
    const CY3DChrModelDesc& man = Description("PC_MAN.GCMDS");
    const int count = man.GetSkeletonCount();
    const auto run = Acquire(PackOf(man, "RUN"));
    const auto attack = Acquire(PackOf(man, "ATTACK"));
    EXPECT_EQ(run.object->GetFrameCount(), 20);

    // Keeps the bones, holders and mixer of one figure together, so two figures can be posed side
    // by side without sharing state.
    struct Body
    {
        std::unique_ptr<CY3DBone[]> bones;
        Y3DAniHolder holders[2];
        CY3DAniMixer mixer;
    };
    // Poses a figure with the given pack on holder 0 and the run on holder 1. Both figures get the
    // same run and the same number of steps, so a difference between them can come only from
    // holder 0.
    const auto animate = [&](Body& body, const CY3DAniPack* upper) {
        body.bones = man.BuildBones();
        // The mixer gets pointers to the bones and holders inside the body, so the body has to
        // stay in place while the mixer is in use.
        ASSERT_TRUE(
            body.mixer.Init(body.bones.get(), man.GetInverseBindMatrices().data(), body.holders, nullptr, count, 2));
        body.holders[0].SetAniPack(upper);
        body.holders[1].SetAniPack(run.object);
        // Moves both holders 12 steps, well into the 20 frames of the run, before the pose is
        // taken.
        for (int step = 0; step < 12; ++step)
        {
            body.holders[0].Advance();
            body.holders[1].Advance();
        }
        // The mixer's step comes before the update, because world positions are worked out from
        // the pose it leaves in the bones.
        body.mixer.Step();
        CY3DTransformNode::UpdateAll();
    };
    Body running, attacking;
    animate(running, run.object);
    animate(attacking, attack.object);

    const int hand = man.GetBoneIndex("R_HAND"), foot = man.GetBoneIndex("R_FOOT");
    // The hand follows holder 0, so attacking must move it more than 30 units from where the run
    // has it.
    const CVector3 raised = attacking.bones[hand].worldPosition - running.bones[hand].worldPosition;
    EXPECT_GT(raised.Length(), 30);
    // The foot follows holder 1 and must agree within a thousandth of a unit, which shows that the
    // attack does not leak into the legs.
    EXPECT_LT((attacking.bones[foot].worldPosition - running.bones[foot].worldPosition).Length(), 1e-3f);
    // Mid-stride, one foot is ahead of the other.
    EXPECT_GT(std::abs(running.bones[foot].worldPosition.z - running.bones[man.GetBoneIndex("L_FOOT")].worldPosition.z),
              20);
    // UpdateAll takes no argument and so reaches bones through shared state; both roots leave it
    // before the bodies are destroyed.
    running.bones[0].Unlink();
    attacking.bones[0].Unlink();
}

TEST(AnimationPackCache, ReadsAFileOnceAndCountsItsUsers)
{
    test::CTempFolder folder;
    // Six bytes are enough for a pack that loads, with the 20 frames checked below.
    folder.Write("wave.ani", ByteView(std::array<uint8_t, 6>{0, 0, 0, 0, 20, 0}));
    CY3DResourceCache<CY3DAniPack> cache;
    cache.SetFolder(folder.Path());
    auto [first, one] = cache.Acquire("wave.ani");
    // With the file gone, the second Acquire can succeed only from memory.
    ASSERT_TRUE(RemoveFile(folder.Path("wave.ani")));
    auto [second, two] = cache.Acquire("wave.ani");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(one.object, two.object);
    EXPECT_EQ(cache.GetReferenceCount(one.id), 2);
    EXPECT_EQ(two.object->GetFrameCount(), 20);

    // Releasing through the handle clears its object pointer and lowers the count from 2 to 1; the
    // other user keeps the pack.
    one.Release();
    EXPECT_EQ(one.object, nullptr);
    EXPECT_EQ(cache.GetReferenceCount(two.id), 1);
    // The last use ends here, so a second release of the same id finds nothing and returns false.
    EXPECT_TRUE(cache.Release(two.id));
    EXPECT_FALSE(cache.Release(two.id));
    // The pack was dropped with its last user, so the cache has to go back to the deleted file and
    // fails.
    EXPECT_FALSE(cache.Acquire("wave.ani").first);
    EXPECT_FALSE(cache.Acquire(nullptr).first);
}
