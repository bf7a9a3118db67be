#include "client/net/protocol/Command.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tests/support/Hex.h"
#include "tests/tools/standin/StandInClient.h"
#include "tools/standin/Carried.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace standin;

constexpr uint32_t kCharacter = 5001; // the first sample character
constexpr uint32_t kOtherCharacter = 5002;
constexpr uint32_t kElder = 0x40000003;
constexpr uint32_t kGreyWolf = 0x80010001;
constexpr uint32_t kOtherGreyWolf = 0x80020001;
constexpr uint32_t kCub = 0x80030003;
constexpr uint16_t kLetterForTheSmith = 1;
constexpr uint16_t kWolvesAtTheFold = 2;
constexpr uint16_t kIronForTheGate = 10;
constexpr uint8_t kTalk = 3;
constexpr uint8_t kKill = 4;

/// A trigger's count as the server tells it.
struct Count
{
    uint16_t error = 0;
    uint16_t quest = 0;
    uint8_t phase = 0;
    uint8_t kind = 0;
    uint8_t index = 0;
    uint8_t counter = 0;

    bool operator==(const Count&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Count& count)
{
    return out << "{error " << count.error << ", quest " << count.quest << ", phase " << int(count.phase) << ", kind "
               << int(count.kind) << ", index " << int(count.index) << ", counter " << int(count.counter) << "}";
}

class QuestFeature : public test::StandInClient
{
protected:
    QuestFeature()
    {
        Connect();
        EXPECT_TRUE(EnterWorld(kCharacter));
    }

    /// Starts the quest and waits for all that the start brought, so that the start trigger which a first phase may
    /// send behind the answer is not taken for the answer to a later report.
    void Start(uint16_t quest)
    {
        const size_t from = log.packets.size();
        CByteWriter start;
        start.U32(kCharacter).U32(kElder).U16(quest);
        ASSERT_EQ(AnswerTo(Command::CharStartQuest, start.Take()).error, 0);
        Settle(from);
    }

    /// The packets that came after the first `from`, up to an answer to a request sent behind them, which changes
    /// nothing and comes after all that they brought.
    std::vector<Bytes> Settle(size_t from)
    {
        CByteWriter options;
        options.U32(kCharacter).U16(0);
        EXPECT_FALSE(AnswerPacket(Command::CharControlOption, options.Take()).empty());
        return {log.packets.begin() + static_cast<std::ptrdiff_t>(from), log.packets.end() - 1};
    }

    static std::vector<Count> CountsIn(const std::vector<Bytes>& packets)
    {
        std::vector<Count> counts;
        for (const Bytes& packet : packets)
        {
            if (packet[1] != uint8_t(Command::CharOperateTrigger))
                continue;
            CByteReader in(ByteView(packet).subspan(kHeaderSize));
            Count count{.error = ErrorOf(packet)};
            EXPECT_EQ(in.U32(), kCharacter);
            count.quest = in.U16();
            count.phase = in.U8();
            count.kind = in.U8();
            count.index = in.U8();
            count.counter = in.U8();
            EXPECT_TRUE(in.Ok());
            counts.push_back(count);
        }
        return counts;
    }

    static size_t CountOf(const std::vector<Bytes>& packets, Command command)
    {
        return static_cast<size_t>(std::ranges::count_if(
            packets, [&](const Bytes& packet) { return packet[1] == static_cast<uint8_t>(command); }));
    }

    /// Fells the creature, whole again first, with three swings, and gives what the kill brought. The character is
    /// healed first, so that the bites never fell him.
    std::vector<Bytes> Fell(uint32_t creature)
    {
        {
            const auto lock = server.Lock();
            WorldState& world = server.State<WorldState>();
            world.ownHitPoints = world.OwnMaxHitPoints();
            for (WorldCreature& wolf : world.wolves)
                if (wolf.id == creature)
                    wolf.hitPoints = WorldCreature::kMaxHitPoints;
        }
        const size_t from = log.packets.size();
        Swing(kCharacter, creature, 3);
        return Settle(from);
    }

