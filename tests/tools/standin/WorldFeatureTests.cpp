#include "client/gamedata/GameTables.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/status/AttributeSet.h"
#include "client/gamedata/status/StatusRecord.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/Command.h"
#include "client/net/protocol/EntryPackets.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "common/base/ManualClock.h"
#include "common/net/framing/PacketHeader.h"
#include "tests/support/Environment.h"
#include "tests/tools/standin/StandInClient.h"
#include "tools/standin/Carried.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace standin;

constexpr uint32_t kCharacter = 5001; // the first sample character

class WorldFeature : public test::StandInClient
{
protected:
    WorldFeature() { Connect(); }

    /// Sends a request and waits for the first packet of the command `awaited`.
    const Bytes& SendUntil(Command command, const Bytes& body, Command awaited)
    {
        log.link->Send(test::Wrapped(static_cast<uint8_t>(command), body));
        EXPECT_TRUE(test::WaitUntil([&] {
            manager.Update(kAllBlocks);
            return Find(awaited) != nullptr;
        }));
        static const Bytes kNone;
        const Bytes* found = Find(awaited);
        return found ? *found : kNone;
    }

    /// Enters the world with the first sample character and waits for the packet of that command.
    const Bytes& LoginUntil(Command command, uint32_t character = kCharacter)
    {
        CByteWriter login;
        login.U32(0).U32(character);
        return SendUntil(Command::CharLogin, login.Take(), command);
    }

    /// Asks for the character's ordinary respawn and gives the reply.
    const Bytes& Respawn(uint32_t character)
    {
        CByteWriter respawn;
        respawn.U32(character);
        return SendUntil(Command::CharRespawn, respawn.Take(), Command::CharRespawn);
    }

    const Bytes* Find(Command command) const
    {
        const auto found = std::ranges::find_if(log.packets, [&](const Bytes& p) { return p[1] == uint8_t(command); });
        return found == log.packets.end() ? nullptr : &*found;
    }
};

TEST_F(WorldFeature, TheWarStateAfterTheLoginHoldsFiveEmptyRecordsAndNoCastle)
{
    const Bytes& war = LoginUntil(Command::CharWarState);
    ASSERT_EQ(war.size(), 66u) << "12 header bytes, mode, count, two spare bytes and five ten-byte records";
    // Mode 0, no castle entry, then nothing present in any war kind.
    const Bytes body(war.begin() + 12, war.end());
    EXPECT_EQ(body, Bytes(54, 0));
}

TEST_F(WorldFeature, TheLoginTeachesOnlyTheSkillsOfTheClassAndItsBaseClassAndNoMoreThanTheLevelHasPointsFor)
{
    // The learned-skill section follows the 96 bytes before the sections, the character record and the position.
    constexpr size_t kSkillSection = 96 + 72 + 24;
    struct Case
    {
        uint8_t level;
        uint16_t classId;
        std::vector<uint16_t> skills;
    };
    // Skills of acolytes, of class 17, of fighters, of mages and of class 5; a character of another class learns none
    // of them, one of a class changed from a base class learns its base class's skills beside its own.
    server.State<WorldState>().learnedSkills = {0x8401, 0x9102, 0x8102, 0x8302, 0x8103, 0x8501};
    for (const Case& test :
         {Case{1, 1, {0x8102}}, Case{12, 1, {0x8102, 0x8103}}, Case{7, 3, {0x8302}}, Case{1, 17, {0x9102}},
          Case{5, 2, {}}, Case{12, 5, {0x8102, 0x8103, 0x8501}}, Case{12, 20, {0x9102}}, Case{12, 6, {0x8102, 0x8103}}})
    {
        log.packets.clear();
        SlotCharacter& character = server.State<CharSelectState>().slots[0];
        character.level = test.level;
        character.classId = test.classId;
        const Bytes& login = LoginUntil(Command::CharLogin);
        ASSERT_GT(login.size(), kSkillSection + 4 + 4 * test.skills.size());
        CByteReader in(ByteView(login).subspan(kSkillSection));
        const uint16_t points = in.U16();
        const uint16_t count = in.U16();
        std::vector<uint16_t> skills;
        for (uint16_t entry = 0; entry < count; ++entry)
        {
            skills.push_back(in.U16());
            in.U8();
            EXPECT_EQ(in.U8(), 1) << "each at level 1";
        }
        EXPECT_EQ(skills, test.skills) << "level " << int(test.level) << ", class " << test.classId;
        EXPECT_EQ(points, test.skills.size());
    }
}

