#include "client/core/GameData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/scene/charselect/CharDeleteDlg.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/charselect/CharSelectScene.h"
#include "client/scene/charselect/ChoiceListDlg.h"
#include "client/scene/charselect/NationBadgeDlg.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/login/CharSlotDlg.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/hud/DlgControl.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/option/OptionDlg.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/base/Text.h"
#include "common/platform/Registry.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/DeviceMethods.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using test::CScenario;

/// Each way in which start-up can fail stops it with its own box and its own exit code.
TEST(Startup, EveryMissingPieceHasItsBoxAndExitCode)
{
    struct Case
    {
        const char* name;
        test::ScenarioOptions options;
        const char* missingValue;
        StartFailure failure;
        std::string box;
    };
    const test::CTempFolder empty;
    const Case cases[] = {
        {"no launcher window",
         {.launcherWindow = false},
         nullptr,
         StartFailure::NoLauncher,
         "Please execute login.exe"},
        {"no language script",
         {.programFolder = empty.Path()},
         nullptr,
         StartFailure::LanguageScript,
         "Can't load Language Script."},
        {"no data folder", {}, "Folder", StartFailure::DataFolder, "Please re-install the game."},
        {"no display record", {}, "InitValue", StartFailure::DisplayRecords, ""},
        {"no render options", {}, "RenderOption", StartFailure::DisplayRecords, ""},
    };
    for (const Case& c : cases)
    {
        const test::CObservedBoxes boxes;
        CScenario game(c.options);
        if (c.missingValue)
            OpenClientKey(CRegistryKey::Access::Full).DeleteValue(c.missingValue);
        EXPECT_EQ(game.Start(), c.failure) << c.name;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes.Boxes()[0].caption, "Program Error") << c.name;
        if (!c.box.empty())
            EXPECT_EQ(boxes.Boxes()[0].text, c.box) << c.name;
        else
            EXPECT_EQ(boxes.Boxes()[0].text, "The display settings are missing. Please run the options program.")
                << c.name << ": text 904";
        EXPECT_NE(static_cast<int>(c.failure), 0);
        EXPECT_EQ(game.LauncherCloseCount(), c.failure == StartFailure::NoLauncher ? 0 : 1) << c.name;
        EXPECT_FALSE(FindGameData()) << c.name << ": what start-up made is gone again";
    }
}

/// A start reads each file that it needs once, whichever part of the client asks for it first. The stand-in server,
/// made with the scenario, reads the item tables too: only the client's reads count.
TEST(Startup, AStartToTheLoginReadsEachFileOnce)
{
    static std::map<std::string, int> reads;
    reads.clear();
    {
        CScenario game;
        ObserveFileReads([](std::string_view path) {
            std::string key = ToLower(path);
            std::ranges::replace(key, '/', '\\');
            ++reads[key];
        });
        game.ReachLogin();
        ObserveFileReads(nullptr);
    }
    EXPECT_GT(reads.size(), 100u);
    for (const auto& [path, count] : reads)
        EXPECT_EQ(count, 1) << path;
}

