/*
 * Checks what the keys of a script part make the host do, and in which order. A test builds a
 * script in memory, Start writes and loads it with an owner, a target and a creature, and PlayOut
 * steps it by the clock. The stage's host notes the calls as lines of text; Take hands over those
 * made since the last Take, so the calls made while playing can be told from those made when the
 * script is destroyed.
 */
#include "client/engine/world/SceneLayer.h"
#include "tests/client/engine/effect/script/ScriptStage.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
class ScriptKeys : public ScriptStage
{
protected:
    ScriptKeys() { WriteEff("glow.eff", 12); }

    /// One start part of 12 frames at the origin, with an end point at (0, 0, 300).
    static EsfScript Keyed()
    {
        EsfScript script;
        script.parts.resize(1);
        script.parts[0].effectName = "glow.eff";
        script.startParts = {0};
        script.endPoints = {{0, 0, 300}};
        return script;
    }

    std::unique_ptr<CEffectScript> Start(const EsfScript& file, bool playerOwned = true)
    {
        // Each start overwrites the same file name. Without dropping the cache, a second start in
        // one test would play the prototype of the first.
        WriteEsf("keys.esf", file);
        CEffectScriptCache::DestroyInstance();
        auto script = std::make_unique<CEffectScript>();
        script->Load("keys.esf");
        script->SetOwner(m_host.owner, m_host.target);
        script->SetEventCallback(m_host.creature, m_host.creatureId);
        script->SetPlayerOwned(playerOwned);
        script->SetStartPosition(0, 0, 0);
        script->SetEndPosition(0, 0, 300);
        return script;
    }

    void PlayOut(CEffectScript& script)
    {
        // Twelve frames of 33 ms last about 400 ms, so 3000 ms also covers the steps before the
        // part shows and the end of the script.
        Play(script, 20, 3000, [](uint32_t, EffectStepResult) {});
    }
};
} // namespace

TEST_F(ScriptKeys, EveryKindOfKeyFiresOnceAndTheEndStopsTheChargeSound)
{
    EsfScript file = Keyed();
    EsfPart& part = file.parts[0];
    part.lightKeys = {{.frame = 2, .color = 0xFF8000, .range = 300, .duration = 20, .kind = 0},
                      {.frame = 2, .color = 0x0000FF, .range = 100, .duration = 5, .kind = 1}};
    part.cameraKeys = {{.frame = 3, .rise = 10, .hold = 20, .fall = 30, .kind = 0x40FF0000}};
    part.quakeKeys = {{.amplitude = {1, 2, 3}, .duration = 500, .frame = 4}};
    part.soundKeys = {{.frame = 5, .fileName = "L_chage.wav", .minDistance = 2, .maxDistance = 20, .place = 1}};
    part.pushKeys = {{.frame = 6, .speed = 3, .distance = 50}};
    part.creatureEffectKeys = {{.frame = 7, .effectName = "spark.eff", .boneName = "HEAD", .flag = 1}};
    file.weaponEffects = {{.count = 2, .effectName = "edge.eff"}};
    auto script = Start(file);
    PlayOut(*script);
    // The weapon effect comes with the start, the rest in the order of the key frames. The owner's
    // light sits 10 above the start point, the target's 10 above the end point. The player's
    // script widens the sound distances by half, 2 and 20 to 3 and 30, and the prefix L_ makes the
    // sound loop.
    EXPECT_THAT(m_host.Take(),
                ElementsAre("weapon effect edge.eff 2", "light owner 0 10 0 FF8000 300 20",
                            "light target 0 10 300 0000FF 100 5", "tint 10 20 30 40FF0000", "quake 500 1 2 3",
                            "sound3d L_chage.wav 0 0 0 3 30 loop", "push 6 3 50", "bone effect spark.eff HEAD 1"));
    // Destroying the script takes back what would otherwise stay: the bone effect, the looping
    // sound and the weapon effect. Stopping the charge sound also plays ch.wav once, at distances
    // 2 and 20.
    script.reset();
    EXPECT_THAT(m_host.Take(), ElementsAre("remove bone effect HEAD", "stop L_chage.wav", "sound3d ch.wav 0 0 0 2 20",
                                           "remove weapon effect edge.eff 2"));
}

TEST_F(ScriptKeys, AKeepingPartLeavesItsBoneEffectsOnTheCreature)
{
    WriteEff("EXT9_glow.eff", 12);
    for (const bool keep : {false, true})
    {
        EsfScript file = Keyed();
        file.parts[0].effectName = keep ? "EXT9_glow.eff" : "glow.eff";
        file.parts[0].creatureEffectKeys = {{.frame = 1, .effectName = "spark.eff", .boneName = "HEAD", .flag = 1}};
        auto script = Start(file);
        PlayOut(*script);
        // While playing, both variants make the same call. They differ only at the destruction
        // below, where the EXT9_ part makes no call to remove the effect.
        EXPECT_THAT(m_host.Take(), ElementsAre("bone effect spark.eff HEAD 1"));
        script.reset();
        EXPECT_EQ(m_host.Take().empty(), keep) << keep;
    }
}

