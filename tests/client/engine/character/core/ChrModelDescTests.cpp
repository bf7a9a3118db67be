/*
 * Checks how a model description is built from text, from binary and keyed skeleton files, and
 * from a folder of description files. Text goes through LoadText, which opens the named skeleton
 * in a temporary folder and fills the description block by block; the getters are then compared
 * with ids from the shared Y3DNames tables. Blocks are read in order, so bone indices, slots and
 * sheets must be known before something refers to them. The last test fills the global description
 * map and clears it again.
 */
#include "client/engine/character/core/ChrModelDesc.h"
#include "client/engine/character/core/Descriptions.h"
#include "common/base/Installation.h"
#include "common/base/KeyedText.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace
{
// Little-endian bytes of the floats 1 and 0, as they lie in a skeleton file.
const std::string kOne = "0000803F", kZero = "00000000";

/// A matrix whose translation is (0, `y`, 0), `y` given as hex.
std::string MatrixHex(const std::string& y = kZero)
{
    // The translation fills the last row, so y is the fourteenth of the sixteen floats.
    return kOne + kZero + kZero + kZero + kZero + kOne + kZero + kZero + kZero + kZero + kOne + kZero + kZero + y +
           kZero + kOne;
}

/// Three bones in a chain, two holders: bone 2 is driven by holder 1 and reads track 0.
const std::string kSkeletonHex = "03000000 02000000  FFFFFFFF 00000000 01000000" + MatrixHex() + MatrixHex("000020C1") +
                                 MatrixHex() +
                                 "00000000 00000000 00000000 01000000"
                                 "01000000 00000000";

class ChrModelDesc : public testing::Test
{
protected:
    // Runs before each test, so "skel man.skel" in a description finds a valid file.
    ChrModelDesc() { m_folder.Write("man.skel", test::Hex(kSkeletonHex)); }

    bool Load(CY3DChrModelDesc& description, std::string_view text) const
    {
        // The folder is passed with its trailing slash, ready for a file name to follow.
        return description.LoadText(ToBytes(text), {}, m_folder.Path() + "/");
    }

    bool Loads(std::string_view text) const
    {
        // A new description for each text keeps one case from affecting the next; the name tables,
        // however, stay shared.
        CY3DChrModelDesc description;
        return Load(description, text);
    }

    void WriteKeyed(std::string_view name, std::string_view text) const
    {
        // Skeleton key files and listed description files are stored encoded with the
        // installation's text key, unlike the plain text handed to LoadText.
        m_folder.Write(name, WriteKeyedText(text, kInstallation.textKey));
    }

    test::CTempFolder m_folder;
};
} // namespace

TEST_F(ChrModelDesc, ASkeletonAloneKeepsTheDefaults)
{
    CY3DChrModelDesc description;
    ASSERT_TRUE(Load(description, "skel man.skel"));
    EXPECT_EQ(description.GetSkeletonCount(), 3);
    EXPECT_EQ(description.GetHolderCount(), 2);
    EXPECT_EQ(description.GetParent(2), 1);
    EXPECT_EQ(description.GetHolderIndex(2), 1);
    // The file stores a holder and track pair per bone. The pairs 0 0, 0 1 and 1 0 put bones 0 and
    // 1 on holder 0, and bone 2 on track 0 of holder 1.
    EXPECT_EQ(description.GetTrackIndex(1), 1);
    EXPECT_EQ(description.GetTrackIndex(2), 0);
    EXPECT_EQ(description.GetInverseBindMatrices()[1].GetTranslation(), (CVector3{0, -10, 0}));
    EXPECT_EQ(description.GetDefaultScale(), 1);
    EXPECT_EQ(description.GetEffectScale(), 1);
    EXPECT_EQ(description.GetDefaultMotion(), kNullId);
    EXPECT_EQ(description.GetSkeletonFileName(), "man.skel");
    // No skelpart has named HEAD yet, so there is no bone to measure and the distance stays 0.
    EXPECT_EQ(description.GetHeadBindDistance(), 0);

    const auto bones = description.BuildBones();
    EXPECT_EQ(bones[2].GetParent(), &bones[1]);
    EXPECT_EQ(bones[2].holderIndex, 1);
    // Takes the root out of the transform tree while the bone array still exists.
    bones[0].Unlink();
}

