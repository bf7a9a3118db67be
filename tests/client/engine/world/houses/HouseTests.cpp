/*
 * Renders villages and checks that houses, props, map effects, lights and imposters appear, change
 * and vanish when they should. The usual method is to capture a frame, take away the thing under
 * test or leave it out, capture again from the same place and count the pixels that changed. A
 * zone therefore has to be set and the camera placed before a capture, and anything else that
 * moves is held still by a manual clock. Other tests read the loaded meshes directly while the
 * camera's distance changes.
 */
#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "client/engine/world/ViewRanges.h"
#include "common/base/File.h"
#include "common/base/ManualClock.h"
#include "common/base/math/Color.h"
#include "tests/client/engine/world/houses/VillageFixture.h"
#include "tests/support/Environment.h"
#include "tests/support/TempFolder.h"

using test::CountChangedPixels;

namespace
{
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Village : public VillageFixture
{
};

// Reads the file anew on each call, so a caller may change its zone freely. A failed read or parse
// throws through value().
ZoneFile SampleZone()
{
    return ParseZoneFile(ReadWholeFile(test::SampleInstall("Zone8.y3s")).value()).value();
}

TEST_F(Village, TheSampleHousesDrawWithAndWithoutLightmaps)
{
    constexpr CVector3 kSquare{141800, 1000, 141800};
    const std::tuple<std::string, CVector3, CVector3> views[] = {
        {"village_square", {1400, 450, -1600}, {-0.6f, -0.12f, 1}},
        {"village_inn", {-900, 220, 500}, {-0.45f, 0.05f, 1}},
        {"village_inside", {-1330, 180, 1680}, {-0.6f, 0, 1}},
    };
    for (const bool lightmaps : {true, false})
    {
        // Has to be set before the zone is loaded, because the choice decides the vertex format of
        // the meshes, which is checked below.
        GetRenderOption().houseLightmaps = lightmaps;
        for (const auto& [name, offset, direction] : views)
        {
            // The zone is set again for each view, since the previous pass has cleared its houses.
            SetZone(SampleZone());
            MoveTo(kSquare + offset, direction);
            const Image frame = Capture();
            test::SavePng(name + (lightmaps ? "" : "_lit"), frame);

            CSectorHouses& houses = Terrain().FindSectorAt(kSquare)->GetHouses();
            EXPECT_EQ(houses.GetList().front().GetMeshSet().GetOutsideMesh()->GetVertexFormat(),
                      lightmaps ? MeshVertexFormat::Prelit : MeshVertexFormat::Normal);
            // With the houses gone and the camera unmoved, the pixels that change are those the
            // houses covered.
            houses.Clear();
            EXPECT_GT(CountChangedPixels(frame, Capture()), 10000u) << name;
        }
    }
}

TEST_F(Village, EachMapEffectOfTheSampleDraws)
{
    CManualClock clock;
    // A fixed hour at midday keeps the zone's night lights out of the picture.
    CSceneLayer::HourOfDay = 12;
    ZoneFile zone = SampleZone();
    // A reference into the zone: whatever is assigned to it below is what SetZone gets. The full
    // list is copied first for that reason.
    std::vector<CMapEffectObjectDesc>& placed = zone.effectObjects.begin()->second.objects;
    const std::vector<CMapEffectObjectDesc> all = placed;

    // Where to look, from how far and after how many steps.
    const std::tuple<CVector3, float, int> views[] = {
        {{}, 7000, 150},                 // Mist
        {{600, 1600, 600}, 900, 5},      // Gulls
        {{250, 0, 250}, 400, 5},         // Butterflies
        {{}, 900, 5},                    // Banner
        {{-2400, 0, -1500}, 4500, 2000}, // Surf
        {{}, 900, 5},                    // Trough
    };
    // Views and effects are paired by index, so their numbers have to match before the loop.
    ASSERT_EQ(all.size(), std::size(views));

    for (size_t index = 0; index < all.size(); ++index)
    {
        const CMapEffectObjectDesc& effect = all[index];
        const auto [offset, distance, steps] = views[index];
        // The eye stands at the target plus `back` and looks along -back, so the target is in the
        // middle of the frame at any distance.
        const CVector3 back = CVector3{-0.5f, 0.7f, -0.6f} * distance;
        // One effect at a time, so that the changed pixels can only be its own.
        placed = {effect};
        SetZone(zone);
        MoveTo(effect.position + offset + back, -back);
        // The clock advances by 30 with each update, so 2000 steps make 60000 and 5 steps make
        // 150.
        for (int tick = 0; tick < steps; ++tick, clock.Advance(30))
            Terrain().Update(1);

        const Image frame = Capture();
        test::SavePng("village_effect" + std::to_string(index), frame);
        // Neither clock nor camera moves between the two captures; the only difference is the
        // cleared effects.
        Terrain().FindSectorAt(effect.position)->GetEffects().Clear();
        EXPECT_GT(CountChangedPixels(frame, Capture()), 20u) << index;
    }
}

TEST_F(Village, AGemMarkedForItsOwnSectorIsHiddenFromTheNextOne)
{
    CManualClock clock;
    CSceneLayer::HourOfDay = 12;
    // The banner hangs 300 inside the border of the first sector.
    constexpr CVector3 kBanner{kSectorSize - 300, kGround + 300, kSite.z};
    // Which integer marks it, and whether it is then seen from across the border.
    for (const auto& [word, isSeenFromOutside] : {std::pair{size_t{4}, true}, {size_t{17}, false}})
    {
        CMapEffectObjectDesc banner{MapEffectKind::Gem, kBanner, "Banner.gem", {1}, {0, 0, 0, 1}};
        banner.b[word] = 1;
        // Both eyes are 600 from the banner in x, one in its own sector and one 300 beyond the
        // border, so the sector is what decides.
        for (const auto& [eyeX, isSeen] :
             {std::pair{kSectorSize - 900.0f, true}, {kSectorSize + 300.0f, isSeenFromOutside}})
        {
            m_zone.effectObjects[{}].objects = {banner};
            SetZone(m_zone);
            const CVector3 eye{eyeX, kBanner.y + 100, kBanner.z - 300};
            MoveTo(eye, kBanner - eye);
            for (int tick = 0; tick < 5; ++tick, clock.Advance(30))
                Terrain().Update(1);

            const Image frame = Capture();
            test::SavePng("village_gem_" + std::to_string(word) + (eyeX > kSectorSize ? "_outside" : "_inside"), frame);
            // The gem belongs to the first sector even when the eye is in the next one.
            Terrain().FindSector({})->GetEffects().Clear();
            // The test works both ways: a hidden gem must leave no more than 20 changed pixels.
            // With word 17 set that holds from outside, while word 4 does not hide it.
            EXPECT_EQ(CountChangedPixels(frame, Capture()) > 20, isSeen) << word << " " << eyeX;
        }
    }
}

TEST_F(Village, AHouseOnABorderIsDrawnWhileItsOwnSectorIsOutOfView)
{
    // Just 10 short of the border, so the house reaches well into the next sector.
    constexpr CVector3 kBorder{kSectorSize - 10, kGround, kSite.z};
    AddInn(MatrixTranslation(kBorder));
    SetZone(m_zone);
    // The first frame is taken from within the house's own sector, before the eye crosses the
    // border.
    MoveTo(kBorder - kAxisX * 2000, kAxisX);
    Capture();

    // The eye is now 290 past the border and looks away from it, so the sector that owns the house
    // lies behind.
    MoveTo(kBorder + CVector3{300, 100, 0}, kAxisX);
    // Without this the frame below would prove nothing, as the house would be drawn along with its
    // sector.
    ASSERT_FALSE(Terrain().FindSector({})->IsInView());
    const Image frame = Capture();
    Houses().Clear();
    EXPECT_GT(CountChangedPixels(frame, Capture()), 1000u);
}

TEST_F(Village, MapEffectsOfNoKindOrOfAnImpossibleSizeAreSkipped)
{
    m_zone.effectObjects[{}].objects = {{MapEffectKind{9}, kSite, ""},
                                        {MapEffectKind::WaterGrid, kSite, "", {}, {2, 50}},
                                        {MapEffectKind::WaterGrid, kSite, "", {}, {300, 300}},
                                        {MapEffectKind::ShoreWave, kSite, "", {}, {0, 0, 0, 1000}}};
    Show();
    // Three of the four objects are dropped, and a bad one does not keep the rest from loading.
    EXPECT_EQ(Terrain().FindSector({})->GetEffects().GetMapEffectObjectCount(), 1u);
}

TEST_F(Village, MeshesComeAndGoWithDistance)
{
    GetViewRanges().HouseRange = 14000;
    AddInn();
    Show();
    const CHouseMeshSet& meshes = Houses().GetList().front().GetMeshSet();
    // The order matters: 14000 after 4200 shows the meshes being dropped, and the two distances
    // after that show them coming back. The limits are exclusive: at exactly 14000 nothing is
    // loaded, and the inside mesh is there at 4199 but not at 4200.
    const std::tuple<float, bool, bool, bool> cases[] = {
        {4200, true, true, false}, {14000, false, false, false}, {13000, true, false, false}, {4199, true, true, true}};
    for (const auto& [distance, outside, medium, inside] : cases)
    {
        LookFrom({0, 0, -distance});
        EXPECT_EQ(meshes.GetOutsideMesh().GetLoaded() != nullptr, outside) << distance;
        // The octree comes and goes together with the outside mesh.
        EXPECT_EQ(meshes.GetOctree() != nullptr, outside) << distance;
        EXPECT_EQ(meshes.GetMediumMesh().GetLoaded() != nullptr, medium) << distance;
        EXPECT_EQ(meshes.GetInsideMesh().GetLoaded() != nullptr, inside) << distance;
    }
}

TEST_F(Village, AMediumMeshMarkedQweStaysAtAnyDistance)
{
    const test::CTempFolder folder;
    for (const char* name : {"Inn.V3S", "Inn_Trim.V3S"})
        folder.Write(name, ReadWholeFile(test::SampleInstall(std::string("Objects/House/") + name)).value());
    // The same mesh under another name, so that the name alone makes the difference.
    folder.Write("Inn_Trim_QWE.V3S", ReadWholeFile(folder.Path("Inn_Trim.V3S")).value());
    GetDataPaths().HousePath = folder.Path();
    GetViewRanges().HouseRange = 14000;
    AddInn(MatrixTranslation(kSite), "");
    // Both houses stand in the same spot and have the same distance from the eye.
    m_zone.houses[{}].houses.push_back({MatrixTranslation(kSite), 0, "Inn.V3S", "Inn_Trim_QWE.V3S", "", ""});
    Show();
    // Within the house range, but too far for an ordinary medium mesh.
    LookFrom({0, 0, -13000});
    const auto& houses = Houses().GetList();
    EXPECT_FALSE(houses.front().GetMeshSet().GetMediumMesh().GetLoaded());
    EXPECT_TRUE(houses.back().GetMeshSet().GetMediumMesh().GetLoaded());
}

TEST_F(Village, AnInnerCastleThatLoadsLaterFliesTheFlagOfTheCurrentOwner)
{
    // The owner is set before the castle exists, so the mesh set has to take the state up when it
    // loads.
    Terrain().SetSiegeFlags(2);
    m_zone.houses[{}].houses.push_back({MatrixTranslation(kSite), 0, "InnerCastle_Out.V3S", "", "", ""});
    Show();
    // A reference to the slot itself, which follows the later changes of owner.
    const CHouseMeshSet::MeshSlot& flag = Houses().GetList().front().GetMeshSet().GetFlagMesh();
    EXPECT_TRUE(flag && flag->GetName().ends_with("SiezeFlag_A.v3s"));

    Terrain().SetSiegeFlags(3);
    EXPECT_FALSE(flag) << "an owner state without a flag lowers it";
    Terrain().SetSiegeFlags(0);
    EXPECT_TRUE(flag && flag->GetName().ends_with("SiezeFlag_M.v3s"));
}

TEST_F(Village, AHouseAddedInPlayBlocksUnseenUntilItIsRemoved)
{
    const Image empty = Show();
    // The segment runs from z = -600 to -200 and passes through the front of the house. The
    // shorter one below ends at -360, still in front of it.
    const CVector3 from = kSite + CVector3{200, 100, -600};
    const CVector3 to = from + kAxisZ * 400;
    // The house is first entered in the map storage; the call on the sector's houses is given no
    // arguments.
    CMapStorage::GetInstance().AddHouse(kSite, "Inn.V3S");
    Houses().AddHouse();
    // The house takes part in collision without being drawn, so not a single pixel may change.
    EXPECT_EQ(CountChangedPixels(LookFrom({0, 200, -1500}), empty), 0u);
    EXPECT_TRUE(Terrain().IsSegmentBlocked(from, to));
    EXPECT_FALSE(Terrain().IsSegmentBlocked(from, from + kAxisZ * 240));

    std::vector<CVector3> points;
    Terrain().GetHouseTriangles(to, -kAxisY + kAxisZ, points);
    ASSERT_FALSE(points.empty());
    // The points come in threes, one triangle each. A triangle may face against the direction or
    // lie edge-on to it, but not face along it.
    for (size_t first = 0; first < points.size(); first += 3)
        EXPECT_LE(Vec3Dot(TriangleNormal(TriangleCorners(&points[first], 3)), -kAxisY + kAxisZ), 0);

    // A position one unit off removes nothing; the match has to be closer than that.
    Houses().RemoveHouseAt(kSite + kAxisX);
    EXPECT_TRUE(Terrain().IsSegmentBlocked(from, to));
    Houses().RemoveHouseAt(kSite);
    EXPECT_FALSE(Terrain().IsSegmentBlocked(from, to));
}

TEST_F(Village, APropIsHalfFadedAt95PercentOfItsRange)
{
    // The eye is 1000 from the crate, as 600, 800 and 1000 form a right triangle.
    const CVector3 eye{0, 600, -800};
    // The range is set before each capture, and the pixel read is one that the crate covers.
    const auto centerAt = [&](float range) {
        GetViewRanges().ObjectRange = range;
        return Capture().At(320, 225);
    };
    AddCrate();
    Show(eye);
    const uint32_t crate = centerAt(2000);
    // At a range equal to the distance the crate is gone and the pixel shows the ground behind it.
    const uint32_t ground = centerAt(1000);
    // If crate and ground looked alike, the half-way colour would match either one and the next
    // check would be empty.
    ASSERT_GT(test::ColorDifference(crate, ground), 30);
    // With this range the distance of 1000 is exactly 95 percent of it.
    EXPECT_TRUE(test::IsColor(centerAt(1000 / 0.95f), LerpColor(crate, ground, 0.5f), 3));
}

TEST_F(Village, AFarHouseBecomesAnImposterOnTheFifthFrameAndStaysOne)
{
    // Eye and house both stand on the zone's one sector: the sectors that the zone lacks are lower, and looking from
    // one of them across the step would show the clear colour through it.
    const CVector3 eye{0, 2000, -12000};
    const Image empty = Show(eye);
    // The house is 13000 + 12000 = 25000 from the eye.
    AddInn(MatrixTranslation(kSite + CVector3{0, 0, 13000}), "");
    // Taken before the imposter cache exists, so the house is drawn with its meshes and gives the
    // measure for the imposter.
    const Image meshes = Show(eye);
    const size_t area = CountChangedPixels(meshes, empty);
    ASSERT_GT(area, 100u);

    ASSERT_TRUE(CImposterCache::Create());
    // With the cache in place the house is not drawn at all in the first five frames.
    for (int frame = 1; frame <= 5; ++frame)
        EXPECT_EQ(CountChangedPixels(Capture(), empty), 0u) << frame;
    // From the sixth frame on the imposter is there and must not drop out again. It may cover a
    // quarter more or less than the meshes, and fewer than half as many pixels as they cover may
    // differ clearly in colour.
    for (int frame = 6; frame <= 11; ++frame)
    {
        const Image imposter = Capture();
        EXPECT_NEAR(CountChangedPixels(imposter, empty), area, area / 4) << frame;
        EXPECT_LT(CountChangedPixels(imposter, meshes, 40), area / 2) << frame;
    }
    test::SavePng("village_imposter", Capture());
}

TEST_F(Village, ImposterSlotsRunOutAndComeBack)
{
    ASSERT_TRUE(CImposterCache::Create());
    // A list keeps each house at its address while others are added or erased, which matters
    // because Alloc is handed the house itself.
    std::list<CHouseObject> houses;
    for (int slot = 0; slot < 256; ++slot)
        ASSERT_TRUE(CImposterCache::Alloc(houses.emplace_back(MapHouse{}, false)));
    CHouseObject late({}, false);
    // All 256 slots are taken, so one more house gets none.
    EXPECT_FALSE(CImposterCache::Alloc(late));

    // Destroying a house gives its slot back.
    houses.erase(std::next(houses.begin(), 17));
    // With 16 slots of 64 pixels to a row, slot 17 = 16 + 1 is the second in the second row, so
    // both coordinates are 64.
    const D3DVIEWPORT8 slot = CImposterCache::Alloc(late)->GetViewport();
    EXPECT_EQ(slot.X, 64u);
    EXPECT_EQ(slot.Y, 64u);

    // Distance and size both count: a small house turns into an imposter somewhere between 20000
    // and 25000, while one of radius 3800 keeps its meshes at 25000.
    late.SetRadius(100);
    EXPECT_FALSE(CImposterCache::ShouldUse(20000, late));
    EXPECT_TRUE(CImposterCache::ShouldUse(25000, late));
    late.SetRadius(3800);
    EXPECT_FALSE(CImposterCache::ShouldUse(25000, late));
}

TEST_F(Village, InstancesAreFoundWhereTheyWereLastDrawn)
{
    CInstanceList& list = CInstanceList::GetInstance();
    // Draws the instances alone, without the scene, so any pixel that is not 0 belongs to them.
    const auto draw = [&] { return RenderFrame([&] { list.Render(Device()); }); };
    Show({0, 150, -250});
    const int first = list.Add("Sack.V3S", kSite, 0);
    const int second = list.Add("Sack.V3S", kSite, 1);
    // Both instances exist, but screen positions come from drawing, and nothing has been drawn
    // yet.
    EXPECT_EQ(list.FindAtScreen(320, 240), CInstanceList::kNone);

    // The reach of 30 pixels on a screen of 600 rows is 24 on this one of 480.
    EXPECT_GT(test::CountOtherPixels(draw(), 0), 1000u);
    // Measured from the middle of the screen, this point is 20 off on each axis and within reach;
    // the next is 26 off in x and beyond it. Both instances stand in one place, and the one added
    // first is found.
    EXPECT_EQ(list.FindAtScreen(340, 220), first);
    EXPECT_EQ(list.FindAtScreen(346, 240), CInstanceList::kNone);

    list.Remove(first);
    EXPECT_GT(test::CountOtherPixels(draw(), 0), 1000u);
    EXPECT_EQ(list.FindAtScreen(320, 240), second);
    // The number of the removed instance is not given out again, and an empty name still gets one.
    EXPECT_EQ(list.Add("", kSite, 0), 2);

    // Drawing from 1000 beyond the instances replaces the old screen positions, so a point that
    // found one before finds none now.
    MoveTo(kSite + kAxisZ * 1000);
    draw();
    EXPECT_EQ(list.FindAtScreen(320, 240), CInstanceList::kNone);
}
} // namespace

