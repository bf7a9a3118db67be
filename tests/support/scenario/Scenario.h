#pragma once

// A game on the sample install, played from inside the test program: the real client against the stand-in.
//
//     test::CScenario game;
//     game.ReachLogin();
//     game.Type(game.LoginId(), "tester");
//     game.Type(game.LoginPassword(), "secret");
//     game.Key(VK_RETURN);
//     EXPECT_TRUE(game.WaitForRequest(Command::AuthAccount));
//     game.Capture("login");

#include "client/core/ClientApp.h"
#include "client/engine/graphics/format/Image.h"
#include "client/net/protocol/Command.h"
#include "common/base/ManualClock.h"
#include "common/platform/Handles.h"
#include "tests/support/scenario/SampleSetup.h"
#include "tools/standin/Server.h"

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class CGUIEditBase;
class CGUIObject;
class CGameData;
class CLoginScene;
class CNetworkData;

namespace test
{
struct ScenarioOptions
{
    /// What the launcher passes after the program; empty for "<loopback address> 0 tail".
    std::string commandLine;
    /// Makes the window titled "Login" that the client insists on.
    bool launcherWindow = true;
    /// Where "Language\" and "KEYMSG.txt" are looked for; empty for the sample install.
    std::string programFolder;
    /// The registry's data folder; empty for the sample install.
    std::string dataFolder;
    /// How long a frame lasts on the test clock.
    uint32_t frameMilliseconds = 16;
    /// The screen size that the options program stored, which the client starts with.
    ScreenSize screen;
    /// Only every n-th frame is drawn, for long runs of which no picture is wanted.
    int drawEvery = 1;
    standin::ServerOptions server;
};

/// The client's start-up, then its frames and input on the test clock. One exists at a time.
class CScenario
{
public:
    explicit CScenario(const ScenarioOptions& options = {});
    ~CScenario();
    CScenario(const CScenario&) = delete;
    CScenario& operator=(const CScenario&) = delete;

    /// Start-up up to the first frame; failures are the test's.
    StartFailure Start();
    /// Handles the waiting messages, then runs the frames; after WM_QUIT nothing more runs.
    void Step(int frames = 1);
    /// Runs frames until the condition holds. False once the client has quit, or once both two minutes of real time
    /// and 3,000 frames have passed without it; every frame that ends restarts the test's own time limit.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition);
    /// The same in the longer frames of the waits for what only time brings: a countdown, a camera's flight.
    [[nodiscard]] bool StepUntilInLongFrames(const std::function<bool()>& condition);
    // The steps below build each on the one before. A step that fails stops with a fatal failure and runs nothing
    // after it; a test that goes on after a step calls it in ASSERT_NO_FATAL_FAILURE, so that it stops there too.

    /// Start-up, unless `Start` ran already, the splash and the fade-in of the login window, with the authentication
    /// link open.
    void ReachLogin();
    /// Logs in with the sample account, and chooses and confirms the first server when the stand-in offers the
    /// choice (it does not for the direct-login group). The user login that follows is left for the test to wait for.
    void ReachServerChoice();
    /// Then the user login and its reply, which bring the character select.
    void ReachCharacterSelect();
    /// Then the first character, chosen with a real click, enters the world, and the notice that the zone loads has
    /// gone by itself. What only time brings (the camera's flight, the choice, the notice) runs in longer frames.
    void ReachWorld();
    /// The same from any character select: the one after a return from the world too. `figure` is where another
    /// character than the first stands on the stage of an 800 x 600 screen.
    void EnterWorld(std::optional<POINT> figure = std::nullopt);
    /// Only its first part: the character chosen, Start clicked, and the frames run until the world's scene is
    /// current; before each of those frames the hand does what it is given, as one that goes on while the world loads.
    void StartWorldEntry(const std::function<void()>& whileLoading = {}, std::optional<POINT> figure = std::nullopt);
    /// From the world back to the character select, as the player goes: F11 held until the system menu shows, and its
    /// button clicked that leaves once its countdown has run.
    void LeaveForTheCharacterSelect();

    // Input, through the client's window procedure.

