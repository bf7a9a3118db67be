/*
 * Plays whole scripts and checks their phases, from the start parts over the flight and the hit to
 * the end, along with loading, the prototype cache, nested scripts and the link to an owner model.
 * Many tests vary the script made by Bolt, write it to the install, load it and step it under a
 * manual clock, watching which part objects are active. The cache keeps a script by name, so a
 * test that rewrites a file under the same name must drop the cache before loading it again.
 */
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/element/EffectObject.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/engine/graphics/DataPaths.h"
#include "common/base/File.h"
#include "common/base/math/Scalar.h"
#include "common/base/Text.h"
#include "tests/client/engine/effect/script/ScriptStage.h"
#include "tests/support/Png.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <gmock/gmock.h>

namespace
{
constexpr CVector3 kFrom{-150, 0, 0};
constexpr CVector3 kTo{150, 0, 0};

class EffectScripts : public ScriptStage
{
protected:
    EffectScripts()
    {
        // Sprites lie flat, so the ground is seen from above.
        LookFrom({0, 500, -1});
        Frame([] {}); // so that the device holds the camera's view
        WriteEff("start.eff", 10, 30, kRed);
        WriteEff("fly.eff", 20, 16, kGreen);
        WriteEff("hit.eff", 6, 40, kBlue);
    }

    /// A start part, a projectile that flies 10 units a tick, and a hit part with an event at its frame 3.
    static EsfScript Bolt()
    {
        EsfScript script;
        script.parts.resize(3);
        script.parts[0].effectName = "start.eff";
        script.parts[1].effectName = "fly.eff";
        script.parts[2].effectName = "hit.eff";
        script.parts[2].eventFrames = {3};
        script.startParts = {0};
        // An index of -1 names no part. The hit list pairs with the moving list, so part 2 belongs
        // to the projectile in part 1.
        script.movingParts = {1, -1};
        script.hitParts = {2, -1};
        // With all three speeds equal the projectile keeps 10 units a tick, whatever the
        // acceleration. The way from kFrom to kTo is 300 units.
        script.initialSpeed = script.minSpeed = script.maxSpeed = 10;
        script.endPoints = {kTo};
        return script;
    }

    std::unique_ptr<CEffectScript> Start(const std::string& name)
    {
        auto script = std::make_unique<CEffectScript>();
        EXPECT_TRUE(script->Load(name));
        script->SetStartPosition(kFrom.x, kFrom.y, kFrom.z);
        script->SetEndPosition(kTo.x, kTo.y, kTo.z);
        return script;
    }

    static bool IsShown(const CEffectScript& script, size_t part)
    {
        // A part has no object once it has ended, so a null pointer counts as not shown.
        const CEffectObject* object = script.GetPartObject(part);
        return object && object->IsActive();
    }
};

// The moments are clock times in ms, each kept from the first step that shows it; one that stays
// empty never happened.
struct Timeline
{
    std::optional<uint32_t> started, launched, hit, event, ended;
    float arrivalDistance = 0;
    int events = 0;
};
} // namespace

