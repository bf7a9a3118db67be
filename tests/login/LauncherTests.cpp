/*
 * Runs the built launcher as a separate program and checks it from outside, through its windows,
 * screen pixels, message boxes, exit codes and the files it leaves behind. A fixture gives it a
 * temporary install folder, a login server and a patch server on the loopback address. A test
 * usually publishes a patch or misconfigures a server first, then starts the launcher, waits for
 * its list or status, and clicks and answers boxes. Because the launcher runs on its own time,
 * results are polled for rather than read once. Two tests at the end need no launcher and call the
 * login link and the notice view directly.
 */
#include "common/base/Format.h"
#include "common/net/framing/MsgBlockPool.h"
#include "common/net/SocketAddress.h"
#include "common/net/Sockets.h"
#include "login/controls/Drawing.h"
#include "login/controls/HtmlCtrl.h"
#include "login/link/LoginSocket.h"
#include "login/ResourceIds.h"
#include "tests/login/PatchSite.h"
#include "tests/support/driver/DrivenProgram.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/Hex.h"
#include "tests/support/windows/CleanClientKey.h"
#include "tools/standin/LauncherState.h"
#include "tools/standin/Server.h"

#include <functional>
#include <random>
#include <vector>

using namespace test;
using testing::ElementsAre;

namespace
{
// The request and its reply carry the same command number, so handlers both listen for it and send
// it.
constexpr auto kServerList = static_cast<Command>(0x56);

// The members are destroyed in reverse order: the program object goes first, then the server, then
// the clean key, and the base's patch server and folders last. Keep that order when adding
// members, so that nothing the launcher uses goes before the launcher's own object.
class Launcher : public PatchSite
{
protected:
    // m_clean is built before this body runs, so both values are written into the key after it has
    // done its work. They point the launcher at the temporary folder and the loopback server.
    Launcher()
    {
        BypassWindowManager("Login.exe");
        BypassWindowManager("Optwerk.exe");
        m_install.Write("lc2.ogg", *ReadWholeFile(SampleInstall("lc2.ogg")));
        const CRegistryKey key = CreateClientKey();
        key.WriteString("Folder", m_install.Path());
        key.WriteString("Server", LoopbackAddress());
    }

    void StartServer(uint32_t patchVersion)
    {
        m_server.emplace(LoopbackAddress());
        // Held until the function returns, so that the state is changed under the server's lock.
        const auto lock = m_server->Lock();
        m_server->State<standin::LauncherState>().patchVersion = patchVersion;
    }

    void Start()
    {
        // The words after the program name must come through to the game client:
        // StartRunsTheOptionsWhenARecordIsMissingAndThenTheClient looks for "tail end" in
        // started.txt.
        m_program.emplace(BuiltFile("Login.exe"), "Login.exe tail end");
        ASSERT_TRUE(WaitUntil([&] {
            // The launcher's message boxes are titled "Login" as well, so the Start button is what
            // identifies the main window. The assignment comes first because Item looks in
            // m_window. A failed ASSERT here leaves just this helper, and the test itself runs on.
            return (m_window = FindWindowA(nullptr, "Login")) && Item(IDC_START) && IsWindowVisible(m_window);
        }));
    }

    void WaitForServers() const
    {
        ASSERT_TRUE(WaitUntil([&] { return SendMessageA(Item(IDC_SERVERS), LB_GETCOUNT, 0, 0) == 3; }));
    }

    void WaitForStatus(const std::string& text) const
    {
        // The text must match exactly and last long enough to be polled. On failure the status is
        // read afresh, so the message may show a later text than the last one compared.
        EXPECT_TRUE(WaitUntil([&] { return TextOf(Item(IDC_STATUS)) == text; })) << TextOf(Item(IDC_STATUS));
    }

    /// Most boxes have the launcher's own title; a few have the system's. Null when none comes. Each box must be shown
    /// painted: one that keeps the keys but shows only black leaves the player guessing at its question.
    static HWND WaitForLauncherBox(const char* title = "Login")
    {
        HWND box = nullptr;
        // Each search goes on behind the window found last, passing over hidden windows and the
        // main window, which is known by its Start button. When nothing matches, box is null
        // again, so the next poll begins from the top.
        const auto found = [&] {
            while ((box = FindWindowExA(nullptr, box, nullptr, title)) &&
                   (GetDlgItem(box, IDC_START) || !IsWindowVisible(box)))
            {
            }
            return box != nullptr;
        };
        if (!WaitUntil(found))
            return nullptr;
        // An unpainted box is recorded as a failure but still returned, so that the caller can
        // answer it and the launcher is not left waiting.
        EXPECT_TRUE(WaitUntil([&] { return BlackShare(box) < 0.5; })) << "unpainted box: " << TextOfBox(box);
        return box;
    }