namespace
{
/// The sample village's ground with nothing that moves by itself, and with or without its night lights and effect
/// scripts.
ZoneFile QuietVillage(bool lights, bool scripts)
{
    // Houses, props and map effects are taken out in any case, as they would add changed pixels of
    // their own.
    ZoneFile zone = SampleZone();
    zone.effectObjects.clear();
    zone.houses.clear();
    zone.objects.clear();
    if (!lights)
        zone.zoneEffects.clear();
    if (!scripts)
        zone.effectScripts.clear();
    return zone;
}

TEST_F(Village, ZoneLightsShowFromHour19To5AroundTheCamera)
{
    CManualClock clock;
    const ZoneFile lit = QuietVillage(true, false);
    // A reference into `lit`, which therefore has to stay alive for the whole test.
    const CZoneEffectEntry& lamp = lit.zoneEffects.begin()->second.entries.at(0);
    // The point to look at lies below the lamp's stored position by its range less its level.
    const CVector3 shown = lamp.position - CVector3{0, lamp.range - lamp.level, 0};
    const CVector3 back{-300, 100, -500};
    const auto view = [&](const ZoneFile& zone) {
        SetZone(zone);
        MoveTo(shown + back, -back);
        // The shared script steps once a frame and shows its part from the fourth step on.
        for (int frame = 0; frame < 4; ++frame, clock.Advance(40))
            Capture();
        return Capture();
    };

    // The hours 19 and 5 themselves still count as night; half an hour outside of them the lights
    // are off.
    for (const auto& [hour, isNight] : {std::pair{19.0f, true}, {5.0f, true}, {18.5f, false}, {5.5f, false}})
    {
        CSceneLayer::HourOfDay = hour;
        const Image frame = view(lit);
        if (hour == 19)
            test::SavePng("village_lamp", frame);
        // The same place at the same hour without the lights, so the changed pixels are theirs
        // alone. By day not one may differ.
        const size_t changed = CountChangedPixels(frame, view(QuietVillage(false, false)));
        if (isNight)
            EXPECT_GT(changed, 100u) << hour;
        else
            EXPECT_EQ(changed, 0u) << hour;
    }
    // The hour is static and would otherwise carry over into the tests that follow.
    CSceneLayer::HourOfDay = 0;
}

TEST_F(Village, ThePlacedEffectScriptOfTheSampleDraws)
{
    CManualClock clock;
    const ZoneFile zone = QuietVillage(false, true);
    // A reference into `zone`, which has to outlive both views.
    const MapEffectScript& placed = zone.effectScripts.begin()->second.scripts.at(0);
    const CVector3 back{-300, 300, -500};
    const auto view = [&](const ZoneFile& shown) {
        SetZone(shown);
        MoveTo(placed.position + back, -back);
        // The script needs the terrain's update as well as the drawn frames to move on, and the
        // clock advances by 40 after each round.
        for (int frame = 0; frame < 5; ++frame, clock.Advance(40))
        {
            Terrain().Update(1);
            Capture();
        }
        return Capture();
    };
    // The second view uses the same camera and number of steps on a zone without scripts.
    const Image frame = view(zone);
    test::SavePng("village_placed_script", frame);
    EXPECT_GT(CountChangedPixels(frame, view(QuietVillage(false, false))), 100u);
}
} // namespace

