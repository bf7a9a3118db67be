#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIEditBase.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/scene/login/CharSlotDlg.h"
#include "common/base/digest/PasswordDigest.h"
#include "common/platform/Registry.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
TEST(LoginScenario, ReachesTheLoginWindowAndSendsTheAccountLogin)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    EXPECT_EQ(game.LauncherCloseCount(), 1);
    // The frame around it is the system's; the client area is the back buffer's.
    RECT area{};
    GetClientRect(game.App().GetWindow(), &area);
    EXPECT_EQ(area.right, 800);
    EXPECT_EQ(area.bottom, 600);
    game.Capture("scenario-login");

    game.Type(game.LoginId(), "Tester");
    game.Type(game.LoginPassword(), "secret");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount));
    const standin::Request& login = game.LastRequest();
    EXPECT_EQ(login.packet.size(), 86u);
    CByteReader in = login.Reader();
    EXPECT_EQ(in.FixedText(24), "tester");
    EXPECT_EQ(in.FixedText(36), DigestLoginPassword("secret"));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Network().account.accountId == 1001; }));
}
} // namespace

namespace
{
TEST(LoginScenario, TheFirstServerLeadsToTheCharacterSelect)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    const standin::Request& login = game.LastRequest();
    CByteReader in = login.Reader();
    EXPECT_EQ(in.U32(), 1001u) << "UserLogin carries the account";
    EXPECT_EQ(test::CScenario::Game().characterSelect.slots[0].profile.name, "Rowan");
    game.Step(30);
    game.Capture("scenario-charselect");
}
} // namespace

namespace
{
/// The front box's words, line after line; empty without a box.
std::string FrontBoxWords()
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    std::string words;
    for (const std::string& line : box ? box->GetLines() : std::vector<std::string>{})
        words += line + " ";
    return words;
}

bool ServerWindowShows()
{
    const CCharSlotDlg* servers = CCharSlotDlg::GetInstance();
    return servers && servers->IsVisible();
}

// Return logs in on its way down. The question about the servers comes while a person's key is still down, and is
// answered only by a press that the player makes once it shows.
TEST(LoginScenario, TheReturnThatLogsInLeavesTheServerQuestionToThePlayer)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    // The frame's input counts keys only while the pointer rests on the window, as a player's does.
    game.PointThroughSystem(400, 500);
    ASSERT_TRUE(CInputState::GetInstance().IsActive());
    ASSERT_TRUE(OpenClientKey(CRegistryKey::Access::Full).WriteDword(CCharSlotDlg::kFastLoginValue, 2));
    game.Type(game.LoginId(), "tester");
    game.Type(game.LoginPassword(), "secret");
    game.HoldKey(VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount));
    ASSERT_TRUE(game.StepUntil([] { return FrontBoxWords().find("several servers") != std::string::npos; }));
    game.Step(5);
    game.ReleaseKey(VK_RETURN);
    game.Step(5);
    EXPECT_NE(FrontBoxWords().find("several servers"), std::string::npos) << FrontBoxWords();
    EXPECT_FALSE(ServerWindowShows());

    // Return, pressed anew, is the question's first answer, which goes to the stored server at once.
    game.TapKey(VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::AuthUnifiedCharSelect));
    CByteReader in = game.LastRequest().Reader();
    in.FixedText(36);
    EXPECT_EQ(in.U8(), 2);
    EXPECT_FALSE(ServerWindowShows());
}
} // namespace

