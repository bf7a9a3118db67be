#pragma once

#include "client/net/protocol/FriendPackets.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tests/support/worldwindow/WorldWindowTest.h"

#include <string_view>
#include <vector>

namespace test
{
/// The player "Me" (class 1) with a chat window, a game link to the stand-in, which keeps the requests, and whatever
/// window the test builds.
class CommunityTest : public TLinkedWindowTest<ChatTest>
{
protected:
    static constexpr CreatureId kOwnId = 0x42;

    CommunityTest();

    static FriendRecord Contact(CreatureId id, std::string_view name, uint32_t presence = 0, uint32_t flags = 0);
    /// Answers the front question box and removes every box.
    static void Answer(int32_t answer) { AnswerBox(answer); }
    /// Every request of that command that reached the stand-in, once those sent before have arrived.
    std::vector<standin::Request> Sent(Command command) const { return Requests(command); }
};
} // namespace test