namespace
{
TEST_F(Village, AtNightTheNearestZoneLightLightsACharacter)
{
    // The loader has to run before the character is added, since the steps below wait for it to
    // become idle and then finish what it loaded.
    CBackgroundLoader loader;
    loader.Start();
    CCharacterMgr& characters = CCharacterMgr::GetInstance();
    ASSERT_TRUE(characters.Init());
    // Gives the manager the terrain whose zone lights are to fall on the figure.
    characters.SetTerrain(&Terrain());
    CY3DGeneralChrModel* figure =
        characters.AddCharacter("PC_MAN.GCMDS", "FACE01", "HAIR01", -1, nullptr, false, 0, 0, 0, 0);
    ASSERT_NE(figure, nullptr);
    figure->SetPosition(kSite);

    const auto draw = [&](bool lamp, float hour) {
        // A copy for each picture, so that a lamp added for one does not stay for the next.
        ZoneFile zone = m_zone;
        if (lamp)
            zone.zoneEffects[{}].entries.push_back(
                {.position = kSite + CVector3{0, 300, -200}, .color = {255, 40, 40}, .range = 500, .level = 1});
        CSceneLayer::HourOfDay = hour;
        SetZone(zone);
        MoveTo(kSite + CVector3{0, 120, -300}, {0, -0.1f, 1});
        Image frame;
        // Several rounds, because finishing one load may start another. Only the last frame is
        // kept.
        for (int step = 0; step < 6; ++step)
        {
            loader.WaitIdle();
            loader.FinishLoaded();
            frame = RenderFrame([&] {
                Draw();
                characters.RenderModels(Device());
            });
        }
        return frame;
    };
    // The figure stands still once it has loaded, so that only the light differs.
    for (int step = 0; step < 6; ++step)
    {
        loader.WaitIdle();
        loader.FinishLoaded();
        characters.UpdateEvents();
    }
    const Image lit = draw(true, 20);
    test::SavePng("zone_lit_character", lit);
    EXPECT_GT(CountChangedPixels(lit, draw(false, 20)), 500u);
    // The same lamp at noon must change nothing, not even one pixel.
    EXPECT_EQ(CountChangedPixels(draw(true, 12), draw(false, 12)), 0u) << "by day";

    // The loader is stopped before the characters and their shared models are released.
    loader.Stop();
    CCharacterMgr::DestroyInstance();
    CY3DCharacterModel::ReleaseAll();
    CSceneLayer::HourOfDay = 0;
}
} // namespace