    std::vector<Count> Report(uint16_t quest, uint8_t phase, uint8_t kind, uint8_t index)
    {
        const size_t from = log.packets.size();
        CByteWriter report;
        report.U32(kCharacter).U16(quest).U8(phase).U8(kind).U8(index).U8(1);
        log.link->Send(test::Wrapped(static_cast<uint8_t>(Command::CharOperateTrigger), report.Take()));
        lastReport = Settle(from);
        return CountsIn(lastReport);
    }

    uint32_t Gold()
    {
        const auto lock = server.Lock();
        return server.State<CCarried>().Gold();
    }

    uint64_t Experience()
    {
        const auto lock = server.Lock();
        return server.State<WorldState>().ownExperience;
    }

    /// Enters the world as the character, and gives the quest list that the entry brought, as hex after its header.
    std::string QuestListAtEntry(uint32_t character)
    {
        const size_t from = log.packets.size();
        EXPECT_TRUE(EnterWorld(character));
        std::vector<std::string> lists;
        for (size_t i = from; i < log.packets.size(); ++i)
            if (log.packets[i][1] == uint8_t(Command::CharQuestInfo))
                lists.push_back(test::ToHex(ByteView(log.packets[i]).subspan(kHeaderSize)));
        EXPECT_EQ(lists.size(), 1u) << "one quest list at each entry";
        return lists.empty() ? std::string() : lists.front();
    }