TEST_F(WorldFeature, EachCharacterOfTheAccountComesBackWithThePurseAndTheItemsThatItLeftWith)
{
    constexpr uint32_t kOtherCharacter = 5002;
    constexpr uint16_t kCell = CCarried::InventoryCell(0, 3, 1);
    constexpr uint16_t kDraught = 3001;
    LoginUntil(Command::CharWarState);
    {
        const auto lock = server.Lock();
        CCarried& carried = server.State<CCarried>();
        carried.Put(kCell, {.prototype = kDraught, .count = 2});
        carried.Gold() = 1234;
    }
    log.packets.clear();
    LoginUntil(Command::CharWarState, kOtherCharacter);
    {
        const auto lock = server.Lock();
        CCarried& carried = server.State<CCarried>();
        EXPECT_EQ(carried.At(kCell), nullptr) << "the other character carries the first one's draughts";
        EXPECT_EQ(carried.Gold(), CCarried::kStartingGold);
        carried.Gold() = 77;
    }
    for (const auto& [character, gold] :
         {std::pair{kCharacter, 1234u}, std::pair{kCharacter, 1234u}, std::pair{kOtherCharacter, 77u}})
    {
        SCOPED_TRACE(character);
        log.packets.clear();
        const Bytes login = LoginUntil(Command::CharLogin, character);
        const auto lock = server.Lock();
        const CCarried& carried = server.State<CCarried>();
        EXPECT_EQ(carried.Gold(), gold);
        const CarriedItem* draughts = carried.At(kCell);
        EXPECT_EQ(draughts != nullptr, character == kCharacter);
        // The draughts' record: prototype, position word, record size and count, after the serial.
        const Bytes record = {kDraught & 0xFF, kDraught >> 8, kCell & 0xFF, kCell >> 8, 14, 2};
        EXPECT_EQ(std::ranges::search(login, record).empty(), character != kCharacter) << "the login's records";
    }
}

TEST_F(WorldFeature, PeaceModeIsEnteredAndLeftAsAskedWithoutACountdown)
{
    LoginUntil(Command::CharWarState);
    for (const uint8_t mode : {1, 0})
    {
        CByteWriter ask;
        ask.U32(kCharacter).U8(0).U8(mode);
        EXPECT_EQ(AnswerTo(Command::CharPeaceMode, ask.Take()).body, (Bytes{0x89, 0x13, 0, 0, 0, mode}));
    }
}

TEST_F(WorldFeature, ARespawnGivesBackTheExperienceThatTheKillsAwarded)
{
    LoginUntil(Command::CharWarState);
    // Three swings fell the first grey wolf.
    Swing(kCharacter, 0x80010001, 3);
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        return Find(Command::CharAwardExp) != nullptr;
    }));
    CByteReader in(Respawn(kCharacter));
    in.Skip(24);
    EXPECT_EQ(in.U64(), 60u) << "the experience";
    EXPECT_EQ(in.U32(), 5000u) << "the purse";
}

TEST_F(WorldFeature, AKillThatReachesTheLevelsNeedRaisesTheCharacterALevelAndKeepsOnlyWhatLiesBeyond)
{
    LoginUntil(Command::CharWarState);
    {
        const auto lock = server.Lock();
        WorldState& world = server.State<WorldState>();
        // A level-12 fighter needs 3796; the kill brings 60.
        world.ownExperience = 3786;
    }
    Swing(kCharacter, 0x80010001, 3);
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        return Find(Command::CharLevelUp) != nullptr;
    }));
    const auto at = [&](Command command) { return std::ranges::find(log.packets, *Find(command)); };
    EXPECT_LT(at(Command::CharAwardExp), at(Command::CharLevelUp)) << "the client counts the award at the old level";
    // Three points still unplaced; strength and constitution grow by the fighter's one a level; Rowan; level 13.
    const Bytes& levelUp = *Find(Command::CharLevelUp);
    EXPECT_EQ(Bytes(levelUp.begin() + kHeaderSize, levelUp.end()),
              (Bytes{3, 0, 32, 0, 20, 0, 32, 0, 20, 0, 20, 0, 0x89, 0x13, 0, 0, 13}));

    CByteReader respawn(Respawn(kCharacter));
    respawn.Skip(24);
    EXPECT_EQ(respawn.U64(), 50u) << "the experience beyond the level's need";
    EXPECT_EQ(server.State<CharSelectState>().slots[0].level, 13) << "the character list";
    log.packets.clear();
    const Reply<CharLoginReply> again = ReadCharLogin(LoginUntil(Command::CharLogin));
    ASSERT_TRUE(again.Succeeded() && again->character);
    EXPECT_EQ(again->character->profile.level, 13);
    EXPECT_EQ(again->character->experience, 50u);
}

