#pragma once

#include "common/base/ManualClock.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tests/support/worldwindow/WorldWindowTest.h"

#include <string>

namespace test
{
/// Every request that the castle, siege and battle-ground windows send, in order.
class CSiegeRequests : public CRequestLog
{
public:
    /// The body of the only request of that command, in hex; fails the test unless there is exactly one.
    std::string Only(int command) const { return ToHex(CRequestLog::Only(command)); }
};

/// The player "Me" (0x42) in the world, with a chat window and a sink for the windows' requests.
class SiegeWindowTest : public TWorldWindowTest<ChatTest>
{
protected:
    static constexpr CreatureId kOwnId = 0x42;

    SiegeWindowTest();
    ~SiegeWindowTest() override;

    /// Answers the front message box, with a number for a number box, and removes every box.
    static void Answer(int32_t answer, uint32_t number = 0) { AnswerBox(answer, number); }

    CManualClock clock;
    CSiegeRequests requests;
    TAVCreature* own = nullptr;
};
} // namespace test