TEST_F(EffectScripts, AProjectileFliesHitsReportsItsEventAndEndsByTheClock)
{
    WriteEsf("bolt.esf", Bolt());
    std::map<uint32_t, Timeline> timelines;
    for (const uint32_t frameMs : {50u, 10u})
    {
        Timeline& line = timelines[frameMs];
        auto script = Start("bolt.esf");
        float lastX = kFrom.x;
        Play(*script, frameMs, 5000, [&](uint32_t time, EffectStepResult result) {
            if (!line.started && IsShown(*script, 0))
                line.started = time;
            if (IsShown(*script, 1))
            {
                line.launched = line.launched.value_or(time);
                EXPECT_GE(script->GetCurrentPoint().x, lastX) << "it flies towards the target";
                lastX = script->GetCurrentPoint().x;
            }
            if (!line.hit && IsShown(*script, 2))
            {
                line.hit = time;
                line.arrivalDistance = Vec3Distance(script->GetCurrentPoint(), kTo);
            }
            if (result == kEffectEvent)
            {
                line.event = line.event.value_or(time);
                ++line.events;
            }
            if (result == kEffectFinished)
                line.ended = time;
            // Only the run with 10 ms frames meets both times exactly and draws. The start part
            // lasts ten frames of 33 ms, so it is still red at 200 ms and gone at 600. The probe
            // at -145 lies inside its 30 units but behind the projectile, which has moved on by
            // then.
            if (frameMs == 10 && (time == 200 || time == 600))
            {
                const Image frame = Frame([&] { script->Render(); });
                test::SavePng(Format("effect-script-%d", time), frame);
                const int x = TruncateToInt(script->GetCurrentPoint().x);
                EXPECT_EQ(At(frame, x, 0), kGreen) << "the projectile at " << time;
                EXPECT_EQ(At(frame, -145, 0), time == 200 ? kRed : 0u) << "the start part at " << time;
            }
        });
        ASSERT_TRUE(line.started && line.launched && line.hit && line.event && line.ended) << frameMs;
        EXPECT_LT(line.arrivalDistance, 50);
        EXPECT_LE(*line.hit, *line.event);
        EXPECT_LT(*line.event, *line.ended);
        // With 50 ms frames this expects 1300 ms, with 10 ms frames 1040 ms. 26 steps of 10 units
        // cover 260 of the 300, so the hit comes about 40 units short, within the 50 allowed
        // above.
        EXPECT_EQ(line.events, 1);
        // 26 steps of flight: one per tick, but one per frame when a frame is longer than a tick.
        EXPECT_NEAR(static_cast<double>(*line.hit - *line.launched), 26 * std::max(frameMs, 40u), 100) << frameMs;
    }
    // Each phase takes a step, and the rest goes by the clock.
    EXPECT_NEAR(static_cast<double>(*timelines[50].launched), 150, 1);
    EXPECT_NEAR(static_cast<double>(*timelines[10].launched), 30, 1);
    // Measured from the hit, the event and the end must fall at the same time for both frame
    // lengths. The tolerance of 60 ms is a little more than one long frame.
    for (const auto moment : {&Timeline::event, &Timeline::ended})
    {
        const auto sinceHit = [&](uint32_t frameMs) {
            return static_cast<double>(*(timelines[frameMs].*moment) - *timelines[frameMs].hit);
        };
        EXPECT_NEAR(sinceHit(50), sinceHit(10), 60);
    }
}

TEST_F(EffectScripts, TheStartPartsShowOnTheThirdStepAndTheProjectileOnTheFourth)
{
    EsfScript script = Bolt();
    script.launchFrame = -1;
    WriteEsf("bolt.esf", script);
    auto bolt = Start("bolt.esf");
    std::vector<std::pair<bool, bool>> shown;
    // The clock advances by only 10 ms a step, so the phases change by the step and not by the
    // time passed. This is why the launch above is expected after three frames, at 150 ms or 30
    // ms.
    for (int step = 0; step < 4; ++step)
    {
        EXPECT_EQ(bolt->Step(true), kEffectRunning);
        shown.emplace_back(IsShown(*bolt, 0), IsShown(*bolt, 1));
        m_clock.Advance(10);
    }
    EXPECT_THAT(shown, testing::ElementsAre(std::pair{false, false}, std::pair{false, false}, std::pair{true, false},
                                            std::pair{true, true}));
    const CEffectObject* start = bolt->GetPartObject(0);
    EXPECT_EQ(start->GetPosition(), kFrom);
}

TEST_F(EffectScripts, AProjectileThatPassesItsTargetOrNeverReachesItArrives)
{
    const struct
    {
        const char* what;
        float speed;
        CVector3 drift;
        uint32_t withinMs;
    } cases[] = {
        {"overshoots", 120, {}, 200},
        {"circles", 10, {0, 0, 40}, 4200}, // kept off the line, it is given up after 100 ticks
    };
    for (const auto& c : cases)
    {
        EsfScript script = Bolt();
        script.initialSpeed = script.minSpeed = script.maxSpeed = c.speed;
        // The sideways drift keeps the second projectile from coming close to the target, so only
        // the limit on the flight ends it: 100 ticks of 40 ms after the launch, a little over 4000
        // ms.
        script.parts[1].driftVelocity = c.drift;
        script.parts[1].driftAcceleration = c.drift * 0.1f;
        WriteEsf("bolt.esf", script);
        CEffectScriptCache::DestroyInstance();
        auto bolt = Start("bolt.esf");
        std::optional<uint32_t> hit;
        Play(*bolt, 20, 6000, [&](uint32_t time, EffectStepResult) {
            if (!hit && IsShown(*bolt, 2))
                hit = time;
        });
        ASSERT_TRUE(hit) << c.what;
        EXPECT_LE(*hit, c.withinMs) << c.what;
    }
}