TEST_F(WorldFeature, EverySampleCharacterEntersWithTheMaximaThatTheClientComputesForItAndARespawnRefillsThem)
{
    for (const SlotCharacter& slot : server.State<CharSelectState>().slots)
    {
        if (slot.id == 0)
            continue;
        SCOPED_TRACE(slot.name);
        log.packets.clear();
        const Bytes& packet = LoginUntil(Command::CharLogin, slot.id);
        const Reply<CharLoginReply> reply = ReadCharLogin(packet);
        ASSERT_TRUE(reply.Succeeded() && reply->character);
        const CharacterRecord& character = *reply->character;
        StatusRecord expected;
        expected.ComputeBase(AttributeSet::From(character.stats.attributes), character.profile.level,
                             static_cast<uint8_t>(character.profile.classId));
        EXPECT_EQ(character.hitPoints, expected.maxHP);
        EXPECT_EQ(character.mana, expected.maxMP);

        // Bitten down, the character comes back with both bars full again.
        server.State<WorldState>().ownHitPoints = 1;
        server.State<WorldState>().ownMana = 1;
        CByteReader in(Respawn(slot.id));
        in.Skip(40);
        EXPECT_EQ(in.U16(), expected.maxHP);
        EXPECT_EQ(in.U16(), expected.maxMP);
    }
}

TEST_F(WorldFeature, EachCharacterEntersWhereAndAsItLeftTheWorldAndANewOneInTheVillageWithFullBars)
{
    struct Entry
    {
        CharacterRecord character;
        CVector3 position;
    };
    const auto enter = [&](uint32_t id) {
        log.packets.clear();
        const Reply<CharLoginReply> reply = ReadCharLogin(LoginUntil(Command::CharLogin, id));
        EXPECT_TRUE(reply.Succeeded() && reply->character && reply->position);
        return reply.Succeeded() && reply->character && reply->position ? Entry{*reply->character, *reply->position}
                                                                        : Entry{};
    };
    const auto walkAndWound = [&](uint16_t eastTenths, uint64_t experience) {
        CByteWriter move;
        move.U16(eastTenths).U16(100).U16(14100).Zeros(8);
        EXPECT_FALSE(AnswerPacket(Command::CharMove, move.Take(), Command::CharBroadcast).empty());
        WorldState& world = server.State<WorldState>();
        world.ownHitPoints = 1;
        world.ownMana = 1;
        world.ownExperience = experience;
    };
    const auto expectAt = [](const CVector3& position, float east, float north) {
        EXPECT_FLOAT_EQ(position.x, east);
        EXPECT_FLOAT_EQ(position.z, north);
    };
    const Entry first = enter(kCharacter);
    expectAt(first.position, 1418.0f, 1418.0f);
    walkAndWound(14500, 70);
    // The same character comes back as it left.
    const Entry again = enter(kCharacter);
    expectAt(again.position, 1450.0f, 1410.0f);
    EXPECT_EQ(again.character.hitPoints, 1);
    EXPECT_EQ(again.character.experience, 70u);

    // The second sample character has never been in the world: it starts in the village, unhurt.
    const Entry other = enter(5002);
    StatusRecord expected;
    expected.ComputeBase(AttributeSet::From(other.character.stats.attributes), other.character.profile.level,
                         static_cast<uint8_t>(other.character.profile.classId));
    expectAt(other.position, 1418.0f, 1418.0f);
    EXPECT_EQ(other.character.hitPoints, expected.maxHP);
    EXPECT_EQ(other.character.mana, expected.maxMP);
    EXPECT_EQ(other.character.experience, 0u);
    walkAndWound(14000, 5);

    // Each one returns to its own place, with its own bars and experience.
    const Entry firstBack = enter(kCharacter);
    expectAt(firstBack.position, 1450.0f, 1410.0f);
    EXPECT_EQ(firstBack.character.hitPoints, 1);
    EXPECT_EQ(firstBack.character.mana, 1);
    EXPECT_EQ(firstBack.character.experience, 70u);
    const Entry otherBack = enter(5002);
    expectAt(otherBack.position, 1400.0f, 1410.0f);
    EXPECT_EQ(otherBack.character.experience, 5u);
}