    static std::string DismissLauncherBox(const char* title = "Login")
    {
        // With no box, the placeholder text makes the caller's comparison fail and say why.
        const HWND box = WaitForLauncherBox(title);
        return box ? DismissBox(box) : "(no box)";
    }

    void ChooseSecondServer() const
    {
        ClickLine(Item(IDC_SERVERS), 1);
        ASSERT_TRUE(WaitUntil([&] { return SendMessageA(Item(IDC_SERVERS), LB_GETCURSEL, 0, 0) == 1; }));
    }

    void Install(const char* built, const char* name) const { m_install.Write(name, *ReadWholeFile(BuiltFile(built))); }
    // Null while m_window is null or lacks the control; Start relies on this as it polls.
    HWND Item(int control) const { return GetDlgItem(m_window, control); }

    CCleanClientKey m_clean;
    std::optional<standin::CServer> m_server;
    std::optional<CDrivenProgram> m_program;
    HWND m_window = nullptr;
};

RECT RectOf(HWND window)
{
    // Starts at zero, so a window that has gone yields an empty rectangle instead of stray values.
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool HasSize(HWND window, int width, int height)
{
    const RECT rect = RectOf(window);
    return IsWindowVisible(window) && rect.right - rect.left == width && rect.bottom - rect.top == height;
}

COLORREF ScreenPixel(POINT at)
{
    // Reads the whole screen's picture, so the colour is that of whichever window lies on top at
    // this point. A covered window shows up as a changed pixel, which the options test makes use
    // of.
    const HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return color;
}

/// Whether the window is in front with its keyboard focus set, where a key pressed now goes.
bool HasTheKeyboard(HWND window)
{
    // The call fails unless cbSize is filled in beforehand.
    GUITHREADINFO input{.cbSize = sizeof input};
    return GetForegroundWindow() == window && GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &input) &&
           input.hwndFocus && (input.hwndFocus == window || IsChild(window, input.hwndFocus));
}

/// The stand-in's three groups at version 1, numbered from 1, written out by hand.
Bytes GoodServerList()
{
    // Each name is padded with zeros to 23 bytes: 7 + 16, 8 + 15 and 9 + 14. With the number
    // before it and the four address bytes behind it an entry takes 28 bytes, and the closing 196
    // zeros are the room of seven more. A changed name needs its padding changed to match.
    return Hex("01000000 00*100 0300 "
               "01 'Ashmoor' 00*16 7F000001 "
               "02 'Saltmere' 00*15 7F000001 "
               "03 'Greywatch' 00*14 7F000001 "
               "00*196");
}

COLORREF SkinPixel(int bitmap, POINT at)
{
    // Loaded once, at the first call, and kept until the test program ends.
    static const UniqueLibrary skin(LoadLibraryA(BuiltFile("Faceplate.dll").c_str()));
    return PixelOf(LoadSkinBitmap(skin.get(), bitmap).get(), at);
}

/// Whether one of the launcher's buttons shows this bitmap, as far as a pixel near its corner tells.
bool ButtonShows(HWND button, int bitmap)
{
    // The same offset is used in the button and in the bitmap, so the two pixels correspond. The
    // bitmap's colour is worked out once, while the screen is read again at each poll.
    constexpr POINT kSpot{3, 3};
    const POINT onButton = ScreenPoint(button, kSpot);
    return WaitUntil([&, color = SkinPixel(bitmap, kSpot)] { return ScreenPixel(onButton) == color; });
}
} // namespace

