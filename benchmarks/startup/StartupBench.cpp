#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/core/ClientApp.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/net/ClientSocket.h"
#include "client/scene/login/LoginDlg.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/scene/ScreenPicture.h"
#include "common/base/File.h"
#include "common/base/Text.h"
#include "common/platform/AdapterTable.h"
#include "common/platform/Handles.h"
#include "common/platform/SystemInfo.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/DeviceMethods.h"
#include "tests/support/scenario/Scenario.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <ranges>
#include <set>
#include <thread>
#include <vector>

namespace
{
/// The files that a start reads, each once, by the thread that read it first: the main thread's and those of each
/// reader that the start runs beside it, in the order of their first reads.
struct StartFiles
{
    std::vector<std::string> onMainThread;
    std::vector<std::vector<std::string>> onReaders;

    size_t Count() const
    {
        size_t count = onMainThread.size();
        for (const std::vector<std::string>& reader : onReaders)
            count += reader.size();
        return count;
    }
};

std::mutex g_readMutex;
std::thread::id g_mainThread;
/// The paths read, by their spelling in lower case with one kind of separator: a file read twice counts once.
std::set<std::string> g_readKeys;
std::vector<std::pair<std::thread::id, std::string>> g_readFiles;

void KeepRead(std::string_view path)
{
    std::string key = ToLower(path);
    std::ranges::replace(key, '/', '\\');
    const std::lock_guard lock(g_readMutex);
    if (g_readKeys.insert(std::move(key)).second)
        g_readFiles.emplace_back(std::this_thread::get_id(), path);
}

StartFiles SortByThread()
{
    const std::lock_guard lock(g_readMutex);
    StartFiles files;
    std::vector<std::thread::id> readers;
    for (const auto& [thread, path] : g_readFiles)
    {
        if (thread == g_mainThread)
        {
            files.onMainThread.push_back(path);
            continue;
        }
        auto reader = std::ranges::find(readers, thread);
        if (reader == readers.end())
        {
            readers.push_back(thread);
            files.onReaders.emplace_back();
            reader = readers.end() - 1;
        }
        files.onReaders[static_cast<size_t>(reader - readers.begin())].push_back(path);
    }
    return files;
}

/// A texture that the start wrote through locks of its levels' surfaces, as the device describes it.
struct LockedTexture
{
    IDirect3DTexture8* texture = nullptr; ///< Only to tell the start's textures apart while they live.
    UINT width = 0;
    UINT height = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT levels = 0;
    int locks = 0;
};

/// Every lock waits for the device's own thread to finish what was queued before it, so a busy machine falls on a
/// start by its count of locks: the floor makes the same textures with the same locks.
std::vector<LockedTexture> g_lockedTextures;
bool g_recordingLocks = false;
using SurfaceLock = test::MethodFunction<IDirect3DSurface8, D3DLOCKED_RECT*, const RECT*, DWORD>;
SurfaceLock g_surfaceLock = nullptr;

HRESULT STDMETHODCALLTYPE RecordSurfaceLock(IDirect3DSurface8* surface, D3DLOCKED_RECT* locked, const RECT* area,
                                            DWORD flags)
{
    ComPtr<IDirect3DTexture8> texture;
    if (g_recordingLocks &&
        SUCCEEDED(surface->GetContainer(IID_IDirect3DTexture8, reinterpret_cast<void**>(texture.Put()))))
    {
        auto kept = std::ranges::find(g_lockedTextures | std::views::reverse, texture.Get(), &LockedTexture::texture);
        if (kept == g_lockedTextures.rend() || kept->locks >= static_cast<int>(kept->levels))
        {
            D3DSURFACE_DESC top{};
            texture->GetLevelDesc(0, &top);
            g_lockedTextures.push_back({texture.Get(), top.Width, top.Height, top.Format, texture->GetLevelCount()});
            kept = g_lockedTextures.rbegin();
        }
        ++kept->locks;
    }
    return g_surfaceLock(surface, locked, area, flags);
}

/// Puts the recording lock in the place of every surface's, once: the surfaces' table belongs to the system's module,
/// so a surface of a device made for the purpose shows the place.
void HookSurfaceLocks(IDirect3DDevice8* device)
{
    ComPtr<IDirect3DTexture8> texture;
    ComPtr<IDirect3DSurface8> surface;
    if (g_surfaceLock || FAILED(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Put())) ||
        FAILED(texture->GetSurfaceLevel(0, surface.Put())))
        return;
    g_surfaceLock = test::ExchangeMethod(surface.Get(), &IDirect3DSurface8::LockRect, RecordSurfaceLock);
}