TEST_F(EffectScripts, ASpeedBoundedBelowAboveItsMaximumTakesTheMaximum)
{
    EsfScript script = Bolt();
    // The two bounds contradict each other and the maximum wins, so the speed falls to 0 instead
    // of staying at 10.
    script.maxSpeed = 0; // below the minimum of 10
    WriteEsf("bolt.esf", script);
    auto bolt = Start("bolt.esf");
    std::optional<uint32_t> hit;
    Play(*bolt, 40, 6000, [&](uint32_t time, EffectStepResult) {
        if (!hit && IsShown(*bolt, 2))
            hit = time;
    });
    // After its first tick the projectile stands, and it arrives only when its flight is given up after 100 ticks.
    ASSERT_TRUE(hit);
    EXPECT_GE(*hit, 4000u);
}

TEST_F(EffectScripts, WithoutAnEndPointTheFlightEndsTheScript)
{
    EsfScript script = Bolt();
    script.endPoints.clear();
    WriteEsf("bolt.esf", script);
    // Loaded by hand, because Start would set an end position and so give the flight a target
    // again.
    CEffectScript bolt;
    bolt.Load("bolt.esf");
    bolt.SetStartPosition(0, 0, 0);
    std::vector<EffectStepResult> results;
    Play(bolt, 40, 1000, [&](uint32_t, EffectStepResult result) { results.push_back(result); });
    EXPECT_EQ(results.back(), kEffectFinished);
    // Playing stops at the finished result, so the number of results tells how early that came;
    // 1000 ms would have room for 25 steps.
    EXPECT_LE(results.size(), 6u);
}

TEST_F(EffectScripts, KeepingTheProjectileLeavesItAtTheTarget)
{
    WriteEff("EXT1_fly.eff", 20, 16, kGreen);
    WriteEff("EXT3_fly.eff", 20, 16, kGreen);
    for (const auto& [projectile, keep] : {std::pair{"fly.eff", false}, {"EXT1_fly.eff", true}, {"EXT3_fly.eff", true}})
    {
        EsfScript script = Bolt();
        script.parts[1].effectName = projectile;
        WriteEsf("bolt.esf", script);
        CEffectScriptCache::DestroyInstance();
        auto bolt = Start("bolt.esf");
        std::optional<bool> kept;
        Play(*bolt, 20, 5000, [&](uint32_t, EffectStepResult) {
            // Looked at once, in the first step that shows the hit part. The plain projectile is
            // gone or elsewhere by then, while the EXT1_ and EXT3_ ones must stand within a unit
            // of the target.
            if (!kept && IsShown(*bolt, 2))
                kept = bolt->GetPartObject(1) && Vec3Distance(bolt->GetPartObject(1)->GetPosition(), kTo) < 1;
        });
        ASSERT_TRUE(kept) << projectile;
        EXPECT_EQ(*kept, keep) << projectile;
    }
}

TEST_F(EffectScripts, AProjectileThatHitsOnArrivalWithoutHitPartsStopsLoopingAndEnds)
{
    WriteEff("EXT3_fly.eff", 20, 16, kGreen);
    EsfScript script = Bolt();
    script.parts[1].effectName = "EXT3_fly.eff";
    script.parts.resize(2);
    // The third part is gone, so the hit list must not name it any more; -1 leaves the projectile
    // without a hit part.
    script.hitParts = {-1};
    WriteEsf("bolt.esf", script);
    auto bolt = Start("bolt.esf");
    std::optional<uint32_t> ended;
    bool atTarget = false;
    Play(*bolt, 20, 5000, [&](uint32_t time, EffectStepResult result) {
        const CEffectObject* projectile = bolt->GetPartObject(1);
        if (projectile && projectile->IsActive() && Vec3Distance(projectile->GetPosition(), kTo) < 1)
            atTarget = true;
        if (result == kEffectFinished)
            ended = time;
    });
    EXPECT_TRUE(atTarget) << "the projectile stays at the target";
    EXPECT_TRUE(ended) << "and, looping no more, plays out";
}

