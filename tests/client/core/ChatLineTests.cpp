/*
 * Checks what the chat window shows when the player sends lines and when the quit countdown runs.
 * The fixture joins the chat window to a game link, so a test can compare the history, the
 * displayed rows and the requests that reached the server.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/core/GameLinkFixture.h"
#include "tests/client/ui/chat/ChatTest.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

/// The chat window, the own character and a game link.
class ChatLines : public test::ChatTest, public test::CGameLinkHarness
{
protected:
    ChatLines() { AddOwnCharacter(creatures); }
    // Runs before the creatures member is destroyed, so the installed pointer never outlives the
    // manager.
    ~ChatLines() override { SetCreatureMgr(nullptr); }

    std::vector<std::pair<int, std::string>> History() const
    {
        std::vector<std::pair<int, std::string>> records;
        for (const CChatHistoryRecord& record : chat.GetHistory())
            records.emplace_back(record.type, record.text);
        return records;
    }

    CCreatureManager creatures;
};

TEST_F(ChatLines, OwnLinesShowWithTheNameAndFormatsStayText)
{
    // The percent signs would be consumed, or worse, if the text were ever used as a format
    // string.
    ASSERT_TRUE(network.SendChat({}, "hello %s%n", ChatKind::Normal, 9));
    ASSERT_TRUE(network.SendChat("Friend", "psst", ChatKind::Whisper, 0));
    network.account.userLevel = 0;
    ASSERT_TRUE(network.SendChat({}, "order", ChatKind::GameMaster, 9));
    EXPECT_THAT(History(), ElementsAre(std::pair{0, std::string("Tester : hello %s%n")},
                                       std::pair{10, std::string("(to. Friend) psst")},
                                       std::pair{17, std::string("Tester : order")}));
    const std::vector<std::string> rows = Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Tester : hello %s%n"), rows.end());
    // The character's speech holds the latest line, not the first.
    EXPECT_EQ(creatures.GetCharDataMgr().GetCharData(network.ownCharacterId)->speech, "order");

    // A shout shows nothing in the window and makes no bubble line of its own there.
    const size_t before = chat.GetHistory().size();
    ASSERT_TRUE(network.SendChat({}, "loud", ChatKind::Shout, 9));
    EXPECT_EQ(chat.GetHistory().size(), before);
    Flush();
    // The three are "hello", "order" and "loud"; the whisper travels under a command of its own.
    EXPECT_EQ(Requests(Command::CharChat).size(), 3u);
}
} // namespace

namespace
{
TEST_F(ChatLines, TheQuitCountdownAnnouncesItsSecondsAndLeaves)
{
    game.StartQuitCountdown(2500);
    // The limit ends the loop if the phase never changes. Running down 2500 in at most 1300
    // updates means that one update has to take off nearly two on average.
    for (int tick = 0; tick < 1300 && game.phase != GamePhase::Leaving; ++tick)
        game.UpdateCountdowns(1);
    EXPECT_EQ(game.phase, GamePhase::Leaving);
    const std::vector<std::string> rows = Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Closing in 2 s unless you move."), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Closing in 1 s unless you move."), rows.end());
    // The last part second passes without an announcement.
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "Closing in 0 s unless you move."), rows.end());
}
} // namespace
