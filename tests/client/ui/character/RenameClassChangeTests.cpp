#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/ui/character/ClassChangeDlg.h"
#include "client/ui/character/RenameDlg.h"
#include "client/ui/slot/ItemIconCache.h"
#include "common/base/ByteReader.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"
#include "tests/support/link/QuietGameLink.h"
#include "tests/support/worldwindow/WorldWindowTest.h"
#include "tools/standin/Server.h"

#include <utility>

namespace
{
constexpr CreatureId kOwnId = 0x42;
constexpr uint32_t kAccount = 0x1234;

/// The player "Rowan" with the sample tables, against a stand-in that keeps the requests.
class CharacterWindows : public test::HudTest
{
protected:
    // The members are built before this body runs, so the socket instance already exists when the
    // link is opened in the last step.
    CharacterWindows() : server(test::LoopbackAddress(), {})
    {
        const std::string install = test::SampleInstall();
        SetDataPaths(install);
        EXPECT_TRUE(LoadGameTables(install, "ENG"));
        SetGameData(&game);
        SetNetworkData(&network);
        network.ownCharacterId = kOwnId;
        network.account.accountId = kAccount;
        game.status.character.profile.name = "Rowan";
        game.status.character.profile.level = 12;
        EXPECT_TRUE(test::OpenQuietGameLink(socket));
    }
    // The two global pointers are cleared last, because the steps before them may still read the
    // game and network data. They must be cleared at all because both objects are members and die
    // right after this body.
    ~CharacterWindows() override
    {
        CMessageBoxMgr::GetInstance().RemoveAll(false);
        CClientSocket::DestroyInstance();
        CItemIconCache::GetInstance().Clear();
        UnloadGameTables();
        CItemFactory::DestroyInstance();
        SetNetworkData(nullptr);
        SetGameData(nullptr);
    }

    static std::string BoxText() { return test::WorldWindowBoxes::BoxText(); }
    static std::string Squeezed(std::string_view text) { return test::Squeezed(text); }
    // Plays the player's choice without a click by storing the answer where the window that asked
    // will look for it. A failed assertion leaves only this helper, and the calling test goes on.
    static void Answer(int32_t answer)
    {
        CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
        ASSERT_TRUE(box && box->answer);
        // The pointer is taken out first: the box must not be touched once RemoveAll has run, and
        // with its answer pointer null the box has no target left to write to.
        int32_t* out = std::exchange(box->answer, nullptr);
        CMessageBoxMgr::GetInstance().RemoveAll(false);
        *out = answer;
    }
    // The cell (2, 1) matters: the rename request must name this same position.
    void GiveRenameItem()
    {
        game.status.AddInventoryItem(
            CSlotItem::CreateFromProtoID(CRenameDlg::kRenameItem, ItemPos::Cell(ContainerKind::Inventory, 2, 1)),
            false);
    }
    // The link is flushed before the list is read, so an empty result means that nothing was sent
    // and not that a request is still on its way.
    std::vector<standin::Request> Sent(Command command) const
    {
        test::FlushGameLink(server);
        return server.Requests(command);
    }

