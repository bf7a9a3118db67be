/*
 * Checks the reader of effect scripts in two ways: against bytes written out by hand, which pin
 * the layout, and against scripts that EsfBytes turns into bytes. A file holds either sub-scripts
 * or parts with their keys, then the script's own fields, then newer blocks with event frames,
 * headers and extensions. Projectile is the starting script to which tests add what they need, and
 * the options of EsfBytes bend the headers, their number or the place of a block. The last tests
 * tell files that may end early from those that must be refused.
 */
#include "client/engine/effect/format/EffectScriptFile.h"
#include "tests/client/engine/effect/format/EsfBytes.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

using test::EsfBytes;
using test::Hex;

namespace
{
/// One part with a sound key, its fixed fields, then the script's fields up to the screen transition.
const std::string kOnePartFile = "00000000 01000000 'cast.eff' 00*248 0000003F FFFFFFFF"
                                 " 00000000 00000000"          // no camera or light keys
                                 " 00*24 0000C842 00*8 01"     // drift, start offset (100, 0, 0), faces
                                 " 02000000 06000000 07000000" // loop 2 to 6, reserved
                                 " 00000000 01000000"          // no quakes, one sound
                                 " 05000000 'a.wav' 00*251 0000803F 00002041 03000000 00 00*3"
                                 " 01 00004842 0000C842"                         // on the screen at (50, 100)
                                 " 02000000 00000000 04000000 00000000 05000000" // start parts 0 and 5
                                 " 01000000 00000000 00000000"                   // moving part 0
                                 " 00*12 00000000 00000000"                      // no hit parts
                                 " 00004040 0000A040 0000803F 00000000 00*12"
                                 " 00 00*60 00"
                                 " 01000000 00007A44 00000000 00007A44" // end point (1000, 0, 1000)
                                 " 03000000 1E000000 0000803F 00000040 00004040";

EsfScript Projectile()
{
    EsfScript script;
    // None of the parts has camera, light, quake or sound keys. The offsets in RefusesDamagedFiles
    // count on that, as each such key would make its part longer than 329 bytes.
    script.parts.resize(3);
    script.parts[0].effectName = "start.eff";
    script.parts[1].effectName = "fly.eff";
    script.parts[2].effectName = "hit.eff";
    script.startParts = {0};
    script.movingParts = {1, -1};
    script.hitParts = {2};
    script.endPoints = {{0, 0, 500}};
    // Event frames are in the newer blocks, so they do not lengthen the part itself.
    script.parts[2].eventFrames = {4, 7};
    return script;
}
} // namespace

TEST(EffectScriptFile, ReadsAPartScriptWrittenOutByHand)
{
    // The two leading counts say no sub-scripts and one part. Names fill 256 bytes, padded with
    // zeros: 'cast.eff' is 8 + 248.
    const std::optional<EsfScript> script = ReadEffectScriptFile(Hex(kOnePartFile));
    ASSERT_TRUE(script);
    ASSERT_EQ(script->parts.size(), 1u);
    const EsfPart& part = script->parts[0];
    EXPECT_EQ(part.effectName, "cast.eff");
    // Numbers are little-endian, so 0000003F is the float 0.5, 0000C842 is 100 and 00002041 is 10.
    EXPECT_EQ(part.scale, 0.5f);
    EXPECT_EQ(part.startOffset, (CVector3{100, 0, 0}));
    EXPECT_TRUE(part.faceDirection);
    EXPECT_EQ(part.loopFirstFrame, 2);
    EXPECT_EQ(part.loopEndFrame, 6);
    ASSERT_EQ(part.soundKeys.size(), 1u);
    EXPECT_EQ(part.soundKeys[0].frame, 5);
    EXPECT_EQ(part.soundKeys[0].fileName, "a.wav");
    EXPECT_EQ(part.soundKeys[0].maxDistance, 10);
    EXPECT_EQ(part.soundKeys[0].place, 3);

    EXPECT_TRUE(script->screenEffect);
    EXPECT_EQ(script->screenPoint.y, 100);
    EXPECT_EQ(script->launchFrame, 4);
    // An index without a part keeps its slot as -1, so the list stays as long as the file says and
    // the other entries keep their positions.
    EXPECT_THAT(script->startParts, testing::ElementsAre(0, -1)) << "part 5 does not exist";
    EXPECT_THAT(script->movingParts, testing::ElementsAre(0));
    EXPECT_EQ(script->initialSpeed, 3);
    EXPECT_EQ(script->maxSpeed, 5);
    EXPECT_THAT(script->endPoints, testing::ElementsAre(CVector3{1000, 0, 1000}));
    EXPECT_EQ(script->startDelay, 3);
    EXPECT_EQ(script->playbackRate, 30);
    EXPECT_EQ(script->screenTransition[2], 3);
    EXPECT_TRUE(part.eventFrames.empty()) << "the file ends before the newer blocks";
    EXPECT_FALSE(script->beam);
}

