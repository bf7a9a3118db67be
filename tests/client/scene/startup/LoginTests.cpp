/*
 * Drives the login window and the server choice with clicks, keys and direct calls, then checks
 * the requests that reach the test's server, the values kept in the client's registry key and the
 * boxes on show. The login fixture sets up one scene with an open link, and the server-choice
 * fixture builds on it with a filled character table. Much of the behaviour shows only after an
 * update, so the tests run the scene or the box manager before they look at a box or expect an
 * answer to take effect.
 */
#include "client/game/link/AuthLink.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/protocol/Command.h"
#include "client/scene/login/CharSlotDlg.h"
#include "client/scene/login/LoginDlg.h"
#include "client/scene/login/LoginScene.h"
#include "common/base/ByteReader.h"
#include "common/base/FrameTimers.h"
#include "common/net/framing/PacketHeader.h"
#include "tests/client/scene/startup/SceneTest.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"
#include "tests/support/windows/CleanClientKey.h"

namespace
{
using Control = CLoginDlg::Control;

// The window is centred on the 800 x 600 screen.
constexpr int kLeft = (800 - 256) / 2;
// Whole-number division drops the half: 405 / 2 gives 202, while the left edge is exactly 272.
constexpr int kTop = (600 - 195) / 2;

// Puts a login scene with an open link in place for each test. The order in the constructor
// counts: the scene has to be in the manager before it can be found, and the dialog is fetched
// from that scene.
class Login : public test::SceneTest
{
protected:
    Login()
    {
        scenes.AddScene(std::make_unique<CLoginScene>());
        scene = FindLoginScene();
        dialog = scene->GetLoginDlg();
        // Current, as in the game: a box that closes hands the keyboard back through the current scene.
        scenes.SetScene(0);
        CreateClientKey();
        OpenAuthLink();
    }

    // The coordinates are relative to the window. The click comes first because it picks the field
    // that takes the text.
    void TypeInto(int x, int y, std::string_view text)
    {
        gui.Click(kLeft + x, kTop + y);
        gui.Type(text);
    }

    // Opens the key anew on each call, so it sees what is stored now. The result is empty when
    // there is no such value, which is how the tests see that a name was forgotten.
    std::optional<std::string> StoredName() const { return OpenClientKey().ReadString(CLoginDlg::kUserIdValue); }

