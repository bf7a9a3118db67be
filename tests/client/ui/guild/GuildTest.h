#pragma once

#include "client/game/guild/GuildTable.h"
#include "client/net/protocol/GuildRecords.h"
#include "client/ui/guild/GuildDlg.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tests/support/worldwindow/WorldWindowTest.h"

#include <memory>
#include <string_view>

namespace test
{
/// Every request that the guild windows and handlers send, in order.
using CGuildRequests = CRequestLog;

/// The player "Me" in the world with the guild window built, a chat window and a table of guilds of its own.
class GuildTest : public TWorldWindowTest<ChatTest>
{
protected:
    static constexpr CreatureId kOwnId = 0x42;

    GuildTest();
    ~GuildTest() override;

    /// A guild of the table with a name, a fame and a nation.
    static FullGuildRecord Guild(uint32_t id, std::string_view name, uint32_t fame = 0, uint8_t nation = 1);

    /// Answers the front message box, keeping what the test wrote into its number and text, and removes every box.
    static void Answer(int32_t answer) { AnswerBox(answer); }

    CGuildTable table;
    CGuildRequests requests;
    std::unique_ptr<CGuildDlg> window;
};
} // namespace test