TEST_F(Launcher, ShowsItsSplashAndThenASkinnedWindowThatCanBeDragged)
{
    StartServer(1);
    // Start is not used here, since it waits for the main window and the splash could be gone by
    // then. That is why m_window is set by hand below, before Item is called.
    m_program.emplace(BuiltFile("Login.exe"));
    HWND splash = nullptr;
    // #32770 is the system's class for dialogs, which other programs share, so the size decides
    // whether this is the splash. A null handle is not visible and simply leads to another poll.
    ASSERT_TRUE(WaitUntil([&] { return HasSize(splash = FindWindowA("#32770", ""), 463, 143); }));
    CaptureWindow(splash, "launcher-splash");
    m_window = m_program->WaitForWindow("Login");
    EXPECT_TRUE(HasSize(m_window, 662, 580));
    WaitForServers();
    ChooseSecondServer();
    CaptureWindow(m_window, "launcher");

    const HWND music = Item(IDC_MUSIC);
    MoveMouse(ScreenPoint(music, {3, 3}));
    EXPECT_TRUE(ButtonShows(music, 1016));
    PressMouse();
    EXPECT_TRUE(ButtonShows(music, 1006));
    // The button is still held down when the pointer leaves for this blank place, and is released
    // there, not over the music button. The drag below starts from the same point.
    const POINT blank = ScreenPoint(m_window, {300, 480});
    MoveMouse(blank);
    EXPECT_TRUE(ButtonShows(music, 1017));
    ReleaseMouse();

    const RECT before = RectOf(m_window);
    PressMouse();
    int step = 0;
    EXPECT_TRUE(WaitUntil([&] {
        // Moves the pointer to a new place at each poll, from 1 to 99 pixels left of the start and
        // then back to 0, until the window follows. One single move might come before the launcher
        // is ready to drag.
        MoveMouse({blank.x - ++step % 100, blank.y});
        return RectOf(m_window).left != before.left;
    }));
    // Without this the mouse button would stay down for the tests that follow.
    ReleaseMouse();
}

TEST_F(Launcher, RefusesASecondInstance)
{
    StartServer(1);
    Start();
    const CDrivenProgram second(BuiltFile("Login.exe"));
    // The first launcher's window has the same title, so the box is asked for through the second
    // program's object.
    EXPECT_EQ(DismissBox(second.WaitForWindow("Login")), "Launcher is already running.");
    second.WaitForExit();
    Click(Item(IDC_END));
    EXPECT_EQ(m_program->WaitForExit(), 0u);
}

TEST_F(Launcher, RetriesAFailedConnectionAndThenSendsItsVersion)
{
    // Replaces the fixture's version 1. 258 is 0x0102, so its bytes differ and the packet below
    // shows their order: 02 01 00 00.
    m_install.Write("versioninfo.dat", "258l");
    Start();
    WaitForStatus("Connect to Login Server Failed");
    // The server comes up while the question is still open, so the first attempt has surely failed
    // and the retry finds someone listening.
    StartServer(258);
    const DWORD beforeAnswer = GetTickCount();
    EXPECT_EQ(DismissLauncherBox(), "Failed to connect to login server. Try again ?");

    const standin::Request request = m_server->WaitForRequest(kServerList);
    // The clock was read before the box was answered, so the launcher must let at least five
    // seconds pass between the answer and its next request. The unsigned difference stays right
    // even if the tick count wraps.
    EXPECT_GE(GetTickCount() - beforeAnswer, 5000u);
    EXPECT_EQ(ToHex(ByteView(request.packet).subspan(8)), "01 00 00 00 02 01 00 00");
    WaitForServers();
    // Launcher and server are both at version 258, so there is nothing to fetch.
    EXPECT_THAT(m_patchServer.Requests(), testing::IsEmpty());
}

TEST_F(Launcher, AShortReplyLeavesItWithoutServers)
{
    StartServer(1);
    m_server->On(standin::Service::Launcher, kServerList, [](standin::CConnection& client, const standin::Request&) {
        // The body ends after announcing one entry, with no entry behind it: 106 bytes, where
        // GoodServerList has 386.
        client.Send({.command = kServerList, .body = Hex("01000000 00*100 0100")});
    });
    Start();
    WaitForStatus("Failed to Get Server List");
    Click(Item(IDC_START));
    EXPECT_EQ(DismissLauncherBox(), "Select a server.");
}

