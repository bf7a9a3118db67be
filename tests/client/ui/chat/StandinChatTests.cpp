#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/link/GameLink.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CommunityPackets.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/ranking/RankingDlg.h"
#include "tests/client/ui/chat/WorldChatTest.h"
#include "tests/support/Environment.h"
#include "tools/standin/Server.h"

#include <algorithm>
#include <string>
#include <vector>

namespace standin
{
void AddChat(CResponders& responders);
void AddPing(CResponders& responders);
} // namespace standin

namespace
{
standin::CResponders ChatFeature()
{
    standin::CResponders responders;
    standin::AddPing(responders);
    standin::AddChat(responders);
    return responders;
}

/// A player in the world, with the game's own link and command table, against the stand-in's chat.
class StandinChat : public test::WorldChatTest
{
protected:
    StandinChat() : WorldChatTest(ChatFeature())
    {
        // A notice manager left by an earlier test could still hold pages, and the notice below is
        // recognised by a page count of exactly 1.
        CNoticeMgr::DestroyInstance();
        auto link = CreateGameEventHandler();
        // Connect takes the link over by move, so its address is kept to recognise it in the Game
        // slot.
        const CServerLink* opened = link.get();
        EXPECT_TRUE(
            socket.Connect(test::LoopbackAddress().c_str(), standin::PortOf(standin::Service::Game), std::move(link)));
        // Connect returning true is not enough: a test may send only once the handler has reached
        // its slot.
        EXPECT_TRUE(Pump([&] { return socket.GetHandler(LinkSlot::Game) == opened; }));
    }
    ~StandinChat() override
    {
        // The link goes while the fixture's members still exist, since this body runs before the
        // destructors of the members and bases.
        CClientSocket::DestroyInstance();
        CNoticeMgr::DestroyInstance();
    }

    bool Pump(const std::function<bool()>& condition)
    {
        return test::WaitUntil([&] {
            socket.Update();
            return condition();
        });
    }
    bool Shows(std::string_view row)
    {
        return Pump([&] {
            const auto rows = Rows();
            return std::ranges::find(rows, row) != rows.end();
        });
    }
};

TEST_F(StandinChat, EveryKindOfLineComesBackThroughTheCommandTable)
{
    Say("hello");
    EXPECT_TRUE(Shows("Echo : hello"));
    Say("/c everyone");
    EXPECT_TRUE(Shows("Echo : everyone"));
    Say("/s Ann psst");
    EXPECT_TRUE(Shows("(from. Ann) you said: psst"));
    EXPECT_EQ(social.whisperReplyName, "Ann");
    Say("/s nobody psst");
    EXPECT_TRUE(Shows(FormatTableText(351, "nobody")));
    Say("ban");
    EXPECT_TRUE(Shows(TableText(3380)));
    Say("notice The gates open at dusk.");
    EXPECT_TRUE(Pump([] { return CNoticeMgr::GetInstance().GetPageCount() == 1; }));
}

TEST_F(StandinChat, TheRankingComesPageByPage)
{
    CRankingDlg ranking;
    // Page 2 counts from 0: with 18 rows a page, its first rank is 2 * 18 + 1 = 37.
    SendCharRankingInfo(GameLink(), kOwnId, 0, 2);
    EXPECT_TRUE(Pump([&] { return ranking.IsVisible(); }));
    const auto& list = ranking.Get<CGUIListView>(CRankingDlg::Control::List);
    ASSERT_EQ(list.GetRowCount(), 18);
    EXPECT_EQ(*list.GetCellText(0, 0), "37");
    EXPECT_EQ(*list.GetCellText(0, 2), "Player37");
    // The ranking of all classes holds the first classes of both races too, not only the classes they change into.
    std::vector<std::string> classes;
    for (int row = 0; row < list.GetRowCount(); ++row)
        classes.push_back(*list.GetCellText(row, 1));
    for (const uint16_t first : {uint16_t{1}, uint16_t{17}})
        EXPECT_NE(std::ranges::find(classes, GetClassNameText(first)), classes.end()) << first;
}
} // namespace