TEST_F(EffectScripts, OnImpactTheProjectilesTurnGoesToTheLinkedScript)
{
    WriteEff("EXT4_fly.eff", 20, 16, kGreen);
    EsfScript script = Bolt();
    WriteEsf("plain.esf", script);
    script.parts[1].effectName = "EXT4_fly.eff";
    WriteEsf("linking.esf", script);
    for (const bool linking : {false, true})
    {
        auto bolt = Start(linking ? "linking.esf" : "plain.esf");
        CEffectScript linked;
        // The linked script is never loaded or stepped. It only receives the rotation, and without
        // the EXT4_ prefix it keeps the identity, y 0 and w 1.
        bolt->SetLinkedScript(&linked);
        Play(*bolt, 20, 5000, [](uint32_t, EffectStepResult) {});
        // The bolt flies along +x, so it is turned a quarter about y.
        const CQuaternion turn = bolt->GetRotation();
        // Half of the quarter turn is 45 degrees, whose sine is 0.7071. The sign is left open
        // here, but the linked script must get the same one.
        EXPECT_NEAR(std::abs(turn.y), 0.7071f, 1e-3f);
        const CQuaternion given = linked.GetRotation();
        EXPECT_NEAR(given.y, linking ? turn.y : 0, 1e-5f) << linking;
        EXPECT_NEAR(given.w, linking ? turn.w : 1, 1e-5f) << linking;
    }
}

TEST_F(EffectScripts, ACompositeStartsOneSubScriptAtATimeAfterItsDelay)
{
    EsfScript part;
    part.parts.resize(1);
    part.parts[0].effectName = "start.eff";
    part.startParts = {0};
    WriteEsf("one.esf", part);
    EsfScript composite;
    composite.subScripts = {{0, "one.esf"}, {5, "one.esf"}, {5, "one.esf"}};
    WriteEsf("three.esf", composite);

    std::vector<uint32_t> shown;
    CEffectScript again;
    again.Load("three.esf");
    ASSERT_EQ(again.GetSubScriptCount(), 3);
    Play(again, 40, 3000, [&](uint32_t time, EffectStepResult) {
        // Resumes at the first sub script not seen yet and stops at one that is not shown, so the
        // times are noted in the order of the list.
        for (int sub = static_cast<int>(shown.size()); sub < 3; ++sub)
        {
            const CEffectObject* object = again.GetSubScript(sub)->GetPartObject(0);
            if (object && object->IsActive())
                shown.push_back(time);
            else
                break;
        }
    });
    ASSERT_EQ(shown.size(), 3u);
    // A delay of 5 makes 240 ms, six steps of 40: five steps of waiting and one more for the
    // change to the next sub script.
    EXPECT_EQ(shown[1] - shown[0], 240u);
    EXPECT_EQ(shown[2] - shown[1], 240u);
}

TEST_F(EffectScripts, LoadingRefusesShortNamesAndFinishesMissingFilesAtOnce)
{
    CEffectScript script;
    EXPECT_FALSE(script.Load("NULL"));
    EXPECT_FALSE(script.Load("ab"));
    m_install.Write("Effect\\Esf\\damaged.esf", "\x01\x00");
    for (const char* name : {"missing.esf", "damaged.esf"})
    {
        CEffectScript script;
        // Load returns true here although nothing was read. Only a refused name gives false; for a
        // missing or damaged file IsLoaded tells, and the first step reports the end, so a caller
        // that steps until then does not hang.
        EXPECT_TRUE(script.Load(name));
        EXPECT_FALSE(script.IsLoaded());
        EXPECT_EQ(script.Step(true), kEffectFinished);
    }
}

