// The server's link breaks at each step of the way from the launcher into the world and on through it. The client
// shows the box of the link that broke and ends, and leaves nothing of its own behind; the launcher goes on without
// its server list and offers to ask for it again.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/effect/element/EffectFileCache.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/charselect/SelectRequests.h"
#include "client/scene/login/CharSlotDlg.h"
#include "common/base/Clock.h"
#include "common/base/File.h"
#include "common/net/framing/MsgBlockPool.h"
#include "login/ResourceIds.h"
#include "tests/support/driver/DrivenProgram.h"
#include "tests/support/Environment.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/main/Supervision.h"
#include "tests/support/scenario/Boxes.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/CleanClientKey.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/ServerZone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
using standin::Service;
using test::CScenario;

constexpr int kAuthLost = 1501;
constexpr int kGameLost = 1540;
/// What a client that has ended leaves in the process however far it came: start-up keeps two blocks each time.
constexpr int64_t kKeptBlocks = 8;

void LogIn(CScenario& game)
{
    game.Type(game.LoginId(), "tester");
    game.Type(game.LoginPassword(), "secret");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount));
}

/// The character select's start with the first character, as the select's own request makes it.
void StartFirstCharacter(CScenario& game)
{
    {
        const auto lock = game.Server().Lock();
        game.Server().State<standin::AuthState>().channels = {100, 0, 0, 0, 0};
    }
    CScenario::Game().characterSelect.selectedSlot = 0;
    ASSERT_TRUE(RequestCharSelect(5001));
    ASSERT_TRUE(game.WaitForRequest(Command::CharLogin));
}

/// Where the link breaks: how the client is brought there, with the step's request on its way and unanswered where
/// the step has one, and which link breaks.
struct Cut
{
    const char* step;
    std::function<void(CScenario&)> reach;
    Service service;
    int text;
};

/// The first goes the whole way into the world, so that what the client makes once in a process (its tables, its
/// caches) is made before the others are counted.
const Cut kCuts[] = {
    {"in the world", [](CScenario& game) { ASSERT_NO_FATAL_FAILURE(game.ReachWorld()); }, Service::Game, kGameLost},
    {"authentication",
     [](CScenario& game) {
         game.Server().Ignore(Service::Auth, Command::AuthAccount);
         ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
         LogIn(game);
     },
     Service::Auth, kAuthLost},
    {"server choice",
     [](CScenario& game) {
         ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
         LogIn(game);
         ASSERT_TRUE(game.StepUntil([&] { return game.ClickBoxButton(MessageBoxControl::kSecondFree); }));
         ASSERT_TRUE(game.StepUntil([] {
             const CCharSlotDlg* servers = CCharSlotDlg::GetInstance();
             return servers && servers->IsVisible();
         }));
     },
     Service::Auth, kAuthLost},
    {"user login",
     [](CScenario& game) {
         game.Server().Ignore(Service::Auth, Command::UserLogin);
         ASSERT_NO_FATAL_FAILURE(game.ReachServerChoice());
         ASSERT_TRUE(game.WaitForRequest(Command::UserLogin));
     },
     Service::Auth, kAuthLost},
    {"character select", [](CScenario& game) { ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect()); }, Service::Auth,
     kAuthLost},
    {"world entry",
     [](CScenario& game) {
         game.Server().Ignore(Service::Game, Command::CharLogin);
         ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
         StartFirstCharacter(game);
     },
     Service::Game, kGameLost},
    {"zone move, before the new server is named",
     [](CScenario& game) {
         ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
         game.Server().Ignore(Service::Game, Command::CharServerZone);
         ASSERT_TRUE(SendCharMoveZone(GameLink(), 8, 0, CVector3{}));
         ASSERT_TRUE(game.WaitForRequest(Command::CharServerZone));
     },
     Service::Game, kGameLost},
    {"zone move, on the new link",
     [](CScenario& game) {
         ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
         game.Server().Ignore(Service::Game, Command::CharLogin);
         ASSERT_TRUE(SendCharMoveZone(GameLink(), 8, 0, CVector3{}));
         ASSERT_TRUE(game.WaitForRequest(Command::CharLogin));
     },
     Service::Game, kGameLost},
    {"server move",
     [](CScenario& game) {
         ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
         game.Server().Ignore(Service::Game, Command::CharLogin);
         standin::CConnection* link = game.Server().Client(Service::Game);
         ASSERT_NE(link, nullptr);
         link->Send({.command = Command::CharServerZone, .body = standin::ServerZoneBody(game.Server(), 0, 1)});
         ASSERT_TRUE(game.WaitForRequest(Command::CharLogin));
     },
     Service::Game, kGameLost},
};