UniqueWindow MakeFloorWindow();

/// The files that one start of the client reads before the login scene shows, and the textures that it writes through
/// locks into `locked`.
StartFiles StartupFiles(std::vector<LockedTexture>& locked)
{
    g_mainThread = std::this_thread::get_id();
    {
        const UniqueWindow window = MakeFloorWindow();
        BaseGraphicsLayer graphics;
        // The device is made on an adapter of the table that the probe fills, as in the client and the floor.
        ProbeDeviceCaps(graphics.OpenDirect3D());
        try
        {
            graphics.Create(window.get(), true, false, kScreenPictureWidth, kScreenPictureHeight);
        }
        catch (const std::exception&)
        {
            return {};
        }
        HookSurfaceLocks(BaseGraphicsLayer::GetDevice());
    }
    {
        // The stand-in server, made with the scenario, reads the item tables too: only the client's reads count.
        test::CScenario game(test::ScenarioOptions{.frameMilliseconds = 200});
        ObserveFileReads(KeepRead);
        g_recordingLocks = true;
        game.ReachLogin();
        g_recordingLocks = false;
        ObserveFileReads(nullptr);
    }
    for (LockedTexture& texture : g_lockedTextures)
        texture.texture = nullptr;
    locked = std::move(g_lockedTextures);
    return SortByThread();
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point begun)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
}

/// One start to the login scene, in ms, and the frames that it drew; a negative figure when it did not come. The splash
/// and the login window fade in over fixed times, which are waits and no work: long frames pass them in few frames. The
/// stand-in server, which the scenario makes first, is the servers' work, and the shutdown comes after the login scene:
/// neither is timed (under a display without a window manager, destroying the window alone waits 2 s for the manager's
/// answer).
double TimeStart(int& frames)
{
    constexpr int kMostFrames = 3000;
    const auto game = std::make_unique<test::CScenario>(test::ScenarioOptions{.frameMilliseconds = 200});
    const Clock::time_point begun = Clock::now();
    if (game->Start() != StartFailure::None)
        return -1;
    const double started = MsSince(begun);
    frames = 0;
    double loginShown = -1;
    double linkOpen = -1;
    while (!game->HasQuit() && frames < kMostFrames && (loginShown < 0 || linkOpen < 0))
    {
        game->Step();
        ++frames;
        const CLoginDlg* dialog = CLoginDlg::GetInstance();
        if (loginShown < 0 && HasSceneMgr() && GetSceneMgr().GetCurrentIndex() == CScene::kLogin && dialog &&
            dialog->IsVisible())
            loginShown = MsSince(begun);
        const CClientSocket* socket = CClientSocket::GetInstance();
        if (linkOpen < 0 && socket && socket->GetHandler(LinkSlot::Auth))
            linkOpen = MsSince(begun);
    }
    const double whole = MsSince(begun);
    if (!test::CScenario::Login() || loginShown < 0 || linkOpen < 0)
        return -1;
    std::printf("A start to the login: started in %.0f ms, the login window shown at %.0f ms and the authentication "
                "link open at %.0f ms, after %d frames\n",
                started, loginShown, linkOpen, frames);
    std::fflush(stdout);
    return whole;
}