TEST_F(EffectScripts, TheCacheReadsEachFileOnceAndTellsNamesOfOneKeyApart)
{
    EsfScript one = Bolt();
    one.startDelay = 1;
    WriteEsf("aca.esf", one);
    one.startDelay = 2;
    WriteEsf("bab.esf", one);
    // The test depends on this clash: if the keys differed, finding the right script would prove
    // nothing about comparing names.
    ASSERT_EQ(NameKey("aca.esf"), NameKey("bab.esf"));
    m_install.Write("Effect\\Esf\\Esf.info", "aca.esf\r\nbab.esf");

    CEffectScriptCache& cache = CEffectScriptCache::GetInstance();
    cache.PreloadEsfInfo();
    EXPECT_TRUE(cache.IsPreloaded());
    EXPECT_EQ(cache.GetPrototypeCount(), 2u) << "the last line has no line break";
    // The file is spoiled after the preload, so a script that still loads can only have come from
    // the prototype.
    m_install.Write("Effect\\Esf\\aca.esf", "damaged");
    CEffectScript script;
    script.Load("aca.esf");
    EXPECT_TRUE(script.IsLoaded()) << "from the prototype, not the file";
    EXPECT_EQ(cache.Get("bab.esf")->GetName(), "bab.esf");
    EXPECT_EQ(cache.GetPrototypeCount(), 2u);
}

TEST_F(EffectScripts, APreloadTakesTheScriptsReadAheadFromItsOwnFolderOnly)
{
    WriteEsf("aca.esf", Bolt());
    WriteEsf("bab.esf", Bolt());
    m_install.Write("Effect\\Esf\\Esf.info", "aca.esf\r\nbab.esf\r\n");
    EsfFiles readAhead = ReadListedEsfFiles(GetDataPaths().EsfPath);
    ASSERT_EQ(readAhead.files.size(), 2u);
    m_install.Write("Effect\\Esf\\aca.esf", "damaged");

    CEffectScriptCache& cache = CEffectScriptCache::GetInstance();
    // Copied first, because the preload takes its argument by move and the original is needed for
    // the second preload.
    EsfFiles elsewhere = readAhead;
    elsewhere.folder += "Other\\";
    cache.PreloadEsfInfo(std::move(elsewhere));
    // With the folder not matching, the scripts are read from disk again, where aca.esf is now
    // damaged; only bab.esf becomes a prototype.
    EXPECT_EQ(cache.GetPrototypeCount(), 1u) << "the files of another folder are not taken";

    // Without this, bab.esf would still be there from the first preload.
    cache.Clear();
    cache.PreloadEsfInfo(std::move(readAhead));
    EXPECT_EQ(cache.GetPrototypeCount(), 2u);
    ASSERT_NE(cache.Get("aca.esf"), nullptr);
    EXPECT_TRUE(cache.Get("aca.esf")->IsLoaded()) << "as it was read ahead";
}

TEST_F(EffectScripts, AStartThatReadsTheScriptsAheadReadsEachFileOnce)
{
    // The whole is listed after its part, which the preload has made by then.
    EsfScript composite;
    composite.subScripts = {{0, "ring.esf"}};
    WriteEsf("ring.esf", Bolt());
    WriteEsf("level.esf", composite);
    m_install.Write("Effect\\Esf\\Esf.info", "ring.esf\r\nlevel.esf\r\n");

    // Static, so that the observer can reach it without a capture; cleared because it outlives a
    // single run of the test.
    static std::vector<std::string> read;
    read.clear();
    ObserveFileReads([](std::string_view path) { read.push_back(ToLower(path)); });
    CEffectScriptCache& cache = CEffectScriptCache::GetInstance();
    cache.PreloadEsfInfo(ReadListedEsfFiles(GetDataPaths().EsfPath));
    ObserveFileReads(nullptr);

    EXPECT_EQ(cache.GetPrototypeCount(), 2u);
    std::ranges::sort(read);
    // Sorting puts equal paths side by side, and the lower case above makes two spellings of one
    // path equal. The three reads are the list and the two scripts.
    EXPECT_EQ(std::ranges::adjacent_find(read), read.end()) << ::testing::PrintToString(read);
    EXPECT_EQ(read.size(), 3u) << ::testing::PrintToString(read);
}

