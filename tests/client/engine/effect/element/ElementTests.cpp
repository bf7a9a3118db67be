/*
 * Plays small effects that the tests write themselves and checks the pixels they leave: outline by
 * area, texture and colour by single probes. Load writes an effect of one element, loads it and
 * sets it active; Step then advances it by one interval and draws it. Further tests build their
 * effects by hand to cover shared meshes, the purge of the gem cache, and reuse through the object
 * pool, where allocations are counted too.
 */
#include "client/engine/effect/element/EffectObject.h"
#include "client/engine/effect/element/EffectObjectPool.h"
#include "common/base/Format.h"
#include "common/base/Random.h"
#include "tests/client/engine/effect/element/EffectStage.h"
#include "tests/support/Environment.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/windows/ObservedBoxes.h"
#include "tools/sample/writers/EffectWriter.h"
#include "tools/sample/writers/GemShapes.h"

using test::IsColor;

namespace
{
FloatTrack Fixed(float value)
{
    return FloatTrack::Constant(value);
}

class Elements : public EffectStage
{
protected:
    // Each call reuses the name a.eff, so the cached files must be forgotten between writing and
    // loading, or an earlier element could be played again. The effect has 10 frames of 33 each.
    // The returned reference holds only until m_effect is emplaced anew.
    CEffectObject& Load(const ElementRecord::Body& body, const char* texture = "white.dds", bool visible = true)
    {
        m_install.Write("a.eff", sample::WriteEffect({10, 33, 1, {{texture, body}}}));
        ForgetEffectFiles();
        m_effect.emplace().Load(m_install.Path() + "\\", "a.eff", visible);
        m_effect->SetActive(true);
        return *m_effect;
    }

    /// Plays one frame.
    Image Step()
    {
        EXPECT_TRUE(m_effect->Update(33));
        return Frame([&] { m_effect->Render(); });
    }

    // Each dot adds 5 to every channel, so dots lying on one another can be counted from the
    // colour: 10 of them give 50, or 0x32. The life of 100 outlasts the ten frames of the effect.
    static ParticleBody Dots(FloatTrack emission)
    {
        return {.life = 100,
                .emission = std::move(emission),
                .width = Fixed(10),
                .height = Fixed(10),
                .color = ColorTrack::Constant(0xFF050505)};
    }

    const PlaneBody kPlane{.width = Fixed(40), .height = Fixed(20)};
    std::optional<CEffectObject> m_effect;
};
} // namespace

TEST_F(Elements, TheClockAdvancesByWholeIntervalsAndEndsOrLoops)
{
    CEffectObject& effect = Load(kPlane, "missing.dds", false);
    // 100 holds three whole intervals of 33 and 32 holds none. The 1 left over is not carried into
    // the next call, which would otherwise reach frame 4.
    effect.Update(100);
    effect.Update(32);
    EXPECT_EQ(effect.GetCurrentFrame(), 3);
    EXPECT_TRUE(effect.Update(0, 10));
    EXPECT_TRUE(effect.Update(33));
    EXPECT_FALSE(effect.Update(33));

    effect.SetLoop(true);
    effect.SetLoopStartFrame(4);
    // 99 is three intervals: from frame 9 the first one passes the end and lands on the loop start
    // 4, then come 5 and 6.
    effect.SetCurrentFrame(9);
    EXPECT_TRUE(effect.Update(99));
    EXPECT_EQ(effect.GetCurrentFrame(), 6);
    EXPECT_EQ(Area(Step()), 0);
}

