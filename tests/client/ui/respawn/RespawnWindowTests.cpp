#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/core/SocialRequestState.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/ui/respawn/RespawnAreaDlg.h"
#include "client/ui/respawn/RespawnQueueDlg.h"
#include "client/ui/respawn/RespawnWaitDlg.h"
#include "common/base/ByteReader.h"
#include "common/base/GameTimers.h"
#include "common/base/ManualClock.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/gui/SampleTexts.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/standin/Server.h"

namespace
{
constexpr CreatureId kOwnId = 0x42;

/// The respawn windows against a stand-in that takes their requests.
class RespawnWindows : public test::HudTest
{
protected:
    RespawnWindows()
    {
        network.ownCharacterId = kOwnId;
        SetSocialRequestState(&social);
        EXPECT_TRUE(test::OpenQuietGameLink(socket));
    }
    // Clears the global pointer before the `social` member it points to is destroyed, and closes
    // the socket while the server still exists.
    ~RespawnWindows() override
    {
        SetSocialRequestState(nullptr);
        CClientSocket::DestroyInstance();
    }

    // A control's position is relative to its window, so both are added; 6 pixels more puts the
    // click inside the control instead of on its corner.
    void ClickOn(const CGUIDialog& window, GUINumber control)
    {
        const CGUIObject& button = window.Get<CGUIObject>(control);
        gui.Click(window.GetX() + button.GetX() + 6, window.GetY() + button.GetY() + 6);
    }

