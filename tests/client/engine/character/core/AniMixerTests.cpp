/*
 * Builds animation packs from hex text and follows them through the three layers that play them. A
 * pack holds keyed tracks, a holder turns steps and speed into a frame of a pack, and the mixer
 * samples the holders and writes the blended pose into the bones. Holders must be advanced before
 * the mixer steps, since the mixer reads the frame they stand at. Expected values are worked out
 * from the few keys in the text.
 */
#include "client/engine/character/core/AniHolder.h"
#include "client/engine/character/core/AniMixer.h"
#include "client/engine/character/core/AniPack.h"
#include "client/engine/character/core/TransformNode.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

#include <numbers>

namespace
{
// A pack of two tracks: track 0 moves from x 0 at frame 0 to x 10 at frame 10 and turns a half turn about y;
// track 1 has a single position key (0, 5, 0).
const std::string kPackHex = "0700 0200 1400"
                             "0200 0200"
                             "0000 0000 00000000 00000000 00000000"
                             "0A00 0000 00002041 00000000 00000000"
                             "0000 0000 00000000 00000000 00000000 0000803F"
                             "0A00 0000 00000000 0000803F 00000000 00000000"
                             "0100 0000"
                             "0000 0000 00000000 0000A040 00000000";

CY3DAniPack PackOf(std::string_view hex, int frames = 20)
{
    Bytes bytes = test::Hex(hex);
    // Replaces the low byte of the frame count, so one text serves for packs of different lengths.
    // A value above 255 would be cut.
    bytes[4] = static_cast<uint8_t>(frames);
    CY3DAniPack pack;
    EXPECT_TRUE(pack.Parse(bytes));
    return pack;
}
} // namespace

TEST(AniPack, ReadsTracksAndSamplesKeysExactly)
{
    const CY3DAniPack pack = PackOf(kPackHex);
    ASSERT_EQ(pack.GetTrackCount(), 2);
    EXPECT_EQ(pack.GetFrameCount(), 20);
    EXPECT_EQ(pack.GetTrack(2), nullptr);

    CVector3 position;
    CQuaternion rotation;
    // Frame 10 carries a key and must come back exactly, without rounding from the blend; 2.5 lies
    // a quarter of the way between x 0 and x 10.
    SampleBoneTrack(*pack.GetTrack(0), 10, position, rotation);
    EXPECT_EQ(position, (CVector3{10, 0, 0}));
    EXPECT_EQ(rotation, (CQuaternion{0, 1, 0, 0}));
    SampleBoneTrack(*pack.GetTrack(0), 2.5f, position, rotation);
    EXPECT_FLOAT_EQ(position.x, 2.5f);
}

TEST(AniPack, RefusesCutAndNegativeCounts)
{
    const Bytes whole = test::Hex(kPackHex);
    CY3DAniPack pack;
    // Sizes that end inside the header, inside a track's counts and one byte before the end; each
    // must be refused and leave the pack without tracks.
    for (const size_t size : std::initializer_list<size_t>{0, 5, 6, 9, 10, whole.size() - 1})
        EXPECT_FALSE(pack.Parse(ByteView(whole).first(size))) << size;
    EXPECT_EQ(pack.GetTrackCount(), 0);

    // The counts are signed 16 bit values, so each text has one that reads as negative and must
    // not be taken for a large size.
    for (const char* hex :
         {"0000 FFFF 0100", "0000 0100 FFFF 0000 0000", "0000 0100 0100 FFFF 0000", "0000 0100 0100 0000 0080"})
        EXPECT_FALSE(pack.Parse(test::Hex(hex))) << hex;
    EXPECT_FALSE(pack.Read("no such pack"));
}

TEST(AniHolder, KeepsItsFrameWhenTheSpeedChangesAndStopsAtTheEnd)
{
    // Twelve frames make 11 the last one, which the doubled speed will overshoot.
    const CY3DAniPack pack = PackOf(kPackHex, 12);
    Y3DAniHolder holder;
    EXPECT_TRUE(holder.IsEnded());
    holder.SetAniPack(&pack);
    for (int step = 0; step < 10; ++step)
        holder.Advance();
    EXPECT_EQ(holder.GetCurrentFrame(), 10);

    holder.SetSpeed(2);
    // Frame 10 at speed 2 is step 5, so the figure does not jump when the speed changes. A speed
    // of 0 is ignored, which also keeps it from becoming a divisor.
    EXPECT_EQ(holder.GetStepCount(), 5);
    holder.SetSpeed(0);
    EXPECT_EQ(holder.GetSpeed(), 2);
    // Step 6 at speed 2 would be frame 12; the frame is held at 11 and the holder counts as ended,
    // so the next Advance adds no step.
    holder.Advance();
    EXPECT_EQ(holder.GetPreviousFrame(), 10);
    EXPECT_EQ(holder.GetCurrentFrame(), 11);
    EXPECT_TRUE(holder.IsEnded());
    holder.Advance();
    EXPECT_EQ(holder.GetStepCount(), 6);
}

