#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/ScreenPicture.h"
#include "client/scene/splash/SplashScene.h"
#include "common/base/GameTimers.h"
#include "common/base/ManualClock.h"
#include "tests/client/scene/startup/SceneTest.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/Pixels.h"

#include <algorithm>
#include <filesystem>
#include <ranges>

namespace
{
class ScreenPictures : public test::SceneTest
{
protected:
    ScreenPictures() { RegisterGameTimers(); }

    /// One frame: the timers, the scene's update, then its picture.
    Image Frame(uint32_t milliseconds)
    {
        clock.Advance(milliseconds);
        UpdateFrameTimers();
        if (CScene* scene = CSceneMgr::GetCurrentScene())
            lastUpdate = scene->Update();
        return RenderFrame([&] {
            if (CScene* scene = CSceneMgr::GetCurrentScene())
                scene->Render(Device());
        });
    }

    CManualClock clock;
    int lastUpdate = 0;
};

TEST_F(ScreenPictures, TheSplashFadesInOverPointFourSecondsAndThenHandsOverToTheLogin)
{
    auto* splash = new CSplashScene;
    scenes.AddScene(std::unique_ptr<CScene>(splash));
    scenes.AddScene(std::make_unique<CLoginScene>());
    scenes.SetScene(CScene::kSplash);
    ASSERT_EQ(scenes.CallCreate(), 0);
    ASSERT_NE(splash->GetPicture(), nullptr);

    Frame(0);
    const Image half = Frame(200);
    EXPECT_EQ(lastUpdate, SceneResult::kFail);
    EXPECT_EQ(splash->GetFadeLevel(), 100);
    test::SavePng("splash-half", half);
    // Less than a whole tick leaves the level, and the fraction comes with the next frame.
    Frame(1);
    EXPECT_EQ(splash->GetFadeLevel(), 100);
    Frame(1);
    EXPECT_EQ(splash->GetFadeLevel(), 101);
    Frame(198);
    EXPECT_EQ(splash->GetFadeLevel(), 200);
    // Level 200 still fades: the update refuses and the picture is drawn translucent.
    const Image full = Frame(2);
    EXPECT_EQ(lastUpdate, SceneResult::kFail);
    EXPECT_EQ(scenes.GetCurrentIndex(), CScene::kSplash);
    test::SavePng("splash-full", full);
    EXPECT_GT(test::CountChangedPixels(half, full), 100000u);

    Frame(10);
    EXPECT_EQ(lastUpdate, 0);
    EXPECT_EQ(scenes.GetCurrentIndex(), CScene::kLogin);
    auto* login = static_cast<CLoginScene*>(scenes.FindScene(CScene::kLogin));
    EXPECT_NE(login->GetBackground(), nullptr);
    EXPECT_EQ(login->GetFadeMode(), CScene::kFadingIn);
    test::SavePng("login-picture", Frame(20));

    // The relog command starts the splash again from level 0 and builds its picture anew, in the sprite it had, so
    // that relogging holds no more pictures than the first login.
    CGUISprite* first = splash->GetPicture();
    const size_t sprites = GetSpriteRegistry().GetCount();
    first->Clear();
    scenes.SetScene(CScene::kSplash);
    splash->Create();
    EXPECT_EQ(splash->GetFadeLevel(), 0);
    EXPECT_EQ(splash->GetPicture(), first);
    EXPECT_FALSE(first->IsEmpty());
    EXPECT_EQ(GetSpriteRegistry().GetCount(), sprites);

    // So does the login scene, which the splash hands over to again.
    CGUISprite* background = login->GetBackground();
    login->Create();
    EXPECT_EQ(login->GetBackground(), background);
    EXPECT_EQ(GetSpriteRegistry().GetCount(), sprites);
}

TEST_F(ScreenPictures, TheLoadingPictureFadesOutOverElevenFramesAndIsMadeOnce)
{
    CLoadingScreen loading;
    EXPECT_EQ(CLoadingScreen::GetInstance(), &loading);
    EXPECT_EQ(loading.Render(Device()), SceneResult::kFail);
    network.zone.zone = 1;
    loading.Load(-1);
    CGUISprite* picture = loading.GetPicture();
    ASSERT_NE(picture, nullptr);

    // Each frame draws over a scene of one colour, which the picture hides until the frame in which the fade ends.
    constexpr uint32_t kScene = 0x3060C0;
    std::vector<int32_t> levels;
    std::vector<int> results;
    Image first;
    Image last;
    for (int frame = 0; frame < 12; ++frame)
    {
        int result = 0;
        last = RenderFrame([&] {
            Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000 | kScene, 1.0f, 0);
            result = loading.Render(Device());
        });
        if (frame == 0)
            first = last;
        levels.push_back(loading.GetLevel());
        results.push_back(result);
        if (frame < 11)
        {
            EXPECT_EQ(test::CountPixels(last, kScene), 0u) << frame;
        }
    }
    test::SavePng("loading-zone1", first);
    EXPECT_EQ(levels, (std::vector<int32_t>{182, 164, 146, 128, 110, 92, 74, 56, 38, 20, 2, -16}));
    EXPECT_EQ(results, (std::vector<int>(12, 0)));
    EXPECT_EQ(test::CountOtherPixels(last, kScene), 0u) << "the frame in which the fade ends is not the scene's";
    EXPECT_FALSE(loading.IsFading());
    EXPECT_EQ(loading.Render(Device()), SceneResult::kFail);
    EXPECT_GT(test::CountOtherPixels(first, 0x000000), 100000u);