    void Click(int x, int y);
    /// Through the system's pointer and buttons, for what reads them once a frame as the character select does.
    void ClickThroughSystem(int x, int y);
    /// At the control's middle.
    void ClickThroughSystem(const CGUIObject& control);
    /// The same with the right button.
    void RightClickThroughSystem(int x, int y);
    /// A left click whose press and release both come before the next frame, as a quick click does between two slow
    /// frames.
    void QuickClickThroughSystem(int x, int y);
    /// Two such clicks, a double click whose four halves all come before the next frame.
    void QuickDoubleClickThroughSystem(int x, int y);
    /// Presses the left button there, moves the pointer to the other point in a few steps of a frame each, and lets go.
    void DragThroughSystem(POINT from, POINT to);
    /// A slow frame, during which the input sent so far and the server's answer to it both came: handles the waiting
    /// messages, then, without running a frame, hands what the links receive to the game, as the next frame does
    /// first, until the condition holds. False when it never did.
    [[nodiscard]] bool ReceiveBeforeNextFrame(const std::function<bool()>& condition);
    /// Moves the system's pointer there and runs a frame, for what shows while the pointer rests on it.
    void PointThroughSystem(int x, int y);
    /// The same, then frames until the game has found the pointer there, which the system hands on some frames late
    /// on a busy machine; false when it never did.
    [[nodiscard]] bool PointThroughSystemUntilSeen(POINT at);
    /// For a target that moves on the screen, as a menu with its walking character does: points the system's pointer
    /// at `aim` and after each frame at where `aim` finds the target then, until a frame has seen the pointer there
    /// and `onTarget` holds. False when that never came.
    [[nodiscard]] bool PointThroughSystemOnceOn(const std::function<std::optional<POINT>()>& aim,
                                                const std::function<bool()>& onTarget);
    /// The same, then a click there.
    [[nodiscard]] bool ClickThroughSystemOnceOn(const std::function<std::optional<POINT>()>& aim,
                                                const std::function<bool()>& onTarget);
    /// At the control's middle, or at that offset from its corner.
    void Click(const CGUIObject& control, std::optional<POINT> offset = {});
    /// The same with the right button.
    void RightClick(const CGUIObject& control, std::optional<POINT> offset = {});
    /// The button of the front message box; false without one.
    [[nodiscard]] bool ClickBoxButton(int button);
    void Key(WPARAM key);
    /// Holds the key down from the next frame on, as the frame's input sample sees it, until it is let go. The
    /// window gets the key's down and up messages too.
    void HoldKey(BYTE key);
    void ReleaseKey(BYTE key);
    /// Holds the key for two frames, then lets it go for two: a key stroke as the frame's input sample sees it.
    void TapKey(BYTE key);
    /// Holds the key down through the system's input until the condition holds, then lets it go and runs a frame;
    /// false when it never held.
    [[nodiscard]] bool PressSystemKeyUntil(WORD key, const std::function<bool()>& condition);
    /// Holds the key down through the system's input until a frame has read it as held and the given number of frames
    /// more have run, and ends with the system still holding it, so that the next input sent is sent with it held;
    /// false when it would not stay held. The display's keyboard never saw this press, and the system brings its own
    /// key state back in line with the display's as the pointer's crossing events come in, which a busy display sends
    /// late: it lets the key go then, and the key is pressed again.
    [[nodiscard]] bool HoldSystemKeyThroughFrames(WORD key, int frames);
    /// Types the keys through the system's keyboard, each one down and up, and runs no frame: a hand quicker than the
    /// frames, whose keys all wait for the next one. A '\r' is Return.
    void TypeThroughSystem(std::string_view keys);
    /// What a hand does in every frame right after the frame has read the input, before the frame acts on it; empty
    /// for nothing.
    void AfterEachSample(std::function<void()> hand) { m_afterSample = std::move(hand); }
    /// Gives the field the focus, then types the text into it one character at a time.
    void Type(CGUIEditBase& field, std::string_view text);
    /// Types the text as a hand does, into whatever holds the keyboard: for each character its key goes down, the
    /// character follows and the key comes up.
    void TypeKeys(std::string_view text);
    /// Types the words into the chat line and sends them with Return, as the stand-in's staging words are given.
    void Say(std::string_view words);

    /// Runs frames until the stand-in has received the command's next request; false when none comes.
    [[nodiscard]] bool WaitForRequest(Command command);
    /// The last request that `WaitForRequest` found.
    const standin::Request& LastRequest() const { return *m_lastRequest; }

    /// Draws a frame as the render step does and saves it as build/captures/<name>.png.
    Image Capture(std::string_view name);
    /// One frame, as `Step` runs it, whose picture is the one that `Capture` takes and saves.
    Image StepCaptured(std::string_view name);

    CClientApp& App() { return *m_app; }
    standin::CServer& Server() { return *m_server; }
    /// The test clock, from the end of start-up on; start-up itself measures the machine in real time.
    CManualClock& Clock() { return *m_clock; }
    bool HasQuit() const { return m_quit; }
    /// How many frames have run since start-up.
    int64_t FrameCount() const { return m_frames; }
    int ExitCode() const { return m_exitCode; }
    /// How often the launcher's window was told to close.
    int LauncherCloseCount() const;

    static CGameData& Game();
    static CNetworkData& Network();
    static CLoginScene* Login();
    CGUIEditBase& LoginId() const;
    CGUIEditBase& LoginPassword() const;

private:
    /// Points there, waits a few frames for the cursor to arrive, then presses and lets go, as often as asked: a frame
    /// after each half, or one frame after them all.
    void PressThroughSystem(int x, int y, DWORD down, DWORD up, bool betweenFrames = false, int clicks = 1);
    /// False for an account of the direct-login group.
    bool OffersServerChoice();
    /// Where a click at the control's middle, or at that offset from its corner, lands in the window.
    static POINT PointOf(const CGUIObject& control, std::optional<POINT> offset);

    ScenarioOptions m_options;
    std::optional<CManualClock> m_clock;
    CSampleClientKey m_key;
    std::unique_ptr<standin::CServer> m_server;
    UniqueWindow m_launcher;
    std::unique_ptr<CClientApp> m_app;
    std::optional<standin::Request> m_lastRequest;
    std::map<Command, size_t> m_seenRequests;
    bool m_quit = false;
    int m_exitCode = 0;
    int64_t m_frames = 0;
    std::bitset<256> m_heldKeys;
    std::function<void()> m_afterSample;
};

/// A button of the system's mouse goes down or up where the pointer is, as a hand presses or lets go of it; the next
/// frame reads it.
void SendButton(DWORD flag);
} // namespace test