TEST_F(EffectScripts, MissingSubScriptsTryTheVariantOfTheClassAndSex)
{
    EsfScript part;
    part.parts.resize(1);
    part.parts[0].effectName = "start.eff";
    WriteEsf("cast_9_m.esf", part);
    WriteEsf("cast_11_m.esf", part);
    EsfScript composite;
    composite.subScripts = {{0, "cast.esf"}};
    WriteEsf("spell.esf", composite);

    const struct
    {
        int32_t classId;
        int32_t sex;
        bool found;
    } cases[] = {{14, 1, true}, {12, -1, true}, {25, 1, false}};
    for (const auto& c : cases)
    {
        test::CObservedBoxes boxes;
        CEffectScript script;
        // The sex comes first here, the class second. Both must be set before Load, which is where
        // the sub scripts are looked up.
        script.SetClassAndSex(c.sex, c.classId);
        script.Load("spell.esf");
        // No cast.esf exists, so each case depends on the variants. A sex of -1 also finds a file
        // ending in _m, while class 25 matches neither file and brings up one message box.
        EXPECT_EQ(script.GetSubScript(0)->IsLoaded(), c.found) << c.classId;
        EXPECT_EQ(boxes.Texts().size(), c.found ? 0u : 1u) << c.classId;
    }
}

TEST_F(EffectScripts, AScriptThatIncludesItselfIsTreatedAsMissingThere)
{
    EsfScript composite;
    composite.subScripts = {{0, "loop.esf"}, {0, "other.esf"}};
    WriteEsf("loop.esf", composite);
    EsfScript other;
    other.subScripts = {{0, "loop.esf"}};
    WriteEsf("other.esf", other);

    test::CObservedBoxes boxes;
    CEffectScript script;
    EXPECT_TRUE(script.Load("loop.esf"));
    ASSERT_EQ(script.GetSubScriptCount(), 2);
    // The script meets itself directly in the first entry and by way of other.esf in the second.
    // Both inner copies stay unloaded, which is what ends the recursion; the outer script remains
    // usable and is stepped below.
    EXPECT_FALSE(script.GetSubScript(0)->IsLoaded());
    EXPECT_FALSE(script.GetSubScript(1)->GetSubScript(0)->IsLoaded());
    EXPECT_FALSE(boxes.Texts().empty());
    Play(script, 40, 400, [](uint32_t, EffectStepResult) {});
}

TEST_F(EffectScripts, AMonsterWorldScriptStaysPlayerOwned)
{
    WriteEsf("MONWORLD_x.esf", Bolt());
    WriteEsf("plain.esf", Bolt());
    CEffectScript monster;
    monster.Load("MONWORLD_x.esf");
    // The name decides: for the MONWORLD_ script this call has no effect, while the plain one
    // below obeys it.
    monster.SetPlayerOwned(false);
    EXPECT_TRUE(monster.IsPlayerOwned());
    CEffectScript plain;
    plain.Load("plain.esf");
    plain.SetPlayerOwned(false);
    EXPECT_FALSE(plain.IsPlayerOwned());
}

TEST_F(EffectScripts, ThePlaybackRateSetsEveryPartsFrameInterval)
{
    // The lowest rate of a damaged file gives the longest interval, without overflowing.
    for (const auto& [rate, interval] : {std::pair{40, 33u}, {80, 1u}, {30, 50u}, {120, 1u}, {INT32_MIN, 0x80000050u}})
    {
        EsfScript script = Bolt();
        script.playbackRate = rate;
        WriteEsf("rate.esf", script);
        CEffectScriptCache::DestroyInstance();
        CEffectScript played;
        played.Load("rate.esf");
        played.Step(true);
        EXPECT_EQ(played.GetPartObject(0)->GetFrameInterval(), interval) << rate;
    }
}