TEST(EffectScriptFile, ReadsTheEventFramesAndTheFirstPartsExtensionsAtTheirOffsets)
{
    // A trail group, written out by hand: its fields sit after a 4-byte slot at 300.
    const std::string group = "02000000 'ribbon' 00*250 00002041 FFFFFFFF 00000000 00002041 1E000000 01000000"
                              " 00000000 03000000 01000000 09000000 EEEEEEEE 00 00 0000 04000000 00000000"
                              " 05000000 00*12 01000000 0000803F 00000000";
    // The event block is a count of three and its frames. The header behind it takes 16 + 184 =
    // 200 bytes, and its fourth word announces one trail group.
    const std::string file = kOnePartFile + " 03000000 04000000 FFFFFFFF 09000000" // event frames 4, -1, 9
                             + " 00000000 00000000 00000000 01000000 00*184 " + group;
    const std::optional<EsfScript> script = ReadEffectScriptFile(Hex(file));
    ASSERT_TRUE(script);
    // A negative frame is dropped altogether, unlike a bad part index, which stays in its list as
    // -1.
    EXPECT_THAT(script->parts[0].eventFrames, testing::ElementsAre(4, 9));
    ASSERT_EQ(script->trailGroups.size(), 1u);
    const EsfTrailGroup& read = script->trailGroups[0];
    EXPECT_EQ(read.trailCount, 2);
    EXPECT_EQ(read.textureName, "ribbon");
    EXPECT_EQ(read.intervalTicks, 30);
    EXPECT_EQ(read.startPart, 0);
    EXPECT_EQ(read.startFrame, 3);
    EXPECT_EQ(read.endPart, -1) << "part 1 does not exist";
    EXPECT_EQ(read.endFrame, 9);
    // The bytes EEEEEEEE fill the slot at 300. If the reader took them for a field, the point
    // count of 4 and the scroll step of 5 behind them would come out wrong.
    EXPECT_EQ(read.pointCount, 4);
    EXPECT_EQ(read.scrollStep, 5);
    EXPECT_EQ(read.blendMode, 1);
    EXPECT_EQ(read.jitter, 1);
}