TEST(AniHolder, SettingTheSameSpeedAgainKeepsTheStep)
{
    // The creatures set their speed every frame; 15 x 1.2 / 1.2 in single precision would give 14.
    const CY3DAniPack pack = PackOf(kPackHex, 40);
    Y3DAniHolder holder;
    holder.SetAniPack(&pack);
    holder.SetSpeed(1.2f);
    for (int step = 0; step < 15; ++step)
        holder.Advance();
    ASSERT_EQ(holder.GetStepCount(), 15);
    for (int frame = 0; frame < 3; ++frame)
        holder.SetSpeed(1.2f);
    EXPECT_EQ(holder.GetStepCount(), 15);
}

TEST(AniHolder, ReportsANullPack)
{
    // Static, so that the lambda can write to it without a capture.
    static std::string reported;
    Y3DAniHolder::SetReporter([](std::string_view message) { reported = message; });
    Y3DAniHolder holder;
    holder.SetAniPack(nullptr);
    // The reporter is shared by all holders, so it is taken away again before other tests run.
    Y3DAniHolder::SetReporter(nullptr);
    EXPECT_THAT(reported, testing::StartsWith("Y3DAniHolder::SetAniPack() - NULL parameter"));
    EXPECT_FALSE(holder.IsEnded());

    CVector3 position{1, 1, 1};
    CQuaternion rotation{1, 0, 0, 0};
    // Without a pack the call still succeeds and overwrites both outputs with defaults, so a
    // caller does not keep stale values.
    EXPECT_TRUE(holder.SampleBone(3, position, rotation));
    EXPECT_EQ(position, CVector3{});
    EXPECT_EQ(rotation, CQuaternion{});
}

TEST(AniMixer, FadesInOverAFifthOfThePackUpToSixFrames)
{
    // A fifth of 20 is 4 and of 5 is 1; a fifth of 100 would be 20 and is capped at 6.
    for (const auto& [frames, fade] : {std::pair(20, 4.0f), {100, 6.0f}, {5, 1.0f}})
        EXPECT_FLOAT_EQ(CY3DAniMixer::FadeInLength(frames), fade) << frames;

    CY3DAniMixer mixer;
    // The full weight here is 0.5. Frame 3 of a six frame fade gives half of that. In mode 1 the
    // weight also falls over the last six frames: frame 18 of 20 has two left, so 2 / 6 of 0.5,
    // while 13.5 has 6.5 left and stays full.
    for (const auto& [frame, mode, weight] :
         {std::tuple(3.0f, 0, 0.25f), {6, 0, 0.5f}, {18, 0, 0.5f}, {18, 1, 0.5f * 2 / 6}, {13.5f, 1, 0.5f}})
    {
        mixer.SetOverlayMode(static_cast<uint8_t>(mode));
        EXPECT_FLOAT_EQ(mixer.OverlayWeight(frame, 20), weight) << frame << " " << mode;
    }
}

