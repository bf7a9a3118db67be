#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/ui/quest/QuestOfferDlg.h"
#include "client/ui/quest/QuestText.h"
#include "common/base/ByteReader.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"
#include "tests/support/gui/SampleTexts.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/standin/Server.h"

namespace
{
using Control = CQuestOfferDlg::Control;

constexpr CreatureId kOwnId = 0x42;
constexpr uint32_t kNpc = 0x40000003;

/// The offer of NPC quest 7, against a stand-in that takes the requests.
class QuestOffer : public test::HudTest
{
protected:
    // The link must be open before a test accepts, since the requests travel over it. Quest 7 is
    // also the prerequisite that the refusal test expects by its title, and quest 9 has a type
    // that Accept does not start.
    QuestOffer()
    {
        network.ownCharacterId = kOwnId;
        EXPECT_TRUE(test::OpenQuietGameLink(socket));
        CQuestMgr::GetInstance().Add({.id = 7, .title = "Wolves"});
        CQuestMgr::GetInstance().Add({.id = 9, .type = 2, .title = "Elsewhere"});
        dialog.Show(true);
    }
    // Message boxes, the quest table and the socket are singletons that outlive the fixture, so
    // whatever stays here would leak into the next test. This body runs before the members go,
    // while the dialog still exists.
    ~QuestOffer() override
    {
        CMessageBoxMgr::GetInstance().RemoveAll(false);
        CQuestMgr::DestroyInstance();
        CClientSocket::DestroyInstance();
    }

    // Shows the dialog first, because an earlier accept may have hidden it and hiding empties its
    // lists.
    void Offer(uint16_t quest)
    {
        dialog.Show(true);
        dialog.SetQuest(kNpc, quest, "Wolves", "Level 1-20", "Thin the pack.\\Bring two pelts.", "300 gold");
    }

    // Adds Accept's own position to the dialog's and aims 6 pixels inside its corner, so the
    // dialog must be visible and the button must not lie in a nested panel.
    void ClickAccept()
    {
        const CGUIObject& accept = dialog.Get<CGUIObject>(Control::Accept);
        gui.Click(dialog.GetX() + accept.GetX() + 6, dialog.GetY() + accept.GetY() + 6);
    }

    std::vector<std::string> Rows(Control list)
    {
        std::vector<std::string> rows;
        const CGUIListBox& box = dialog.Get<CGUIListBox>(list);
        for (int i = 0; i < box.GetRowCount(); ++i)
            rows.push_back(*box.GetRowText(i));
        return rows;
    }

    // Joins the front box's lines without spaces, so that the result does not depend on where the
    // box wraps. With no box it is empty.
    std::string BoxText()
    {
        std::string text;
        if (const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront())
            for (const std::string& line : box->GetLines())
                text += line;
        std::erase(text, ' ');
        return text;
    }

    test::CSampleTexts texts;
    // Declared before the socket, so the server already listens when the constructor body opens
    // the link.
    standin::CServer server{test::LoopbackAddress()};
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CClientSocket& socket = CClientSocket::CreateInstance();
    CQuestOfferDlg dialog;
};

TEST_F(QuestOffer, TheTextsSplitAtTheirBackslashesAndARefillReplacesThem)
{
    Offer(7);
    // The second fill would leave four offer rows instead of two if it appended.
    Offer(7);
    EXPECT_EQ(Rows(Control::OfferList), (std::vector<std::string>{"Thin the pack.", "Bring two pelts."}));
    EXPECT_EQ(Rows(Control::RewardList), (std::vector<std::string>{"300 gold"}));
    dialog.Show(false);
    EXPECT_TRUE(Rows(Control::OfferList).empty());
}

TEST_F(QuestOffer, AcceptingSendsTheStartRequestAndCloses)
{
    Offer(7);
    ClickAccept();
    const standin::Request request = server.WaitForRequest(Command::CharStartQuest);
    CByteReader in = request.Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U32(), kNpc);
    EXPECT_EQ(in.U16(), 7);
    EXPECT_FALSE(dialog.IsVisible());
}