    // As a member it is constructed before the constructor's body runs, so the key made there by
    // CreateClientKey() comes after it.
    test::CCleanClientKey cleanKey;
    // Not owned here: the scene was handed to the manager as a unique_ptr, and the dialog is
    // reached through the scene.
    CLoginScene* scene = nullptr;
    CLoginDlg* dialog = nullptr;
};

TEST_F(Login, ReturnSendsTheLowerCasedNameAndTheDigestAndRemembersTheName)
{
    // The box lies at 195, 115 in the window and the extra 8 pixels put the click inside it. The
    // assertion after it also guards the start state, since a box that was ticked already would
    // now be clear.
    gui.Click(kLeft + 195 + 8, kTop + 115 + 8);
    ASSERT_TRUE(dialog->Get<CGUICheckBox>(Control::Remember).IsChecked());
    TypeInto(100, 60, "TeSter");
    // In the name field Return only moves on to the password; the second Return, below, sends the
    // login.
    gui.Key(VK_RETURN);
    gui.Type("secret");
    Capture("login-window", DrawGUI());
    gui.Key(VK_RETURN);

    const standin::Request request = server.WaitForRequest(Command::AuthAccount);
    CByteReader in = request.Reader();
    EXPECT_EQ(in.FixedText(24), "tester");
    // The first 16 bytes of the password's SHA-256 digest, as text.
    EXPECT_EQ(in.FixedText(36), "2b21ddf05e8c90c59a6d085e19585bee");
    // The name and password fields take 24 + 36 = 60 bytes. Checking the whole size also catches a
    // change in the header or in what follows these fields.
    EXPECT_EQ(request.packet.size(), 86u);
    EXPECT_EQ(dialog->GetIdText(), "tester");
    EXPECT_EQ(network.account.accountName, "tester");
    EXPECT_EQ(network.GetPassword(), "2b21ddf05e8c90c59a6d085e19585bee");
    EXPECT_EQ(socket.GetStatus(), ClientStatus::AuthAccount);
    EXPECT_EQ(StoredName(), "tester");

    // Unchecking forgets the name at once.
    gui.Click(kLeft + 195 + 8, kTop + 115 + 8);
    // No login or update comes between the click and this check, so the click itself has to remove
    // the value.
    EXPECT_FALSE(StoredName());
}

TEST_F(Login, ARefusedPasswordIsEmptiedAndTheNextIsTypedStraightAfterTheBox)
{
    TypeInto(100, 60, "tester");
    gui.Key(VK_RETURN);
    gui.Type("wrong");
    gui.Key(VK_RETURN);
    server.WaitForRequest(Command::AuthAccount);
    // The test's link keeps the replies; the game's own handler takes this one.
    CAuthEventHandler link;
    ParseAuthAccount(link, WaitForReply(Command::AuthAccount));
    scene->Update();
    ASSERT_TRUE(FrontBoxShows(430)) << testing::PrintToString(FrontBoxLines());
    // Were the old text kept, the next password would be added to it and give another digest.
    EXPECT_EQ(dialog->GetPasswordText(), "");

    // The notice goes by itself.
    ASSERT_TRUE(test::WaitUntil([&] {
        // The predicate runs a frame by itself, timers first and then the scene, so the question
        // whether a box is open is asked of the state after the update.
        UpdateFrameTimers();
        scene->Update();
        return !CMessageBoxMgr::GetInstance().IsAnyOpen();
    }));
    scene->Update();
    // No click goes before this, so the text can reach the request only if the password field has
    // the keyboard again.
    gui.Type("secret");
    gui.Key(VK_RETURN);
    const standin::Request second = server.WaitForRequest(Command::AuthAccount);
    CByteReader in = second.Reader();
    EXPECT_EQ(in.FixedText(24), "tester");
    // This is the digest of "secret" alone, so the earlier request with "wrong" can't satisfy it.
    EXPECT_EQ(in.FixedText(36), "2b21ddf05e8c90c59a6d085e19585bee");
}

// The notices that the window shows of itself go by themselves too, and the field that they ask for takes the keys
// once they have gone.
TEST_F(Login, AfterAnEmptyFieldsNoticeHasGoneThatFieldTakesTheKeys)
{
    // Return is written as '\r'.
    const auto keys = [&](std::string_view text) {
        // Sends one key at a time, so "tester\r\r" becomes six letters and two Returns. The view
        // on the single character lives only as long as the call that uses it.
        for (const char key : text)
            key == '\r' ? (void)gui.Key(VK_RETURN) : gui.Type(std::string_view(&key, 1));
    };
    // The keys in `before` provoke the notice, `notice` is the number of its text, and `after` is
    // typed without a click once the box has gone.
    struct Case
    {
        const char* name;
        std::string_view before;
        int notice;
        std::string_view after;
    };
    // In the first case the name is there and the second Return meets an empty password, so
    // "secret" alone completes the login. In the second both fields are empty, so the keys
    // afterwards have to fill both.
    for (const Case& test :
         {Case{"no password", "tester\r\r", 34, "secret\r"}, Case{"no name", "", 33, "tester\rsecret\r"}})
    {
        SCOPED_TRACE(test.name);
        // The second round would otherwise find the name from the first and never get the notice
        // about a missing name.
        dialog->Get<CGUIEdit>(Control::Id).SetText("");
        dialog->Get<CGUIEdit>(Control::Password).SetText("");
        gui.Click(kLeft + 100, kTop + 60);
        keys(test.before);
        // With nothing typed, the login is started by a click on the button at 53, 147. Both
        // fields are empty then, yet notice 33 is expected: the name is checked before the
        // password.
        if (test.before.empty())
            gui.Click(kLeft + 53 + 8, kTop + 147 + 8);
        scene->Update();
        ASSERT_TRUE(FrontBoxShows(test.notice)) << testing::PrintToString(FrontBoxLines());
        ASSERT_TRUE(test::WaitUntil([&] {
            UpdateFrameTimers();
            scene->Update();
            return !CMessageBoxMgr::GetInstance().IsAnyOpen();
        }));
        keys(test.after);
        const standin::Request request = server.WaitForRequest(Command::AuthAccount);
        CByteReader in = request.Reader();
        EXPECT_EQ(in.FixedText(24), "tester");
        EXPECT_EQ(in.FixedText(36), "2b21ddf05e8c90c59a6d085e19585bee");
    }
}

TEST_F(Login, EmptyFieldsAreRefusedAndALoggedInAccountSendsNothingMore)
{
    struct Case
    {
        std::string_view id;
        std::string_view password;
        int text;
    };
    for (const Case& test : {Case{"", "secret", 33}, Case{"tester", "", 34}})
    {
        dialog->Get<CGUIEdit>(Control::Id).SetText(test.id);
        dialog->Get<CGUIEdit>(Control::Password).SetText(test.password);
        dialog->Login();
        // Login() is called directly and no scene update follows, so the box manager is updated
        // here before its front box is looked at.
        CMessageBoxMgr::GetInstance().Update();
        EXPECT_TRUE(FrontBoxShows(test.text)) << test.text;
        // Clears the box so that the next case is judged by its own notice.
        CMessageBoxMgr::GetInstance().RemoveAll(false);
    }

    // Being logged in stops only the sending: Login() still stores the name in lower case, so
    // "Other" is read back as "other".
    scene->SetLoggedIn(true);
    dialog->Get<CGUICheckBox>(Control::Remember).SetChecked(true);
    dialog->Get<CGUIEdit>(Control::Id).SetText("Other");
    dialog->Get<CGUIEdit>(Control::Password).SetText("secret");
    dialog->Login();
    EXPECT_EQ(StoredName(), "other");
    // Covers the whole test, so the two refused attempts above must have sent nothing either.
    EXPECT_TRUE(server.Requests(Command::AuthAccount).empty());
}

TEST_F(Login, AnAnswerWaitsForThePendingLoginAndClosingTheQuestionCountsAsItsSecondButton)
{
    dialog->Get<CGUIEdit>(Control::Id).SetText("tester");
    dialog->Get<CGUIEdit>(Control::Password).SetText("secret");
    dialog->Login();
    // The test means something only while the account login is still unanswered; otherwise the
    // click below could be acted on at once.
    ASSERT_TRUE(CClientSocket::IsCommandPending(Command::AuthAccount));
    scene->ShowServerChoiceNotice();
    CMessageBoxMgr::GetInstance().Update();
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(box, nullptr);
    const CGUIButton* close = box->GetButton(MessageBoxControl::kClose);
    ASSERT_TRUE(close && close->IsVisible());
    const CGUIObject* form = close->GetParentForm();
    // Aims at the middle of the button: the form's origin, the button's place in the form and half
    // its size. Without a parent form the origin counts as 0, 0.
    gui.Click((form ? form->GetX() : 0) + close->GetPositionInForm().x + close->GetWidth() / 2,
              (form ? form->GetY() : 0) + close->GetPositionInForm().y + close->GetHeight() / 2);
    scene->Update();
    EXPECT_FALSE(scene->GetCharSlotDlg()->IsVisible()) << "acted on while the account login is pending";

    // Nothing is clicked again. The answer given earlier has been kept, and the first update after
    // the reply carries it out.
    WaitForReply(Command::AuthAccount);
    scene->Update();
    EXPECT_TRUE(scene->GetCharSlotDlg()->IsVisible());
}

TEST_F(Login, AccountLoginCode12BringsTheLoginWindowBackAndCode43ChangesNothing)
{
    CAuthEventHandler link;
    // Builds a reply by hand, a header with the error code and 6 bytes of body, and gives it
    // straight to the parser, so no server takes part.
    const auto refusal = [&](uint16_t error) {
        Bytes packet(kPacketHeaderSize + 6);
        InitPacketHeader(packet, static_cast<uint16_t>(packet.size()), static_cast<uint8_t>(Command::AuthAccount), 0,
                         error);
        ParseAuthAccount(link, packet);
    };
    // The window has to be hidden first, and code 43 has to come before 12: once 12 has brought
    // the window back, the check that it is still hidden would fail.
    scene->Leave();
    refusal(43);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_FALSE(CMessageBoxMgr::GetInstance().IsAnyOpen());
    refusal(12);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_FALSE(CMessageBoxMgr::GetInstance().IsAnyOpen());
}

TEST_F(Login, TheRememberedNameFillsTheWindowAtTheNextStart)
{
    CreateClientKey().WriteString(CLoginDlg::kUserIdValue, "keeper");
    SceneTest::scenes.FindScene(CScene::kLogin)->Leave();
    // The fixture's own window existed before the name was written, so a second one plays the part
    // of the next start. The name is already in the account data before ShowRemembered() passes it
    // to the window.
    CLoginDlg second;
    EXPECT_EQ(game.account.rememberAccount, 1);
    EXPECT_EQ(network.account.accountName, "keeper");
    second.ShowRemembered(network.account.accountName);
    EXPECT_EQ(second.GetIdText(), "keeper");
    EXPECT_TRUE(second.Get<CGUICheckBox>(Control::Remember).IsChecked());
}

TEST(LoginPassword, TheFieldIsTheDigestsFirstHalfInLowerCaseHex)
{
    // An empty password is hashed like another one here; it is Login() that refuses an empty
    // field. 16 bytes give 32 hex digits, which fit the request's field of 36.
    EXPECT_EQ(CLoginDlg::PasswordField(""), "e3c1ec9482bb44ed28ec93d295776a5f");
    EXPECT_EQ(CLoginDlg::PasswordField("secret"), "2b21ddf05e8c90c59a6d085e19585bee");
}

// Adds three servers and their characters to the login fixture. Server 2 has none and server 3 has
// two, so a choice can be told by the ids that go with it.
class ServerChoice : public Login
{
protected:
    ServerChoice()
    {
        slots = scene->GetCharSlotDlg();
        // The capital and the space would show up if this password were lower-cased, cut or hashed
        // on its way.
        dialog->Get<CGUIEdit>(Control::Password).SetText("Pass word");
        slots->SetServers(1, 3);
        const std::vector<UnifiedCharacterRecord> characters = {
            {.name = "First", .id = 11, .classId = 1, .level = 7, .server = 1},
            {.name = "Third", .id = 31, .classId = 2, .level = 30, .server = 3},
            {.name = "ThirdToo", .id = 32, .classId = 3, .level = 31, .server = 3},
        };
        slots->SetData({0, 0, 0, 0, 0}, characters);
        slots->BuildLists();
    }