TEST_F(ChrModelDesc, ReadsPartsSlotsSetsAndDefaults)
{
    CY3DChrModelDesc description;
    // One text covers many blocks, along with things the reader must step over: a comment, a stray
    // word between outfit sets, a shader number it does not keep and an unknown keyword. None of
    // them makes the load fail.
    ASSERT_TRUE(Load(description, R"(skel man.skel // the bones
        meshtype 7
        skelpart HEAD 0 R_HAND 2 HEAD 1;
        boundingcylinder 0 1 2.5 3.5 ;
        staticslot FACE HAIR ;
        outfitslot BODY 3 FOOT 1 ;
        attachmentslot WEAPON ;
        outfitset
            set FACE01 face_01.msh face.dds ;
            set BODY01 link FOOT01 FOOT body_01.msh body.dds : desc_second.dds NULL NULL ;
            stray
            set FOOT01 foot_01.msh NULL ;
        ;
        attachmentset
            set SWORD01 type 5 mesh sword.ams tex sword.dds : desc_glow.dds
                holder skel R_HAND pos 1 2 3 rot 0 0 0 1 ;
                holder skel HEAD ;
            ;
        ;
        default_outfit FOOT01
        default_attachment WEAPON SWORD01 ;
        default_scale 1.5 effect_scale 2 alpha_used TRUE nametag_bias -4
        shaderinfo shader 1 skin shader 9 ignored ;
        effectinfo aura trail ;
        unknown_keyword)"));

    CY3DNameTables& names = Y3DNames();
    // The 7 in the text reads back as 1.
    EXPECT_EQ(description.GetMeshType(), 1);
    // HEAD is given twice and the later index wins: 0 first, then 1.
    EXPECT_EQ(description.GetBoneIndex("HEAD"), 1);
    EXPECT_EQ(description.GetBoneIndex(names.skeletonParts.Find("R_HAND")), 2);
    EXPECT_EQ(description.GetBoneIndex("NOSE"), -1);
    // HEAD is bone 1, whose inverse bind matrix moves by -10 in y, so the bone itself sits 10 from
    // the origin.
    EXPECT_FLOAT_EQ(description.GetHeadBindDistance(), 10);
    EXPECT_EQ(description.GetBoundingCylinders().size(), 1u);
    EXPECT_THAT(description.GetOutfitSlotCapacities(), testing::ElementsAre(3, 1));
    EXPECT_FALSE(description.HasFewOutfitSets());

    const auto* body = description.GetOutfitSet(names.outfitSets.Find("BODY01"));
    ASSERT_NE(body, nullptr);
    // A pair is a mesh and a texture, and NULL still takes its place: "NULL NULL" is the second
    // pair, with kNullId as its mesh. The name after ":" is the second texture of the pair before
    // it.
    EXPECT_EQ(body->GetPairCount(), 2);
    // BODY01 links to FOOT01 although that set is defined further down, so links are not refused
    // for pointing forward within the block.
    EXPECT_EQ(body->linkSet, names.outfitSets.Find("FOOT01"));
    EXPECT_EQ(body->linkSlot, names.slots.Find("FOOT"));
    EXPECT_EQ(names.fileNames.GetName(body->secondTextures[0]), "desc_second.dds");
    EXPECT_THAT(body->meshes, testing::ElementsAre(names.fileNames.Find("body_01.msh"), kNullId));

    const auto* sword = description.GetAttachmentSet(names.attachmentSets.Find("SWORD01"));
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->type, 5);
    EXPECT_EQ(names.fileNames.GetName(sword->secondTexture), "desc_glow.dds");
    // Each holder has its own closing ";", and a further one ends the set.
    ASSERT_EQ(sword->holders.size(), 2u);
    EXPECT_EQ(sword->holders[0].position, (CVector3{1, 2, 3}));
    EXPECT_EQ(sword->holders[1].skeletonPart, names.skeletonParts.Find("HEAD"));

    EXPECT_EQ(description.GetDefaultOutfitSet(), names.outfitSets.Find("FOOT01"));
    EXPECT_EQ(description.GetDefaultAttachments().size(), 1u);
    EXPECT_EQ(description.GetDefaultScale(), 1.5f);
    EXPECT_EQ(description.GetEffectScale(), 2);
    EXPECT_TRUE(description.IsAlphaUsed());
    EXPECT_EQ(description.GetNameTagBias(), -4);
    EXPECT_EQ(description.GetShaderName(1), "skin");
    // Shader 0 was not given, which shows as no value instead of an empty name.
    EXPECT_EQ(description.GetShaderName(0), std::nullopt);
    int effects = 0;
    EXPECT_EQ(description.GetEffectNames(effects)[1], "trail");
    EXPECT_EQ(effects, 2);
}

