/*
 * Checks how weather data is read and blended over the day, how sky and precipitation reach the
 * screen, and how a camera script plays. The drawing tests compare rendered frames: one without
 * the tested part is the baseline, and changed pixels or the brightness of a colour channel show
 * what was added. The data paths, the weather instance and the hour of day are shared, so a value
 * set in one test can outlive it. The timed camera tests move a manual clock, and need one update
 * to take in the new time and another to show it.
 */
#include "client/engine/world/weather/Weather.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/sky/Sky.h"
#include "client/engine/world/weather/Precipitation.h"
#include "common/base/ManualClock.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/terrain/TestTerrain.h"

namespace
{
constexpr RenderOption kSmallWorld{.plants = 0, .terrainGridSize = 3};

TEST(Weather, ReadsBothLayoutsAndRefusesShortFiles)
{
    // 2204 bytes is the full old layout, as losing one byte further down gets the file refused.
    // Byte 1300 is the terrain factor of step 24.
    Bytes old(2204);
    old[1300] = 7;
    EXPECT_EQ(ParseWeatherFile(old).value().table[24].terrainFactor, 7u);

    // The old layout's one factor reaches the terrain as soon as the file is read.
    const test::CTempFolder folder;
    // The exchange puts the temporary file's path in place and hands back the former one for the
    // end of the test. It must come before the CWeather is made, since the 7 is expected without a
    // call to load.
    const std::string tablePath =
        std::exchange(GetDataPaths().WeatherColorTablePath, folder.Write("WeatherColorTable.dat", old));
    CWeather weather;
    EXPECT_EQ(weather.GetTerrainFactor(), 7u);
    old[1300] = 9;
    folder.Write("WeatherColorTable.dat", old);
    ASSERT_TRUE(weather.LoadColorTable());
    EXPECT_EQ(weather.GetTerrainFactor(), 9u);
    GetDataPaths().WeatherColorTablePath = tablePath;

    old.pop_back();
    EXPECT_FALSE(ParseWeatherFile(old));

    Bytes current{'N', 'E', 'W'};
    current.resize(2303);
    // Byte 1463 (1403 + 36 + 24) is the terrain tint of step 1. At 2303 bytes the new layout is
    // complete, only without the night light.
    current[1403 + 36 + 24] = 9;
    EXPECT_EQ(ParseWeatherFile(current).value().table[1].tints[kTerrainTint], 9u);
    EXPECT_FALSE(ParseWeatherFile(current)->nightLight);
    // The night light needs 22 more bytes that start with their own two letters.
    current.resize(2325);
    current[2303] = 'N';
    current[2304] = 'C';
    EXPECT_TRUE(ParseWeatherFile(current).value().nightLight);
}

TEST(Weather, BlendsHoursAndStartsTheLastFromTheEventStep)
{
    WeatherTable table;
    // Step i gets 100 x i, so an expected fog end shows directly which steps were mixed.
    for (size_t i = 0; i < table.size(); ++i)
        table[i].fogEnd = 100.0f * i;
    CWeather weather;
    weather.SetColorTable(table);
    // 22.5 lies halfway between steps 22 and 23. From 23 on the blend starts at step 24 instead
    // and runs to step 0: 2400 at 23, then (2400 + 0) / 2 = 1200 at 23.5.
    for (const auto& [hour, fogEnd] : {std::pair{22.5f, 2250.0f}, {23, 2400}, {23.5f, 1200}, {4.5f, 450}})
    {
        weather.UpdateByHour(hour, nullptr);
        EXPECT_FLOAT_EQ(weather.GetFogEnd(), fogEnd);
    }
    weather.SetOverride(0.5f);
    // Hour 9 by itself would give 900; the override set before the update makes it 1400.
    weather.UpdateByHour(9, nullptr);
    EXPECT_FLOAT_EQ(weather.GetFogEnd(), 1400);
}

TEST(Weather, KindsFollowTheCameraAndBlendOver250Updates)
{
    test::CTestTerrain world(kSmallWorld);
    GetDataPaths().WeatherColorTablePath = test::SampleInstall("WeatherColorTable_Zone8.dat");
    CWeather& weather = CWeather::GetInstance();
    weather.LoadKindList();
    EXPECT_EQ(weather.KindAt({1e9f, 0, -1e9f}), 101);
    world.MoveTo({141800, 2000, 250000});
    // After 250 updates in one place the kind is already 67, but the ambient colour is still short
    // of its target. The next update lands on it exactly, so a change to the blend length breaks
    // one of the two colour checks.
    for (int update = 0; update < 250; ++update)
        weather.UpdateByHour(12, nullptr);
    EXPECT_EQ(weather.GetPrecipitationKind(), 67);
    EXPECT_NE(weather.GetTerrainAmbient(), 0xFFE0E8F8);
    weather.UpdateByHour(12, nullptr);
    EXPECT_EQ(weather.GetTerrainAmbient(), 0xFFE0E8F8);
}

TEST(Weather, TheSkyShowsTheSunAtNoonAndTheMoonAtMidnight)
{
    test::CTestTerrain world(kSmallWorld);
    world.SetZone(test::SampleLand());
    GetDataPaths().NatureObjectTexturePath += "\\Zone8";
    CWeather& weather = CWeather::GetInstance();
    ASSERT_TRUE(weather.LoadColorTable());
    weather.CreateSky();
    int pictures = 0;
    // Returns the red channel, 0 to 255, of pixel (160, 120) in a frame that looks along the
    // direction. The hour is passed to the update only, so that has to run before the frame is
    // drawn. The sky goes behind the terrain and its objects are drawn after it.
    const auto brightnessAhead = [&](float hour, const CVector3& direction) {
        world.MoveTo({141800, 1300, 141800}, direction);
        weather.UpdateByHour(hour, world.Device());
        const Image frame = world.RenderFrame([&] {
            weather.RenderSky(world.Device());
            world.Draw();
            weather.RenderSkyObjects(world.Device());
        });
        test::SavePng("sky_" + std::to_string(++pictures), frame);
        return frame.At(160, 120) >> 16 & 0xFF;
    };
    EXPECT_GT(brightnessAhead(12, {1, 2, 1}), 230u);
    EXPECT_GT(brightnessAhead(0, {1, 2, 1}), 90u);
    // The opposite side at the same height is dark at midnight, so the light in the check before
    // comes from the moon and not from the whole sky.
    EXPECT_LT(brightnessAhead(0, {-1, 2, -1}), 60u);
    EXPECT_GT(brightnessAhead(18, {1, 0.1f, 1}), 200u);
    EXPECT_LT(brightnessAhead(12, {-1, -0.1f, -1}), 230u);
}

TEST(Sky, TheSunOrMoonShowsAndTheFlaresFollowTheHour)
{
    test::CTestTerrain world(kSmallWorld);
    GetDataPaths().NatureObjectTexturePath += "\\Zone8";
    CSky sky;
    // Its textures are read, but made only when the sky is first drawn, all eleven at once.
    EXPECT_EQ(test::DeviceUseOf([&] { sky.Create(); }).textures, 0);
    const CVector3 eye{141800, 1300, 141800};
    const auto frame = [&](bool flares) {
        return world.RenderFrame([&] {
            sky.RenderSunMoon(world.Device());
            if (flares)
                sky.RenderFlares(world.Device());
        });
    };
    // Drawn without the sky, so that the next frame is still the sky's first and makes the
    // textures.
    const Image black = world.RenderFrame([] {});
    // The sum measures how much light the flares add, where a count of changed pixels only tells
    // how far they spread.
    const auto green = [](const Image& image) {
        uint64_t sum = 0;
        for (const uint32_t pixel : image.pixels)
            sum += pixel >> 8 & 0xFF;
        return sum;
    };

    // The sun at noon stands ahead and a little to the left.
    sky.SetSunDirection(CVector3{0.5f, 1, 0.5f}.GetNormalized());
    world.MoveTo(eye, {1, 2, 1.4f});
    Image sun;
    EXPECT_EQ(test::DeviceUseOf([&] { sun = frame(false); }).textures, 11);
    EXPECT_GT(test::CountChangedPixels(black, sun), 2000u);
    EXPECT_LT(test::CountChangedPixels(black, sun), 40000u);
    CSceneLayer::HourOfDay = 12;
    const Image noon = frame(true);
    test::SavePng("sky_flares_noon", noon);
    EXPECT_GT(test::CountChangedPixels(sun, noon), 20000u);
    // Before six the hour gives the first glare no strength and the ghosts stay away; the faint second glare is left.
    CSceneLayer::HourOfDay = 5.5f;
    const Image dawn = frame(true);
    EXPECT_GT(green(dawn), green(sun));
    // The difference at dawn is the second glare alone; the full flares at noon have to add more
    // than four times as much.
    EXPECT_GT(green(noon) - green(sun), 4 * (green(dawn) - green(sun)));

    // At midnight the moon stands where the sun would be mirrored in height; its flare brightens what is drawn.
    sky.SetSunDirection(CVector3{0.5f, -1, 0.5f}.GetNormalized());
    // The camera can stay: (0.5, -1, 0.5) mirrored in height is (0.5, 1, 0.5), where the sun was.
    const Image moon = frame(false);
    EXPECT_GT(test::CountChangedPixels(black, moon), 2000u);
    CSceneLayer::HourOfDay = 0;
    const Image midnight = frame(true);
    test::SavePng("sky_flares_midnight", midnight);
    EXPECT_GT(test::CountChangedPixels(moon, midnight), 500u);
    CSceneLayer::HourOfDay = 5.5f;
    EXPECT_EQ(test::CountChangedPixels(moon, frame(true)), 0u);

    // Just below the horizon the moon has not faded in yet.
    sky.SetSunDirection(CVector3{1, -0.3f, 1}.GetNormalized());
    // The view points at the mirrored spot, so an unchanged picture means that the moon is
    // invisible and not just out of view.
    world.MoveTo(eye, {1, 0.3f, 1});
    EXPECT_EQ(test::CountChangedPixels(black, frame(false)), 0u);
    // The hour is static and would otherwise stay at 5.5 for whatever runs next.
    CSceneLayer::HourOfDay = 0;
}

TEST(Precipitation, DrawsUntilTheLastParticleHasDied)
{
    test::CTestTerrain world(kSmallWorld);
    world.MoveTo({50000, 1000, 49500});
    const CPrecipitation::Area area{{50000, 1000, 50000}, 200, 200, 1200};
    CPrecipitation rain;
    const auto capture = [&] { return world.RenderFrame([&] { rain.Render(world.Device()); }); };
    // Taken through the same Render call before Create, so drawing without particles has to work
    // too.
    const Image dry = capture();
    rain.SetMotion({0, -40, 0}, {}, "");
    rain.Create(120, area);
    rain.Update(area, false);
    EXPECT_GT(test::CountChangedPixels(dry, capture()), 20u);
    for (int tick = 0; tick < 35; ++tick)
        rain.Update(area, false);
    EXPECT_EQ(test::CountChangedPixels(dry, capture()), 0u);
}

TEST(CameraScript, NeverPlaysWithoutKeysAndStartsFromTheChosenEnd)
{
    EXPECT_FALSE(ParseCameraScript(Bytes{0, 0, 0x80, 0x3F, 0xFF, 0xFF, 0xFF, 0x7F}));
    test::CTestDevice device;
    CCameraScript script;
    script.Play(true, false, false);
    EXPECT_FALSE(script.IsPlaying());
    script.AddKey({{{1, 0, 0}, {}}, 0});
    script.AddKey({{{9, 0, 0}, {}}, 60});
    for (const bool backwards : {false, true})
    {
        // The second pass calls Play with no stop in between, so Play has to begin anew: at the
        // key at 60, where x is 9.
        script.Play(true, backwards, false);
        script.Update(false, false, false);
        EXPECT_EQ(script.GetPose().eye.x, backwards ? 9 : 1);
    }
}
TEST(CameraScript, NineHundredMillisecondsReachTheMiddleOfAThirtyUnitStretch)
{
    test::CTestDevice device;
    CManualClock clock;
    CCameraScript script;
    script.AddKey({{{0, 0, 0}, {0, 0, 10}}, 0});
    script.AddKey({{{600, 0, 0}, {600, 0, 10}}, 60});
    // Repeats the second pose to give the first stretch its fourth curve point, 600. No key
    // precedes the first, so its own 0 counts twice.
    script.AddKey({{{600, 0, 0}, {600, 0, 10}}, 120});
    script.Play(true, false, false);
    // Runs before the clock moves, so that the whole 900 ms count.
    script.Update(false, false, false);
    clock.Advance(900);
    // An update places the camera by the time that the updates before it have reached.
    script.Update(false, false, false);
    EXPECT_EQ(script.GetPose().eye.x, 0);
    script.Update(false, false, false);
    // 900 ms are 30 units, half of the first key's 60: point 50 of its stretch, at u = 0.5 of the curve through
    // 0, 0, 600 and 600, which is (2.875 + 0.125) x 600 / 6.
    EXPECT_NEAR(script.GetPose().eye.x, 300, 1e-3f);
    EXPECT_EQ(script.GetPose().up, kAxisY);
}

TEST(CameraScript, BackwardsWithAHomeItEndsOnTheHomeCameraAndRestsThere)
{
    test::CTestDevice device;
    CManualClock clock;
    CCameraScript script;
    const CVector3 home{100, 0, 0};
    script.Reset(CameraPose{home, home + kAxisZ});
    script.AddKey({{{1, 0, 0}, {}}, 0});
    script.AddKey({{{9, 0, 0}, {}}, 60});
    script.Play(true, true, false);
    // An update places the camera by the time of the updates before it.
    const auto runFor = [&](uint32_t milliseconds) {
        clock.Advance(milliseconds);
        script.Update(false, false, false);
        script.Update(false, false, false);
    };
    runFor(0);
    EXPECT_EQ(script.GetPose().eye, (CVector3{9, 0, 0}));
    // 1800 ms are 60 units of 30 ms, the way from the key at 60 back to 0, where the home camera
    // stands instead of x = 1.
    runFor(1800);
    EXPECT_EQ(script.GetPose().eye, home);
    runFor(600);
    EXPECT_TRUE(script.IsPlaying()) << "the home key is followed by one 25 units later";
    // The 600 ms before were 20 units, short of 25; with these 200 it is 26.7 and the run ends.
    runFor(200);
    EXPECT_FALSE(script.IsPlaying());
}

TEST(CameraScript, AStopGivesBackTheViewFromBeforeTheRunOnlyOnce)
{
    test::CTestDevice device;
    CManualClock clock;
    const auto setView = [&](float x) { SetTransform(device.Device(), D3DTS_VIEW, MatrixTranslation({x, 0, 0})); };
    const auto viewX = [&] { return GetTransform(device.Device(), D3DTS_VIEW).GetTranslation().x; };
    CCameraScript script;
    setView(1);
    script.Play(false, false, false);
    EXPECT_EQ(viewX(), 1) << "nothing was saved before the first run";

    script.AddKey({{{1, 0, 0}, {}}, 0});
    script.AddKey({{{9, 0, 0}, {}}, 60});
    script.Play(true, false, false);
    script.Update(false, false, false);
    setView(2);
    // The stop puts back the 1 from before the run, over the 2 set meanwhile, and uses it up: the
    // next stop leaves the 3 alone.
    script.Play(false, false, false);
    EXPECT_EQ(viewX(), 1);
    setView(3);
    script.Play(false, false, false);
    EXPECT_EQ(viewX(), 3);
}

} // namespace