/// A reply that the server's broken half leaves unsent, cut or garbled: the player is told, and may try again.
TEST_F(Launcher, ABrokenServerListIsReportedAndCanBeAskedForAgain)
{
    using standin::CConnection;
    using Misbehaviour = void (*)(CConnection&);
    // A plain header for a whole reply, then less than its body.
    static const Bytes kCutReply = Hex("FF 56 8E01 00000000 0000 0000 01000000 00*60");
    // kCutReply's length bytes 8E 01 read 0x018E, or 398: 12 bytes of header and the 386 of a full
    // body. 64 bytes of body follow, so the launcher is left waiting for the rest until the link
    // ends.
    const std::pair<const char*, Misbehaviour> kCases[] = {
        {"unanswered", [](CConnection&) {}},
        {"cut and closed",
         [](CConnection& client) {
             client.SendBytes(kCutReply);
             client.Close();
         }},
        {"cut and broken",
         [](CConnection& client) {
             client.SendBytes(kCutReply);
             client.Reset();
         }},
        {"garbled", [](CConnection& client) { client.SendBytes(Hex("5A*40 FF 56 0400 A5*64")); }},
    };
    for (const auto& [name, misbehave] : kCases)
    {
        SCOPED_TRACE(name);
        StartServer(1);
        // Set before Start, so that the very first request meets the misbehaviour.
        m_server->On(standin::Service::Launcher, kServerList,
                     [misbehave](CConnection& client, const standin::Request&) { misbehave(client); });
        Start();
        EXPECT_EQ(DismissLauncherBox(), "Failed to connect to login server. Try again ?");
        EXPECT_EQ(TextOf(Item(IDC_STATUS)), "Failed to Get Server List");

        // The box has already been answered, but the launcher pauses before it connects again, as
        // the retry test above measures. The good handler takes its place in that pause, and the
        // status still shows the old failure.
        m_server->On(standin::Service::Launcher, kServerList, [](CConnection& client, const standin::Request&) {
            client.Send({.command = kServerList, .body = GoodServerList()});
        });
        WaitForServers();
        WaitForStatus("Connected to Login Server successfully");
        Click(Item(IDC_END));
        EXPECT_EQ(m_program->WaitForExit(), 0u);
        m_server.reset();
    }
}

TEST_F(Launcher, AGoodServerListAfterAFailedOneIsTaken)
{
    StartServer(1);
    m_server->On(standin::Service::Launcher, kServerList, [](standin::CConnection& client, const standin::Request&) {
        // Both replies answer one request and have the same body, so the error code alone sets
        // them apart. The launcher has to keep reading after the one it turns down.
        client.Send({.command = kServerList, .body = GoodServerList(), .error = 1});
        client.Send({.command = kServerList, .body = GoodServerList()});
    });
    Start();
    WaitForServers();
    WaitForStatus("Connected to Login Server successfully");
}

TEST_F(Launcher, TellsThatTheSampleHasNoAccountPagesAndLeavesTheButtonsUp)
{
    struct Page
    {
        int button;
        // The skin bitmap that the button shows when it is up and the pointer is elsewhere.
        int normalBitmap;
        const char* missing;
    };
    constexpr Page kPages[] = {
        {IDC_NEW_ACCOUNT, 1024, "This game has no web page for opening an account."},
        {IDC_PASSWORD, 1022, "This game has no web page for changing a password."},
    };
    StartServer(1);
    Start();
    for (const Page& page : kPages)
    {
        SCOPED_TRACE(page.missing);
        Click(Item(page.button));
        EXPECT_EQ(DismissLauncherBox(), page.missing);
        // The pointer was left on the box's button, away from the launcher's.
        EXPECT_TRUE(ButtonShows(Item(page.button), page.normalBitmap));
    }
}

TEST_F(Launcher, AButtonThatItsBoxesLeftUnderThePointerGoesOutWhenThePointerLeaves)
{
    // The patch has the version that is already installed, so no patch run is under way and the
    // first click on File Check brings the question at once. The file itself is not in the install
    // folder, so the check has something to fetch.
    Publish(1, {{"a.txt", "first", 1, ToBytes("right")}});
    StartServer(1);
    Start();
    WaitForServers();
    Click(Item(IDC_FILE_CHECK));
    for (const char* text : {"Proceed file check ?", "File check completed successfully."})
    {
        const HWND box = WaitForLauncherBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(TextOfBox(box), text);
        // Answered from the keyboard, so that the pointer stays on File Check.
        PressKey(VK_RETURN);
        // Waits for this box to go, or the next round could find it again instead of the second
        // one.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    }
    MoveMouse(ScreenPoint(m_window, {300, 470}));
    EXPECT_TRUE(ButtonShows(Item(IDC_FILE_CHECK), 1018));
}

TEST_F(Launcher, StartRunsTheOptionsWhenARecordIsMissingAndThenTheClient)
{
    Install("Optwerk.exe", "Optwerk.exe");
    Install("Resource.dll", "Resource.dll");
    Install("fake_client.exe", "Client.exe");
    StartServer(1);
    Start();
    WaitForServers();
    ChooseSecondServer();
    // The clean key holds just the folder and the server, so the options have no record yet and
    // open before the client.
    Click(Item(IDC_START));

    HWND options = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return IsWindowVisible(options = FindWindowA(nullptr, "Ember Vow Options (English)")); }));
    // The client must not run before the options are confirmed.
    EXPECT_EQ(Installed("started.txt"), "(missing)");
    Click(GetDlgItem(options, IDOK));
    EXPECT_EQ(m_program->WaitForExit(), 0u);
    // The line is made of the server's address, the number of the chosen group and the tail of the
    // launcher's own command line.
    EXPECT_EQ(Installed("started.txt"), LoopbackAddress() + " 2 tail end");
}