TEST_F(EffectScripts, AnOwnerModelIsReadOnlyWhileItExists)
{
    SetEffectScriptHost(nullptr); // the models as they are
    WriteEff("EXT8_start.eff", 10, 20, kRed);
    EsfScript file;
    file.parts.resize(1);
    file.parts[0].effectName = "EXT8_start.eff";
    file.parts[0].scale = 5;
    file.startParts = {0};
    file.boneAnchor = EsfBoneAnchor{.boneName = "HAND"};
    WriteEsf("grow.esf", file);

    const auto area = [&](CY3DGeneralChrModel* owner) {
        CEffectScript script;
        script.Load("grow.esf");
        script.SetOwner(owner, nullptr);
        script.SetStartPosition(0, 0, 0);
        for (int step = 0; step < 4; ++step)
        {
            script.Step(true);
            m_clock.Advance(40);
        }
        return Area(Frame([&] { script.Render(); }));
    };
    auto model = std::make_unique<CY3DGeneralChrModel>();
    CY3DGeneralChrModel* const owner = model.get();
    // Without a skeleton the head counts as 1, so the part shrinks to a 150th.
    EXPECT_LE(area(owner), 4);
    // The address is kept after the model is destroyed, and the script gets it as its owner. The
    // part then has its full 100 by 100 size, as no head is there to measure.
    model.reset();
    EXPECT_NEAR(area(owner), 100 * 100, 400) << "a model that is gone is not read";
}

TEST_F(EffectScripts, AnchoredStartPartsFollowTheOwnersBoneUnlessFrozen)
{
    EsfScript file = Bolt();
    // No projectile is launched, so the start part is all that matters here.
    file.movingParts.clear();
    file.boneAnchor = EsfBoneAnchor{.boneName = "HAND", .offset = {10, 0, 0}};
    const CQuaternion quarterTurn = QuaternionFromAxisAngle({0, 1, 0}, 1.5707963f);
    for (const bool follow : {true, false})
    {
        file.boneAnchor->followPosition = follow;
        WriteEsf("held.esf", file);
        // The file is written anew under the same name, and the cached prototype would keep the
        // first value of followPosition.
        CEffectScriptCache::DestroyInstance();
        m_host.liveCreatureModel = m_host.owner;
        m_host.bones[{m_host.owner, "HAND"}] = {.position = {0, 50, 0}, .rotation = quarterTurn};
        CEffectScript script;
        script.Load("held.esf");
        script.SetOwner(m_host.owner, nullptr);
        script.SetStartPosition(100, 0, 0);
        for (int step = 0; step < 4; ++step)
        {
            script.Step(true);
            m_clock.Advance(40);
        }
        // The offset turned by the bone, raised to the bone, from the start point.
        const CVector3 turned = QuaternionRotateVector({10, 0, 0}, quarterTurn);
        EXPECT_LT(Vec3Distance(script.GetPartObject(0)->GetPosition(), CVector3{100, 50, 0} + turned), 0.01f);

        // The bone rises only after the part has been placed. A following part goes along to 80 in
        // the next step, a frozen one stays at the 50 of its start.
        m_host.bones[{m_host.owner, "HAND"}].position = {0, 80, 0};
        script.Step(true);
        const float height = follow ? 80 : 50;
        EXPECT_NEAR(script.GetPartObject(0)->GetPosition().y, height, 0.01f) << follow;
    }
}

TEST_F(EffectScripts, SwappedEndsFlyFromTheTargetToTheOwner)
{
    EsfScript file = Bolt();
    file.parts[1].effectName = "EXT7_fly.eff";
    WriteEff("EXT7_fly.eff", 20, 16, kGreen);
    WriteEsf("back.esf", file);
    CEffectScript script;
    script.Load("back.esf");
    script.SetStartPosition(kFrom.x, kFrom.y, kFrom.z);
    script.SetEndPosition(kTo.x, kTo.y, kTo.z);
    std::vector<float> xs;
    Play(script, 40, 600, [&](uint32_t, EffectStepResult) {
        if (IsShown(script, 1))
            xs.push_back(script.GetCurrentPoint().x);
    });
    ASSERT_GE(xs.size(), 2u);
    // The projectile may already have flown one tick of 10 units when it is first seen, hence the
    // tolerance.
    EXPECT_NEAR(xs.front(), kTo.x, 10) << "launched from the end point";
    EXPECT_LT(xs.back(), xs.front());
}

