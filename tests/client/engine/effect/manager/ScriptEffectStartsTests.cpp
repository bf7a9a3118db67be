/*
 * Checks the two adapters that start scripts in an effect manager, one for seasonal fireworks and
 * one for music regions, and then plays each script on the sample install's list. The fixture
 * points the data paths at that install and gives its own manager a device; the adapters add to
 * that manager, and the tests read the result back by index. Time stands still unless a test
 * advances the manual clock, so each loop pairs an update or step with an advance.
 */
#include "client/engine/effect/element/EffectObject.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/manager/ScriptEffectStarts.h"
#include "common/base/File.h"
#include "tests/client/engine/effect/manager/ScriptStage.h"
#include "tests/support/Environment.h"

#include <sstream>

namespace
{
class ScriptEffectStarts : public ScriptStage
{
protected:
    ScriptEffectStarts()
    {
        SetDataPaths(test::SampleInstall());
        m_manager.SetDevice(Device());
    }

    CEffectMgr m_manager;
};

TEST_F(ScriptEffectStarts, AFireworkPlaysItsTwoScriptsAtTheCamera)
{
    LookFrom({100, 200, -300});
    CSeasonalEffects fireworks(StartsScriptEffects(m_manager));
    fireworks.Add("FireworkHeart.dds", {});
    // The updates are spread over 1600 ms of clock time, by the end of which both scripts must
    // have been started and neither dropped from the manager.
    for (int update = 0; update < 32; ++update, m_clock.Advance(50))
        fireworks.Update();

    ASSERT_EQ(m_manager.GetScriptEffectCount(), 2);
    for (const auto& [index, name] : {std::pair{0, "Christmaspiyu.esf"}, {1, "ChristParticle.esf"}})
    {
        const CEffectScript& script = *m_manager.GetScriptEffect(index);
        EXPECT_EQ(script.GetName(), name);
        EXPECT_TRUE(script.IsLoaded());
        EXPECT_TRUE(script.IsSound2D());
        EXPECT_LT(Vec3Distance(script.GetStartPoint(), {100, 200, -300}), 0.01f);
    }
}

TEST_F(ScriptEffectStarts, AMusicRegionsEffectIsPlacedAtItsShareOfTheScreen)
{
    CScriptRegionEffects regions(m_manager);
    regions.ShowRegionEffect("Meadow.esf", 0.5f, 0.2f);
    ASSERT_EQ(m_manager.GetScriptEffectCount(), 1);
    const CEffectScript& script = *m_manager.GetScriptEffect(0);
    EXPECT_EQ(script.GetName(), "Meadow.esf");
    EXPECT_TRUE(script.IsScreenEffect());
    EXPECT_EQ(script.GetScreenPoint(),
              (CVector2{0.5f * BaseGraphicsLayer::GetScreenWidth(), 0.2f * BaseGraphicsLayer::GetScreenHeight()}));
}
} // namespace

namespace
{
bool Loops(std::string_view name)
{
    // These must still be running after the 300 steps of the test below; a listed script not named
    // here has to finish within them.
    for (const char* looping : {"TL.esf", "mark.esf", "inter_mark_enemy.esf", "inter_mark_player.esf",
                                "inter-enemyattack.esf", "inter-item.esf", "MastLight.esf"})
        if (name == looping)
            return true;
    return false;
}

TEST_F(ScriptEffectStarts, EverySampleScriptPlaysAndAllButTheMarksEnd)
{
    m_unitsPerPixel = 4;
    const std::optional<Bytes> list = ReadWholeFile(test::SampleInstall("Effect\\Esf\\Esf.info"));
    ASSERT_TRUE(list);
    std::istringstream lines(std::string(list->begin(), list->end()));
    for (std::string name; std::getline(lines, name);)
    {
        const std::unique_ptr<CEffectScript> script = Loaded(name);
        script->SetStartPosition(0, 0, 0);
        script->SetEndPosition(300, 0, 0);
        bool finished = false;
        bool drawn = false;
        for (int step = 0; step < 300 && !finished; ++step, m_clock.Advance(40))
        {
            finished = script->Step(true) == kEffectFinished;
            // Rendering and counting pixels is needed only until something shows, so it is tried
            // on each third step and stops at the first hit.
            if (!drawn && step % 3 == 0)
                drawn = Area(Frame([&] { script->Render(); })) > 0;
        }
        EXPECT_NE(finished, Loops(name)) << name;
        EXPECT_TRUE(drawn || name.starts_with("Christ")) << name;
    }
}
} // namespace
