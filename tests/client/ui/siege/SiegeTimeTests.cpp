/*
 * Tests the siege-time window: its schedule and countdown texts, its two join buttons and the
 * delayed request of the second join. Two sources feed the window: records in the CWarState
 * singleton give the times, while SetFirstWarState and SetSecondWarState give the state that
 * chooses between schedule, countdown and refusal. A frame then refreshes the labels and takes up
 * box answers.
 */
#include "client/gamedata/ServerProfile.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/siege/SiegeTimeDlg.h"
#include "tests/client/ui/siege/SiegeWindowTest.h"

#include <memory>

namespace
{
using Control = CSiegeTimeDlg::Control;

/// The siege-time window shown at (300, 100), with the second war open unless a test closes it.
class SiegeTime : public test::SiegeWindowTest
{
protected:
    SiegeTime()
    {
        // The feature mask and the war state outlive this fixture, so the mask is saved here, and
        // the destructor puts it back and destroys the war state.
        m_savedMask = GetServerProfile().featureMask;
        GetServerProfile().featureMask |= static_cast<uint32_t>(ServerFeature::BattleGrounds);
        game.status.character.profile.guildId = 7;
        window.Show(true);
    }
    ~SiegeTime() override
    {
        GetServerProfile().featureMask = m_savedMask;
        CWarState::DestroyInstance();
    }

    /// A war-state notice of kind 1 for the first two kinds of war.
    static void Wars(uint8_t firstState, uint32_t firstSeconds, uint8_t secondState, uint32_t secondSeconds)
    {
        std::array<WarRecord, kWarKindCount> records{};
        // The schedule packs four bytes, from the top the length in hours, the minute, the hour
        // and the day: 0x041E1402 is 4, 30, 20 and 2, shown as "Day 2, 20:30 for 4 h".
        records[0] = {true, firstState, 0x041E1402, firstSeconds};
        records[1] = {true, secondState, 0x02001405, secondSeconds};
        CWarState::GetInstance().Update(1, records);
    }
    void Frame()
    {
        SampleInput(0, 0);
        UpdateWindows();
    }
    // Calls the button's handler directly, with no pointer position or input sample, so several
    // refusals can be tested in a row without a frame between them.
    void Click(Control id)
    {
        auto& button = window.Get<CGUIButton>(id);
        button.OnClick(&button, 0, 0);
    }
    std::string Text(Control id) { return std::string(window.Get<CGUILabel>(id).GetText()); }