/// A new shown window for the floor's device, as each start makes its own and draws its first frames into it. It is
/// destroyed after the floor's time is taken, as the start's window is: on a display without a window manager,
/// destroying a shown one waits 2 s for the manager's answer.
UniqueWindow MakeFloorWindow()
{
    static const char* const kClassName = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "StartFloor";
        RegisterClassA(&windowClass);
        return windowClass.lpszClassName;
    }();
    return UniqueWindow(CreateWindowExA(0, kClassName, "Start floor", WS_POPUP | WS_VISIBLE, 0, 0, kScreenPictureWidth,
                                        kScreenPictureHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
}

struct FloorTile
{
    ComPtr<IDirect3DTexture8> texture;
    FloatRect pixels;
    FloatRect uv;
};

/// A full-screen picture as the device holds it: tiles of 256 pixels, cut at the picture's right and bottom edges, in
/// managed textures of one level and power-of-two sizes, each written through a lock. Empty when the device refused.
std::vector<FloorTile> MakeFloorPicture(IDirect3DDevice8* device, D3DCOLOR texel)
{
    constexpr int kTile = 256;
    std::vector<FloorTile> tiles;
    for (int y = 0; y < kScreenPictureHeight; y += kTile)
        for (int x = 0; x < kScreenPictureWidth; x += kTile)
        {
            const int width = std::min(kTile, kScreenPictureWidth - x);
            const int height = std::min(kTile, kScreenPictureHeight - y);
            const UINT textureWidth = std::bit_ceil(static_cast<unsigned>(width));
            const UINT textureHeight = std::bit_ceil(static_cast<unsigned>(height));
            FloorTile tile{
                .pixels = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                           static_cast<float>(y + height)},
                .uv = {0, 0, static_cast<float>(width) / textureWidth, static_cast<float>(height) / textureHeight}};
            D3DLOCKED_RECT locked{};
            if (FAILED(device->CreateTexture(textureWidth, textureHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                             tile.texture.Put())) ||
                FAILED(tile.texture->LockRect(0, &locked, nullptr, 0)))
                return {};
            for (UINT row = 0; row < textureHeight; ++row)
                std::fill_n(reinterpret_cast<D3DCOLOR*>(static_cast<std::byte*>(locked.pBits) + row * locked.Pitch),
                            textureWidth, texel);
            tile.texture->UnlockRect(0);
            tiles.push_back(std::move(tile));
        }
    return tiles;
}

/// The textures of `locked` less one of each size that the floor's two pictures make of themselves.
std::vector<LockedTexture> WithoutPictures(std::vector<LockedTexture> locked)
{
    constexpr int kPictures = 2;
    constexpr int kTile = 256;
    for (int picture = 0; picture < kPictures; ++picture)
        for (int y = 0; y < kScreenPictureHeight; y += kTile)
            for (int x = 0; x < kScreenPictureWidth; x += kTile)
            {
                const UINT width = std::bit_ceil(static_cast<unsigned>(std::min(kTile, kScreenPictureWidth - x)));
                const UINT height = std::bit_ceil(static_cast<unsigned>(std::min(kTile, kScreenPictureHeight - y)));
                const auto tile = std::ranges::find_if(locked, [&](const LockedTexture& texture) {
                    return texture.width == width && texture.height == height && texture.format == D3DFMT_A8R8G8B8 &&
                           texture.levels == 1 && texture.locks == 1;
                });
                if (tile != locked.end())
                    locked.erase(tile);
            }
    return locked;
}

/// The start's textures made anew, each level written through as many locks as the start took. Empty when the device
/// refused.
std::vector<ComPtr<IDirect3DTexture8>> MakeLockedTextures(IDirect3DDevice8* device,
                                                          const std::vector<LockedTexture>& locked)
{
    std::vector<ComPtr<IDirect3DTexture8>> made;
    for (const LockedTexture& kind : locked)
    {
        ComPtr<IDirect3DTexture8> texture;
        if (FAILED(device->CreateTexture(kind.width, kind.height, kind.levels, 0, kind.format, D3DPOOL_MANAGED,
                                         texture.Put())))
            return {};
        for (int lock = 0; lock < kind.locks; ++lock)
        {
            const UINT level = lock % kind.levels;
            D3DSURFACE_DESC description{};
            D3DLOCKED_RECT area{};
            texture->GetLevelDesc(level, &description);
            if (FAILED(texture->LockRect(level, &area, nullptr, 0)))
                return {};
            std::memset(area.pBits, 0xFF, static_cast<size_t>(area.Pitch) * description.Height);
            texture->UnlockRect(level);
        }
        made.push_back(std::move(texture));
    }
    return made;
}

