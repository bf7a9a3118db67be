/*
 * Checks how a zone effect list draws its entries, picks near lights and shows markers. The
 * fixture writes a mesh, an effect that uses it and a script that shows the effect, then hands the
 * loaded script to the list, which draws it for its entries. A test adds entries by position,
 * colour, range and level, renders through Draw or RenderMarkers and reads pixels around the
 * centre of the frame. Entries stay in the list for the rest of a test, so later draws include
 * earlier ones.
 */
#include "client/engine/effect/zone/ZoneEffectList.h"
#include "tests/client/engine/effect/manager/ScriptStage.h"
#include "tests/support/Png.h"
#include "tools/sample/writers/GemShapes.h"

namespace
{
class ZoneEffects : public ScriptStage
{
protected:
    /// A glow of 6 units square that takes the tint.
    ZoneEffects()
    {
        const CGemMesh glow = sample::GemQuad("glowB", {{{-3, 3, 0}, {3, 3, 0}, {-3, -3, 0}, {3, -3, 0}}});
        m_install.Write(
            "Effect\\Glow.GEM",
            sample::WriteGem({.endTime = 30, .timeScale = 1, .textures = {{"white.dds"}}, .meshes = {glow}}));
        const MeshBody mesh{.fileName = "Glow.GEM", .parts = {MeshPartTrack{ColorTrack::Constant(0xFFFFFFFF)}}};
        m_install.Write("Effect\\glow.eff", sample::WriteEffect({30, 33, 1, {{"", mesh}}}));
        WriteScript("lamp.esf", "glow.eff",
                    {.parts = {{.effectName = "glow.eff", .loopFirstFrame = 0, .loopEndFrame = 30}}});
        m_script = Loaded("lamp.esf");
        m_script->SetDevice(Device());
        m_list.SetScript(m_script.get());
    }

    /// The list steps its script once a frame, and the script shows its part from the fourth step on.
    Image Draw()
    {
        Image frame;
        for (int step = 0; step < 4; ++step, m_clock.Advance(40))
            frame = Frame([&] {
                SetTransform(Device(), D3DTS_VIEW, CViewCamera::GetInstance().GetViewMatrix());
                m_list.Render();
            });
        return frame;
    }

