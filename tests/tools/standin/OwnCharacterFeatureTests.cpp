#include "client/net/protocol/Command.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tests/tools/standin/StandInClient.h"
#include "tools/standin/Carried.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace standin;

constexpr uint32_t kRowan = 5001;   // in no guild
constexpr uint32_t kIlse = 5002;    // the master of the Lanterns
constexpr uint32_t kBrannoc = 7001; // an officer of the Lanterns
constexpr uint32_t kCorra = 7002;
constexpr uint32_t kLanterns = 77;
constexpr uint32_t kAshguard = 70;
constexpr uint32_t kMaren = 6001;

class OwnCharacterFeature : public test::StandInClient
{
protected:
    OwnCharacterFeature() { Connect(); }

    /// Sends the request, then one that every login answers and that follows all that the first brings: whether any
    /// packet of the request's command came before that answer.
    bool IsAnswered(Command command, const Bytes& body)
    {
        // Marks where the replies to this request begin, so that a packet of the same command from
        // an earlier call is not counted.
        const size_t before = log.packets.size();
        log.link->Send(test::Wrapped(static_cast<uint8_t>(command), body));
        // This names kRowan, so the caller must have that character in the world. Its answer is
        // what shows silence: a reply still missing by then is not coming.
        CByteWriter options;
        options.U32(kRowan).U16(0);
        EXPECT_FALSE(AnswerPacket(Command::CharControlOption, options.Take()).empty());
        // The error code is not looked at, so a reply that refuses the request counts as an answer
        // too.
        return std::any_of(log.packets.begin() + static_cast<std::ptrdiff_t>(before), log.packets.end(),
                           [&](const Bytes& packet) { return packet[1] == static_cast<uint8_t>(command); });
    }

    static Bytes GuildCommand(uint32_t guild, uint32_t subject, uint32_t value, uint16_t subCommand)
    {
        CByteWriter out;
        // The subcommand lands at offset 39 of the body, behind three 4-byte words and 27 zeros.
        out.U32(guild).U32(subject).U32(value).Zeros(27).U16(subCommand);
        return out.Take();
    }

    /// The Lanterns' first page of members, each with its rank, as their master sees them.
    std::vector<std::pair<uint32_t, uint8_t>> LanternsAsIlseSeesThem()
    {
        EXPECT_TRUE(EnterWorld(kIlse));
        const Answer answer =
            AnswerTo(Command::CharGuildMemberList, CByteWriter().U32(kIlse).U8(0).U8(0).U8(0).U8(0).U8(0).Take());
        CByteReader in{answer.body};
        in.Skip(8);
        const uint8_t count = in.U8();
        std::vector<std::pair<uint32_t, uint8_t>> members;
        for (uint8_t i = 0; i < count && in.Ok(); ++i)
        {
            // A member record takes 38 bytes: the id in the first 4, the rank at offset 34 and 3
            // more behind it.
            const uint32_t id = in.U32();
            in.Skip(30);
            members.emplace_back(id, in.U8());
            in.Skip(3);
        }
        EXPECT_TRUE(in.Ok());
        return members;
    }
};

// The character is the body function's only input, so the two sends of one request differ in
// nothing but the name.
struct NamedRequest
{
    const char* what;
    Command command;
    Bytes (*body)(uint32_t character);
};

// Each request names the character that it is made for, as the client fills it in; each is answered for the
// character in the world whatever it holds.
const NamedRequest kNamedRequests[] = {
    {"guild list", Command::CharGuildListById,
     [](uint32_t c) { return CByteWriter().U32(c).U8(0).U8(0).U8(0).U8(0).Take(); }},
    {"member list", Command::CharGuildMemberList,
     [](uint32_t c) { return CByteWriter().U32(c).U8(0).U8(0).U8(0).U8(0).U8(0).Take(); }},
    {"relations", Command::CharGuildMemberInfo,
     [](uint32_t c) { return CByteWriter().U32(c).U32(kLanterns).U16(0).Take(); }},
    {"hostility", Command::CharGuildHostility,
     [](uint32_t c) { return CByteWriter().U32(c).U8(1).U8(0).Zeros(25).Take(); }},
    {"founding", Command::CharCreateGuild,
     [](uint32_t c) { return CByteWriter().U32(c).U32(0).U8(0).FixedText("Harrows", 11).Take(); }},
    {"rights", Command::CharMyGuildInfo, [](uint32_t c) { return CByteWriter().U32(c).Zeros(50).Take(); }},
    {"mark", Command::CharGuildMark, [](uint32_t c) { return CByteWriter().U32(c).U32(kAshguard).Zeros(433).Take(); }},
    {"guild level", Command::CharGuildRight, [](uint32_t c) { return CByteWriter().U32(c).U8(1).Zeros(4).Take(); }},
    {"party invitation", Command::CharPartyCmd,
     [](uint32_t c) { return CByteWriter().U32(0).U32(kMaren).U32(c).U16(0).Take(); }},
    {"exchange", Command::CharExchangeCmd, [](uint32_t c) { return CByteWriter().U32(c).U32(kMaren).U8(0).Take(); }},
    {"gold move", Command::CharTransferGold,
     [](uint32_t c) { return CByteWriter().U32(c).U32(0).U8(CCarried::kStorageKind << 4).Take(); }},
    {"trade", Command::CharTradeItem,
     [](uint32_t c) { return CByteWriter().U32(c).U32(0).U8(0).U16(0).U16(0).U16(0).U8(1).U16(0).U16(0).Take(); }},
    {"stall opening", Command::CharStallOpen,
     [](uint32_t c) { return CByteWriter().U32(c).FixedText("Rowan's wares", 32).Take(); }},
    {"stall listing", Command::CharStallRegisterItem,
     [](uint32_t c) { return CByteWriter().U32(c).U32(c).Zeros(10).Take(); }},
    {"stall visit", Command::CharStallEnter, [](uint32_t c) { return CByteWriter().U32(c).U32(kMaren).Take(); }},
    {"peace mode", Command::CharPeaceMode, [](uint32_t c) { return CByteWriter().U32(c).U8(0).U8(1).Take(); }},
};