TEST_F(Launcher, TakesNoInputWhileTheOptionsAreOpenAndAnswersTheNextAfterThem)
{
    Install("Optwerk.exe", "Optwerk.exe");
    Install("Resource.dll", "Resource.dll");
    StartServer(1);
    Start();
    WaitForServers();
    // A place of the frame's own background, beside the options.
    const POINT spot = ScreenPoint(m_window, {600, 470});
    // Taken before the options open, as the colour to which the place must return.
    const COLORREF launcherPixel = ScreenPixel(spot);
    Click(Item(IDC_SETUP));
    HWND options = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return IsWindowVisible(options = FindWindowA(nullptr, "Ember Vow Options (English)")); }));
    EXPECT_FALSE(IsWindowEnabled(m_window));
    // The Return pressed further down goes to whichever window has the keyboard, so the options
    // must have it first.
    ASSERT_TRUE(WaitUntil([&] { return HasTheKeyboard(options); }));

    // The options, put over a place of the launcher and moved away again, uncover it, and the launcher draws it again
    // while it waits.
    const RECT placed = RectOf(options);
    const auto moveOptions = [&](POINT to) {
        // With these flags the zero size and the null window are ignored, and moving the options
        // does not change which window is active.
        SetWindowPos(options, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // Puts the place 20 pixels inside the options, across and down. The wait that follows proves
    // it is really covered; otherwise the repaint check would pass without any repaint.
    moveOptions({spot.x - 20, spot.y - 20});
    ASSERT_TRUE(WaitUntil([&] { return ScreenPixel(spot) != launcherPixel; }));
    // At the launcher's right edge the options no longer overlap it.
    moveOptions({RectOf(m_window).right, placed.top});
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(spot) == launcherPixel; })) << "left unpainted";
    moveOptions({placed.left, placed.top});

    // End lies beside the options. The launcher is busy waiting for them, so neither the click nor the Return, which
    // is the options' and closes them by their default button, may reach it afterwards.
    Click(Item(IDC_END));
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }));

    // Open again once the options program has ended, the launcher answers.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(m_window); }));
    Click(Item(IDC_NEW_ACCOUNT));
    EXPECT_EQ(DismissLauncherBox(), "This game has no web page for opening an account.");
    // Had the click on End been kept and delivered late, the launcher would have closed by now.
    EXPECT_TRUE(m_program->IsRunning());
}

TEST_F(Launcher, PatchesAndThenChecksTheFiles)
{
    Publish(2, {{"a.txt", "first", 2, ToBytes("right")}, {"b.txt", "second", 2, ToBytes("bee")}});
    StartServer(2);
    Start();
    WaitForServers();

    // The question comes only once the patch run is over: until then the launcher says that a run is in progress,
    // and a run that failed would end it. The files are damaged only then, since the run looks at them to its end.
    HWND question = nullptr;
    for (;;)
    {
        // Each click brings one of two boxes: the notice of a run in progress, which is dismissed
        // before trying again, or the question, which stays open and ends the loop. A launcher
        // that has ended brings none, and the null check stops the test.
        Click(Item(IDC_FILE_CHECK));
        question = WaitForLauncherBox();
        ASSERT_NE(question, nullptr);
        if (TextOfBox(question) != "Cannot perform filecheck. File check in progress.")
            break;
        DismissBox(question);
    }
    ASSERT_EQ(TextOfBox(question), "Proceed file check ?");
    EXPECT_EQ(Installed("a.txt") + Installed("b.txt"), "rightbee");
    EXPECT_EQ(Installed("versioninfo.dat"), "2l");
    // One file with wrong contents and one that is missing, so both kinds of damage are repaired.
    // This is done while the question is open, since the check starts once it is answered.
    m_install.Write("a.txt", "wrong");
    RemoveFile(m_install.Path("b.txt"));

    DismissBox(question);
    EXPECT_EQ(DismissLauncherBox(), "File check completed successfully.");
    WaitForStatus("Connected to Login Server successfully");
    EXPECT_EQ(Installed("a.txt") + Installed("b.txt"), "rightbee");
    EXPECT_EQ(Installed("versioninfo.dat"), "2l");
}