namespace
{
// The launcher lists the stand-in's servers as Ashmoor, Saltmere and Greywatch, numbered 1 to 3; the window that
// offers them after the login names them alike.
TEST(LoginScenario, TheServerWindowNamesTheServersAsTheLauncherDoes)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    game.Type(game.LoginId(), "tester");
    game.Type(game.LoginPassword(), "secret");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.StepUntil([&] { return game.ClickBoxButton(MessageBoxControl::kSecondFree); }));
    ASSERT_TRUE(game.StepUntil([] { return ServerWindowShows(); }));
    const CGUIListBox& list = CCharSlotDlg::GetInstance()->Get<CGUIListBox>(CCharSlotDlg::Control::ServerList);
    std::vector<std::string> rows;
    for (int row = 0; row < list.GetRowCount(); ++row)
        rows.push_back(*list.GetRowText(row));
    EXPECT_EQ(rows, (std::vector<std::string>{"Ashmoor", "Saltmere", "Greywatch"}));
    game.Capture("scenario-server-window");

    // The account's characters and gold are on its own server, which reports a state for it; the others report none,
    // and so no gold.
    const auto label = [](CCharSlotDlg::Control control) {
        return CCharSlotDlg::GetInstance()->Get<CGUILabel>(control).GetText();
    };
    EXPECT_EQ(label(CCharSlotDlg::Control::GoldValue), "1,000 Gold");
    EXPECT_EQ(label(CCharSlotDlg::Control::StateValue), "1");
    game.Click(list, POINT{20, 2 + list.GetRowHeight() * 3 / 2});
    ASSERT_EQ(list.GetSelectedRow(), 1);
    EXPECT_EQ(label(CCharSlotDlg::Control::GoldValue), "-");
    EXPECT_EQ(label(CCharSlotDlg::Control::StateValue), "0");
}
} // namespace

namespace
{
// The refusal is a notice that goes by itself. A player presses Return to be rid of it and types the new password at
// once, quicker than the frames: that Return reaches the emptied password field, whose notice about the missing
// password replaces the refusal, and a box that closes takes the keyboard with it. The password still reaches its
// field.
TEST(LoginScenario, APasswordTypedRightAfterAReturnOnTheRefusalGoesIntoItsField)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    game.PointThroughSystem(400, 500);
    ASSERT_TRUE(CInputState::GetInstance().IsActive());
    // The Return after the name hands the keyboard to the password field before the keys after it arrive.
    game.TypeThroughSystem("tester\rwrong\r");
    ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount));
    {
        CByteReader in = game.LastRequest().Reader();
        EXPECT_EQ(in.FixedText(24), "tester");
        EXPECT_EQ(in.FixedText(36), DigestLoginPassword("wrong"));
    }
    ASSERT_TRUE(game.StepUntil([] { return FrontBoxWords().find("password is wrong") != std::string::npos; }));
    game.Step(3);

    game.TypeThroughSystem("\rsecret");
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    game.Step(3);
    ASSERT_EQ(game.LoginPassword().GetText(), "secret") << "the keys typed after the Return were lost";

    // And Return typed with them logs in with them.
    game.TypeThroughSystem("\r");
    ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount));
    CByteReader in = game.LastRequest().Reader();
    EXPECT_EQ(in.FixedText(24), "tester");
    EXPECT_EQ(in.FixedText(36), DigestLoginPassword("secret"));
}
} // namespace

namespace
{
// The Return that sends a login is used up, and the next one, once the refusal has gone by itself, is a press of its
// own all the same: with the pointer on the window, and in a window on a larger desktop, with the pointer beside the
// window that holds the keyboard.
TEST(LoginScenario, AReturnAfterARefusalLogsInWhereverThePointerRests)
{
    for (const bool beside : {false, true})
    {
        SCOPED_TRACE(beside ? "beside the window" : "on the window");
        test::CScenario game;
        ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
        game.PointThroughSystem(beside ? 1000 : 400, beside ? 300 : 500);
        ASSERT_TRUE(game.StepUntil([&] { return CInputState::GetInstance().IsActive() != beside; }));
        game.TypeThroughSystem("tester\rwrong\r");
        ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount));
        ASSERT_TRUE(game.StepUntil([] { return FrontBoxWords().find("password is wrong") != std::string::npos; }));
        ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));

        game.TypeThroughSystem("secret\r");
        ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount)) << "the second Return sent no login";
        CByteReader in = game.LastRequest().Reader();
        EXPECT_EQ(in.FixedText(24), "tester");
        EXPECT_EQ(in.FixedText(36), DigestLoginPassword("secret"));
    }
}
} // namespace