    standin::CServer server;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    // Refers to the instance made with the fixture. A test that calls DestroyInstance must not use
    // this member afterwards, even when it creates a new instance.
    CClientSocket& socket = CClientSocket::CreateInstance();
};

TEST_F(CharacterWindows, EachRefusedNameShowsItsOwnText)
{
    CRenameDlg window;
    window.Show(true);
    auto& edit = window.Get<CGUIEdit>(CRenameDlg::Control::NameEdit);
    struct Case
    {
        std::string name;
        int text;
    };
    // The order of the checks shows in "A'b e", which has both a quote and a blank: it gets 114,
    // the quote's text, and not 113. "Abe" fails on its three letters, while "Ab e" has four
    // characters and fails only on the blank.
    for (const Case& c :
         {Case{"", 110}, {"Abe", 111}, {"Ab e", 113}, {"Ab'e", 114}, {"A'b e", 114}, {"A\"be", 114}, {"Ab#e", 116}})
    {
        edit.SetText(c.name);
        window.CheckAndSend();
        EXPECT_EQ(BoxText(), Squeezed(TableText(c.text))) << c.name;
        EXPECT_EQ(edit.GetText(), "") << c.name;
        CMessageBoxMgr::GetInstance().RemoveAll(false);
    }
    EXPECT_TRUE(Sent(Command::CharChangeName).empty());

    // Only service type 0 has the character table; the length alone lets four letters through.
    EXPECT_FALSE(CRenameDlg::CheckName("Abel"));
    CNetworkData other{1, ServerType::Normal, "other"};
    SetNetworkData(&other);
    EXPECT_FALSE(CRenameDlg::CheckName("Ab#e"));
    // The local object ends with this test body, but the fixture's teardown still runs after it,
    // so the global must point at the member again.
    SetNetworkData(&network);

    // The sample install's word list refuses this one.
    const std::optional<CRenameDlg::Refusal> refusal = CRenameDlg::CheckName("Xmoronx");
    // An assertion and not an expectation, because the next line reads through the optional.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, 2784);
}

TEST_F(CharacterWindows, AGoodNameSendsTheRenameRequestWithTheItem)
{
    CRenameDlg window;
    window.Show(true);
    auto& edit = window.Get<CGUIEdit>(CRenameDlg::Control::NameEdit);
    edit.SetText("Thorne");
    // The name is valid but the inventory has no rename item yet, so a box appears and the edit
    // keeps its text, unlike after a refused name.
    window.CheckAndSend();
    EXPECT_EQ(BoxText(), Squeezed(TableText(134)));
    EXPECT_EQ(edit.GetText(), "Thorne") << "kept for a try once the item is there";
    CMessageBoxMgr::GetInstance().RemoveAll(false);

    GiveRenameItem();
    // The return key goes to the focused edit, so this covers the keyboard's way to the same
    // request.
    edit.SetFocus();
    gui.Key(VK_RETURN);
    const std::vector<standin::Request> sent = Sent(Command::CharChangeName);
    ASSERT_EQ(sent.size(), 1u);
    // The body is read in wire order: 16 bytes of name, two 32-bit ids, one zero byte and the
    // 16-bit item position, 27 bytes in all. The check for nothing remaining catches an extra
    // field.
    CByteReader in = sent.front().Reader();
    EXPECT_EQ(in.FixedText(16), "Thorne");
    EXPECT_EQ(in.U32(), kAccount);
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.U16(), ItemPos::Cell(ContainerKind::Inventory, 2, 1).word);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_NE(game.pending.renameItem.Get(), nullptr);
    EXPECT_TRUE(window.IsVisible()) << "the reply closes it";
}

TEST_F(CharacterWindows, ARenameThatCannotBeSentLetsGoOfTheItem)
{
    CRenameDlg window;
    window.Show(true);
    GiveRenameItem();
    // Without a socket instance the send fails although both the name and the item are good.
    CClientSocket::DestroyInstance();
    window.Get<CGUIEdit>(CRenameDlg::Control::NameEdit).SetText("Thorne");
    window.CheckAndSend();
    EXPECT_EQ(BoxText(), Squeezed(TableText(3340)));
    // After a successful send the pending item stays held for the reply. Here no reply can come,
    // so it must be let go at once.
    EXPECT_EQ(game.pending.renameItem.Get(), nullptr);
    CClientSocket::CreateInstance();
}

TEST_F(CharacterWindows, EachStartingClassIsOfferedItsOwnClasses)
{
    CClassChangeDlg window;
    struct Case
    {
        uint16_t classId;
        std::vector<int> buttons;
    };
    // Every button is checked for each class, not just the expected ones, because one window
    // serves all cases and a button left over from the class before would otherwise go unnoticed.
    // The ids jump from 9 to 16.
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19};
    for (const Case& c : {Case{1, {0, 1}},
                          {2, {6, 7}},
                          {3, {4, 5}},
                          {4, {2, 3}},
                          {17, {8, 9, 16}},
                          {18, {17, 18, 19}},
                          {7, {}},
                          {20, {}}})
    {
        // The class is set before Show, since the buttons are compared right after it with no
        // Update between.
        game.status.character.profile.classId = c.classId;
        window.Show(true);
        for (const int id : all)
            EXPECT_EQ(window.Find(id)->IsVisible(), std::ranges::count(c.buttons, id) == 1) << c.classId << "," << id;
        window.Show(false);
    }
}