TEST_F(WorldFeature, EachCharacterLogsInWithTheWholeMinutesThatItSpentInTheWorldBefore)
{
    CManualClock clock;
    const auto minutesAtLogin = [&](uint32_t id) {
        log.packets.clear();
        const Reply<CharLoginReply> reply = ReadCharLogin(LoginUntil(Command::CharLogin, id));
        EXPECT_TRUE(reply.Succeeded());
        return reply.Succeeded() ? reply->minutesPlayed : UINT32_MAX;
    };
    constexpr uint32_t kMinute = 60'000;
    constexpr uint32_t kOtherCharacter = 5002;
    EXPECT_EQ(minutesAtLogin(kCharacter), 0u);
    clock.Advance(25 * kMinute + kMinute / 2);
    // The other character's login ends the first one's stay, which the other one does not share.
    EXPECT_EQ(minutesAtLogin(kOtherCharacter), 0u);
    clock.Advance(7 * kMinute);
    EXPECT_EQ(minutesAtLogin(kCharacter), 25u);
    // A zone move logs the same character in again: its stay goes on, and the half minute left over counts.
    clock.Advance(kMinute / 2);
    EXPECT_EQ(minutesAtLogin(kCharacter), 26u);
    // A logout that names another character leaves the stay running.
    CByteWriter notOwn;
    notOwn.U32(kOtherCharacter);
    log.link->Send(test::Wrapped(static_cast<uint8_t>(Command::CharLogout), notOwn.Take()));
    clock.Advance(4 * kMinute);
    EXPECT_EQ(minutesAtLogin(kOtherCharacter), 7u);
    EXPECT_EQ(minutesAtLogin(kCharacter), 30u);
}

TEST_F(WorldFeature, HerStallAndTheGoldPileAreShownAfterEveryEntryIntoTheWorld)
{
    for (int entry = 0; entry < 2; ++entry)
    {
        SCOPED_TRACE(entry);
        log.packets.clear();
        LoginUntil(Command::CharWarState);
        CByteWriter move;
        move.U16(14180).U16(100).U16(14190).Zeros(8);
        log.link->Send(test::Wrapped(static_cast<uint8_t>(Command::CharMove), move.Take()));
        EXPECT_TRUE(test::WaitUntil([&] {
            manager.Update(kAllBlocks);
            return Find(Command::CharStallOpen) != nullptr && Find(Command::CharFieldItemAdd) != nullptr;
        }));
    }
}
TEST_F(WorldFeature, TheWolvesWanderClearOfTheVillagersAndOfThePlayerWhoKeepsAStall)
{
    // Names drawn over creatures that stand closer than this run into each other.
    constexpr float kApart = 5.0f;
    ASSERT_TRUE(CNPCMgr::GetInstance().Load(LanguageFilePath(test::SampleInstall(), "ENG", "NPCScript.mcf"), 1));
    std::map<std::string, CVector3> standing = {{WorldState::kOtherName, WorldState{}.other.position}};
    for (const CNPCInfo& npc : CNPCMgr::GetInstance().GetNPCs())
        standing[npc.name] = npc.position;
    CNPCMgr::GetInstance().Clear();
    ASSERT_GE(standing.size(), 3u);

    LoginUntil(Command::CharWarState);
    // The character stands far off, so that no wolf stops to face it; each move of it moves the wolves once.
    constexpr int kMoves = 40;
    for (int move = 0; move < kMoves; ++move)
    {
        CByteWriter away;
        away.U16(13000).U16(100).U16(13000).Zeros(16);
        log.link->Send(test::Wrapped(static_cast<uint8_t>(Command::CharMove), away.Take()));
    }
    size_t wolfMoves = 0;
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        wolfMoves = std::ranges::count_if(log.packets,
                                          [](const Bytes& p) { return p[1] == uint8_t(Command::CharMonsterMove); });
        return wolfMoves >= 3 * kMoves;
    }));

    for (const Bytes& packet : log.packets)
    {
        if (packet[1] != uint8_t(Command::CharMonsterMove))
            continue;
        CByteReader in(packet);
        in.Skip(kPacketHeaderSize);
        const uint32_t wolf = in.U32();
        const float x = in.U16() / 10.0f, height = in.U16() / 10.0f, z = in.U16() / 10.0f;
        ASSERT_TRUE(in.Ok());
        (void)height;
        for (const auto& [name, at] : standing)
            EXPECT_GE(std::hypot(x - at.x, z - at.z), kApart) << std::hex << wolf << " by " << name;
    }
}
class TimedWorldFeature : public test::StandInClient
{
protected:
    TimedWorldFeature() : StandInClient({.worldPeriod = std::chrono::milliseconds(40)}) { Connect(); }