    // A zone without pictures keeps its nine entries empty, and the picture sprite is rebuilt, not made again.
    const size_t sprites = GetSpriteRegistry().GetCount();
    loading.Load(77);
    EXPECT_EQ(network.zone.zone, 77);
    EXPECT_EQ(loading.GetPicture(), picture);
    EXPECT_EQ(GetSpriteRegistry().GetCount(), sprites);
    EXPECT_GE(GetImageList().GetCount(), CLoadingScreen::kFirstImage + CLoadingScreen::kImageCount);
    EXPECT_FALSE(GetImageList().GetImage(CLoadingScreen::kFirstImage).HasPixels());
}

/// Every zone move loads the picture again: the zone's picture is written into the textures of the last one.
TEST_F(ScreenPictures, TheLoadingPictureOfAnotherZoneTakesNoNewTexturesAndShowsThatZone)
{
    const auto shown = [&](CLoadingScreen& loading) { return RenderFrame([&] { loading.Render(Device()); }); };
    Image zone8;
    {
        CLoadingScreen fresh;
        fresh.Load(8);
        zone8 = shown(fresh);
    }
    CLoadingScreen loading;
    loading.Load(1);
    const Image zone1 = shown(loading);
    ASSERT_GT(test::CountChangedPixels(zone1, zone8), 100u) << "the zone figure in the sample's pictures";

    Image again;
    const test::DeviceCounts use = test::DeviceUseOf([&] {
        loading.Load(8);
        again = shown(loading);
        loading.Load(1);
    });
    EXPECT_EQ(use.textures, 0);
    EXPECT_EQ(test::CountChangedPixels(again, zone8), 0u);
    EXPECT_EQ(test::CountChangedPixels(shown(loading), zone1), 0u);
}