TEST_F(Launcher, ShowsHowFarADownloadIsAndMeanwhileStartsNothing)
{
    Install("fake_client.exe", "Client.exe");
    // Random bytes barely compress, so the archive stays about a mebibyte long and the download
    // can stall visibly part of the way. The generator has its default seed, so each run gets the
    // same bytes.
    Bytes noise(1 << 20);
    std::ranges::generate(noise, [random = std::mt19937()]() mutable { return static_cast<uint8_t>(random()); });
    Publish(2, {{"music.ogg", "music", 2, noise}});
    m_patchServer.SetFault("music.zip", standin::CPatchServer::Fault::Stall);
    StartServer(2);
    Start();

    // A bar counts as filled at x when the screen there has the colour of the bar's bitmap at the
    // same x. Testing two places brackets its end: the first bar must reach past 200 but not to
    // 240, the second past 50 but not to 400.
    const auto showsBar = [&](int bitmap, POINT bar, int x) {
        return ScreenPixel(ScreenPoint(m_window, {bar.x + x, bar.y})) == SkinPixel(bitmap, {x, 0});
    };
    ASSERT_TRUE(WaitUntil([&] {
        return TextOf(Item(IDC_STATUS)).ends_with(" Download File = music.zip [ Total 1 / 1 files ]") &&
               showsBar(1030, {31, 408}, 200) && !showsBar(1030, {31, 408}, 240) && showsBar(1029, {31, 427}, 50) &&
               !showsBar(1029, {31, 427}, 400);
    }));
    // With a server chosen, Start cannot be turned down for want of one, so its silence below is
    // due to the download.
    ChooseSecondServer();
    CaptureWindow(m_window, "launcher-download");

    Click(Item(IDC_START));
    Click(Item(IDC_FILE_CHECK));
    // The first box to appear belongs to File Check, though Start was clicked before it.
    EXPECT_EQ(DismissLauncherBox(), "Cannot perform filecheck. File check in progress.");
    EXPECT_TRUE(IsWindowVisible(m_window));
}

TEST_F(Launcher, EndsWhenAPatchFails)
{
    struct Case
    {
        const char* what;
        // Runs after the site has been published afresh, so each case damages a whole site and not
        // the leftovers of the one before.
        std::function<void()> spoil;
        /// The launcher's own box says that the run failed, unless an archive could not be opened: then the launcher
        /// ends as soon as it has said so.
        std::vector<std::pair<const char*, std::string>> boxes;
    };
    const std::string site = m_patchServer.Address();
    const Case cases[] = {
        {"an archive cut off",
         [&] { m_patchServer.SetFault("music.zip", standin::CPatchServer::Fault::Cut); },
         {{"Login", "Invalid zip file : music.zip"}}},
        {"no archive",
         [&] { RemoveFile(m_site.Path("music.zip")); },
         {{"Error", " Not exist File. : " + site + "/music.zip"}, {"Login", "Invalid zip file : music.zip"}}},
        {"an archive that is none",
         [&] { m_site.Write("music.zip", "no archive"); },
         {{"Login", "Invalid zip file : music.zip"}}},
        {"an archive without the listed file",
         [&] {
             // A sound archive under the right name, but without lc3.ogg, which the list promises.
             m_site.Write("music.zip", sample::WriteZip({{"other.ogg", ToBytes("music")}}));
         },
         {{"Login", "Failed to apply patch. Error occured during patch process."}}},
        {"no list",
         [&] { RemoveFile(m_site.Path("PatchInfoV2.zip")); },
         {{"Error", " Not exist File. : " + site + "/PatchInfoV2.zip"},
          {"Login", "Failed to get Patchinfo file."},
          {"Login", "Failed to apply patch. Error occured during patch process."}}},
    };
    StartServer(2);
    for (const Case& patch : cases)
    {
        SCOPED_TRACE(patch.what);
        // Writes the archive and the list again, which earlier cases may have removed or replaced.
        // The fault is cleared separately, since it belongs to the server and not to the files.
        Publish(2, {{"lc3.ogg", "music", 2, ToBytes("music")}});
        m_patchServer.SetFault("music.zip", standin::CPatchServer::Fault::None);
        patch.spoil();
        Start();
        for (const auto& [title, text] : patch.boxes)
            EXPECT_EQ(DismissLauncherBox(title), text);
        EXPECT_EQ(m_program->WaitForExit(), 1u);
        // The version must stay at 1 after a failure. The next case depends on it too, because it
        // needs a launcher that still has a patch to fetch.
        EXPECT_EQ(Installed("versioninfo.dat"), "1l");
        EXPECT_EQ(Installed("lc3.ogg"), "(missing)");
    }
}