/// One frame that shows a picture: cleared, the tiles drawn blended from memory, presented.
void PresentFloorFrame(IDirect3DDevice8* device, const std::vector<FloorTile>& picture)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
    device->BeginScene();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetVertexShader(ScreenVertex::kFvf);
    for (const FloorTile& tile : picture)
    {
        device->SetTexture(0, tile.texture.Get());
        const std::array<ScreenVertex, 4> quad = MakeScreenQuad(tile.pixels, 0xFFFFFFFF, tile.uv);
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(ScreenVertex));
    }
    device->SetTexture(0, nullptr);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

/// Reads the files whole, as the start does, and adds up their sizes.
size_t ReadFiles(const std::vector<std::string>& files)
{
    size_t bytes = 0;
    for (const std::string& path : files)
        bytes += ReadWholeFile(path).value_or(Bytes()).size();
    return bytes;
}

/// The start's floor, in ms: the device's and the files' work of one start, and none of the client's own, overlapped
/// as the start overlaps it and no more. The client reads DirectDraw's capabilities on a thread while it makes its
/// window, and waits for it before it opens Direct3D (the system lets only one of them start at a time); it opens
/// Direct3D once to read the adapters anew and to create its device. Its readers read their files beside all that, and
/// the main thread reads the rest. Before the login window shows, the device has also shown the start's frames, all but
/// the last of them the start picture and the last the login's: two full-screen pictures that it was given texel by
/// texel, and the start's other textures, written through the same locks.
double TimeFloor(const StartFiles& files, const std::vector<LockedTexture>& locked, int frames)
{
    const Clock::time_point begun = Clock::now();
    CSystemInfo machine;
    bool directXFound = false;
    std::jthread directXDetection([&] { directXFound = machine.ReadDirectDrawCaps(); });
    const UniqueWindow window = MakeFloorWindow();
    std::vector<size_t> readBytes(files.onReaders.size());
    std::vector<std::jthread> readers;
    for (size_t reader = 0; reader < files.onReaders.size(); ++reader)
        readers.emplace_back([&, reader] { readBytes[reader] = ReadFiles(files.onReaders[reader]); });
    directXDetection.join();
    if (!window || !directXFound)
        return -1;
    BaseGraphicsLayer graphics;
    ProbeDeviceCaps(graphics.OpenDirect3D());
    try
    {
        graphics.Create(window.get(), true, false, kScreenPictureWidth, kScreenPictureHeight);
    }
    catch (const std::exception&)
    {
        return -1;
    }
    size_t mainBytes = ReadFiles(files.onMainThread);
    for (std::jthread& reader : readers)
        reader.join();
    benchmark::DoNotOptimize(mainBytes);
    benchmark::DoNotOptimize(readBytes);

    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    const std::vector<ComPtr<IDirect3DTexture8>> textures = MakeLockedTextures(device, locked);
    if (textures.size() != locked.size())
        return -1;
    std::vector<FloorTile> picture = MakeFloorPicture(device, 0xFF806040);
    if (picture.empty())
        return -1;
    for (int frame = 1; frame < frames; ++frame)
        PresentFloorFrame(device, picture);
    picture = MakeFloorPicture(device, 0xFF405080);
    if (picture.empty())
        return -1;
    PresentFloorFrame(device, picture);
    // The device, and then its window, go after the time is taken.
    return MsSince(begun);
}