    CSiegeTimeDlg window{300, 100};

private:
    uint32_t m_savedMask = 0;
};

// Milliseconds are first cut to whole seconds and only then rounded up to minutes. So 60001 is 60
// seconds and stays 0:01, while 61000 is 61 seconds and becomes 0:02; 3599001 is 3599 seconds,
// which rounds up to 60 minutes, 1:00.
TEST_F(SiegeTime, RemainingTimesRoundTheMinutesUp)
{
    const struct
    {
        uint32_t milliseconds;
        const char* shown;
    } cases[] = {
        {59999, "0:01"},   {60000, "0:01"},   {60001, "0:01"},   {61000, "0:02"},
        {3599001, "1:00"}, {3540000, "0:59"}, {7260500, "2:01"},
    };
    for (const auto& one : cases)
        EXPECT_EQ(CSiegeTimeDlg::FormatRemaining(one.milliseconds), one.shown) << one.milliseconds;
}

TEST_F(SiegeTime, SchedulesBeforeTheWarsAndCountdownsWhileTheyRun)
{
    Wars(2, 600, 4, 0);
    window.SetFirstWarState(2);
    window.SetSecondWarState(4);
    Frame();
    EXPECT_EQ(Text(Control::FirstTime), "Day 2, 20:30 for 4 h");
    EXPECT_EQ(Text(Control::SecondTime), "Day 5, 20:00 for 2 h");

    Wars(3, 600, 5, 90);
    window.SetFirstWarState(3);
    window.SetSecondWarState(5);
    Frame();
    EXPECT_EQ(Text(Control::FirstTime), "0:10");
    EXPECT_EQ(Text(Control::SecondTime), "0:02");
    const auto picture = CaptureGUI("siege_time");
    EXPECT_NE(test::FindDrawn(picture, {300, 100, 555, 279}, kCanvas).right, 0);

    // Back to the waiting states, the countdown of the second stays until a schedule replaces it.
    window.SetSecondWarState(6);
    Wars(3, 600, 1, 90);
    Frame();
    EXPECT_EQ(Text(Control::SecondTime), "0:02");
}

TEST_F(SiegeTime, WithoutTheSecondWarItsSectionSaysSoAndItsButtonGoes)
{
    // The feature goes after the window is already shown, so the frame has to notice it, and the
    // running state 5 must not bring the countdown back.
    GetServerProfile().featureMask &= ~static_cast<uint32_t>(ServerFeature::BattleGrounds);
    window.SetSecondWarState(5);
    Frame();
    EXPECT_EQ(Text(Control::SecondHeading), TableText(3863));
    EXPECT_EQ(Text(Control::SecondTime), TableText(3864));
    EXPECT_FALSE(window.Get<CGUIButton>(Control::SecondJoin).IsVisible());
}

TEST_F(SiegeTime, JoinButtonsFollowTheParticipation)
{
    Frame();
    EXPECT_TRUE(window.Get<CGUIButton>(Control::FirstJoin).IsEnabled());
    EXPECT_TRUE(window.Get<CGUIButton>(Control::SecondJoin).IsEnabled());
    own->marks.secondWar = 2; // the first join's war kind 1
    Frame();
    EXPECT_FALSE(window.Get<CGUIButton>(Control::FirstJoin).IsEnabled());
    EXPECT_TRUE(window.Get<CGUIButton>(Control::SecondJoin).IsEnabled());
}

TEST_F(SiegeTime, FirstJoinRefusalsAndTheConfirmedRequest)
{
    window.SetFirstWarState(2);
    Click(Control::FirstJoin);
    EXPECT_EQ(LastChat(), TableText(3885));

    window.SetFirstWarState(3);
    game.status.character.profile.guildId = 0;
    Click(Control::FirstJoin);
    EXPECT_EQ(LastChat(), TableText(3886));

    game.status.character.profile.guildId = 7;
    network.zone.zone = 8;
    Click(Control::FirstJoin);
    EXPECT_EQ(BoxText(), Squeezed(TableText(3888)));
    // The request is expected after the next frame: the own id 0x42 with its low byte first, then
    // war kind 1, then a 2.
    Answer(kAnswerAccepted);
    Frame();
    EXPECT_EQ(requests.Only(209), test::ToHex(test::Hex("42000000 01 02")));

    own->marks.secondWar = 2;
    Click(Control::FirstJoin);
    EXPECT_EQ(LastChat(), TableText(3887));
}

TEST_F(SiegeTime, SecondJoinRefusalsByStateZoneAndLevel)
{
    window.SetSecondWarState(2);
    Click(Control::SecondJoin);
    EXPECT_EQ(LastChat(), TableText(3583));

    window.SetSecondWarState(5);
    Click(Control::SecondJoin);
    EXPECT_EQ(BoxText(), Squeezed(TableText(4413))) << "below level 40";
    // Level 10 from the base fixture was refused with a box. It has to go, or the check further
    // down that no box is open would fail.
    RemoveBoxes();

    game.status.character.profile.level = 60;
    network.zone.zone = 17;
    Click(Control::SecondJoin);
    EXPECT_EQ(LastChat(), TableText(3582));
    EXPECT_EQ(BoxText(), "");
    EXPECT_TRUE(requests.sent.empty());
}

TEST_F(SiegeTime, SecondJoinWaitsWholeSecondsBehindANoticeThatClosesWithIt)
{
    game.status.character.profile.level = 40;
    window.SetSecondWarState(6);
    Click(Control::SecondJoin);
    EXPECT_EQ(BoxText(), Squeezed(TableText(3581)));
    Answer(kAnswerAccepted);
    Frame();
    // The delay is one of five whole-second values, so the steps below are computed from it. One
    // millisecond short of it nothing is sent; at the last millisecond the window is hidden, so
    // the due request waits until it shows again.
    const uint32_t delay = window.GetDelay();
    EXPECT_TRUE(delay == 1000 || delay == 2000 || delay == 3000 || delay == 4000 || delay == 5000) << delay;
    EXPECT_EQ(BoxText(), Squeezed(TableText(4803)));

    // Hidden, the window holds the request back until it shows again.
    clock.Advance(delay - 1);
    Frame();
    EXPECT_TRUE(requests.sent.empty());
    window.Show(false);
    clock.Advance(1);
    Frame();
    EXPECT_TRUE(requests.sent.empty());
    window.Show(true);
    Frame();
    EXPECT_EQ(requests.Only(209), test::ToHex(test::Hex("42000000 02 02")));
    EXPECT_EQ(window.GetDelay(), 0u);
}
} // namespace
