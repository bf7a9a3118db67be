#include "client/gui/list/GUIListBox.h"
#include "client/gui/text/TextTable.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/charselect/ChoiceListDlg.h"
#include "tests/client/scene/scenario/ScenarioSteps.h"
#include "tests/support/scenario/Boxes.h"
#include "tools/standin/AuthState.h"

#include <gtest/gtest.h>

namespace
{
using test::AnyBoxSays;

constexpr int kEnteringText = 24;

/// The character select with these channels open, the first character chosen by a click and Start clicked.
void StartTheFirstCharacter(test::CScenario& game, std::array<uint16_t, 5> channels)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    {
        const auto lock = game.Server().Lock();
        game.Server().State<standin::AuthState>().channels = channels;
    }
    ASSERT_NO_FATAL_FAILURE(test::ChooseTheFirstCharacter(game));
    game.Click(CCharSelectDlg::GetInstance()->Get<CGUIObject>(CCharSelectDlg::Control::Start));
}
} // namespace

// The seconds in which the links change pass under the notice that the world is being entered, also when the player
// first chose one of several channels.
TEST(EntryNoticeScenario, AChannelChosenFromTheListShowsTheEntryNoticeAtOnce)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(StartTheFirstCharacter(game, {300, 0, 700, 0, 0}));
    ASSERT_TRUE(game.StepUntil([] {
        const CChoiceListDlg* channels = CChoiceListDlg::GetInstance();
        return channels && channels->IsVisible();
    })) << "no channel list";
    game.Step(2);
    CChoiceListDlg* channels = CChoiceListDlg::GetInstance();
    // The first row, the first channel.
    game.Click(channels->Get<CGUIListBox>(CChoiceListDlg::Control::List), POINT{30, 6});
    ASSERT_EQ(channels->Get<CGUIListBox>(CChoiceListDlg::Control::List).GetSelectedRow(), 0);
    game.Click(channels->Get<CGUIObject>(CChoiceListDlg::Control::Ok));
    // The world's own notice comes with the game server's last entry packet, after the character login there.
    bool noticed = AnyBoxSays(kEnteringText);
    ASSERT_TRUE(game.StepUntil([&] {
        noticed = noticed || AnyBoxSays(kEnteringText);
        return !game.Server().Requests(Command::CharLogin).empty();
    })) << "the chosen channel did not hand the character over";
    EXPECT_TRUE(noticed) << "the hand-over went by without the entry notice";
    ASSERT_TRUE(game.StepUntil([] { return test::CurrentScene() == CScene::kGame; }))
        << "the chosen channel did not enter the world";
}