TEST_F(ScriptKeys, TheStartBlendsTheScreenOnceByDayForThePlayersOwnScripts)
{
    struct Case
    {
        float hour;
        bool allow, playerOwned, blends;
    };
    // The first case blends; each other case changes one condition. The hours 9 and 16 themselves
    // are already outside the day.
    for (const Case& c : {Case{12, true, true, true}, Case{9, true, true, false}, Case{16, true, true, false},
                          Case{12, false, true, false}, Case{12, true, false, false}})
    {
        CSceneLayer::HourOfDay = c.hour;
        EsfScript file = Keyed();
        file.screenTransition = {100, 200, 300};
        auto script = Start(file, c.playerOwned);
        for (int step = 0; step < 20; ++step)
        {
            script->Step(c.allow);
            m_clock.Advance(40);
        }
        const std::vector<std::string> blends =
            c.blends ? std::vector<std::string>{"blend 100 200 300"} : std::vector<std::string>{};
        EXPECT_EQ(m_host.Take(), blends) << c.hour << " " << c.allow << " " << c.playerOwned;
    }
    // The hour is static, so it is put back for the tests that follow.
    CSceneLayer::HourOfDay = 0;
}

TEST_F(ScriptKeys, SoundsOfOneFramePlayOneOfThemAndKeepTheirPlace)
{
    EsfScript file = Keyed();
    file.parts[0].soundKeys = {{.frame = 5, .fileName = "a.wav", .place = 3},
                               {.frame = 5, .fileName = "b.wav", .place = 3},
                               {.frame = 9, .fileName = "c.wav", .minDistance = 4, .maxDistance = 40, .place = 1},
                               {.frame = 10, .fileName = "nowhere.wav", .place = 4}};
    // Either sound of frame 5 may be picked, so a few attempts are made and both answers accepted.
    // Two calls in all means that the other one and the sound with place 4 stayed silent. Place 3
    // is the end point, place 1 the start.
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        auto script = Start(file, false);
        PlayOut(*script);
        const std::vector<std::string> calls = m_host.Take();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_THAT(calls[0], testing::AnyOf("sound3d a.wav 0 0 300 0.5 10", "sound3d b.wav 0 0 300 0.5 10"));
        EXPECT_EQ(calls[1], "sound3d c.wav 0 0 0 2 40") << "nearer for a script that is not the player's";
    }
}

TEST_F(ScriptKeys, KeysOfACreatureThatIsGoneAreSkipped)
{
    EsfScript file = Keyed();
    file.parts[0].pushKeys = {{.frame = 1, .distance = 0}, {.frame = 2, .distance = 50}};
    file.parts[0].creatureEffectKeys = {{.frame = 3, .effectName = "spark.eff", .boneName = "HAND"}};
    file.parts[0].lightKeys = {{.frame = 2, .kind = 0}, {.frame = 2, .kind = 7}};
    auto script = Start(file);
    m_host.liveCreatureModel = m_host.owner;
    // Start has already given the script id 7, so changing the host's id afterwards makes the
    // lookup of that creature fail while the script still holds the id. The owner still counts as
    // a live creature's model, which rules out the light of kind 0 as well.
    m_host.creatureId = 8; // the creature of id 7 has gone
    PlayOut(*script);
    script.reset();
    EXPECT_THAT(m_host.Take(), ElementsAre()) << "a light of kind 0 is for a model without a live creature";

    m_host.creatureId = 7;
    auto again = Start(file);
    PlayOut(*again);
    EXPECT_THAT(m_host.Take(), ElementsAre("push 2 0 50", "bone effect spark.eff HAND 0"))
        << "a push without a distance does nothing";
}

TEST_F(ScriptKeys, ALoopingAttachedScriptPlaysItsSoundsAtEveryRound)
{
    EsfScript file = Keyed();
    file.parts[0].loopFirstFrame = 0;
    file.parts[0].loopEndFrame = 6;
    file.parts[0].soundKeys = {{.frame = 2, .fileName = "drip.wav"}};
    WriteEsf("keys.esf", file);
    CEffectScript script;
    script.Load("keys.esf");
    script.SetAttached(true);
    script.SetStartPosition(0, 0, 0);
    Play(script, 20, 1000, [](uint32_t, EffectStepResult) {});
    // 1000 ms at 33 ms a frame go through the six frames five times.
    const std::vector<std::string> calls = m_host.Take();
    EXPECT_THAT(calls, testing::Each("sound3d drip.wav 0 0 0 1.5 15"));
    // Each also holds for an empty list, so the count is what proves that the sound repeats. Four
    // rather than five allows for the steps before the part shows.
    EXPECT_GE(calls.size(), 4u);
}

TEST_F(ScriptKeys, ACompositeReportsItsSubScriptsEventsAndPlaysTheirSoundsFlat)
{
    EsfScript part = Keyed();
    part.parts[0].eventFrames = {4};
    part.parts[0].soundKeys = {{.frame = 1, .fileName = "L_hum.wav"}};
    WriteEsf("part.esf", part);
    EsfScript composite;
    composite.subScripts = {{0, "part.esf"}, {2, "part.esf"}};
    WriteEsf("both.esf", composite);

    CEffectScript script;
    script.Load("both.esf");
    // Set on the composite alone and after loading; the sounds without a position below show that
    // it reaches the sub scripts.
    script.SetSound2D(true);
    script.SetStartPosition(0, 0, 0);
    int events = 0;
    Play(script, 20, 3000, [&](uint32_t, EffectStepResult result) { events += result == kEffectEvent ? 1 : 0; });
    EXPECT_EQ(events, 2);
    EXPECT_THAT(m_host.Take(), ElementsAre("sound L_hum.wav loop", "sound L_hum.wav loop"));
}