TEST_F(EffectScripts, ALightKeyLightsTheOwnersCharacterEntry)
{
    // Goes past the recording host to the real character manager, so the model needs an entry
    // there to receive the light.
    SetEffectScriptHost(nullptr);
    EsfScript file;
    file.parts.resize(1);
    file.parts[0].effectName = "start.eff";
    file.parts[0].lightKeys = {{.frame = 1, .color = 0xFF8000, .range = 300, .duration = 20, .kind = 0}};
    file.startParts = {0};
    WriteEsf("lit.esf", file);

    auto model = std::make_unique<CY3DGeneralChrModel>();
    CCharacterMgr& characters = CCharacterMgr::GetInstance();
    characters.InsertEntry({.model = model.get()}, false);
    CEffectScript script;
    script.Load("lit.esf");
    script.SetOwner(model.get(), nullptr);
    script.SetStartPosition(0, 0, 0);
    Play(script, 40, 1000, [](uint32_t, EffectStepResult) {});

    CharacterEntry entry;
    characters.GetEntry(entry, model.get());
    EXPECT_EQ(entry.lightFrames, 20);
    EXPECT_EQ(entry.light.Range, 300);
    // The green of 0xFF8000 is 0x80, which is 128 of 255. The light stands 10 above the start
    // point, as the height below shows.
    EXPECT_FLOAT_EQ(entry.light.Diffuse.g, 128 / 255.0f);
    EXPECT_EQ(entry.light.Position.y, 10);
    // The unique_ptr lets go of the model here and will not delete it; the manager is given the
    // pointer instead.
    characters.RemoveCharacter(model.release());
    CCharacterMgr::DestroyInstance();
}

TEST_F(EffectScripts, APartThatFacesTheDirectionTurnsToIt)
{
    m_install.Write("Effect\\long.eff",
                    sample::WriteEffect({10,
                                         33,
                                         1,
                                         {{"white.dds", SpriteBody{.width = FloatTrack::Constant(60),
                                                                   .height = FloatTrack::Constant(10)}}}}));
    std::vector<std::pair<bool, bool>> lit;
    for (const bool faces : {false, true})
    {
        EsfScript file;
        file.parts.resize(1);
        file.parts[0].effectName = "long.eff";
        file.parts[0].faceDirection = faces;
        file.startParts = {0};
        // Two file names, so the second round does not get the first script from the cache.
        WriteEsf(faces ? "faces.esf" : "plain.esf", file);
        CEffectScript script;
        script.Load(faces ? "faces.esf" : "plain.esf");
        script.SetDirection(1, 0, 0);
        script.SetStartPosition(0, 0, 0);
        for (int step = 0; step < 4; ++step)
        {
            script.Step(true);
            m_clock.Advance(40);
        }
        const Image frame = Frame([&] { script.Render(); });
        // The sprite measures 60 by 10, so a point 20 from the centre is lit along its length and
        // dark across it. The test compares the two layouts and need not know which way the long
        // side lies at first.
        lit.emplace_back(At(frame, 20, 0) != 0, At(frame, 0, 20) != 0);
    }
    // A quarter turn about the vertical lays the long side the other way.
    EXPECT_NE(lit[0].first, lit[0].second);
    EXPECT_EQ(lit[1].first, lit[0].second);
    EXPECT_EQ(lit[1].second, lit[0].first);
}

TEST_F(EffectScripts, AnEventInTheLastStepIsStillReported)
{
    WriteEff("short.eff", 2, 10, kRed);
    EsfScript file;
    file.parts.resize(1);
    file.parts[0].effectName = "short.eff";
    // The effect has only two frames, so the event lies beyond its last one.
    file.parts[0].eventFrames = {3}; // reached in the step in which the part ends
    file.startParts = {0};
    WriteEsf("short.esf", file);
    CEffectScript script;
    script.Load("short.esf");
    script.SetStartPosition(0, 0, 0);
    std::vector<EffectStepResult> results;
    bool endedWithTheEvent = false;
    Play(script, 40, 1000, [&](uint32_t, EffectStepResult result) {
        results.push_back(result);
        // The event step has already removed the part, so both fall into one step. The result can
        // carry only one of them: the event goes first and the end follows in the next step.
        if (result == kEffectEvent)
            endedWithTheEvent = script.GetPartObject(0) == nullptr;
    });
    ASSERT_GE(results.size(), 2u);
    EXPECT_EQ(results[results.size() - 2], kEffectEvent);
    EXPECT_TRUE(endedWithTheEvent);
    EXPECT_EQ(results.back(), kEffectFinished);
}