/// The start and its floor take turns for several rounds in one run, and each round's start is held against the floor
/// beside it: a busy stretch of the machine falls on both alike, and the middle of the rounds' ratios counts.
void StartAndFloorInTurn(benchmark::State& state)
{
    constexpr int kRounds = 21;
    std::vector<LockedTexture> locked;
    const StartFiles files = StartupFiles(locked);
    if (files.Count() == 0)
    {
        state.SkipWithError("the start-up read no files");
        return;
    }
    int locks = 0;
    for (const LockedTexture& texture : locked)
        locks += texture.locks;
    const std::vector<LockedTexture> others = WithoutPictures(locked);
    std::printf("A start writes %zu textures through %d locks; the floor makes %zu of them besides its pictures\n",
                locked.size(), locks, others.size());
    std::printf("A start reads %zu files on its main thread and", files.onMainThread.size());
    for (const std::vector<std::string>& reader : files.onReaders)
        std::printf(" %zu", reader.size());
    std::printf(" on its readers, as the floor does\n");
    std::vector<double> starts;
    std::vector<double> floors;
    std::vector<double> ratios;
    // The first round's start comes first and tells the floor how many frames a start draws.
    int frames = 0;
    for (auto _ : state)
    {
        for (int round = 0; round < kRounds; ++round)
        {
            const bool startFirst = round % 2 == 0;
            const double first = startFirst ? TimeStart(frames) : TimeFloor(files, others, frames);
            const double second = startFirst ? TimeFloor(files, others, frames) : TimeStart(frames);
            if (first < 0 || second < 0)
            {
                state.SkipWithError("the login scene or the device did not come");
                return;
            }
            const double start = startFirst ? first : second;
            const double floor = startFirst ? second : first;
            std::printf("Round %d in ms: the start %.0f, its floor %.0f\n", round + 1, start, floor);
            starts.push_back(start);
            floors.push_back(floor);
            ratios.push_back(start / floor);
        }
    }
    const double againstFloor = bench::Median(ratios);
    std::printf("Middle of %d rounds in turn, in ms: the start %.0f, its floor %.0f, reading %zu files; the middle "
                "ratio %.2f\n",
                kRounds, bench::Median(starts), bench::Median(floors), files.Count(), againstFloor);
    std::fflush(stdout);
    state.counters["againstFloor"] = againstFloor;
}

/// Ten frames of the login scene once it stands.
void LoginFrames(benchmark::State& state)
{
    test::CScenario game;
    game.ReachLogin();
    game.Step(10);
    test::WatchDevice(BaseGraphicsLayer::GetDevice());
    int64_t textures = 0;
    for (auto _ : state)
        textures += test::DeviceUseOf([&] { game.Step(10); }).textures;
    state.counters["textures"] = static_cast<double>(textures);
}

BENCHMARK(StartAndFloorInTurn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(LoginFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor does the device's and the files' work of a start, overlapped where the start overlaps it. It used to read
// the start's 24 MB of files one after the other on the main thread, 80 to 100 ms at a load of 90 that the start spends
// beside DirectDraw and Direct3D, and to wait for DirectDraw alone; so it came out slower than the start itself, 316 ms
// against 299 on a quiet machine. Beside other work the middle of 9 rounds came to 1.29, 1.46 and 2.02 times it (loads
// of 104, 34 and 75), single rounds anywhere from 0.4 to 3.4 times, so the middle is taken of more rounds; a start made
// twice as slow, by as long again spent on the processor once the login window shows, came to 3.22 (load 80).
const bench::Target kStartup("Start-up to the login scene against opening DirectDraw for its capabilities beside the "
                             "making of the window, creating the device, reading its files on the start's threads and "
                             "showing the start's frames of two full-screen pictures, the middle of 21 rounds in turn",
                             bench::Counter("StartAndFloorInTurn", "againstFloor"), 2.3);
const bench::Target kLoginTextures("Textures created by frames of the login scene",
                                   bench::Counter("LoginFrames", "textures"), 0);
} // namespace