/// Leaves out of a count what the process keeps for every client, whose size follows what happened to come first: the
/// effect files read so far, which depend on the effects that started before the link broke, and the message blocks
/// kept for reuse, as many as were once on their way at the same time. The pool is filled to its limit, so that it
/// cannot grow.
void SetAsideWhatTheProcessKeeps()
{
    ForgetEffectFiles();
    std::vector<MsgBlockPtr> blocks;
    while (blocks.size() < CMsgBlockPool::kMaxFreeBlocks)
        blocks.push_back(NewMessage(MsgType::None, 0));
}

TEST(LinkCut, TheClientShowsTheLostLinksBoxAndEndsAtEveryStep)
{
    for (const Cut& cut : kCuts)
    {
        SCOPED_TRACE(cut.step);
        // Each cut is a client's whole run, into the world for some: minutes where every core runs a test, so that the
        // cuts together outlast the limit for a test; a cut that does not end is still a hang.
        test::RestartTestTimeout();
        const auto started = std::chrono::steady_clock::now();
        SetAsideWhatTheProcessKeeps();
        const test::HeapCounts before = test::CountHeap();
        {
            CScenario game;
            ASSERT_NO_FATAL_FAILURE(cut.reach(game));
            standin::CConnection* link = game.Server().Client(cut.service);
            ASSERT_NE(link, nullptr);
            link->Reset();
            bool shown = false;
            EXPECT_TRUE(game.StepUntil([&] {
                shown = shown || test::FrontBoxSays(cut.text);
                return game.HasQuit();
            })) << "the client went on";
            EXPECT_TRUE(shown) << "no box with text " << cut.text;
            EXPECT_EQ(game.ExitCode(), 0);
            const auto took = std::chrono::steady_clock::now() - started;
            std::printf("          %s: %lld frames in %lld s\n", cut.step, static_cast<long long>(game.FrameCount()),
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(took).count()));
            std::fflush(stdout);
        }
        SetAsideWhatTheProcessKeeps();
        const int64_t kept = test::CountHeap().liveBlocks - before.liveBlocks;
        if (&cut != &kCuts[0])
        {
            EXPECT_LE(kept, kKeptBlocks) << "heap blocks kept after the client ended";
        }
    }
}

class LauncherLinkCut : public testing::TestWithParam<bool>
{
};

TEST_P(LauncherLinkCut, LeavesTheLauncherWithoutServersAndOffersToAskAgain)
{
    const bool reset = GetParam();
    test::BypassWindowManager("Login.exe");
    const test::CCleanClientKey clean;
    const test::CTempFolder install;
    install.Write("versioninfo.dat", "1l");
    install.Write("lc2.ogg", *ReadWholeFile(test::SampleInstall("lc2.ogg")));
    const CRegistryKey key = CreateClientKey();
    key.WriteString("Folder", install.Path());
    key.WriteString("Server", test::LoopbackAddress());

    constexpr auto kServerList = static_cast<Command>(0x56);
    standin::CServer server(test::LoopbackAddress());
    server.On(Service::Launcher, kServerList, [reset](standin::CConnection& client, const standin::Request&) {
        if (reset)
            client.Reset();
        else
            client.Close();
    });
    const test::CDrivenProgram launcher(test::BuiltFile("Login.exe"), "Login.exe tail end");
    const HWND window = launcher.WaitForWindow("Login");
    server.WaitForRequest(kServerList);
    ASSERT_TRUE(test::WaitUntil([&] { return !server.Client(Service::Launcher); })) << "the launcher kept the link";

    // It goes on without servers, says so and offers to ask again; declined, it ends when asked.
    HWND box = nullptr;
    ASSERT_TRUE(test::WaitUntil([&] {
        while ((box = FindWindowExA(nullptr, box, nullptr, "Login")) && (box == window || !IsWindowVisible(box)))
        {
        }
        return box != nullptr;
    })) << "no box came";
    EXPECT_EQ(test::TextOfBox(box), "Failed to connect to login server. Try again ?");
    EXPECT_EQ(test::TextOf(GetDlgItem(window, IDC_STATUS)), "Failed to Get Server List");
    EXPECT_EQ(SendMessageA(GetDlgItem(window, IDC_SERVERS), LB_GETCOUNT, 0, 0), 0);
    test::Click(GetDlgItem(box, IDCANCEL));
    ASSERT_TRUE(test::WaitUntil([&] { return !IsWindow(box); }));
    test::Click(GetDlgItem(window, IDC_END));
    EXPECT_EQ(launcher.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ClosedOrBroken, LauncherLinkCut, testing::Bool());
} // namespace