    test::CSampleTexts texts;
    standin::CServer server{test::LoopbackAddress()};
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CSocialRequestState social;
    CClientSocket& socket = CClientSocket::CreateInstance();
};

TEST_F(RespawnWindows, TheWaitingWindowShowsThePointsWaitAndRespawnsThere)
{
    CRespawnWaitDlg wait;
    using Control = CRespawnWaitDlg::Control;
    wait.SetData(77, 12, 0, 1, 30, 1);
    wait.ResetProgress(1);
    wait.Show(true);
    // The wait arrives as hours, minutes and seconds: 0, 1 and 30 make 90 seconds.
    EXPECT_EQ(wait.GetTotalTime(), 90.0f);
    EXPECT_EQ(wait.Get<CGUILabel>(Control::Time).GetText(), "0 : 1 : 30");
    EXPECT_EQ(wait.Get<CGUILabel>(Control::Count).GetText(), "12");
    EXPECT_EQ(wait.Get<CGUILabel>(Control::Percentage).GetText(), "0%");
    EXPECT_EQ(wait.GetPercentage(), 0);

    // The bar spans the whole wait, counted by the 10-a-second timer: 45 of the 90 seconds are half of it.
    CManualClock clock;
    // The manual clock must be in place before the timers are registered and first updated, so
    // that they count from its time and not from real time.
    RegisterGameTimers();
    UpdateFrameTimers();
    // 45,000 ms are 450 ticks of the 10-a-second timer, out of 900 for the whole wait. The timers
    // take up the new time first; the window update then turns it into the label's text.
    clock.Advance(45'000);
    UpdateFrameTimers();
    UpdateWindows();
    EXPECT_EQ(wait.Get<CGUILabel>(Control::Percentage).GetText(), "50%");
    // The filled half of the bar shows the bar's picture of the interface sheet, the gold of the sample art.
    const Image drawn = CaptureGUI("respawn_wait_half");
    const CGUIObject& bar = wait.Get<CGUIObject>(Control::Progress);
    const uint32_t fill = drawn.At(static_cast<uint32_t>(wait.GetX() + bar.GetX() + 20),
                                   static_cast<uint32_t>(wait.GetY() + bar.GetY() + 5));
    // The sampled pixel lies near the bar's left end, inside the filled half. It must differ from
    // the plain fill colour, and its red must exceed its blue by more than 60, which a plain grey
    // or blue fill would fail.
    EXPECT_FALSE(test::IsColor(fill, CGUIProgressBar::kFillColour, 40));
    EXPECT_GT((fill >> 16) & 0xFF, (fill & 0xFF) + 60) << std::hex << fill;
    // This makes 105 seconds in all, 15 more than the wait, so an unlimited label would read above
    // 100.
    clock.Advance(60'000);
    UpdateFrameTimers();
    UpdateWindows();
    EXPECT_EQ(wait.Get<CGUILabel>(Control::Percentage).GetText(), "100%") << "the label stops at 100 %";

    // The wait is over: the reply without a running progress frees the buttons.
    wait.SetData(77, 12, 0, 0, 0, 0);
    wait.ResetProgress(0);
    EXPECT_EQ(wait.GetPercentage(), 100) << "a wait of no length is complete";
    ClickOn(wait, Control::Respawn);
    const standin::Request request = server.WaitForRequest(Command::CharRespawn);
    CByteReader in = request.Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U8(), static_cast<uint8_t>(RespawnKind::ChosenPoint));
    // The point number given to SetData comes back in the request.
    EXPECT_EQ(in.U32(), 77u);
    // Sending the request disables both buttons, so a second click cannot ask again; resetting the
    // progress to 0 frees them.
    EXPECT_FALSE(wait.Get<CGUIObject>(Control::Respawn).IsEnabled());
    EXPECT_FALSE(wait.Get<CGUIObject>(Control::Close).IsEnabled());
    wait.ResetProgress(0);
    EXPECT_TRUE(wait.Get<CGUIObject>(Control::Respawn).IsEnabled());
}

// The expected time is 2500 ticks times the own nation's count divided by the other's, in whole
// numbers. For race 0 the first count is the own one: 6 / 4 gives 1, so 2500. For race 1 it is the
// second. An empty other nation counts as one: 3 against 0 gives 7500, and 9 against 0 gives
// 22500.
TEST_F(RespawnWindows, TheQueueTimeFollowsTheNationsRatioInWholeUnits)
{
    CRespawnQueueDlg queue;
    struct Case
    {
        int32_t race;
        uint16_t first;
        uint16_t second;
        float ticks;
    };
    for (const Case& c : {Case{0, 6, 4, 2500}, Case{0, 3, 0, 7500}, Case{1, 4, 6, 2500}, Case{1, 0, 9, 22500}})
    {
        // Set before SetData, which picks the own count by it.
        game.own.race = c.race;
        queue.SetData({.place = 3, .length = 10, .remaining = 20, .nationCounts = {c.first, c.second}});
        EXPECT_EQ(queue.GetTotalTime(), c.ticks) << c.race << " " << c.first << " / " << c.second;
    }
    // The values stand in the order place, length, remaining, first count, second count, so index
    // 4 is the 9 of the last case. The record passed in was a temporary and is gone by now.
    EXPECT_EQ(queue.GetValues()[4], 9) << "the window keeps its own copy";
    EXPECT_EQ(queue.Get<CGUILabel>(CRespawnQueueDlg::Control::Place).GetText(), "3 / 10");
}

TEST_F(RespawnWindows, LeavingTheQueueSendsTheCancelOnceAndKeepsTheQueueFlagDown)
{
    CRespawnQueueDlg queue;
    queue.Show(true);
    queue.StartQueue();
    const CharRespawnQueueReply reply{.place = 1, .length = 2, .remaining = 5, .nationCounts = {1, 1}};
    queue.SetData(reply);
    EXPECT_EQ(social.respawnQueue, 1);
    EXPECT_EQ(queue.IsRunning(), 1);

    ClickOn(queue, CRespawnQueueDlg::Control::Leave);
    server.WaitForRequest(Command::CharRespawnWaitCancel);
    EXPECT_EQ(social.respawnQueue, 0);
    EXPECT_EQ(queue.HasLeft(), 1);
    // Leaving stops the progress, lowers the shared flag and is remembered; that memory is what
    // makes the window ignore the next record until StartQueue is called.
    EXPECT_EQ(queue.IsRunning(), 0);

    // A late queue record does not put the player back into the queue; a new choice on the map does.
    queue.SetData(reply);
    EXPECT_EQ(social.respawnQueue, 0);
    // Flushed before counting, so that a second cancel caused by the late record would have
    // arrived and be seen.
    test::FlushGameLink(server);
    EXPECT_EQ(server.Requests(Command::CharRespawnWaitCancel).size(), 1u);
    queue.StartQueue();
    queue.SetData(reply);
    EXPECT_EQ(social.respawnQueue, 1);

    // A ratio of 1 waits 2500 ticks of the 500-a-second timer: half of it after 2.5 seconds.
    CManualClock clock;
    RegisterGameTimers();
    UpdateFrameTimers();
    // 2.5 seconds are 1250 of the 2500 ticks; the counts of 1 and 1 give the ratio of 1.
    clock.Advance(2'500);
    UpdateFrameTimers();
    UpdateWindows();
    EXPECT_EQ(queue.Get<CGUILabel>(CRespawnQueueDlg::Control::Percentage).GetText(), "50%");

    // Nobody left to wait for stops the progress.
    queue.SetData({.place = 1, .length = 2, .remaining = 0, .nationCounts = {1, 1}});
    EXPECT_EQ(queue.IsRunning(), 0);
}

// Zones 1, 10 and 13 ask for the respawn at once, with a kind that depends on the zone. Zones 3
// and 6 send the wait-cancel command instead, and the call then returns false.
TEST_F(RespawnWindows, TheRespawnAskedForDependsOnTheZone)
{
    struct Case
    {
        int32_t zone;
        Command command;
        RespawnKind kind;
    };
    for (const Case& c : {Case{1, Command::CharRespawn, RespawnKind::Ordinary},
                          Case{10, Command::CharRespawn, RespawnKind::BattleGround},
                          Case{13, Command::CharRespawn, RespawnKind::BattleGround},
                          Case{3, Command::CharRespawnWaitCancel, {}}, Case{6, Command::CharRespawnWaitCancel, {}}})
    {
        network.zone.zone = c.zone;
        // The previous pass sent a request whose reply the test does not handle; the lock and the
        // socket status are reset so that it cannot hold back the next one.
        network.awaitedReplyLock = 0;
        socket.SetStatus(ClientStatus::Idle);
        EXPECT_EQ(RequestRespawn(kOwnId), c.command == Command::CharRespawn) << c.zone;
        const standin::Request request = server.WaitForRequest(c.command);
        CByteReader in = request.Reader();
        EXPECT_EQ(in.U32(), kOwnId) << c.zone;
        // Only the respawn command is checked for a kind byte after the character's id, so the
        // empty kind of the queue zones is not compared.
        if (c.command == Command::CharRespawn)
        {
            EXPECT_EQ(in.U8(), static_cast<uint8_t>(c.kind)) << c.zone;
        }
    }
    // In the queue zones nothing goes out while a queue is kept.
    social.respawnQueue = 1;
    EXPECT_FALSE(RequestRespawn(kOwnId));
    test::FlushGameLink(server);
    // The last pass left the zone at 6, a queue zone. The two cancels are those of zones 3 and 6,
    // so the refused call added none.
    EXPECT_EQ(server.Requests(Command::CharRespawnWaitCancel).size(), 2u);
}

TEST_F(RespawnWindows, TheDeathWindowWaitsForAnOpenAuthorizationQuestion)
{
    CRespawnAreaDlg death;
    // Any subject other than zero will do here; while it is set, Show(true) leaves the window
    // hidden.
    game.answers.authorizePanelSubject = 0x51;
    death.Show(true);
    EXPECT_FALSE(death.IsVisible());
    game.answers.ClearAuthorization();
    // Show is called again once the question is cleared, since the earlier call left the window
    // hidden.
    death.Show(true);
    EXPECT_TRUE(death.IsVisible());
    CaptureGUI("respawn_death_window");

    ClickOn(death, CRespawnAreaDlg::Control::ChoosePoint);
    const standin::Request request = server.WaitForRequest(Command::CharRespawnInfo);
    EXPECT_EQ(request.Reader().U32(), kOwnId);
}
} // namespace