    CCharSlotDlg* slots = nullptr;
};

TEST_F(ServerChoice, ChoosingTheThirdServerSendsItsCharactersAndIsRemembered)
{
    slots->Show(true);
    // Rows count from 0 and servers from 1, so row 2 is sent and stored as server 3.
    slots->Get<CGUIListBox>(CCharSlotDlg::Control::ServerList).SetSelectedRow(2);
    slots->ShowServer();
    Capture("char-slot-window", DrawGUI());
    EXPECT_EQ(slots->GetSelectedServerName(), TableText(3384));
    slots->SendChoice();

    const standin::Request request = server.WaitForRequest(Command::AuthUnifiedCharSelect);
    CByteReader in = request.Reader();
    // The password goes as typed, which the server relies on.
    EXPECT_EQ(in.FixedText(36), "Pass word");
    EXPECT_EQ(in.U8(), 3);
    EXPECT_EQ(in.U8(), 0);
    in.Skip(10);
    // The ids start after 36 + 1 + 1 + 10 = 48 bytes. Server 3 has two characters, so the third
    // place holds 0.
    EXPECT_EQ(in.U32(), 31u);
    EXPECT_EQ(in.U32(), 32u);
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(slots->GetStoredServer(), 3);
    EXPECT_EQ(OpenClientKey().ReadDword(CCharSlotDlg::kFastLoginValue), 3u);
    EXPECT_FALSE(slots->IsVisible()) << "the list would stay over the character select";
}

TEST_F(ServerChoice, AStoredServerIsSentAtOnceAndAnInvalidOneIsForgotten)
{
    CreateClientKey().WriteDword(CCharSlotDlg::kFastLoginValue, 2);
    ASSERT_TRUE(slots->LoadFastLoginSlot());
    slots->SendChoice();
    const standin::Request request = server.WaitForRequest(Command::AuthUnifiedCharSelect);
    CByteReader in = request.Reader();
    in.Skip(36);
    EXPECT_EQ(in.U8(), 2);
    EXPECT_FALSE(slots->IsVisible());

    // Loading accepts a number that names no server; SendChoice() is what turns it down, forgets
    // it and shows the list instead.
    CreateClientKey().WriteDword(CCharSlotDlg::kFastLoginValue, 9);
    ASSERT_TRUE(slots->LoadFastLoginSlot());
    slots->SendChoice();
    EXPECT_EQ(slots->GetStoredServer(), -1);
    EXPECT_TRUE(slots->IsVisible());
    // Still the one request from server 2, so the invalid number sent nothing.
    EXPECT_EQ(server.Requests(Command::AuthUnifiedCharSelect).size(), 1u);

    // Deleting opens the key with full access. With no value at all, loading itself reports false,
    // unlike the 9 above.
    OpenClientKey(CRegistryKey::Access::Full).DeleteValue(CCharSlotDlg::kFastLoginValue);
    EXPECT_FALSE(slots->LoadFastLoginSlot());
}

TEST_F(ServerChoice, TheTableKeepsFiveCharactersPerServerAndListsServer21Seventh)
{
    slots->SetServers(1, 12);
    std::vector<UnifiedCharacterRecord> characters;
    // One more than a server can hold: the ids run from 100 to 105, and the fifth place, entry (1,
    // 4), gets 104.
    for (uint32_t i = 0; i < 6; ++i)
        characters.push_back({.name = "Member" + std::to_string(i), .id = 100 + i, .classId = 1, .server = 2});
    characters.push_back({.name = std::string(40, 'n'), .id = 200, .classId = 2, .level = 9, .server = 21});
    characters.push_back({.name = "Nowhere", .id = 300, .server = 9});
    slots->SetData({0, 0, 0, 0, 0}, characters);
    slots->BuildLists();
    const std::vector<UnifiedServerRecord> groups = {
        {.server = 2, .stateFlags = 0x06, .gold = 1234567},
        {.server = 21, .stateFlags = 0, .gold = 5},
    };
    slots->SetGroups(groups);
    slots->BuildGroupTexts();

    EXPECT_EQ(slots->GetEntry(1, 4).id, 104u);
    // The name of 40 letters is cut to 31. Server 21 is found at index 6, so the index isn't
    // always the server's number less one.
    EXPECT_EQ(slots->GetEntry(6, 0).name, std::string(31, 'n'));
    EXPECT_EQ(slots->GetEntry(6, 0).levelText, "Lv 9");
    // The earlier records are gone: the table is built anew.
    EXPECT_FALSE(slots->GetEntry(0, 0).used);
    EXPECT_FALSE(slots->GetEntry(2, 0).used);
    // The flags 0x06 hold both 2 and 4, and the higher one decides: kind 3.
    EXPECT_EQ(slots->GetServerTexts(1).stateKind, 3);
    EXPECT_EQ(slots->GetServerTexts(1).gold, "1,234,567 Gold");
    EXPECT_EQ(slots->GetServerTexts(6).gold, TableText(3395));

    struct Case
    {
        uint8_t flags;
        uint8_t kind;
    };
    // The highest of the four lowest bits picks the kind: 3 is 1 + 2 and gives 2, as 2 alone does.
    // Bits above 8 add nothing, so 0xFF gives 4.
    for (const Case& test : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{8, 4}, Case{0xFF, 4}})
        EXPECT_EQ(CCharSlotDlg::StateKind(test.flags), test.kind) << int(test.flags);
}
} // namespace