TEST_F(Elements, WhatCannotPlayEndsOrDrawsNothing)
{
    EXPECT_FALSE(Load(PlaneBody{}).Update(33)) << "tracks without keys";
    m_effect.emplace().Load(m_install.Path(), "\\missing.eff");
    EXPECT_FALSE(m_effect->Update(33));

    ParticleBody lifeless = Dots({{0, 1e9f}});
    lifeless.life = 0;
    lifeless.color = ColorTrack::Constant(0);
    const ElementRecord::Body empty[] = {CylinderBody{{}, 0, Fixed(9), Fixed(9), Fixed(9), Fixed(9)}, lifeless,
                                         MeshBody{.fileName = "no.gem"},
                                         SphereBody{.segments = 8, .upper = {.shown = true}, .radius = Fixed(9)}};
    for (const ElementRecord::Body& body : empty)
    {
        Load(body);
        EXPECT_EQ(Area(Step()), 0) << body.index();
    }

    Bytes file = sample::WriteEffect({10, 33, 1, {{"", kPlane}}});
    // Changes one byte of an otherwise valid file. The observer has to exist before the load,
    // because the load itself raises the box, and exactly one is expected.
    file[14] = 6;
    const test::CObservedBoxes boxes;
    m_install.Write("a.eff", file);
    ForgetEffectFiles();
    m_effect.emplace().Load(m_install.Path("a.eff"), "");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"에러"});
}

TEST_F(Elements, APlaneFacesTheCameraAndASpriteLiesFlat)
{
    Load(kPlane).SetScale({2, 1, 1});
    m_effect->SetPosition({0, 50, 0});
    // Seen along the x axis, a plane that kept its own direction would be edge-on. Scaled to 80 by
    // 40 and centred at height 50, it covers 30 to 70 upward, so (35, 65) lies just inside a
    // corner.
    LookFrom({500, 0, 0});
    const Image side = Step();
    EXPECT_EQ(Area(side), 80 * 40);
    EXPECT_TRUE(IsColor(At(side, 35, 65), 0xFFFFFF));

    PlaneBody axial = kPlane;
    // An axial plane stays upright and turns only sideways. From 45 degrees above, its height
    // shrinks to 20 * 0.707 while the width stays 40, about 566 pixels.
    axial.axial = true;
    Load(axial);
    LookFrom({0, 300, -300});
    EXPECT_NEAR(Area(Step()), 40 * 20 * 0.707, 40);

    Load(SpriteBody{.width = Fixed(40), .height = Fixed(20)});
    LookFrom({0, 0, -500});
    EXPECT_EQ(Area(Step()), 0);
    // 450 is a full turn plus 90, so it stands the flat sprite up as 90 would. The 90 about z then
    // puts the side of 40 upright: the probe at height 18 is inside its half of 20, but would be
    // outside the other side's half of 10.
    m_effect->SetRotation({450, 0, 90});
    const Image upright = Step();
    EXPECT_NEAR(Area(upright), 800, 60);
    EXPECT_TRUE(IsColor(At(upright, 0, 18), 0xFFFFFF));
}

TEST_F(Elements, AnAtlasFrameCrossFadesTwoCells)
{
    AddTexture("atlas",
               sample::CCanvas(64, 64, kBlue).Fill({16, 16, 32, 32}, kRed).Fill({32, 16, 48, 32}, kGreen).GetImage());
    PlaneBody plane = kPlane;
    // Cells are 16 pixels wide and counted row by row, four to a row, so red is cell 5 and green
    // cell 6. Frame 5.25 mixes three quarters red (0xBF) with one quarter green (0x3F).
    plane.look = {.atlas = true, .atlasFrame = Fixed(5.25f)};
    Load(plane, "atlas.dds");
    EXPECT_TRUE(IsColor(At(Step(), 0, 0), 0xBF3F00));
}