TEST(EffectScriptFile, RoundsTripEveryExtension)
{
    EsfScript script = Projectile();
    // The keys are spread over parts 0 and 1, so that the reader must return them to the part they
    // came from.
    script.parts[0].pushKeys = {{.frame = 3, .speed = 2, .distance = 50}};
    script.parts[1].creatureEffectKeys = {{.frame = 1, .effectName = "glow.eff", .boneName = "HEAD", .flag = 1}};
    script.parts[0].quakeKeys = {{.amplitude = {1, 2, 3}, .duration = 500, .frame = 2}};
    script.parts[0].cameraKeys = {{.frame = 1, .rise = 10, .hold = 20, .fall = 30, .kind = 0x40FF0000}};
    script.parts[0].lightKeys = {{.frame = 2, .color = 0xFF8000, .range = 300, .duration = 20, .kind = 1}};
    script.lightningStyle = EsfLightningStyle{.textureName = "bolt.dds", .jitter = true, .width = 2};
    script.trailGroups = {{.trailCount = 1, .textureName = "t.dds", .startPart = 0}};
    script.partTrails = {{.blendMode = 1, .width = 5, .pointCount = 8, .textureName = "p.dds", .scrollStep = 0.5f}};
    script.weaponEffects = {{.count = 3, .effectName = "w.eff"}};
    script.beam = EsfBeam{.textureName = "beam.dds", .paramD = 7, .pointCount = 12};
    script.markedNames = {"fly.eff"};
    script.timeWindow = EsfTimeWindow{.firstHour = 20, .lastHour = 4};
    script.swarm = EsfSwarm{.trailCount = 2, .startPart = 2, .textureNames = {"s1.dds", "s2.dds"}};
    script.boneAnchor = EsfBoneAnchor{.boneName = "HAND", .offset = {1, 2, 3}, .followRotation = false};
    script.overlay = EsfOverlay{.textureName = "o.dds", .green = 7};

    // A round trip shows that writer and reader agree with each other; it takes the tests with
    // bytes written by hand to tie both to the layout.
    const std::optional<EsfScript> read = ReadEffectScriptFile(EsfBytes(script));
    ASSERT_TRUE(read);
    // Using at makes a missing key throw and fail the test, where an index would read past the end
    // of the list.
    EXPECT_EQ(read->parts[0].pushKeys.at(0).distance, 50);
    EXPECT_EQ(read->parts[1].creatureEffectKeys.at(0).boneName, "HEAD");
    EXPECT_EQ(read->parts[0].quakeKeys.at(0).amplitude.z, 3);
    EXPECT_EQ(read->parts[0].cameraKeys.at(0).kind, 0x40FF0000);
    EXPECT_EQ(read->parts[0].lightKeys.at(0).kind, 1);
    EXPECT_EQ(read->parts[0].lightKeys.at(0).color, 0xFF8000u);
    EXPECT_EQ(read->lightningStyle->width, 2);
    EXPECT_EQ(read->partTrails.at(0).scrollStep, 0.5f);
    EXPECT_EQ(read->weaponEffects.at(0).count, 3);
    EXPECT_EQ(read->beam->paramD, 7);
    EXPECT_EQ(read->beam->pointCount, 30) << "whatever the file says";
    EXPECT_THAT(read->markedNames, testing::ElementsAre("fly.eff"));
    EXPECT_EQ(read->timeWindow->firstHour, 20);
    EXPECT_THAT(read->swarm->textureNames, testing::ElementsAre("s1.dds", "s2.dds"));
    EXPECT_FALSE(read->boneAnchor->followRotation);
    EXPECT_EQ(read->overlay->green, 7);
    EXPECT_THAT(read->parts[2].eventFrames, testing::ElementsAre(4, 7));
}

TEST(EffectScriptFile, TheLastHeaderDecidesTheScriptsExtensionsWithinWhatWasRead)
{
    EsfScript script = Projectile();
    // The first header announces two trail groups, a beam and a swarm. The words of each case go
    // into the headers after it.
    script.trailGroups.resize(2);
    script.beam.emplace();
    script.swarm.emplace();
    const struct
    {
        // Pairs of a word's index in the header and its value: word 3 is the number of trail
        // groups, word 6 concerns the beam.
        std::vector<std::pair<size_t, int32_t>> laterWords;
        size_t trailGroups;
        bool beam;
    } cases[] = {
        {{}, 2, true},
        {{{3, 1}, {6, 0}}, 1, false},
        {{{3, 9}, {6, 5}}, 2, true}, // more than the first header announced
    };
    // A later count can take away but not add: 1 leaves one of the two groups that were read,
    // while 9 still leaves two. In the same way a later 0 in word 6 removes the beam, and 5 keeps
    // it.
    for (const auto& c : cases)
    {
        const auto read = ReadEffectScriptFile(EsfBytes(script, {.laterHeaderWords = c.laterWords}));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->trailGroups.size(), c.trailGroups);
        EXPECT_EQ(read->beam.has_value(), c.beam);
        // No case changes the swarm's word, so the swarm stays throughout.
        EXPECT_TRUE(read->swarm);
    }
    // A file cut after the first header goes on as a header of zeros would.
    const auto cut = ReadEffectScriptFile(EsfBytes(script, {.headers = 1}));
    // Missing headers are not damage, so the file is accepted. The zeros that take their place
    // count as the last header, though, and that leaves no trail groups and no beam.
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->trailGroups.empty());
    EXPECT_FALSE(cut->beam);
}