TEST(AniMixer, UpperAndLowerBodyPlayTheirOwnPacksAndFadeIn)
{
    // Bone 0 is driven by holder 0, bone 1 by holder 1; both read track 0.
    const CY3DAniPack walk = PackOf(kPackHex);
    const CY3DAniPack still = PackOf("0000 0100 1400 0100 0000 0000 0000 00000000 0000C040 00000000");
    CY3DBone bones[2];
    bones[1].holderIndex = 1;
    CMatrix inverseBind[2];
    // The bind pose is the inverse of this matrix, so a move of -1 puts the bone at y 1.
    inverseBind[1].SetTranslation({0, -1, 0});
    Y3DAniHolder primary[2];
    Y3DAniHolder overlay[2];

    CY3DAniMixer mixer;
    ASSERT_TRUE(mixer.Init(bones, inverseBind, primary, overlay, 2, 2));
    EXPECT_EQ(mixer.GetPose(1).position, (CVector3{0, 1, 0}));

    primary[0].SetAniPack(&walk);
    // A transition of 1 fades in from the pose held so far, while 0 switches at once. That is why
    // bone 1 stands at y 6 after the first mixer step and bone 0 is still on its way.
    mixer.SetHolderTransition(0, 1);
    primary[1].SetAniPack(&still);
    mixer.SetHolderTransition(1, 0);
    for (int step = 0; step < 2; ++step)
    {
        primary[0].Advance();
        primary[1].Advance();
    }
    mixer.Step();
    // Frame 2 of 4 fading frames: halfway from the bind pose to x 2.
    EXPECT_FLOAT_EQ(bones[0].localPosition.x, 1);
    EXPECT_EQ(bones[1].localPosition, (CVector3{0, 6, 0}));

    for (int step = 0; step < 3; ++step)
        primary[0].Advance();
    mixer.Step();
    // Frame 5 is past the fade of four, so the track shows unblended: x 5 and half of the half
    // turn. The sign is dropped because a quaternion and its negative are the same rotation.
    EXPECT_FLOAT_EQ(bones[0].localPosition.x, 5);
    EXPECT_NEAR(std::abs(bones[0].localRotation.y), std::sin(std::numbers::pi_v<float> / 4), 1e-5f);

    // An overlay on the upper body pulls half way, after its own fade-in of 6 frames.
    overlay[0].SetAniPack(&still);
    for (int step = 0; step < 6; ++step)
        overlay[0].Advance();
    mixer.Step();
    // The overlay holds y 6 and the walk y 0, so a weight of one half gives 3.
    EXPECT_FLOAT_EQ(bones[0].localPosition.y, 3);
}

TEST(AniMixer, ABoneBeyondThePacksTracksKeepsItsPose)
{
    const CY3DAniPack pack = PackOf(kPackHex);
    CY3DBone bones[1];
    // The pack has two tracks, so track 5 does not exist and the bone must stay at its bind
    // position, x 3.
    bones[0].trackIndex = 5;
    CMatrix inverseBind[1];
    inverseBind[0].SetTranslation({-3, 0, 0});
    Y3DAniHolder holders[1];
    CY3DAniMixer mixer;
    ASSERT_TRUE(mixer.Init(bones, inverseBind, holders, nullptr, 1, 1));
    // Missing bones are refused, while a null overlay array is accepted. The set-up made just
    // before stays in use for the steps below.
    EXPECT_FALSE(mixer.Init(nullptr, inverseBind, holders, nullptr, 1, 1));
    holders[0].SetAniPack(&pack);
    mixer.SetHolderTransition(0, 0);
    holders[0].Advance();
    mixer.Step();
    EXPECT_EQ(bones[0].localPosition, (CVector3{3, 0, 0}));
}

TEST(AniMixer, TheBindPoseOfAHalfTurnIsFinite)
{
    CY3DBone bones[1];
    // A half turn has w 0, so a conversion that divides by w would break down here. Inverting the
    // matrix turns the offset of -4 around again, which leaves z at 4.
    CMatrix halfTurn = MatrixFromQuaternion({0, 1, 0, 0}, {0, 0, 4});
    Y3DAniHolder holders[1];
    CY3DAniMixer mixer;
    ASSERT_TRUE(mixer.Init(bones, &halfTurn, holders, nullptr, 1, 1));
    const CQuaternion rotation = mixer.GetPose(0).rotation;
    EXPECT_NEAR(std::abs(rotation.y), 1, 1e-6f);
    EXPECT_NEAR(rotation.w, 0, 1e-6f);
    EXPECT_NEAR(mixer.GetPose(0).position.z, 4, 1e-5f);

    // A quarter turn shows the sense in which the bind rotation is stored.
    CMatrix quarter = MatrixFromQuaternion(QuaternionFromAxisAngle(kAxisY, std::numbers::pi_v<float> / 2));
    ASSERT_TRUE(mixer.Init(bones, &quarter, holders, nullptr, 1, 1));
    EXPECT_NEAR(mixer.GetPose(0).rotation.y, std::sin(std::numbers::pi_v<float> / 4), 1e-6f);
}