TEST_F(Elements, CylindersAndSpheresHaveTheirOutlinesAndTextures)
{
    AddTexture("halves", sample::CCanvas(16, 16, kRed).Fill({0, 8, 16, 16}, kGreen).GetImage());
    // A cone with its tip at 60 and its base, 100 wide, at -20. The texture changes from red to
    // green halfway up, at 20, between the probes at 40 and 0.
    Load(CylinderBody{{}, 4, Fixed(60), Fixed(0), Fixed(20), Fixed(50)}, "halves.dds");
    const Image cone = Step();
    EXPECT_NEAR(Area(cone), 100 * 80 / 2, 100);
    EXPECT_TRUE(IsColor(At(cone, 2, 40), kRed));
    EXPECT_TRUE(IsColor(At(cone, 20, 0), kGreen));

    SphereBody ball{.segments = 32,
                    .rings = 16,
                    .upper = {.shown = true},
                    .lower = {.shown = true},
                    .heightFactor = Fixed(0.5f),
                    .radius = Fixed(100)};
    Load(ball, "halves.dds");
    const Image whole = Step();
    EXPECT_NEAR(Area(whole), 3.1416 * 100 * 50, 150);
    EXPECT_TRUE(IsColor(At(whole, 0, 30), kRed));
    EXPECT_TRUE(IsColor(At(whole, 0, -30), kGreen));

    // Both halves are cut to half their extent, the upper one kept from the pole and the lower one
    // from the equator. So 45 and -20 are covered, while 20 and -45 stay empty.
    ball.upper.extent = ball.lower.extent = Fixed(0.5f);
    ball.upper.fromPole = true;
    Load(ball);
    const Image capAndBand = Step();
    for (const auto& [y, drawn] : {std::pair{45, true}, {20, false}, {-20, true}, {-45, false}})
        EXPECT_TRUE(IsColor(At(capAndBand, 0, y), drawn ? 0xFFFFFF : 0)) << y;
}

TEST_F(Elements, AHemisphereHasTheOutlineOfItsSegmentsAndRings)
{
    // Both areas are sums of triangles with two sides of 100: eight with an angle of 22.5 degrees
    // make 15308 from the side, and eight with 45 degrees make 28284 from the pole.
    Load(SphereBody{.segments = 8, .rings = 4, .upper = {.shown = true}, .radius = Fixed(100)});
    m_effect->SetPosition({0, 0.5f, 0}); // So that no edge runs through a row of pixel centres.
    // From the side, the outline's corners are on the rings at 0, 22.5, 45, 67.5 and 90 degrees; a half disc is 15708.
    EXPECT_NEAR(Area(Step()), 15308, 60);
    m_effect->SetRotation({90, 0, 0});
    EXPECT_NEAR(Area(Step()), 28284, 150) << "an octagon seen from the pole";
}

TEST_F(Elements, BurstsFillTheRoomOfAllEmissionKeys)
{
    // The particles add up in one place, 5 each.
    Load(Dots({{0, 10}, {2, 20}}));
    EXPECT_TRUE(IsColor(At(Step(), 0, 0), 0x323232));
    Step();
    // No time passes here, so the clock stays on the key of frame 2 and the next Step meets it
    // again. That asks for 10 + 20 + 20 dots, but the room is the sum of the keys, 30, and 30 * 5
    // is 0x96.
    m_effect->Update(0);
    EXPECT_TRUE(IsColor(At(Step(), 0, 0), 0x969696)) << "the second burst comes twice, but only 30 fit";

    Load(Dots({{0, 10}, {1, 20}}));
    Step();
    // From the arrival frame on nothing more is emitted, so the burst of 20 at frame 1 stays away,
    // while the 10 dots already flying live on.
    m_effect->SetArrivalFrame(1);
    EXPECT_TRUE(IsColor(At(Step(), 0, 0), 0x323232));
}

TEST_F(Elements, AParticleFliesAndIsDrawnOnceMoreWhenItsLifeIsOver)
{
    ParticleBody dot = Dots({{0, 1}});
    dot.life = 3;
    dot.speed = Fixed(20);
    dot.acceleration = VectorTrack::Constant({2, 0, 0});
    dot.color = {{0, kRed}, {100, kGreen}};
    Load(dot);
    EXPECT_TRUE(IsColor(At(Step(), 2, 20), kRed));
    Step();
    Step();
    // The sideways speed grows by 2 before each move, so four frames carry the dot 2 + 4 + 6 + 8 =
    // 20 across and 4 * 20 = 80 up. With a life of 3 this fourth picture is the last, in the
    // colour of the key at 100 percent.
    EXPECT_TRUE(IsColor(At(Step(), 20, 80), kGreen));
    EXPECT_EQ(Area(Step()), 0);
}