    std::vector<Bytes> lastReport;
};

TEST_F(QuestFeature, EachGreyWolfFelledWhileTheHuntRunsCountsOnceAndTheTalkWaitsForTheFifth)
{
    // Before the hunt runs, a kill counts for nothing.
    EXPECT_EQ(CountsIn(Fell(kGreyWolf)), std::vector<Count>{});
    ASSERT_NO_FATAL_FAILURE(Start(kWolvesAtTheFold));

    // The elder's talk is the phase's second trigger: refused while the hunt is not full, which has the client show
    // its else-message.
    EXPECT_EQ(Report(kWolvesAtTheFold, 1, kTalk, 1),
              (std::vector<Count>{{.error = 2, .quest = 2, .phase = 1, .kind = kTalk, .index = 1, .counter = 1}}));
    EXPECT_EQ(CountsIn(Fell(kCub)), std::vector<Count>{}) << "a cub is no grey wolf";
    for (uint8_t left = 4; left > 0; --left)
        EXPECT_EQ(CountsIn(Fell(left % 2 ? kGreyWolf : kOtherGreyWolf)),
                  (std::vector<Count>{{.quest = 2, .phase = 1, .kind = kKill, .index = 0, .counter = left}}));
    EXPECT_EQ(CountsIn(Fell(kGreyWolf)),
              (std::vector<Count>{{.quest = 2, .phase = 1, .kind = kKill, .index = 0, .counter = 0}}));
    EXPECT_EQ(CountsIn(Fell(kGreyWolf)), std::vector<Count>{}) << "a full hunt counts no more";

    // Now the talk is spent: the promised 300 experience and 250 gold are paid and the quest ends.
    const uint32_t gold = Gold();
    const uint64_t experience = Experience();
    EXPECT_EQ(Report(kWolvesAtTheFold, 1, kTalk, 1),
              (std::vector<Count>{{.quest = 2, .phase = 1, .kind = kTalk, .index = 1, .counter = 0}}));
    EXPECT_EQ(Gold(), gold + 250);
    EXPECT_EQ(Experience(), experience + 300);
    EXPECT_EQ(CountOf(lastReport, Command::CharPickUp), 1u) << "the gold";
    EXPECT_EQ(CountOf(lastReport, Command::CharEndQuest), 1u);
    EXPECT_EQ(CountsIn(Fell(kGreyWolf)), std::vector<Count>{}) << "the ended quest hunts no more";
    EXPECT_EQ(Report(kWolvesAtTheFold, 1, kTalk, 1), std::vector<Count>{}) << "nor talks";
}

TEST_F(QuestFeature, EachCharacterKeepsItsOwnQuestsAndFindsThemListedAtEachEntry)
{
    // The first character finishes the letter, which the script keeps as completed, and is two wolves into the hunt.
    ASSERT_NO_FATAL_FAILURE(Start(kLetterForTheSmith));
    ASSERT_EQ(Report(kLetterForTheSmith, 2, kTalk, 0).size(), 1u);
    ASSERT_EQ(CountOf(lastReport, Command::CharEndQuest), 1u);
    ASSERT_NO_FATAL_FAILURE(Start(kWolvesAtTheFold));
    Fell(kGreyWolf);
    Fell(kOtherGreyWolf);

    // Another character runs none of them: the hunt does not count his kills, and the elder would not take the talk.
    EXPECT_EQ(QuestListAtEntry(kOtherCharacter), test::ToHex(test::Hex("00*10 8A130000 0000 0000")));
    EXPECT_EQ(CountsIn(Fell(kGreyWolf)), std::vector<Count>{});
    EXPECT_EQ(Report(kWolvesAtTheFold, 1, kTalk, 1), std::vector<Count>{});

    // Back in the world, the first finds the hunt where he left it, three wolves to go and the talk after them, and
    // the letter among the completed quests.
    EXPECT_EQ(QuestListAtEntry(kCharacter),
              test::ToHex(test::Hex("00*10 89130000 0D00 0200  0200 01 03 01 00*8  0100")));
    EXPECT_EQ(CountsIn(Fell(kGreyWolf)),
              (std::vector<Count>{{.quest = 2, .phase = 1, .kind = kKill, .index = 0, .counter = 2}}));
}

TEST_F(QuestFeature, AHuntOfTheSecondPhaseCountsOnlyOnceThePhaseHasBegunAndEndsTheQuest)
{
    ASSERT_NO_FATAL_FAILURE(Start(kIronForTheGate));
    EXPECT_EQ(CountsIn(Fell(kGreyWolf)), std::vector<Count>{}) << "the first phase is a talk with the smith";
    // A report of another phase's trigger, or of a kind that the client does not report, is not counted.
    EXPECT_EQ(Report(kIronForTheGate, 2, kKill, 0), std::vector<Count>{});
    EXPECT_EQ(Report(kIronForTheGate, 1, kTalk, 0),
              (std::vector<Count>{{.quest = 10, .phase = 1, .kind = kTalk, .index = 0, .counter = 0}}));

    EXPECT_EQ(CountsIn(Fell(kGreyWolf)),
              (std::vector<Count>{{.quest = 10, .phase = 2, .kind = kKill, .index = 0, .counter = 1}}));
    const uint32_t gold = Gold();
    const uint64_t experience = Experience();
    const std::vector<Bytes> last = Fell(kOtherGreyWolf);
    EXPECT_EQ(CountsIn(last), (std::vector<Count>{{.quest = 10, .phase = 2, .kind = kKill, .index = 0, .counter = 0}}));
    EXPECT_EQ(Gold(), gold + 40);
    EXPECT_EQ(Experience(), experience + 60 + 60) << "the kill's and the quest's";
    EXPECT_EQ(CountOf(last, Command::CharEndQuest), 1u);
}

TEST_F(QuestFeature, TwoRunningHuntsOfTheSameWolvesCountEachKillForBoth)
{
    ASSERT_NO_FATAL_FAILURE(Start(kWolvesAtTheFold));
    ASSERT_NO_FATAL_FAILURE(Start(12));
    EXPECT_EQ(CountsIn(Fell(kGreyWolf)),
              (std::vector<Count>{{.quest = 2, .phase = 1, .kind = kKill, .index = 0, .counter = 4},
                                  {.quest = 12, .phase = 1, .kind = kKill, .index = 0, .counter = 9}}));
}
} // namespace