TEST_F(CharacterWindows, AConfirmedClassIsRequestedAndADeclinedOneLeavesTheWindowOpen)
{
    CClassChangeDlg window;
    game.status.character.profile.classId = 1;
    window.Show(true);
    const auto frame = [&] {
        bool handled = false;
        bool over = false;
        window.Update(handled, over);
    };
    const CGUIObject& guardian = *window.Find(1);
    // The button's position is relative to the window, so both are added, and 8 more pixels put
    // the click inside the button.
    gui.Click(window.GetX() + guardian.GetX() + 8, window.GetY() + guardian.GetY() + 8);
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(185, GetClassNameText(5))));
    Answer(kAnswerCancelled);
    frame();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(Sent(Command::CharClassUpgrade).empty());

    // AskConfirm takes the class id and not a button id: button 1 above asked about class 5, and
    // the 6 given here is the byte that the request carries.
    window.AskConfirm(6);
    Answer(kAnswerAccepted);
    frame();
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(socket.GetStatus(), ClientStatus::ClassChange);
    const std::vector<standin::Request> sent = Sent(Command::CharClassUpgrade);
    ASSERT_EQ(sent.size(), 1u);
    CByteReader in = sent.front().Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U8(), 6);
}

TEST_F(CharacterWindows, AClassRequestThatIsNotSentLeavesTheStatusAlone)
{
    CClassChangeDlg window;
    game.status.character.profile.classId = 1;
    window.Show(true);
    window.AskConfirm(5);
    Answer(kAnswerAccepted);
    // The answer is already stored but takes effect only in Update, so replacing the socket here
    // makes the send itself fail. The fresh instance has no open link.
    CClientSocket::DestroyInstance();
    CClientSocket& fresh = CClientSocket::CreateInstance();
    bool handled = false;
    bool over = false;
    window.Update(handled, over);
    EXPECT_NE(fresh.GetStatus(), ClientStatus::ClassChange);
    EXPECT_FALSE(window.IsVisible());
}

TEST_F(CharacterWindows, TheDescriptionIsSplitAtItsBackslashes)
{
    CClassChangeDlg window;
    window.SetDescription("Short.");
    EXPECT_EQ(window.GetLines(), (std::vector<std::string>{"Short."}));
    // In memory this is One\Two\\Three. The doubled backslash yields no empty line, so three lines
    // come out.
    window.SetDescription("One\\Two\\\\Three");
    EXPECT_EQ(window.GetLines(), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(window.Get<CGUIListBox>(CClassChangeDlg::Control::Description).GetRowCount(), 3);
    window.Show(true);
    window.Show(false);
    EXPECT_TRUE(window.GetLines().empty());
}

TEST_F(CharacterWindows, OpenedForTheOwnClassTheWindowDescribesThatClassOrKeepsItsText)
{
    CClassChangeDlg window;
    game.status.character.profile.classId = 2;
    window.ShowForOwnClass();
    ASSERT_TRUE(window.IsVisible());
    ASSERT_GE(window.GetLines().size(), 2u);
    // A search from the back limited to position 0 is a prefix test: it gives 0 only when the line
    // starts with these words.
    EXPECT_EQ(window.GetLines().front().rfind("A scout", 0), 0u);
    EXPECT_TRUE(window.Find(6)->IsVisible());
    EXPECT_TRUE(window.Find(7)->IsVisible());
    const int rows = window.Get<CGUIListBox>(CClassChangeDlg::Control::Description).GetRowCount();
    window.Show(false);

    // An advanced class has no description of its own: the old rows stay, and no class is offered.
    game.status.character.profile.classId = 7;
    window.ShowForOwnClass();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.Get<CGUIListBox>(CClassChangeDlg::Control::Description).GetRowCount(), rows);
    for (const int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19})
        EXPECT_FALSE(window.Find(id)->IsVisible()) << id;
}
} // namespace