TEST_F(Elements, AParticleTurnsByItsSpinInRadiansEachFrameAndOneWithoutSpinDoesNotTurn)
{
    // A bar of 40 by 8 that spins a quarter turn each frame lies and stands in turn, whatever age it starts at.
    for (const auto& [spin, lying] : {std::pair{0.0f, 2}, {1.5707964f, 1}})
    {
        ParticleBody bar = Dots({{0, 1}});
        bar.width = Fixed(40);
        bar.height = Fixed(8);
        bar.spin = spin;
        Load(bar);
        int wide = 0;
        int tall = 0;
        for (int frame = 0; frame < 2; ++frame)
        {
            const Image picture = Step();
            // A frame counts only if exactly one probe is lit, since the bar reaches 20 along its
            // length but 4 across. Were the spin taken as degrees, 1.57 would leave the bar lying
            // in both frames.
            wide += At(picture, 15, 0) != 0 && At(picture, 0, 15) == 0;
            tall += At(picture, 0, 15) != 0 && At(picture, 15, 0) == 0;
        }
        EXPECT_EQ(wide, lying) << spin;
        EXPECT_EQ(tall, 2 - lying) << spin;
    }
}

TEST_F(Elements, AParticlesAtlasWrapsToItsFirstCellOnlyWhenItRunsFast)
{
    AddTexture("ends",
               sample::CCanvas(64, 64, kBlue).Fill({48, 48, 64, 64}, kRed).Fill({0, 0, 16, 16}, kGreen).GetImage());
    struct Case
    {
        float frameRate;
        int percent; ///< Of the particle's life of 100 frames.
        uint32_t color;
    };
    // Frame 15.8 fades from the last cell (red) into the first (green); frame 15.345 into the last cell again.
    for (const auto& [frameRate, percent, color] : {Case{0.2f, 79, 0x33CC00}, {0.155f, 99, 0xFE0000}})
    {
        ParticleBody dot = Dots({{0, 1}});
        dot.frameRate = frameRate;
        dot.color = ColorTrack::Constant(kOpaqueWhite);
        // Load's ten frames would end long before the particle reaches 99 percent of its life, so
        // this effect gets 1000.
        m_install.Write("a.eff", sample::WriteEffect({1000, 33, 1, {{"ends.dds", dot}}}));
        ForgetEffectFiles();
        m_effect.emplace().Load(m_install.Path() + "\\", "a.eff");
        m_effect->SetActive(true);
        for (int frame = 0; frame < percent; ++frame)
            m_effect->Update(33);
        // At 15.8 red keeps a fifth (0x33) and green gets four fifths (0xCC). At 15.345 both
        // shares are red, and 167 + 87, each cut to a whole number, make 0xFE.
        EXPECT_TRUE(IsColor(At(Step(), 0, 0), color)) << frameRate;
    }
}

TEST_F(Elements, ElementsThatShareAMeshKeepTheirOwnColourAndPlace)
{
    const CGemMesh quad = sample::GemQuad("quad", {{{-9, 9, 0}, {9, 9, 0}, {-9, -9, 0}, {9, -9, 0}}});
    m_install.Write("quad.gem", sample::WriteGem({0, 99, 1, {{"white.dds"}}, {quad}}));
    std::array<CEffectObject, 2> effects;
    for (const int index : {0, 1})
    {
        const MeshBody body{.fileName = "quad.gem", .parts = {{ColorTrack::Constant(index ? kGreen : kRed)}}};
        m_install.Write("a.eff", sample::WriteEffect({10, 33, 1, {{"", body}}}));
        ForgetEffectFiles();
        effects[index].Load(m_install.Path() + "\\", "a.eff");
        effects[index].SetPosition({50.0f * index, 0, 0});
        effects[index].SetActive(true);
        effects[index].Update(33);
    }
    // Both effects are updated before either is drawn, so a colour or place stored in the shared
    // mesh would show the second effect's values twice.
    const Image frame = Frame([&] { std::ranges::for_each(effects, &CEffectObject::Render); });
    EXPECT_TRUE(IsColor(At(frame, 0, 0), kRed));
    EXPECT_TRUE(IsColor(At(frame, 50, 0), kGreen));
    EXPECT_EQ(CGemCache::GetInstance().Size(), 1u);
}