TEST_F(Launcher, EndsAtOnceWhateverThePatchServerDoes)
{
    using Fault = standin::CPatchServer::Fault;
    // Chunk sizes are hexadecimal: 7FFFFFFF announces 2,147,483,647 bytes and 1000 announces 4096,
    // far more than comes with them.
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // A fast answer goes to the list, which may be large enough to be still coming when End is pressed.
    const std::pair<const char*, Answer> answers[] = {
        {"music.zip", {"stalling", Fault::Stall}},
        {"music.zip", {"a body dripping", Fault::DripBody}},
        {"music.zip", {"headers dripping", Fault::DripHeaders}},
        {"music.zip", {"a header without end", Fault::EndlessHeader}},
        {"PatchInfoV2.zip", {"a body without length or end", Fault::Endless}},
        {"PatchInfoV2.zip", {"a chunk without end", Fault::None, {chunked + "7FFFFFFF\r\n", std::string(65536, 'a')}}},
        {"music.zip", {"a chunk dripping", Fault::None, {chunked + "1000\r\n", "a", 500}}},
        {"music.zip", {"a chunk broken off", Fault::None, {chunked + "1000\r\n" + std::string(100, 'a'), "a", 600000}}},
    };
    Publish(2, {{"lc3.ogg", "music", 2, ToBytes("music")}});
    StartServer(2);
    for (const auto& [file, answer] : answers)
    {
        SCOPED_TRACE(answer.what);
        Serve(file, answer);
        // The server's record of requests grows over all rounds, so the wait is for one more than
        // before, not for the first.
        const auto asked = std::ranges::count(m_patchServer.Requests(), file);
        Start();
        ASSERT_TRUE(WaitUntil([&] { return std::ranges::count(m_patchServer.Requests(), file) > asked; }));

        Click(Item(IDC_END));
        const DWORD clicked = GetTickCount();
        // This wait also ends successfully after five seconds, so the check that follows is the
        // one that tells whether the launcher has ended.
        EXPECT_TRUE(WaitUntil([&] { return !m_program->IsRunning() || GetTickCount() - clicked > 5000; }));
        EXPECT_FALSE(m_program->IsRunning());
        // Ending by the button gives 0, whereas a failed patch gives 1.
        EXPECT_EQ(m_program->WaitForExit(), 0u);
        EXPECT_EQ(Installed("versioninfo.dat"), "1l");
        // Clears the fault and the script. A spoilt list left in place would keep a later round
        // from ever asking for music.zip.
        Serve(file, {"as published"});
    }
}

TEST_F(Launcher, EndsAtOnceWhateverTheLoginServerDoes)
{
    StartServer(1);
    // The connection is made but the request gets no answer, so End is pressed while the launcher
    // waits for the list.
    m_server->Ignore(standin::Service::Launcher, kServerList);
    Start();
    WaitForStatus("Connected to Login Server successfully");
    Click(Item(IDC_END));
    DWORD clicked = GetTickCount();
    EXPECT_TRUE(WaitUntil([&] { return !m_program->IsRunning() || GetTickCount() - clicked > 5000; }));
    EXPECT_FALSE(m_program->IsRunning()) << "silent";
    // Frees the login port, which the test binds for itself below.
    m_server.reset();

    const CWinsockScope winsock;
    sockaddr_in local = ToSocketAddress(SetPeerAddress(LoopbackAddress().c_str(), LoginSocket::kPort));
    // Closed when the test program ends.
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    // Nothing is ever accepted from this listener, and its queue is as short as can be asked for.
    // The four connects below fill it, so that the launcher's own attempt hangs. They are
    // non-blocking, or the test would hang on them itself.
    ASSERT_EQ(listen(listener, 0), 0);
    for (int filler = 0; filler < 4; ++filler)
    {
        const SOCKET queued = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        u_long nonBlocking = 1;
        ioctlsocket(queued, FIONBIO, &nonBlocking);
        connect(queued, reinterpret_cast<sockaddr*>(&local), sizeof local);
    }
    Start();
    WaitForStatus("Connecting to Login Server");
    Click(Item(IDC_END));
    clicked = GetTickCount();
    EXPECT_TRUE(WaitUntil([&] { return !m_program->IsRunning() || GetTickCount() - clicked > 5000; }));
    EXPECT_FALSE(m_program->IsRunning()) << "never accepting";
}