    /// Logs the character in, with a killed wolf staying away for that many of the world's turns.
    void EnterTheWorldWithWolvesAwayFor(uint32_t pulses)
    {
        CByteWriter login;
        login.U32(0).U32(kCharacter);
        AnswerPacket(Command::CharLogin, login.Take(), Command::CharWarState);
        const auto lock = server.Lock();
        server.State<WorldState>().wolfRespawnPulses = pulses;
    }

    /// Waits for the experience that a kill awards, and gives the index of its packet in the log.
    [[nodiscard]] bool WaitForTheKill(size_t& killed)
    {
        return test::WaitUntil([&] {
            manager.Update(kAllBlocks);
            const auto award = std::ranges::find_if(
                log.packets, [](const Bytes& packet) { return packet[1] == uint8_t(Command::CharAwardExp); });
            killed = static_cast<size_t>(award - log.packets.begin());
            return award != log.packets.end();
        });
    }

    /// Whether a move of that wolf came after the log's packet `from`.
    bool WolfMovedSince(size_t from, uint32_t wolf) const
    {
        return std::any_of(log.packets.begin() + static_cast<std::ptrdiff_t>(from), log.packets.end(),
                           [&](const Bytes& packet) {
                               return packet[1] == uint8_t(Command::CharMonsterMove) && packet.size() >= 16 &&
                                      CByteReader(Bytes(packet.begin() + kHeaderSize, packet.end())).U32() == wolf;
                           });
    }

    /// Where the last whole view among the log's packets from `from` to `to` showed that wolf; nothing when none of
    /// them showed it.
    std::optional<CVector3> LastSeenAt(uint32_t wolf, size_t from, size_t to = SIZE_MAX) const
    {
        // A player's record: its field mask, then name, status word, class, level, position and hit points.
        constexpr uint32_t kPlayerMask = 0x100 | 0x2000 | 0x4000 | 0x8000 | 0x100000 | 0x200000;
        constexpr size_t kPlayerFieldsSize = 16 + 4 + 1 + 1 + 8 + 2;
        constexpr uint8_t kMonsterMask = 0x10 | 0x20;
        std::optional<CVector3> seen;
        for (size_t i = from; i < std::min(to, log.packets.size()); ++i)
        {
            const Bytes& packet = log.packets[i];
            if (packet[1] != uint8_t(Command::CharBroadcast) || packet.size() < kHeaderSize + 6 ||
                packet[kHeaderSize + 4] != 0)
                continue;
            const Bytes records(packet.begin() + kHeaderSize + 6, packet.end());
            CByteReader in(records);
            bool shown = false;
            while (in.Remaining() > 4 && in.Ok())
            {
                const uint32_t id = in.U32();
                if ((id & 0x80000000) == 0)
                {
                    EXPECT_EQ(in.U32(), kPlayerMask);
                    in.Skip(kPlayerFieldsSize);
                    continue;
                }
                EXPECT_EQ(in.U8(), kMonsterMask);
                const CVector3 at{in.U16() / 10.0f, in.U16() / 10.0f, in.U16() / 10.0f};
                in.Skip(2 + 2);
                if (id == wolf && in.Ok())
                {
                    seen = at;
                    shown = true;
                }
            }
            EXPECT_TRUE(in.Ok());
            // A view without the wolf: it has been killed since.
            if (!shown)
                seen.reset();
        }
        return seen;
    }

    /// The pulses that began from the log's packet `from` on.
    size_t PulsesSince(size_t from) const
    {
        return static_cast<size_t>(std::count_if(
            log.packets.begin() + static_cast<std::ptrdiff_t>(from), log.packets.end(), [](const Bytes& packet) {
                return packet[1] == uint8_t(Command::CharBroadcast) && packet.size() > kHeaderSize + 4 &&
                       packet[kHeaderSize + 4] == 0;
            }));
    }

    /// The character's move to that place, in tenths of a metre.
    void StandAt(const CVector3& metres)
    {
        CByteWriter move;
        move.U16(static_cast<uint16_t>(metres.x * 10)).U16(static_cast<uint16_t>(metres.y * 10));
        move.U16(static_cast<uint16_t>(metres.z * 10)).Zeros(16);
        log.link->Send(test::Wrapped(static_cast<uint8_t>(Command::CharMove), move.Take()));
    }
};

