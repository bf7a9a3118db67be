#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/manager/ScriptEffectStarts.h"
#include "tests/client/engine/effect/manager/ScriptStage.h"
#include "tests/support/Environment.h"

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