namespace texturelocks
{
/// The locks of each level of each texture alive, by the level's surface; a texture made anew at a freed one's place
/// starts again from none.
struct LevelLocks
{
    IDirect3DTexture8* texture = nullptr;
    IDirect3DSurface8* surface = nullptr;
    D3DSURFACE_DESC description{};
    int locks = 0;
};
std::vector<LevelLocks> g_levels;
bool g_recording = false;
test::MethodFunction<IDirect3DSurface8, D3DLOCKED_RECT*, const RECT*, DWORD> g_lock = nullptr;
test::DeviceFunction<UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture8**> g_create = nullptr;

HRESULT STDMETHODCALLTYPE CountLock(IDirect3DSurface8* surface, D3DLOCKED_RECT* locked, const RECT* area, DWORD flags)
{
    ComPtr<IDirect3DTexture8> texture;
    if (g_recording && SUCCEEDED(surface->GetContainer(IID_IDirect3DTexture8, reinterpret_cast<void**>(texture.Put()))))
    {
        auto level = std::ranges::find_if(
            g_levels, [&](const LevelLocks& kept) { return kept.surface == surface && kept.texture == texture.Get(); });
        if (level == g_levels.end())
        {
            level = g_levels.insert(g_levels.end(), {texture.Get(), surface});
            surface->GetDesc(&level->description);
        }
        ++level->locks;
    }
    return g_lock(surface, locked, area, flags);
}

HRESULT STDMETHODCALLTYPE ForgetLocks(IDirect3DDevice8* device, UINT width, UINT height, UINT levels, DWORD usage,
                                      D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** made)
{
    const HRESULT result = g_create(device, width, height, levels, usage, format, pool, made);
    if (SUCCEEDED(result))
        std::erase_if(g_levels, [&](const LevelLocks& level) { return level.texture == *made; });
    return result;
}

/// The devices' surfaces and textures share their methods, so any device shows where to count them.
void CountLocks()
{
    if (g_lock)
        return;
    const test::CTestDevice device;
    ComPtr<IDirect3DTexture8> texture;
    ComPtr<IDirect3DSurface8> surface;
    ASSERT_EQ(device.Device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Put()), D3D_OK);
    ASSERT_EQ(texture->GetSurfaceLevel(0, surface.Put()), D3D_OK);
    g_lock = test::ExchangeMethod(surface.Get(), &IDirect3DSurface8::LockRect, CountLock);
    g_create = test::ExchangeMethod(device.Device(), &IDirect3DDevice8::CreateTexture, ForgetLocks);
}
} // namespace texturelocks

/// Every lock waits for the device to finish what it was given before, so a start writes each texture level once.
TEST(Startup, AStartToTheLoginWritesEachTextureLevelOnce)
{
    ASSERT_NO_FATAL_FAILURE(texturelocks::CountLocks());
    texturelocks::g_levels.clear();
    {
        CScenario game;
        texturelocks::g_recording = true;
        game.ReachLogin();
        texturelocks::g_recording = false;
    }
    EXPECT_GT(texturelocks::g_levels.size(), 10u);
    for (const texturelocks::LevelLocks& level : texturelocks::g_levels)
        EXPECT_EQ(level.locks, 1) << level.description.Width << " x " << level.description.Height
                                  << " texels of format " << level.description.Format;
}

/// The login shows nothing of the 3D world, so a start to it makes none: no start zone is loaded, and its water, grass
/// and clouds are not even read. The world comes with the character select, which stands in it, and is made once.
TEST(Startup, TheWorldIsMadeWithTheCharacterSelectAndNotBeforeTheLogin)
{
    static std::vector<std::string> reads;
    reads.clear();
    const auto count = [](std::string_view ending) {
        return std::ranges::count_if(reads, [&](const std::string& read) { return read.find(ending) != read.npos; });
    };
    CScenario game;
    ObserveFileReads([](std::string_view path) {
        const std::string name = ToLower(path);
        for (const char* kind : {"water00", "\\grass.dds", "\\clouds.dds", "stone.cst"})
            if (name.find(kind) != std::string::npos)
                reads.emplace_back(name);
    });
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    EXPECT_EQ(CSceneLayer::GetInstance(), nullptr);
    EXPECT_EQ(CSceneLayer::GetPostEffect(), nullptr);
    EXPECT_TRUE(reads.empty()) << reads.front();

    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    ObserveFileReads(nullptr);
    const CSceneLayer* layer = CSceneLayer::GetInstance();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer, GetGameData().GetSceneLayer());
    EXPECT_NE(CSceneLayer::GetCameraScript(), nullptr);
    EXPECT_EQ(CSceneLayer::SceneMode, CSceneLayer::kCharacterSelect);
    EXPECT_GE(count("water00"), static_cast<std::ptrdiff_t>(CSceneLayer::WaterTextures.size()));
    EXPECT_GE(count("\\grass.dds"), 1);
    EXPECT_GE(count("\\clouds.dds"), 1);
    EXPECT_EQ(count("stone.cst"), 1);
}

