/*
 * Checks how the game link routes packets: unpacking containers, holding commands back by game
 * phase, raising the box for a general error and releasing pending marks. The fixture registers
 * one recording handler under a few numbers, and the tests read what reached it from `g_seen`. The
 * command table has tests of its own, which compare the real registration functions with the lists
 * in `kGroups`. A command that is added or moved to another group therefore needs its entry there
 * changed as well.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/handlers/CommandTable.h"
#include "client/game/link/GameLink.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/Command.h"
#include "common/net/framing/PacketHeader.h"
#include "tests/support/gui/GUIDriver.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using test::Hex;

/// What the recording handlers saw: the command and the error word of each packet, in order.
struct Seen
{
    uint8_t command;
    uint16_t error;
    // A copy without the header, since the handler gets only a view of the packet's bytes and the
    // checks run after the dispatch has returned.
    Bytes body;
};
// Global because a handler is a plain function and cannot carry a reference to the fixture. It has
// to be cleared before each test, and between cases within one.
std::vector<Seen> g_seen;

bool Record(CGameEventHandler&, PacketBytes packet)
{
    // Relies on the dispatcher to pass on a whole header, for sub-packets too. The error word
    // arrives in the header's first value.
    const PacketHeader header = *ReadPacketHeader(packet);
    g_seen.push_back({header.command, header.firstValue, ToBytes(packet.subspan(kPacketHeaderSize))});
    return true;
}

// The size is fixed before the header is written, so the header can state the length of head and
// body together.
Bytes Packet(uint8_t command, const Bytes& body, uint16_t error = 0)
{
    Bytes packet(kPacketHeaderSize + body.size());
    InitPacketHeader(packet, static_cast<uint16_t>(packet.size()), command, 0, error);
    std::copy(body.begin(), body.end(), packet.begin() + kPacketHeaderSize);
    return packet;
}

class GameLinkTest : public testing::Test
{
protected:
    GameLinkTest() : m_network(1, ServerType::Normal, "")
    {
        g_seen.clear();
        // In the hex bodies below these appear as 0B, 2F and B3. Other numbers reach the recorder
        // only where a test registers them itself.
        for (const uint8_t command : {11, 47, 179})
            m_link.RegisterHandler(command, Record);
    }

    void Dispatch(const Bytes& packet) { m_link.OnDispatch(packet, {}); }

    test::CGUIDriver m_gui;
    CGameData m_game;
    CNetworkData m_network;
    CGameEventHandler m_link;
};

/// A command as a group's list holds it: its number, its name for the failure message, and whether the
/// client registers it only to release its pending mark.
struct Listed
{
    Command command;
    const char* name;
    // Such a command must be registered with IgnorePacket itself, and any other must not be; the
    // table test compares the handler pointers.
    bool ignored = false;
};
constexpr Listed Handled(Command command, const char* name)
{
    return {command, name};
}
constexpr Listed Ignored(Command command, const char* name)
{
    return {command, name, true};
}
// The name is spelt once and used both as enumerator and as text, so a failure message cannot name
// a different command from the one checked.
#define C(name) Handled(Command::name, #name)
#define I(name) Ignored(Command::name, #name)
// Expands to two initialisers, the function's name and its address, which fill the first two
// fields of a Group.
#define G(registration) #registration, registration

// One registration function and the commands it is expected to add, no more and no fewer. The
// function returns false if one of its commands was already taken.
struct Group
{
    const char* name;
    bool (*registration)(CGameEventHandler&);
    std::vector<Listed> commands;
};

// Every registration function with the commands it holds, in calling order.
const Group kGroups[] = {
    {G(RegisterStatusProcess),
     {C(CharLevelUp), C(CharIncreasePoint), C(CharHPRegen), C(CharClassUpgrade), C(CharQuickSlotMove),
      C(CharStateFlag)}},
    {G(RegisterCommunityProcess),
     {C(CharPartyInfo),         C(CharPartyCmd),       C(CharPartyMemberState), C(CharPartyMemberInfo),
      C(CharPartyMemberUpdate), C(CharPartyFind),      C(CharFriendAck),        C(CharFriendAdd),
      C(CharFriendDB),          C(CharAuthorizePanel), C(CharFameInfo),         C(CharGuildInfoMessage),
      C(CharCreateGuild),       C(CharGuildCmd),       C(CharGuildMark),        C(CharGuildRight),
      C(CharGuildListById),     C(CharMyGuildInfo),    C(CharGuildMemberList),  C(CharGuildInfoUpdate),
      C(CharGuildSafe),         C(CharGuildLevel),     C(CharGuildList),        C(CharGuildHostility),
      C(CharGuildMemberInfo)}},
    {G(RegisterCharInfoProcess),
     {C(CharBillingTimeoutInfo), C(CharBillingTimeCheck), C(CharStatusRetrain), C(CharStatusRetrainItem),
      C(CharControlOption), C(CharResultNotice), C(CharWarp), C(CharAdminCmd), C(CharChangeName), C(CharEventReward),
      C(CharSkillList)}},
    {G(RegisterFightProcess),
     {C(CharAttack), C(CharAttacked), C(CharAttackInfo), C(CharEquipDurability), C(CharRespawn), C(CharRespawnQueue),
      C(CharRespawnWaitCancel), C(CharDuelCmd), C(CharPartyDuelInfo), C(CharPeaceMode), C(CharRankingInfo),
      C(CharAwardExp), C(CharStatueInfo), C(CharCameraScript), C(CharRespawnInfo), C(CharRespawnAreaInfo)}},
    {G(RegisterItemProcess),
     {C(CharPickUp),        C(CharFieldItemRemove), C(CharItemGrant),         C(CharDisappearItem),
      C(CharPullDown),      C(CharFieldItemAdd),    C(CharTakeItem),          C(CharSwapItem),
      C(CharSplitItem),     C(CharTradeItem),       C(CharRepairItem),        C(CharRepairAllItem),
      I(Ignored15),         C(CharCastObject),      C(CharUseItem),           C(CharInstallGem),
      C(CharUpgradeItem),   C(CharDepositCmd),      C(CharDepositInfo),       C(CharExchangeCmd),
      C(CharExchangeItem),  C(CharStallOpen),       C(CharStallRegisterItem), C(CharStallEnter),
      C(CharStallItemInfo), I(Ignored70),           C(CharTransferGold),      C(CharItemCompound),
      C(CharNPCInfo),       C(CharItemOptionGraft), C(CharRuneSocket),        C(CharEnhanceClose),
      C(CharUseCashItem)}},
    {G(RegisterZoneProcess),
     {C(CharLogin), I(Ignored36), I(Ignored126), C(CharMoveZone), C(CharServerZone), C(CharKeyInfo)}},
    {G(RegisterMoveProcess), {C(CharMove), C(CharMonsterMove)}},
    {G(RegisterQuestProcess),
     {C(CharStartQuest), C(CharCancelQuest), C(CharOperateTrigger), C(CharQuestInfo), C(CharEndQuest)}},
    {G(RegisterSkillProcess),
     {C(CharSkillLock), C(CharSkillUnLock), C(CharSkillErase), C(CharSkillCreate), C(CharSkillEffectInfo),
      C(CharSummon), C(CharEnchantInfo)}},
    {G(RegisterBattleGroundProcess), {C(CharBGRoomList), C(CharBGResult), C(CharBGMoveZone), C(CharBGExchange)}},
    {G(RegisterCastleProcess), // castles, camps and sieges
     {C(CharCastleInfo),
      C(CharCreateCamp),
      C(CharSiegeArmsCreate),
      C(CharCastleCmd),
      C(CharCampCmd),
      C(CharSiegeArmsCmd),
      I(Ignored175),
      I(Ignored183),
      C(CharNewSiegeBroadCast),
      C(CharCastleRight),
      C(CharCampRight),
      C(CharWarState),
      C(CharMapMarker),
      C(CharCastleFlag),
      C(CharWorldWeaponInfo),
      C(CharCastleTaxInfo),
      C(CharTakeMaterial),
      C(CharCastleState),
      C(CharCastleUpgradeInfo),
      C(CharTakeCastleJewel),
      C(CharCastleMineral),
      C(CharCastleNotice),
      C(CharOwnCreatureFlag),
      C(CharWarMessage)}},
    {G(RegisterBroadcastProcess), {C(CharBroadcast)}},
    {G(RegisterChatProcess), {C(CharChat), C(CharWhisper), C(CharChatBan)}},
};
#undef C
#undef I
#undef G

/// The listed name of a command number, so that a stray registration is named by what it is.
std::string NameOf(uint32_t command)
{
    // Stops at the first match. The result only words a failure message, so a plain search through
    // the groups is enough.
    for (const Group& group : kGroups)
        for (const Listed& listed : group.commands)
            if (static_cast<uint32_t>(listed.command) == command)
                return std::string(listed.name) + ", listed in " + group.name;
    return "listed nowhere";
}

TEST(CommandTable, RegistersEveryCommandOnceInItsGroup)
{
    // Collects the groups one after another, so a command claimed by two of them makes the later
    // registration fail. The fresh handler made for each group inside the loop shows repeats and
    // strays within that group alone.
    CGameEventHandler all;
    for (const Group& group : kGroups)
    {
        CGameEventHandler alone;
        EXPECT_TRUE(group.registration(alone)) << group.name << " registers a command twice";
        for (const Listed& listed : group.commands)
        {
            const uint8_t number = static_cast<uint8_t>(listed.command);
            // Guards the expected list itself: a command written twice there would otherwise pass
            // unseen, as both entries find the same registration.
            EXPECT_EQ(std::ranges::count(group.commands, listed.command, &Listed::command), 1)
                << group.name << "'s list holds " << listed.name << " twice";
            const CommandEntry* entry = alone.FindEntry(number);
            if (entry == nullptr)
            {
                ADD_FAILURE() << group.name << " lacks " << listed.name << " (" << int{number} << ")";
                // Goes on with the next command, because the handler checks below need an entry
                // and one gap should not hide others.
                continue;
            }
            if (listed.ignored)
                EXPECT_EQ(entry->handler, IgnorePacket) << group.name << " handles " << listed.name;
            else
                EXPECT_NE(entry->handler, IgnorePacket) << group.name << " ignores " << listed.name;
        }
        // The loop above finds commands that are listed but not registered; this one goes the
        // other way and finds those registered but not listed.
        for (const CommandEntry& entry : alone.GetTable())
        {
            const bool listed = std::ranges::any_of(
                group.commands, [&](const Listed& l) { return static_cast<uint32_t>(l.command) == entry.command; });
            EXPECT_TRUE(listed) << group.name << " registers " << entry.command << ", which its list does not hold ("
                                << NameOf(entry.command) << ")";
        }
        EXPECT_TRUE(group.registration(all)) << group.name << " registers a command that another group holds";
    }
    // The groups are registered in calling order, which is not the order of their numbers, so the
    // table has to be sorted by the link itself.
    EXPECT_TRUE(std::ranges::is_sorted(all.GetTable(), {}, &CommandEntry::command));
    // Neither number may have an entry. The tests below use 2 as an unknown command, and 206 is
    // the container, which the dispatcher unpacks without a handler.
    EXPECT_EQ(all.FindEntry(2), nullptr);
    EXPECT_EQ(all.FindEntry(206), nullptr);
}

TEST(CommandTable, KeepsTheFirstHandlerOfADoubledCommand)
{
    CGameEventHandler link;
    // Takes 50 before the real groups do. The later attempts, one direct and one through the fight
    // group, must report failure and leave this handler in place.
    EXPECT_TRUE(link.RegisterHandler(50, Record));
    EXPECT_FALSE(link.RegisterHandler(50, IgnorePacket));
    EXPECT_EQ(link.FindEntry(50)->handler, Record);
    EXPECT_FALSE(RegisterAllProcesses(link)) << "50 is one of the fight group's";
    EXPECT_EQ(link.FindEntry(50)->handler, Record);
}

TEST_F(GameLinkTest, UnpacksAContainerInOrderWithErrorWordsOfZero)
{
    // Each sub-packet starts with a 16-bit length, low byte first, that counts itself, the command
    // byte and the body. 0500 is thus 2 + 1 + 2 for 'ab', and 0300 is a bare head without a body.
    // The container's own error word of 7 must not reach the parts.
    Dispatch(Packet(206, Hex("0500 0B 'ab'   0400 B3 'c'   0300 0B"), 7));
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].command, 11);
    EXPECT_EQ(g_seen[0].body, Hex("'ab'"));
    EXPECT_EQ(g_seen[1].command, 179);
    EXPECT_EQ(g_seen[1].body, Hex("'c'"));
    EXPECT_EQ(g_seen[2].command, 11);
    EXPECT_TRUE(g_seen[2].body.empty());
    for (const Seen& seen : g_seen)
        EXPECT_EQ(seen.error, 0);
}

TEST_F(GameLinkTest, ContainersThatCannotBeWalkedWhole)
{
    struct Case
    {
        const char* name;
        const char* body;
        // The commands that still reach a handler, in order. Parts ahead of the damaged spot have
        // already run and are not taken back.
        std::vector<uint8_t> dispatched;
    };
    // A head takes 3 bytes, so a length of 2 or 0 cannot be right, and a step of 0 would never
    // move forward. The nested container is 7 bytes long, CE being 206; it is stepped over as a
    // whole, so the 0B inside it does not run but the 2F behind it does.
    const Case cases[] = {
        {"empty", "", {}},
        {"nested container skipped, the rest still runs", "0300 0B   0700 CE 0300 0B 00   0300 2F", {11, 47}},
        {"length below the head ends the walk", "0300 0B   0200 B3   0300 2F", {11}},
        {"zero length ends the walk", "0300 0B   0000 B3", {11}},
        {"length past the end ends the walk", "0300 0B   0900 B3 00", {11}},
        {"a head cut short ends the walk", "0300 0B   04", {11}},
    };
    for (const Case& c : cases)
    {
        // The recorder still holds the commands of the previous case, which would be counted with
        // this one's.
        g_seen.clear();
        Dispatch(Packet(206, Hex(c.body)));
        std::vector<uint8_t> dispatched;
        for (const Seen& seen : g_seen)
            dispatched.push_back(seen.command);
        EXPECT_EQ(dispatched, c.dispatched) << c.name;
    }
}

TEST_F(GameLinkTest, DropsACommandWhoseMaskNamesTheGamePhase)
{
    // The mask has one bit for each game phase, and a set bit blocks the command in that phase.
    // Here only World is blocked, so the same packet gets through once the phase changes.
    m_link.RegisterHandler(58, Record, 1u << static_cast<int>(GamePhase::World));
    m_game.phase = GamePhase::World;
    Dispatch(Packet(58, {}));
    EXPECT_TRUE(g_seen.empty());
    m_game.phase = GamePhase::CharacterSelect;
    Dispatch(Packet(58, {}));
    EXPECT_EQ(g_seen.size(), 1u);
}

TEST_F(GameLinkTest, AStaleGeneralErrorShowsItsBoxAgainAfterAnyPacket)
{
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    Dispatch(Packet(2, {}));
    EXPECT_EQ(boxes.GetCount(), 0u) << "no code stored yet";
    // Stored by hand, as if an earlier command had failed. The next packet then raises the box
    // although it has nothing to do with that failure.
    m_network.lastError = kMalformedReply;
    Dispatch(Packet(2, {}));
    EXPECT_EQ(boxes.GetCount(), 1u) << "an unknown command runs nothing, but the stale code still counts";
    EXPECT_FALSE(boxes.IsAnyOpen()) << "the box lets the world's input go on";
    // Takes the box away, so that a count of one after the container means a new box and not the
    // old one.
    boxes.Shutdown();
    Dispatch(Packet(206, Hex("0300 0B")));
    EXPECT_EQ(boxes.GetCount(), 1u) << "and so does a container's";
    // The manager is shared between tests, and a box left here would spoil the counts of the next
    // one.
    boxes.Shutdown();
}

TEST_F(GameLinkTest, AHandledCommandReleasesItsPendingMarkAndAnUnknownOneDoesNot)
{
    CClientSocket::CreateInstance();
    // Uses the full command table in place of the fixture's link, which knows only the recorder's
    // few numbers.
    CGameEventHandler link;
    ASSERT_TRUE(RegisterAllProcesses(link));
    // Two commands that are registered but ignored, one without an entry, one that is never sent
    // and the container: each stands for a different rule about who releases a mark.
    for (const Command command :
         {Command::Ignored15, Command::Ignored126, Command{2}, Command::CharBroadcast, Command::Container})
        CClientSocket::MarkCommandPending(command);

    // Commands that mean nothing to the client are still looked up, and so release their marks.
    link.OnDispatch(Packet(15, {}), {});
    EXPECT_FALSE(CClientSocket::IsCommandPending(Command::Ignored15));
    link.OnDispatch(Packet(2, {}), {});
    EXPECT_TRUE(CClientSocket::IsCommandPending(Command{2})) << "a command without an entry changes nothing";
    // Each sub-packet releases its own mark, the container none.
    link.OnDispatch(Packet(206, Hex("0300 7E")), {});
    // 7E is 126, so the mark went with the sub-packet inside the container.
    EXPECT_FALSE(CClientSocket::IsCommandPending(Command::Ignored126));
    EXPECT_TRUE(CClientSocket::IsCommandPending(Command::Container));
    // No packet with this number was dispatched. Its mark still being set shows that a release
    // concerns one command and does not sweep away the others.
    EXPECT_TRUE(CClientSocket::IsCommandPending(Command::CharBroadcast));
    CClientSocket::DestroyInstance();
}
} // namespace