TEST_F(ChrModelDesc, ReadsNestedSheetsAndWeightedVariants)
{
    CY3DChrModelDesc description;
    // The skeleton comes first because its holder count sets how many packs make up a variant.
    // With two holders, "a.ani a.ani 30" is one variant of weight 30, and NULL leaves a holder
    // without a pack.
    ASSERT_TRUE(Load(description, R"(skel man.skel
        motionsheet
            sheet NO_WEAPON
                WAIT wait.ani NULL ;
                ATTACK a.ani a.ani 30 b.ani NULL 70 ;
                sheet ONE_HAND
                    WAIT hold.ani hold.ani ;
                ;
            ;
        ;
        default_motion NO_WEAPON WAIT)"));

    CY3DNameTables& names = Y3DNames();
    const auto* sheet = description.GetMotionSheet(names.motionSheets.Find("NO_WEAPON"));
    const auto* nested = description.GetMotionSheet(names.motionSheets.Find("ONE_HAND"));
    ASSERT_TRUE(sheet && nested);
    EXPECT_EQ(nested->parent, sheet);
    EXPECT_EQ(sheet->parent, nullptr);

    const auto& wait = sheet->motions.at(names.motions.Find("WAIT"));
    // A single variant may leave out its weight and then counts as 1.
    EXPECT_EQ(wait.totalWeight, 1);
    EXPECT_THAT(wait.variants[0].packs, testing::ElementsAre(names.fileNames.Find("wait.ani"), kNullId));
    const auto& attack = sheet->motions.at(names.motions.Find("ATTACK"));
    ASSERT_EQ(attack.variants.size(), 2u);
    // Weights are stored as running sums: 30, then 30 + 70 = 100. The last sum equals the total
    // weight.
    EXPECT_EQ(attack.variants[0].cumulativeWeight, 30);
    EXPECT_EQ(attack.variants[1].cumulativeWeight, 100);
    EXPECT_EQ(attack.totalWeight, 100);
    EXPECT_EQ(description.GetDefaultMotionSheet(), names.motionSheets.Find("NO_WEAPON"));
}

TEST_F(ChrModelDesc, RefusesWhatTheFormatForbids)
{
    // Each text is paired with whether it must load. With three bones the valid indices are 0 to
    // 2, so "A 3" fails, and "A 0" fails without a skeleton. A default must name something already
    // read, which is why default_motion ahead of its sheet is refused. Repeating a skelpart is
    // allowed, but repeating a slot, set or motion is not. The weights 2147483647 and 1 add up to
    // more than a 32-bit int holds. An attachment set may be cut off by the end of the text, but a
    // motion sheet may not.
    const std::pair<const char*, bool> cases[] = {
        {"skel man.skel skelpart A 1 A 2 ;", true},
        {"skel man.skel skelpart A ;", false},
        {"skel man.skel skelpart A 3 ;", false},
        {"skelpart A 0 ;", false},
        {"skel missing.skel", false},
        {"skel", false},
        {"meshtype", false},
        {"outfitslot BODY 1 BODY 2 ;", false},
        {"outfitslot BODY ;", false},
        {"outfitslot BODY 0x7FFFFFFF ;", false},
        {"staticslot FACE FACE ;", false},
        {"attachmentslot W1 W1 ;", false},
        {"default_motion SHEET_NEVER_SEEN WAIT motionsheet sheet SHEET_NEVER_SEEN WAIT ; ; ;", false},
        {"attachmentset set GEM type 1 mesh g.ams ; ;", false},
        {"attachmentset set CUT type 1 holder skel HEAD ;", true},
        {"attachmentset set TWICE holder ; ; set TWICE holder ; ; ;", false},
        {"outfitset set EMPTY ; ;", false},
        {"outfitset set HALF m.msh ;", false},
        {"outfitset set LINKED link OTHER ;", false},
        {"outfitset set DUP m t ; set DUP m t ; ;", false},
        {"default_outfit NEVER_DEFINED_SET", false},
        {"default_attachment NEVER_SLOT x ;", false},
        {"default_scale", false},
        {"alpha_used", false},
        {"skel man.skel motionsheet STRAY a b ; ;", false},
        {"skel man.skel motionsheet sheet S1 M a b ; M c d ; ; ;", false},
        {"skel man.skel motionsheet sheet S2 M a b", false},
        {"skel man.skel motionsheet sheet S3 M a b 2147483647 c d 1 ; ; ;", false},
        {"motionsheet sheet S4 ; ;", true},
        {"shaderinfo shader 9 skipped shader ;", true},
    };
    for (const auto& [text, loads] : cases)
        EXPECT_EQ(Loads(text), loads) << text;
}

TEST_F(ChrModelDesc, AFirstBlockOfOneSetRefusesOutfitChangesForGood)
{
    CY3DChrModelDesc description;
    // The first outfitset block decides the flag. It holds one set here, and the second block does
    // not clear the flag although the description then has two sets.
    ASSERT_TRUE(Load(description, "outfitset set ONLY_A m t ; ; outfitset set ONLY_B m t ; ;"));
    EXPECT_TRUE(description.HasFewOutfitSets());
    CY3DChrModelDesc two;
    ASSERT_TRUE(Load(two, "outfitset set PAIR_A m t ; set PAIR_B m t ; ;"));
    EXPECT_FALSE(two.HasFewOutfitSets());
}

TEST_F(ChrModelDesc, RefusesBadSkeletons)
{
    const Bytes good = test::Hex(kSkeletonHex);
    CY3DChrModelDesc description;
    ASSERT_TRUE(description.ReadSkeleton(good));
    // One byte short of the full size must fail, and so must 7 bytes, which cannot hold the two
    // 4-byte counts.
    EXPECT_FALSE(description.ReadSkeleton(ByteView(good).first(good.size() - 1)));
    EXPECT_FALSE(description.ReadSkeleton(ByteView(good).first(7)));

    // Overwrites one 4-byte word in a copy of the good file, so each case below differs from a
    // valid skeleton in a single value.
    const auto withWord = [&](size_t offset, std::string_view hex) {
        Bytes changed = good;
        const Bytes word = test::Hex(hex);
        std::copy(word.begin(), word.end(), changed.begin() + static_cast<ptrdiff_t>(offset));
        return changed;
    };
    // After the 8 bytes of counts, each bone takes 4 bytes for its parent and 64 for its matrix: 8
    // + 68 * 3 = 212 is where the holder and track pairs begin.
    const size_t holders = 8 + 68 * 3;
    // Covers counts of -1, then parents 3 and -2 for bone 1, since a parent must be -1 or a bone
    // of the file. Parent 2 for bone 0 closes the loop 0, 2, 1, 0. The last case gives bone 0
    // holder 2, where only 0 and 1 exist.
    for (const auto& [offset, hex] : {std::pair<size_t, const char*>(0, "FFFFFFFF"),
                                      {4, "FFFFFFFF"},
                                      {12, "03000000"},
                                      {12, "FEFFFFFF"},
                                      {8, "02000000"},
                                      {holders, "02000000"}})
        EXPECT_FALSE(description.ReadSkeleton(withWord(offset, hex))) << offset << " " << hex;
}

TEST_F(ChrModelDesc, ReadsSkeletonKeysAndVolumes)
{
    // A skeleton row starts with the bone's index and its parent and ends with its name. Row 7 and
    // matrix 5 lie outside the two bones and are skipped without failing the load.
    WriteKeyed("man.skey", R"(SKELETON_KEY_DATA
        skeletoncount 2 aniholdercount 1
        skeleton 0 -1 0 0 Pelvis
            1 0 0 1 Head
            7 0 0 0 Nobody ;
        TMInverse
            m 1  1 0 0  0 1 0  0 0 1  0 -20 0
            m 5  0 0 0  0 0 0  0 0 0  0 0 0 ;
        BoundingVolume
            OBB 1 pos 0 10 0 size 4 6 8 rot 0 0 0 1 ;
            BOX 0 SPHERE 0 size 2 2 2 ;
        ;
    )");
    CY3DChrModelDesc description;
    ASSERT_TRUE(Load(description, "skey man.skey skelpart HEAD 1 ;"));
    EXPECT_EQ(description.GetSkeletonCount(), 2);
    EXPECT_EQ(description.GetBoneName(1), "Head");
    EXPECT_EQ(description.GetParent(1), 0);
    EXPECT_EQ(description.GetInverseBindMatrices()[1].GetTranslation(), (CVector3{0, -20, 0}));
    EXPECT_FLOAT_EQ(description.GetHeadBindDistance(), 20);
    ASSERT_EQ(description.GetBoundingVolumes().size(), 2u);
    // "pos" is the middle of the volume's base, so the centre is raised by half the height: 10 + 6
    // / 2 = 13. Sizes are halved on reading, 4 6 8 becoming 2 3 4.
    EXPECT_EQ(description.GetBoundingVolumes()[0].centre, (CVector3{0, 13, 0}));
    EXPECT_EQ(description.GetBoundingVolumes()[0].halfSize, (CVector3{2, 3, 4}));
    // BOX and SPHERE stand in the same record before its ";", which makes one volume of the later
    // kind.
    EXPECT_EQ(description.GetBoundingVolumes()[1].kind, CY3DChrModelDesc::VolumeKind::Sphere);

    // The first word must be SKELETON_KEY_DATA; the shorter one is refused.
    WriteKeyed("bad.skey", "SKELETON_KEY skeletoncount 1");
    // Bones 0 and 1 name each other as parent, a loop with no root.
    WriteKeyed("cycle.skey", "SKELETON_KEY_DATA skeletoncount 2 skeleton 0 1 0 0 a 1 0 0 1 b ;");
    EXPECT_FALSE(Loads("skey bad.skey"));
    EXPECT_FALSE(Loads("skey cycle.skey"));
}

TEST(Descriptions, AListStopsAtTheFirstBrokenFile)
{
    test::CTempFolder folder;
    std::string error;
    // A folder without a match is an error too, reported with this fixed text.
    EXPECT_FALSE(BuildDescriptionList(folder.Path() + "/", "*.GCMDS", error));
    EXPECT_EQ(error, "-1 == lFindHandle");

    // The pattern ignores case, so A_first.gcmds matches "*.GCMDS".
    for (const auto& [name, text] : {std::pair("A_first.gcmds", "meshtype 1"),
                                     {"B_second.GCMDS", "meshtype 0"},
                                     {"C_broken.GCMDS", "skel nothing.skel"},
                                     {"D_after.GCMDS", "meshtype 0"}})
        folder.Write(name, WriteKeyedText(text, kInstallation.textKey));
    folder.Write("E_other.txt", "");
    EXPECT_FALSE(BuildDescriptionList(folder.Path() + "/", "*.GCMDS", error));
    // The number counts files from zero: A is 0, B is 1 and the broken C is 2. What was loaded
    // before the failure stays in the map, and D is not reached.
    EXPECT_EQ(error, "2:C_broken.GCMDS Load faild");

    CY3DNameTables& names = Y3DNames();
    ASSERT_TRUE(DescriptionMap().contains(names.fileNames.Find("a_first.gcmds")));
    EXPECT_EQ(DescriptionMap().at(names.fileNames.Find("A_FIRST.GCMDS"))->GetMeshType(), 1);
    EXPECT_FALSE(DescriptionMap().contains(names.fileNames.Find("D_after.GCMDS")));

    // A_first is still in the map from the call above, and a file already present is an error, not
    // a reload.
    EXPECT_FALSE(BuildDescriptionList(folder.Path() + "/", "A*.GCMDS", error));
    EXPECT_EQ(error, "0:A_first.gcmds Find faild");
    // The map is global, so it is emptied for the tests that follow.
    DescriptionMap().clear();
}