/// The login shows none of the character select's windows, so the start makes none of them and their textures; they
/// come with the account's login, which names the nation that the badge shows, and stand when the select does.
TEST(Startup, TheCharacterSelectsWindowsAreMadeWithTheLoginAndNotBeforeIt)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    const CCharSelectScene* scene = FindCharSelectScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetSelectDlg(), nullptr);
    EXPECT_EQ(scene->GetDeleteDlg(), nullptr);
    EXPECT_EQ(scene->GetChannelDlg(), nullptr);
    EXPECT_EQ(scene->GetBadge(), nullptr);
    EXPECT_EQ(scene->GetNotice(), nullptr);
    EXPECT_EQ(CCharSelectDlg::GetInstance(), nullptr);
    EXPECT_EQ(CNationBadgeDlg::GetInstance(), nullptr);

    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    ASSERT_NE(scene->GetSelectDlg(), nullptr);
    EXPECT_EQ(CCharSelectDlg::GetInstance(), scene->GetSelectDlg());
    EXPECT_TRUE(scene->GetSelectDlg()->IsVisible());
    EXPECT_TRUE(scene->GetBadge()->IsVisible());
    EXPECT_EQ(scene->GetBadge()->GetNation(), GetGameData().account.nation);
    EXPECT_NE(scene->GetBadge()->GetNation(), 0);
    EXPECT_TRUE(scene->GetNotice()->IsVisible());
    EXPECT_FALSE(scene->GetDeleteDlg()->IsVisible());
    EXPECT_FALSE(scene->GetChannelDlg()->IsVisible());
}

/// The login window shows without the server window, whose textures would each wait for the device before it: the
/// server window is made once the account login's reply offers the servers, and the player chooses in it as before.
TEST(Startup, TheServerWindowIsMadeWithTheAccountLoginAndNotBeforeIt)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    EXPECT_EQ(CCharSlotDlg::GetInstance(), nullptr);

    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    ASSERT_NE(CCharSlotDlg::GetInstance(), nullptr);
    EXPECT_FALSE(CCharSlotDlg::GetInstance()->IsVisible());
}

TEST(Startup, ClosingOutsideTheWorldEndsAtOnce)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    PostMessageA(game.App().GetWindow(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(game.StepUntil([&] { return game.HasQuit(); }) || game.HasQuit());
    EXPECT_EQ(game.ExitCode(), 0);
    EXPECT_FALSE(FindGameData()) << "WM_DESTROY cleaned up";
}

/// A full-screen client switches the display mode itself and draws into a window that covers it, so that the device,
/// which is never reset, cannot be taken away when another program comes to the front.
TEST(Startup, FullScreenIsAWindowOverTheModeThatTheClientSets)
{
    const int desktopWidth = GetSystemMetrics(SM_CXSCREEN);
    {
        CScenario game;
        OpenClientKey(CRegistryKey::Access::Full).WriteDword("WindowMode", 0);
        ASSERT_EQ(game.Start(), StartFailure::None);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
        EXPECT_TRUE(BaseGraphicsLayer::GetPresentParameters().Windowed);
        RECT area{};
        GetClientRect(game.App().GetWindow(), &area);
        EXPECT_EQ(area.right, 800);
        EXPECT_EQ(area.bottom, 600);
    }
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), desktopWidth) << "the desktop's mode is back";
}