TEST_F(Launcher, AsksForARestartAfterPatchingItself)
{
    StartServer(2);
    // Each of these names lands where the launcher's replacement is looked for.
    for (const char* name : {"Login.new", "Login.new.", ".\\Login.new"})
    {
        SCOPED_TRACE(name);
        Publish(2, {{name, "launcher", 2, ToBytes("x")}});
        Start();
        EXPECT_EQ(DismissLauncherBox(), "Please restart launcher in order to update.");
        EXPECT_EQ(m_program->WaitForExit(), 0u);
        EXPECT_EQ(Installed("Login.new"), "x");
        // Goes back to version 1, since the same folder serves the next name and a launcher at
        // version 2 would find nothing to patch.
        m_install.Write("versioninfo.dat", "1l");
    }
}

TEST(LoginSocket, RetriesAgainstARefusingServerKeepNothing)
{
    // A connection would mean that something answers on the port, so it fails the test; refusals
    // are counted for the wait below.
    struct Listener : CLoginListener
    {
        void OnConnected() override { ADD_FAILURE() << "connected"; }
        void OnConnectFailed() override { ++failures; }
        void OnServerList(ServerList) override {}
        void OnBadServerList() override {}
        void OnLinkLost() override {}
        int failures = 0;
    } listener;
    LoginSocket socket(listener);
    // A port of no service, so that no listener that another test made can answer.
    constexpr uint16_t kNobodyListens = 10399;
    // One whole round: it notes the count, asks for a connection and pumps the socket until one
    // more failure has been reported.
    const auto retry = [&] {
        const int failed = listener.failures;
        ASSERT_TRUE(socket.ConnectToLoginServer(LoopbackAddress(), kNobodyListens));
        ASSERT_TRUE(WaitUntil([&] {
            socket.Pump(30);
            return listener.failures > failed;
        }));
    };
    // The first makes what the process keeps for every link.
    retry();
    // The pool keeps as many blocks as were once on their way at the same time; filled to its limit, it cannot grow.
    {
        // All the blocks are held at once and given back together at the end of the scope, which
        // leaves the pool full. The heap is counted after that, so that blocks kept by the pool
        // are not mistaken for a leak.
        std::vector<MsgBlockPtr> blocks;
        while (blocks.size() < CMsgBlockPool::kMaxFreeBlocks)
            blocks.push_back(NewMessage(MsgType::None, 0));
    }
    const int64_t before = CountHeap().liveBlocks;
    // A single block kept by each refused connect would show up as 20.
    constexpr int kRetries = 20;
    for (int count = 0; count < kRetries; ++count)
        retry();
    // The network thread drops a refused session just after it has told of the failure.
    int64_t kept = 0;
    // Fewer blocks than before also pass, as something older may have been freed meanwhile.
    EXPECT_TRUE(WaitUntil([&] { return (kept = CountHeap().liveBlocks - before) <= 0; }))
        << kept << " heap blocks kept by " << kRetries << " refused connects";
}

TEST(NoticeView, AppLinksReachTheProgramAndLeadNowhere)
{
    struct View : CHtmlCtrl
    {
        // Copies the text, because the view need not outlive the call.
        void OnAppCommand(std::string_view command) override { commands.emplace_back(command); }
        std::vector<std::string> commands;
    } view;
    // False stops the navigation, and what follows the prefix becomes the command, here "close".
    // The second address has "app:" inside it but not at its start, so it is followed and adds no
    // command.
    EXPECT_FALSE(view.OnBeforeNavigate2("APP:close"));
    EXPECT_TRUE(view.OnBeforeNavigate2("http://app:80/"));
    EXPECT_THAT(view.commands, ElementsAre("close"));
}