TEST_F(OwnCharacterFeature, ARequestMadeForAnotherCharacterThanTheOneInTheWorldIsNotAnswered)
{
    ASSERT_TRUE(EnterWorld(kRowan));
    for (const NamedRequest& request : kNamedRequests)
    {
        SCOPED_TRACE(request.what);
        // The foreign name goes first, before the row's own request can change anything. The
        // second check shows that the server does answer this body, so the silence came from the
        // name.
        EXPECT_FALSE(IsAnswered(request.command, request.body(kIlse)));
        EXPECT_TRUE(IsAnswered(request.command, request.body(kRowan)));
    }
}

TEST_F(OwnCharacterFeature, TheGuildSafeRefusesAnotherCharacterAndLeavesThePurseAndTheSafeAsTheyWere)
{
    ASSERT_TRUE(EnterWorld(kIlse));
    // The lock is held just for this read and is released before the first request goes out.
    const uint32_t purse = [&] {
        const auto lock = server.Lock();
        return server.State<CCarried>().Gold();
    }();
    const auto withdraw = [](uint32_t character) { return CByteWriter().U32(character).U32(1000).U8(0).Take(); };
    // Unlike the requests in the table, this one is refused with a reply, and the reply carries
    // both balances. The safe's starting amount is taken from it.
    const Answer refused = AnswerTo(Command::CharGuildSafe, withdraw(kRowan));
    EXPECT_EQ(refused.error, 3);
    CByteReader in{refused.body};
    in.Skip(8);
    const uint32_t safe = in.U32();
    EXPECT_EQ(in.U32(), purse);

    const Answer paid = AnswerTo(Command::CharGuildSafe, withdraw(kIlse));
    EXPECT_EQ(paid.error, 0);
    CByteReader after{paid.body};
    after.Skip(8);
    // The 1000 gold must leave the safe and arrive in the purse: the safe is measured from the
    // refused reply, the purse from the amount read before either request.
    EXPECT_EQ(after.U32(), safe - 1000);
    EXPECT_EQ(after.U32(), purse + 1000);
}

TEST_F(OwnCharacterFeature, OnlyTheCharacterItselfAppliesAndLeavesAndOnlyTheMasterOrAnOfficerRemovesOrRanksOthers)
{
    // The first three are subcommands, the last two error codes; 5 means kRemove in the one set
    // and kNotAllowed in the other.
    constexpr uint16_t kApply = 3;
    constexpr uint16_t kRemove = 5;
    constexpr uint16_t kSetRank = 6;
    constexpr uint16_t kNotAllowed = 5;
    constexpr uint16_t kGuildCannot = 3;
    struct Case
    {
        const char* what;
        uint32_t inWorld;
        Bytes request;
        uint16_t error;
    };
    // The order matters, because accepted rows change what later rows meet. kRowan is an outsider
    // until its own application to kAshguard is accepted; the rows after that rely on the
    // membership, where its rank may go from 3 to 4 and back but not to 2. The master removes
    // kBrannoc only after the outsider has failed to.
    const Case cases[] = {
        {"an application for another", kRowan, GuildCommand(kAshguard, kIlse, 0, kApply), kNotAllowed},
        {"an outsider removes a member", kRowan, GuildCommand(kLanterns, kBrannoc, kRowan, kRemove), kNotAllowed},
        {"an outsider ranks a member", kRowan, GuildCommand(kLanterns, kCorra, 2, kSetRank), kNotAllowed},
        {"an outsider leaves a guild that it is not in", kRowan, GuildCommand(kLanterns, kRowan, kRowan, kRemove),
         kNotAllowed},
        {"the master removes a member", kIlse, GuildCommand(kLanterns, kBrannoc, kIlse, kRemove), 0},
        {"the master ranks a member", kIlse, GuildCommand(kLanterns, kCorra, 2, kSetRank), 0},
        {"an application for itself", kRowan, GuildCommand(kAshguard, kRowan, 0, kApply), 0},
        {"a member makes itself an officer", kRowan, GuildCommand(kAshguard, kRowan, 2, kSetRank), kNotAllowed},
        {"a member sets its own rank down", kRowan, GuildCommand(kAshguard, kRowan, 4, kSetRank), 0},
        {"and back", kRowan, GuildCommand(kAshguard, kRowan, 3, kSetRank), 0},
        {"a member applies to another guild", kRowan, GuildCommand(kAshguard + 1, kRowan, 0, kApply), kGuildCannot},
        {"a member leaves", kRowan, GuildCommand(kAshguard, kRowan, kRowan, kRemove), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Reading the list puts kIlse in the world, so the row's own character must enter after
        // it. It is read anew for each row, since an accepted command may have changed it.
        const auto lanterns = LanternsAsIlseSeesThem();
        ASSERT_TRUE(EnterWorld(c.inWorld));
        EXPECT_EQ(AnswerTo(Command::CharGuildCmd, c.request).error, c.error);
        // An accepted command is checked by its error code alone. After a refused one the ids, the
        // ranks and their order must match, on the one page that the helper reads.
        if (c.error != 0)
        {
            EXPECT_EQ(LanternsAsIlseSeesThem(), lanterns) << "a refused command changed the Lanterns";
        }
    }
}
} // namespace