/// A client area of any other size than the back buffer stretches every presented frame, blending its rows. The
/// whole window lies on the desktop's work area at each resolution that the options program offers: a client area as
/// large as the desktop goes without the frame that would reach past its edges.
TEST(Startup, TheWindowsClientAreaIsTheChosenResolutionAndTheWindowIsOnTheDesktop)
{
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    for (const test::ScreenSize screen : {test::ScreenSize{800, 600}, {1024, 768}, {1280, 1024}})
    {
        SCOPED_TRACE(Format("%d x %d", screen.width, screen.height));
        CScenario game({.screen = screen});
        ASSERT_EQ(game.Start(), StartFailure::None);
        const HWND window = game.App().GetWindow();
        RECT area{};
        GetClientRect(window, &area);
        EXPECT_EQ(area.right, screen.width);
        EXPECT_EQ(area.bottom, screen.height);
        RECT outer{};
        GetWindowRect(window, &outer);
        EXPECT_GE(outer.left, work.left);
        EXPECT_GE(outer.top, work.top);
        EXPECT_LE(outer.right, work.right);
        EXPECT_LE(outer.bottom, work.bottom);
        const bool framed = (GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
        EXPECT_EQ(framed, screen.width < work.right - work.left) << "a smaller window keeps its caption";
    }
}

/// The button bar lies in the screen's lower right corner; on a desktop-sized screen a real pointer reaches its
/// buttons, so that they open their windows.
TEST(Startup, ADesktopSizedScreensCornerIsWithinThePointersReach)
{
    // The pointer goes back where it was, so that the next test's window does not start with it outside.
    POINT pointer{};
    GetCursorPos(&pointer);
    const auto putBack =
        std::unique_ptr<POINT, void (*)(POINT*)>(&pointer, [](POINT* at) { SetCursorPos(at->x, at->y); });
    CScenario game({.screen = {1280, 1024}});
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    CGameScene* scene = GetGameScene();
    ASSERT_NE(scene, nullptr);
    const CDlgControl* bar = scene->GetDlgControl();
    ASSERT_NE(bar, nullptr);
    CGUIWindow* help = scene->GetWindow<CHelpDlg>();
    COptionDlg* menu = scene->GetOptionDlg();
    ASSERT_TRUE(help && menu);
    // The system keeps its pointer on the screen: a point past the screen's edge would take it to the edge, and a
    // click there could still meet the button's upper rows.
    const auto reachable = [&](CDlgControl::Control button) {
        const CGUIObject& control = bar->Get<CGUIObject>(button);
        POINT at{bar->GetX() + control.GetPositionInForm().x + control.GetWidth() - 1,
                 bar->GetY() + control.GetPositionInForm().y + control.GetHeight() - 1};
        ClientToScreen(game.App().GetWindow(), &at);
        SetCursorPos(at.x, at.y);
        POINT pointer{};
        GetCursorPos(&pointer);
        return pointer.x == at.x && pointer.y == at.y;
    };
    EXPECT_TRUE(reachable(CDlgControl::Control::Help)) << "the Help button's lower right corner";
    game.ClickThroughSystem(bar->Get<CGUIObject>(CDlgControl::Control::Help));
    EXPECT_TRUE(game.StepUntil([&] { return help->IsVisible(); })) << "the bar's Help button";
    EXPECT_TRUE(reachable(CDlgControl::Control::SystemMenu)) << "the last button's lower right corner";
    game.ClickThroughSystem(bar->Get<CGUIObject>(CDlgControl::Control::SystemMenu));
    EXPECT_TRUE(game.StepUntil([&] { return menu->IsVisible(); })) << "the bar's last button, the system menu";
    game.Capture("desktop-sized-corner");
}

TEST(Startup, TheSkillTableNoticeClosesTheClientTwoSecondsLater)
{
    // A language whose other tables are all there but its skill table cannot be made from the sample install, whose
    // missing quest script would end the process first. So the notice's timer is started by hand, early.
    CScenario game;
    ASSERT_EQ(game.Start(), StartFailure::None);
    // The first frames load the splash and the login scene; the box must be seen before the exit timer's 2 s pass.
    game.Step(10);
    SetTimer(game.App().GetWindow(), CClientApp::kSkillTableTimer, 1, nullptr);
    ASSERT_TRUE(game.StepUntil([] {
        const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
        return box && !box->GetLines().empty() && box->GetLines()[0].starts_with("The skill table");
    }));
    const auto shown = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.StepUntil([&] { return game.HasQuit(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - shown, std::chrono::milliseconds(1900));
    EXPECT_EQ(game.ExitCode(), 0);
}
} // namespace
