/*
 * Compares the effect script writer's output with bytes spelled out by hand, then reads the
 * scripts of the sample installation back through the reader. The writer tests turn both sides
 * into hex text before comparing them. The sample tests all go through ReadSampleScript, so they
 * need the files under Effect\Esf in the folder that SampleInstall names.
 */
#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"
#include "tools/sample/writers/EffectScriptWriter.h"

#include <gmock/gmock.h>

#include <sstream>

using test::Hex;
using test::ToHex;

namespace
{
TEST(EffectScriptWriter, WritesACompositeAsItsDelaysThenItsNames)
{
    // The count of 2 is followed by both delays, 3 and 5, and only then by both names. Each name
    // fills 256 bytes: 7 characters and 249 zeros.
    const EsfScript script{.subScripts = {{3, "one.esf"}, {5, "two.esf"}}};
    EXPECT_EQ(ToHex(sample::WriteEffectScript(script)),
              ToHex(Hex("02000000 03000000 05000000 'one.esf' 00*249 'two.esf' 00*249")));
}

TEST(EffectScriptWriter, RepeatsTheScriptFlagsInEveryHeaderAndWritesTheirBlocksAfterTheFirst)
{
    EsfScript script;
    script.parts.resize(2);
    script.parts[0].effectName = "a.eff";
    script.parts[0].scale = 2;
    script.parts[0].soundKeys = {{.frame = 5, .fileName = "hit.wav"}};
    script.parts[0].eventFrames = {10};
    script.parts[1].effectName = "b.eff";
    script.parts[1].pushKeys = {{.frame = 3, .speed = 1, .distance = 50}};
    script.startParts = {0};
    script.movingParts = {1};
    script.lightningStyle = EsfLightningStyle{"bolt.dds", true, 10};
    script.timeWindow = EsfTimeWindow{19, 5};

    // What a part without keys writes after its first frame: no camera or light keys, three zero
    // vectors in 36 bytes, the direction byte, both loop frames at -1, the reserved word and no
    // quake keys. The sound key count is left out because the two parts differ there.
    const std::string emptyPart = "00000000 00000000 00*36 00 FFFFFFFF FFFFFFFF 00000000 00000000";
    // A header is 50 words: the twelve spelled out and 152 zero bytes. Word 2, for the lightning
    // style, is 1 in the first header only, while word 8, for the time window, is 1 in both.
    const std::string expected =
        "00000000 02000000"
        // The first part, with its sound key.
        " 'a.eff' 00*251 00000040 FFFFFFFF " +
        emptyPart + " 01000000 05000000 'hit.wav' 00*249 0000803F 00002041 01000000 00 000000" +
        // The second part.
        " 'b.eff' 00*251 0000803F FFFFFFFF " + emptyPart +
        " 00000000"
        // Screen, start, moving and hit parts, flight, points, timing.
        " 00 00000000 00000000 01000000 00000000 FFFFFFFF 00000000"
        " 01000000 00000000 01000000 00*12 00000000 00000000"
        " 00*16 00*12 00 00*60 00 00000000 00000000 28000000 000080BF*3"
        // Event frames.
        " 01000000 0A000000 00000000"
        // The first header: lightning and the time window, then their blocks.
        " 00000000 00000000 01000000 00000000*5 01000000 00000000*3 00*152"
        " 'bolt.dds' 00*248 01 00002041 13000000 05000000"
        // The second header: its push key, and the script's time window again, without its block.
        " 01000000 00000000*7 01000000 00000000*3 00*152"
        " 03000000 0000803F 00000000 00004842 00000000 00000000";
    EXPECT_EQ(ToHex(sample::WriteEffectScript(script)), ToHex(Hex(expected)));
}
} // namespace

namespace
{
std::optional<EsfScript> ReadSampleScript(const std::string& name)
{
    // An unreadable file and bytes the reader refuses both end as nullopt, so a failed expectation
    // does not tell them apart.
    const std::optional<Bytes> bytes = ReadWholeFile(test::SampleInstall("Effect\\Esf\\" + name));
    return bytes ? ReadEffectScriptFile(*bytes) : std::nullopt;
}

TEST(SampleEffectScripts, EveryListedScriptReads)
{
    const std::optional<Bytes> list = ReadWholeFile(test::SampleInstall("Effect\\Esf\\Esf.info"));
    ASSERT_TRUE(list);
    // Lines are cut at the line feed alone, so a carriage return in the list would stay in the
    // name and end up in the path.
    std::istringstream lines(std::string(list->begin(), list->end()));
    size_t count = 0;
    for (std::string name; std::getline(lines, name); ++count)
        EXPECT_TRUE(ReadSampleScript(name)) << name;
    // With an empty list the loop would pass without checking anything; this bound catches that.
    EXPECT_GT(count, 130u);
}

TEST(SampleEffectScripts, TheShowcaseHasEveryKeyAndExtension)
{
    const std::optional<EsfScript> script = ReadSampleScript("Showcase.esf");
    ASSERT_TRUE(script);
    const EsfPart& part = script->parts.at(0);
    EXPECT_EQ(part.effectName, "EXT5_Showcase.eff");
    for (const size_t count : {part.cameraKeys.size(), part.lightKeys.size(), part.quakeKeys.size(),
                               part.pushKeys.size(), part.creatureEffectKeys.size()})
        EXPECT_EQ(count, 1u);
    EXPECT_EQ(part.soundKeys.size(), 2u);
    EXPECT_TRUE(script->lightningStyle && script->beam && script->timeWindow && script->swarm && script->boneAnchor &&
                script->overlay);
    for (const size_t count : {script->trailGroups.size(), script->partTrails.size(), script->weaponEffects.size(),
                               script->markedNames.size()})
        EXPECT_EQ(count, 1u);
    EXPECT_EQ(script->swarm->textureNames.size(), 2u);
}

TEST(SampleEffectScripts, TheLevelUpIsAComposite)
{
    const std::optional<EsfScript> script = ReadSampleScript("PC_Level_100.esf");
    ASSERT_TRUE(script);
    ASSERT_EQ(script->subScripts.size(), 3u);
    for (const EsfSubScript& sub : script->subScripts)
        EXPECT_TRUE(ReadSampleScript(sub.name)) << sub.name;
}
} // namespace