/// Zone 0 is current on every arrival at the character select, after a return from the world too: its picture is the
/// login's own, not a zone's. Every zone of the sample has a picture of its own, so that no move shows an empty one.
TEST_F(ScreenPictures, TheCharacterSelectShowsTheLoginsPictureAndEachZoneItsOwn)
{
    CLoadingScreen loading;
    const auto pictureOf = [&](int zone) {
        loading.Load(zone);
        return ComposeScreenPicture(CLoadingScreen::kFirstImage);
    };
    const CGUIImage login = ComposeScreenPicture(CLoginScene::kFirstImage);
    const CGUIImage select = pictureOf(0);
    ASSERT_TRUE(login.HasPixels());
    // Its caption lies below the title, the castle and the hills.
    constexpr size_t kAbove = 480 * kScreenPictureWidth;
    const auto differing = [](const CGUIImage& a, const CGUIImage& b, size_t count) {
        return std::ranges::count_if(std::views::iota(size_t{0}, count),
                                     [&](size_t i) { return a.GetPixels()[i] != b.GetPixels()[i]; });
    };
    EXPECT_EQ(differing(select, login, kAbove), 0) << "the character select's picture above its caption";

    std::vector<std::pair<int, CGUIImage>> zones;
    for (const auto& entry : std::filesystem::directory_iterator(test::SampleInstall()))
    {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Zone") && name.ends_with(".y3s"))
            zones.emplace_back(std::stoi(name.substr(4)), CGUIImage());
    }
    ASSERT_GE(zones.size(), 5u);
    for (auto& [zone, picture] : zones)
    {
        picture = pictureOf(zone);
        EXPECT_TRUE(GetImageList().GetImage(CLoadingScreen::kFirstImage).HasPixels()) << "zone " << zone;
        EXPECT_GT(differing(picture, select, picture.GetPixels().size()), 10000) << "zone " << zone;
    }
}

TEST_F(ScreenPictures, ALoginFrameCreatesNoTexture)
{
    scenes.AddScene(std::make_unique<CLoginScene>());
    scenes.SetScene(0);
    ASSERT_EQ(scenes.CallCreate(), 0);
    const auto frame = [&] {
        clock.Advance(16);
        UpdateFrameTimers();
        CSceneMgr::GetCurrentScene()->Update();
        return RenderFrame([&] {
            CSceneMgr::GetCurrentScene()->Render(Device());
            CGUIManager::GetInstance()->Render();
        });
    };
    // The first frame lays the window's texts out.
    frame();
    const test::DeviceCounts use = test::DeviceUseOf([&] {
        for (int i = 0; i < 30; ++i)
            frame();
    });
    EXPECT_EQ(use.textures, 0);
    test::SavePng("login-scene", frame());
}

/// A screen picture is drawn only at its size: its tiles hold their largest level alone, 800 x 640 texels of 4 bytes
/// in all, where the smaller levels would add a third again. So do those that the loading screen writes anew.
TEST_F(ScreenPictures, AScreenPictureHoldsOnlyTheLevelThatIsDrawn)
{
    const test::CDeviceObjectTracking tracking(Device());
    constexpr int64_t kTexels = int64_t{4} * 800 * 640;
    const int64_t before = test::DeviceObjectBytes();
    CGUISprite* login = CScene::BuildScreenPicture(CLoginScene::kFirstImage);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(test::DeviceObjectBytes() - before, kTexels);

    CLoadingScreen loading;
    loading.Load(1);
    EXPECT_EQ(test::DeviceObjectBytes() - before, 2 * kTexels);
    loading.Load(8);
    EXPECT_EQ(test::DeviceObjectBytes() - before, 2 * kTexels);
    GetSpriteRegistry().Remove(login);

    // Drawn at its size, it is the same picture as with every level.
    const CGUIImage composed = ComposeScreenPicture(CLoadingScreen::kFirstImage);
    const auto drawn = [&](MipLevels levels) {
        CGUISprite picture;
        picture.Create(composed, levels);
        return RenderFrame([&] {
            SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}});
            picture.Draw(0, 0);
        });
    };
    const Image whole = drawn(MipLevels::All);
    EXPECT_GT(test::CountOtherPixels(whole, 0x000000), 100000u);
    EXPECT_EQ(test::CountChangedPixels(drawn(kScreenPictureLevels), whole), 0u);
}

TEST(ScreenPictureLayout, NinePiecesCoverTheWholePictureOnce)
{
    std::vector<int> covered(kScreenPictureWidth * kScreenPictureHeight);
    for (const ScreenPiece& piece : kScreenPieces)
    {
        for (int y = 0; y < piece.source.Height(); ++y)
            for (int x = 0; x < piece.source.Width(); ++x)
                ++covered[static_cast<size_t>((piece.at.y + y) * kScreenPictureWidth + piece.at.x + x)];
    }
    EXPECT_EQ(std::ranges::count(covered, 1), kScreenPictureWidth * kScreenPictureHeight);
}
} // namespace