TEST_F(TimedWorldFeature, TheWolvesWanderAndAKilledOneComesBackWhileTheCharacterStandsStill)
{
    constexpr uint32_t kGreyWolf = 0x80010001;
    EnterTheWorldWithWolvesAwayFor(3);
    // No move is sent in this test.
    EXPECT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        return WolfMovedSince(0, kGreyWolf) && WolfMovedSince(0, 0x80020001) && WolfMovedSince(0, 0x80030003);
    }));

    Swing(kCharacter, kGreyWolf, 3);
    size_t killed = 0;
    ASSERT_TRUE(WaitForTheKill(killed));
    EXPECT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        return WolfMovedSince(killed, kGreyWolf);
    })) << "the killed wolf is back and wanders again";
}

TEST_F(TimedWorldFeature, AKilledWolfComesBackAtItsHomeAndNotWhileTheCharacterStandsThere)
{
    constexpr uint32_t kGreyWolf = 0x80010001;
    const CVector3 home = WorldState{}.wolves[0].position;
    EnterTheWorldWithWolvesAwayFor(3);
    // It wanders a few steps off first, so that where it falls is not its home.
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        const std::optional<CVector3> at = LastSeenAt(kGreyWolf, 0);
        return at && std::hypot(at->x - home.x, at->z - home.z) > 2.0f;
    }));
    // The character walks to the wolf's home and kills it there, from beside it.
    StandAt({home.x + 1.0f, home.y, home.z});
    Swing(kCharacter, kGreyWolf, 3);
    size_t killed = 0;
    ASSERT_TRUE(WaitForTheKill(killed));
    const std::optional<CVector3> fell = LastSeenAt(kGreyWolf, 0, killed);
    ASSERT_TRUE(fell);

    // Three times the pulses that it stays away, and it has not come back beside the character.
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        return PulsesSince(killed) >= 9;
    }));
    EXPECT_FALSE(LastSeenAt(kGreyWolf, killed)) << "it came back beside the character";

    // Once he has gone back to the village, it comes back at its home, not where it fell.
    const size_t left = log.packets.size();
    StandAt(WorldState::kVillage);
    std::optional<CVector3> back;
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        back = LastSeenAt(kGreyWolf, left);
        return back.has_value();
    })) << "it did not come back";
    EXPECT_NEAR(back->x, home.x, 0.1f);
    EXPECT_NEAR(back->z, home.z, 0.1f);
    EXPECT_GT(std::hypot(fell->x - home.x, fell->z - home.z), 2.0f);
}

// A wolf that the character strikes fights him while he stands by it: he can stop swinging and let it bite, and it
// bites at each turn of the world until he falls. It leaves the fallen alone, also once he is back on his feet.
TEST_F(TimedWorldFeature, AStruckWolfGoesOnBitingTheCharacterWhoStandsByItUntilHeFalls)
{
    constexpr uint32_t kGreyWolf = 0x80010001;
    EnterTheWorldWithWolvesAwayFor(1000);
    std::optional<CVector3> wolf;
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        wolf = LastSeenAt(kGreyWolf, 0);
        return wolf.has_value();
    }));
    StandAt({wolf->x + 1.0f, wolf->y, wolf->z});

    const size_t struck = log.packets.size();
    Swing(kCharacter, kGreyWolf, 1);
    const auto bites = [&](size_t from) {
        std::vector<uint16_t> left;
        for (size_t i = from; i < log.packets.size(); ++i)
            if (log.packets[i][1] == uint8_t(Command::CharAttacked))
                if (const auto bite = ReadCharAttacked(log.packets[i]); bite.Succeeded())
                    left.push_back(bite->hitPoints);
        return left;
    };
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        const std::vector<uint16_t> left = bites(struck);
        return !left.empty() && left.back() == 0;
    })) << "the wolf bit "
        << bites(struck).size() << " times and stopped";
    EXPECT_TRUE(std::ranges::is_sorted(bites(struck), std::greater<>()));

    // Fallen, and then back whole where he fell: the wolf beside him bites no more.
    const size_t fallen = log.packets.size();
    CByteWriter respawn;
    respawn.U32(kCharacter).U8(0).Zeros(16);
    log.link->Send(test::Wrapped(static_cast<uint8_t>(Command::CharRespawn), respawn.Take()));
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        return PulsesSince(fallen) >= 6;
    }));
    EXPECT_TRUE(bites(fallen).empty());
}
} // namespace