TEST(EffectScriptFile, ALaterPartsLightningStyleIsReadAfterItsKeys)
{
    EsfScript script = Projectile();
    // The push key puts bytes of the same part ahead of the style. A reader that looked for the
    // style first would get both wrong, which is why both are checked.
    script.parts[1].pushKeys = {{.frame = 1, .distance = 5}};
    script.lightningStyle = EsfLightningStyle{.textureName = "bolt.dds", .width = 3};
    const auto read = ReadEffectScriptFile(EsfBytes(script, {.lightningPart = 1}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lightningStyle->textureName, "bolt.dds");
    EXPECT_EQ(read->parts[1].pushKeys.at(0).distance, 5);
}

TEST(EffectScriptFile, ACompositeScriptReadsItsSubScriptsAndNothingMore)
{
    // The delays come first, 0 and 5, and then the names in fields of 256 bytes. The 1 and -1 at
    // the end would announce one part whose data is missing, and that would make the file fail, so
    // they show that the reader stops before them.
    Bytes bytes = Hex("02000000 00000000 05000000 'a.esf' 00*251 'b.esf' 00*251 01000000 FFFFFFFF");
    const auto read = ReadEffectScriptFile(bytes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->subScripts.size(), 2u);
    EXPECT_EQ(read->subScripts[1].delay, 5);
    EXPECT_EQ(read->subScripts[1].name, "b.esf");
    EXPECT_TRUE(read->parts.empty());
}

TEST(EffectScriptFile, RefusesDamagedFiles)
{
    const Bytes whole = EsfBytes(Projectile());
    // FEFFFFFF is -2, and 00010000 asks for 256 parts in a file of 8 bytes. The cuts count 8 bytes
    // for the two leading counts and 329 for each part: 600 falls into the second part, which runs
    // from 337 to 666, and the last cut lies 150 bytes past the third.
    const std::pair<const char*, Bytes> damaged[] = {
        {"empty", {}},
        {"negative sub-script count", Hex("FFFFFFFF")},
        {"sub-script names missing", Hex("02000000 00000000 00000000 'a.esf'")},
        {"negative part count", Hex("00000000 FEFFFFFF")},
        {"part count past the end", Hex("00000000 00010000")},
        {"cut inside the parts", Bytes(whole.begin(), whole.begin() + 600)},
        {"cut before the screen transition", Bytes(whole.begin(), whole.begin() + 8 + 3 * 329 + 150)},
    };
    for (const auto& [what, bytes] : damaged)
        EXPECT_FALSE(ReadEffectScriptFile(bytes)) << what;

    EsfScript pushes = Projectile();
    // The keys belong to the last part, so the 30 bytes cut from the end are theirs, while the
    // header still announces two. A header that is missing altogether is accepted, but keys that
    // were announced must be there.
    pushes.parts[2].pushKeys.resize(2);
    Bytes cutKeys = EsfBytes(pushes);
    cutKeys.resize(cutKeys.size() - 30);
    EXPECT_FALSE(ReadEffectScriptFile(cutKeys)) << "announced push keys missing";

    CByteWriter negative;
    // Without the event blocks the file ends where the first event count would stand, and -3 takes
    // that place. The script written by hand ends at the same point and is accepted, so it is the
    // negative count that gets this one refused.
    negative.Bytes(EsfBytes(Projectile(), {.eventFrames = false}));
    negative.I32(-3);
    EXPECT_FALSE(ReadEffectScriptFile(negative.Data())) << "negative event count";
}