TEST_F(QuestOffer, AnItemQuestUsesItsItemOnTheOwnCharacter)
{
    CQuestMgr::GetInstance().Add({.id = 8, .type = 1, .title = "Sealed letter"});
    constexpr ItemPosWord kLetter = 0x1322;
    // Set before the dialog is shown and filled; the position has to survive both to appear in the
    // request.
    dialog.SetItemPosition(kLetter);
    dialog.Show(true);
    dialog.SetQuest(0, 8, "Sealed letter", "Level 1-20", "Read it.", "");
    ClickAccept();
    const standin::Request request = server.WaitForRequest(Command::CharUseItem);
    CByteReader in = request.Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), kLetter);
    EXPECT_FALSE(dialog.IsVisible());
    // Requests arrive over a link, so absence proves something only once what was sent before has
    // come through.
    test::FlushGameLink(server);
    EXPECT_TRUE(server.Requests(Command::CharStartQuest).empty());
}

TEST_F(QuestOffer, AFifteenthRunningQuestIsTheLimit)
{
    // Ids 100 to 114 make fifteen running quests, none of them the offered 7.
    for (uint16_t quest = 100; quest < 115; ++quest)
        game.status.AddQuest(quest);
    Offer(7);
    ClickAccept();
    // The box breaks its lines at the text's own line breaks, which it does not show.
    EXPECT_EQ(BoxText(), [] {
        std::string text = TableText(2712);
        std::erase_if(text, [](char c) { return c == ' ' || c == '\\'; });
        return text;
    }());
    EXPECT_FALSE(dialog.IsVisible());

    // A quest that the table lacks, or one that starts neither at an NPC nor by an item, leaves the dialog open.
    game.status.ClearQuests();
    // 55 was never added to the table; 9 is there with type 2.
    for (const uint16_t quest : {55, 9})
    {
        Offer(quest);
        ClickAccept();
        EXPECT_TRUE(dialog.IsVisible()) << quest;
    }
    test::FlushGameLink(server);
    EXPECT_TRUE(server.Requests(Command::CharStartQuest).empty());
}

TEST_F(QuestOffer, ARefusalNamesWhatTheQuestAsksFor)
{
    const CQuestData quest{.id = 11, .minLevel = 5, .maxLevel = 20, .minFame = 100, .maxFame = 900, .prerequisite = 7};
    CQuestData unknownBefore = quest;
    // No quest 8 is in the table here, so there is no title to name and the general text 960 is
    // expected.
    unknownBefore.prerequisite = 8;
    using enum QuestAvailability;
    const struct
    {
        // A reference, so both quests must outlive the array.
        const CQuestData& quest;
        QuestAvailability verdict;
        std::string notice;
    } cases[] = {
        {quest, Available, ""},
        {quest, WrongClass, TableText(957)},
        {quest, AlreadyTaken, TableText(958)},
        {quest, PrerequisiteMissing, FormatTableText(63, "Wolves")},
        {unknownBefore, PrerequisiteMissing, TableText(960)},
        {quest, LevelTooHigh, FormatTableText(961, 5, 20)},
        {quest, LevelFarTooLow, FormatTableText(961, 5, 20)},
        {quest, LevelTooLow, FormatTableText(961, 5, 20)},
        {quest, WrongNation, TableText(2951)},
        {quest, FameTooLow, FormatTableText(973, 100, 900)},
        {quest, FameTooHigh, FormatTableText(973, 100, 900)},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(questui::RefusalOf(c.quest, c.verdict), c.notice) << static_cast<int>(c.verdict);
        // Without this, a text missing from the sample could match an equally empty refusal and
        // pass unnoticed.
        EXPECT_EQ(c.notice.empty(), c.verdict == Available) << "the sample holds each text";
    }
}
} // namespace