TEST_F(Elements, ThePurgeTakesOneUnusedMeshOrNone)
{
    CGemCache& cache = CGemCache::GetInstance();
    std::vector<std::shared_ptr<CGemObject>> used;
    for (int index = 0; index < 62; ++index)
        used.push_back(cache.Get(Format("%d.gem", index), false));
    EXPECT_EQ(cache.Size(), 62u);
    // While all 62 are held, none can be purged. Dropping three leaves three unused, and the next
    // Get removes just one of them: 62 - 1 + 1 is 62 again.
    used.resize(59);
    cache.Get("new.gem", false);
    EXPECT_EQ(cache.Size(), 62u);
}

TEST_F(Elements, TheSampleEffectShowsAllSixKindsWithoutAllocating)
{
    SetDataPaths(test::SampleInstall());
    m_unitsPerPixel = 1.6f;
    LookFrom({0, 400, -700}, {0, 110, 0});
    m_effect.emplace().Load(GetDataPaths().EffectPath, "Blessing.eff");
    m_effect->SetActive(true);
    for (int frame = 0; frame < 13; ++frame)
        m_effect->Update(33);
    test::SavePng("effect-elements", Step());

    // Measured inside a frame, which supplies the states for drawing, and after 14 updates and one
    // drawing, so that what is set up once does not count. Six kinds, one more call for the atlas
    // and two more for the mesh make 9.
    Frame([&] {
        const auto play = [&] { m_effect->Update(33), m_effect->Render(); };
        EXPECT_EQ(test::HeapUseOf(play).allocations, 0);
        const test::DeviceCounts use = test::DeviceUseOf(play);
        EXPECT_EQ(use.buffers + use.textures, 0);
        EXPECT_EQ(use.drawCalls, 9) << "the atlas takes two, and the mesh has three nodes";
    });
}

TEST_F(Elements, AnEffectPlayedAgainFromThePoolDrawsAsANewOneAndIsTakenWithoutAllocating)
{
    SetDataPaths(test::SampleInstall());
    m_unitsPerPixel = 1.6f;
    LookFrom({0, 400, -700}, {0, 110, 0});
    CEffectObjectPool& pool = CEffectObjectPool::GetInstance();
    const auto take = [&](bool visible, bool marked) {
        return pool.Take(GetDataPaths().EffectPath, "Blessing.eff", visible, marked);
    };
    // Long enough for the particles to fly and the atlas to move on, and with the same random numbers each time.
    const auto play = [&](CEffectObject& effect) {
        // Replay is compared image by image, so the seed must be set again before every run, or
        // the particles would scatter differently.
        SeedRandom(7);
        effect.SetActive(true);
        std::vector<Image> frames;
        for (int frame = 0; frame < 16; ++frame)
        {
            effect.Update(33);
            frames.push_back(Frame([&] { effect.Render(); }));
        }
        return frames;
    };

    CEffectObjectPool::Handle effect = take(true, false);
    const CEffectObject* first = effect.get();
    const std::vector<Image> fresh = play(*effect);
    // Dropping the handle gives the object back to the pool instead of destroying it, which is why
    // the next take of the same kind returns the same address.
    effect.reset();
    EXPECT_EQ(pool.GetKeptCount(), 1u);

    EXPECT_EQ(test::HeapUseOf([&] { effect = take(true, false); }).allocations, 0);
    EXPECT_EQ(effect.get(), first);
    EXPECT_TRUE(play(*effect) == fresh);
    // One unseen or lit is an object of another kind.
    EXPECT_NE(take(false, false).get(), first);
    EXPECT_NE(take(true, true).get(), first);
    // The two handles above were temporaries and went back at once, one kept for each kind. The
    // first object is still held by its handle and is not counted.
    EXPECT_EQ(pool.GetKeptCount(), 2u);
}