    // The list is given only the raw pointer. Declared before m_list, the script is destroyed
    // after it.
    std::unique_ptr<CEffectScript> m_script;
    CZoneEffectList m_list;
};

TEST_F(ZoneEffects, AnEntrySinksByWhatItsLevelLacksAndGlowsInItsShareOfItsColour)
{
    // Level 25 lacks 75 of 100, so the glow sinks from 50 to -25. It is 7.5 units across, which
    // leaves the probes 6 to the side and 8 below dark. The colour 100, 50, 0 becomes 60, 30, 0
    // and, four times as bright, 240, 120, 0.
    m_list.AddEntry({0, 50, 0}, {100, 50, 0}, 100, "", 25);
    const Image frame = Draw();
    test::SavePng("zone_effect", frame);
    // 75 lower, 1.25 times 6 units across, and 0.6 of its colour, which the mesh draws four times as bright.
    EXPECT_TRUE(test::IsColor(At(frame, 0, -25), 0xFFF07800, 8));
    EXPECT_TRUE(test::IsColor(At(frame, 0, -33), 0));
    EXPECT_TRUE(test::IsColor(At(frame, 6, -25), 0));
    EXPECT_LT(Area(frame), 100);
}

TEST_F(ZoneEffects, TheLevelScalesTheScriptsFirstPartAlone)
{
    EsfScript lamps;
    lamps.parts = {{.effectName = "glow.eff"}, {.effectName = "glow.eff", .startOffset = {40, 0, 0}}};
    lamps.startParts = {0, 1};
    m_install.Write("Effect\\Esf\\lamps.esf", sample::WriteEffectScript(lamps));
    const auto script = Loaded("lamps.esf");
    script->SetDevice(Device());
    m_list.SetScript(script.get());
    // Level 50 sinks the entry by 50, from height 50 to 0, where the probes are. The second glow
    // spans 37 to 43; if it were scaled too, it would reach 47.5 and light the probe at 45.
    m_list.AddEntry({0, 50, 0}, {255, 255, 255}, 100, "", 50);
    const Image frame = Draw();
    // At level 50 the first glow is 2.5 times its 6 units across; the second keeps its size.
    EXPECT_NE(At(frame, 6, 0), 0u);
    EXPECT_NE(At(frame, 42, 0), 0u);
    EXPECT_EQ(At(frame, 45, 0), 0u);
}

TEST_F(ZoneEffects, OnlyEntriesWithALevelARangeAndWithinReachAreDrawn)
{
    m_list.AddEntry({0, 0, 0}, {255, 255, 255}, 100, "", 0);
    m_list.AddEntry({40, 0, 0}, {255, 255, 255}, 0, "", 10);
    m_list.AddEntry({-40, 0, 9500}, {255, 255, 255}, 100, "", 50);
    EXPECT_EQ(Area(Draw()), 0) << "no level, no range, 10000 from the camera";

    // One unit nearer than the entry before. The three refused entries are still in the list, so
    // the pixels can come only from this one.
    m_list.AddEntry({-40, 0, 9499}, {255, 255, 255}, 100, "", 50);
    EXPECT_GT(Area(Draw()), 0);
}

TEST_F(ZoneEffects, NearLightsReachTheirRangeAndAHundredMore)
{
    // The first light is picked up to 200 + 100 = 300 units away, the bound included. The second
    // has no range, so Render would skip it, yet as a light it still reaches the 100 units from
    // 1000 down to 900.
    m_list.AddEntry({0, 0, 0}, {255, 0, 0}, 200, "", 1);
    m_list.AddEntry({1000, 0, 0}, {0, 255, 0}, 0, "", 1);
    const auto nearLights = [&](float x) {
        m_list.PickNear({x, 0, 0});
        std::vector<float> ranges;
        for (const ZoneLight& light : m_list.GetNearLights())
            ranges.push_back(light.range);
        return ranges;
    };
    EXPECT_THAT(nearLights(300), testing::ElementsAre(200));
    EXPECT_THAT(nearLights(301), testing::IsEmpty()) << "the first call's lights are gone";
    EXPECT_THAT(nearLights(900), testing::ElementsAre(0));
}
} // namespace

namespace
{
TEST_F(ZoneEffects, MarkersShowEachRangeAndTheSelectedEntryOnlyWhenSwitchedOn)
{
    m_list.AddEntry({-80, 0, 0}, {0, 0, 255}, 70, "", 1);
    m_list.AddEntry({80, 0, 0}, {0, 0, 255}, 70, "", 1);
    // The pointer is taken after both entries are in, so no later addition can move the entry it
    // refers to.
    m_list.Select(&m_list.GetEntry(1));
    const auto markers = [&] {
        return Frame([&] {
            SetTransform(Device(), D3DTS_VIEW, CViewCamera::GetInstance().GetViewMatrix());
            m_list.RenderMarkers();
        });
    };
    EXPECT_EQ(Area(markers()), 0);

    // The switch is static and outlives this test, so it is turned off again right after the
    // frame.
    CZoneEffectList::ShowMarkers = true;
    const Image frame = markers();
    CZoneEffectList::ShowMarkers = false;
    test::SavePng("zone_effect_markers", frame);
    // The cubes are 100 across, behind the near wires of their spheres.
    const auto count = [&](int fromX, uint32_t color) {
        int found = 0;
        for (int y = -50; y < 50; ++y)
            for (int x = fromX; x < fromX + 100; ++x)
                found += test::IsColor(At(frame, x, y), color) ? 1 : 0;
        return found;
    };
    // Each count covers a square of 10000 pixels centred on an entry. More than 8000 leaves room
    // for the wires, and shows that a marker stays at its entry's own height although the level is
    // only 1.
    EXPECT_GT(count(-130, 0x00FF00), 8000);
    EXPECT_GT(count(30, 0xFF0000), 8000) << "selected";
    EXPECT_EQ(count(30, 0x00FF00), 0);
    EXPECT_GT(test::CountPixels(frame, 0x0000FF, 64), 100u) << "the ranges";
}
} // namespace
