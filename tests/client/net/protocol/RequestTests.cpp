/*
 * Pins down the bytes that the Send functions hand to the link. The recording sink copies a
 * request's command, header value and body, and ExpectSent compares them with hex text and then
 * resets the sink, so one case does not affect the next. Tests that use plain EXPECT_TRUE or
 * EXPECT_FALSE skip that reset, so their link.count adds up over the calls. Arguments are mostly
 * small, different numbers, which makes swapped fields show.
 */
#include "client/net/protocol/AdminPackets.h"
#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/BattleGroundPackets.h"
#include "client/net/protocol/CampPackets.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/net/protocol/ChatPackets.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/CommunityPackets.h"
#include "client/net/protocol/DuelPackets.h"
#include "client/net/protocol/EnhancePackets.h"
#include "client/net/protocol/EntryPackets.h"
#include "client/net/protocol/ExchangePackets.h"
#include "client/net/protocol/FieldItemPackets.h"
#include "client/net/protocol/FriendPackets.h"
#include "client/net/protocol/GuildListPackets.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/net/protocol/MovePackets.h"
#include "client/net/protocol/PartyPackets.h"
#include "client/net/protocol/QuestPackets.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/net/protocol/SiegePackets.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/net/protocol/StallPackets.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/net/protocol/UnifiedAccountPackets.h"
#include "client/net/protocol/WarPackets.h"
#include "client/net/protocol/ZonePackets.h"
#include "common/base/ManualClock.h"
#include "tests/client/net/protocol/RequestCheck.h"

using namespace test;

namespace
{
using Requests = CRequestTest;

constexpr CVector3 kPoint{1.0f, 2.0f, -2.0f};
// The floats of kPoint, low byte first. The space at the end keeps them apart from the text that
// callers append.
const std::string kPointBytes = "0000803F 00000040 000000C0 ";
constexpr StatRecord kStats{1, {2, 3, 4, 5, 6}};
constexpr HoldingRights kRights{1, 2, 3, 1, 2, 3, 1, 2, 3, 1};
} // namespace

TEST_F(Requests, Authentication)
{
    // The account name takes 24 bytes and the password 36, both padded with zeros. The two login
    // flags are or-ed into one word, 0x9000, sent as 0090. Body: 24 + 36 + 4 + 4 + 4 + 2 = 74, and
    // the header's 12 make 86.
    ExpectSent(SendAuthAccount(link, {.accountName = "ann",
                                      .passwordField = "pw",
                                      .volumeSerial = 0x04030201,
                                      .clientVersion = 7,
                                      .loginFlags = kLoginFromRetryWindow | kLoginFromWebSiteWindow}),
               1, 86, "'ann' 00*21 'pw' 00*34 01020304 07000000 00*4 0090");
    // Texts as long as their fields lose the last letter to a closing zero: 24 letters leave 23,
    // and 36 leave 35.
    ExpectSent(SendAuthAccount(link, {.accountName = std::string(24, 'a'), .passwordField = std::string(36, 'b')}), 1,
               86, "61*23 00 62*35 00 00*14");
    ExpectSent(SendUserLogin(link, 2, 1), 3, 21, "02000000 00*4 01");
    ExpectSent(SendCharSelect(link, 1, 2), 5, 20, "01000000 02000000");
    ExpectSent(SendCharCreate(link, 1, 2, {"Ann", 3, 4, 5, 6, 7, {8, 9}, {10, 11, 12, 13, 14}}), 6, 82,
               "01000000 02000000 'Ann' 00*13 03 04 05 06 0700 0800 0900 00*26 0A00 0B00 0C00 0D00 0E00");
    // This five-byte field takes no closing zero, unlike the account fields, so 'delete' goes out
    // as 'delet'.
    ExpectSent(SendCharDelete(link, 1, 2, 3, "delete"), 7, 29, "01000000 02000000 03000000 'delet'");
    ExpectSent(SendCharServerZone(link, 8, -1), 41, 15, "FFFF 08");
    ExpectSent(SendSelectAccountNation(link, 3, 1, 2), 190, 18, "03000000 01 02");

    // Seven ids are offered, but the request has room for five, so 6 and 7 are left out. With
    // three ids the last two places stay zero and the length is still 80.
    const CreatureId ids[] = {1, 2, 3, 4, 5, 6, 7};
    ExpectSent(SendAuthUnifiedCharSelect(link, "pw", ids, 8, 9), 193, 80,
               "'pw' 00*34 08 09 00*10 01000000 02000000 03000000 04000000 05000000");
    ExpectSent(SendAuthUnifiedCharSelect(link, "", std::span(ids, 3), 8), 193, 80,
               "00*36 08 00*11 01000000 02000000 03000000 00*8");
}

TEST_F(Requests, EntryAndSystem)
{
    ExpectSent(SendCharLogin(link, 1, 2, 3), 8, 24, "01000000 02000000 03000000");
    ExpectSent(SendCharLogout(link, 1), 9, 16, "01000000");
    ExpectSent(SendCharWarp(link, 2, WarpKind::Zone, kPoint), 28, 30, kPointBytes + "00 02000000 01");
    // This and the next call share command 66; the first byte, 00 or 01, tells the two forms apart
    // and the second holds the value.
    ExpectSent(SendCharStatusFlag(link, 1), 66, 14, "00 01");
    ExpectSent(SendCharStatusFlagAlt(link, false), 66, 14, "01 00");
    ExpectSent(SendCharControlOption(link, 1, 2), 83, 18, "01000000 0200");
    ExpectSent(SendCharMoveZone(link, 3, kAnyChannel, kPoint), 90, 26, kPointBytes + "03 FF");
    ExpectSent(SendCharPeaceMode(link, 2, true), 112, 18, "02000000 00 01");
    ExpectSent(SendCharChangeName(link, 1, 2, "SixteenLettersXY", 3), 196, 39,
               "'SixteenLettersX' 00 01000000 02000000 00 0300");
    // Unset keys go out as zeros, so the flag behind them keeps its place. The flag itself takes
    // four bytes.
    ExpectSent(SendCharKeyInfo(link, 2, {{3, 4}, true}), 218, 152, "02000000 03000000 04000000 00*124 01000000");
    ExpectSent(SendCharAdminCmd(link, {.command = AdminCommand::Move, .name = "Ann", .zone = 14, .channel = 255}), 98,
               60, "0100 'Ann' 00*13 0E FF 00*28");
    // The two bytes after the name depend on the command: Move puts zone 14 and channel 255 there,
    // CreateItem the word 0x0201, so the zone and channel given here do not go out.
    ExpectSent(SendCharAdminCmd(link, {AdminCommand::CreateItem, "A", 14, 255, 0x0201, kPoint, 3, 4, 5}), 98, 60,
               "1B00 'A' 00*15 0102 " + kPointBytes + "03000000 00*4 04000000 05000000");
}

TEST_F(Requests, MovementAndCombat)
{
    // The id travels in the header's two words, 0x0003 and 0x1002, which the sink joins again; the
    // body does not repeat it.
    ExpectSent(SendCharMove(link, 0x10020003, {1, 2, 3, 4, 5}, 6, 7), 11, 22, "0100 0200 0300 04 05 06 07", 0x10020003);
    ExpectSent(SendCharRespawn(link, 2, RespawnKind::ChosenPoint, kPoint, 3), 10, 33,
               "02000000 01 03000000 " + kPointBytes);
    ExpectSent(SendCharCastObject(link, 1, 2, {kPoint, 0x8003, 4, 5}), 56, 40,
               kPointBytes + "00*4 0380 04 05 01000000 02000000");
    ExpectSent(SendCharDuelCmd(link, 1, 2, DuelCommand::Challenge), 84, 21, "01000000 02000000 07");
    ExpectSent(SendCharSkillEffectInfo(link, 1, SummonCommand::GuardOn, 2), 124, 21, "01000000 02000000 03");
    ExpectSent(SendCharRespawnWaitCancel(link, 1), 132, 16, "01000000");
    ExpectSent(SendCharRespawnInfo(link, 1), 180, 16, "01000000");
    ExpectSent(SendCharRespawnAreaInfo(link, 1, 2), 181, 20, "01000000 02000000");

    // An attack carries the tick count in its header, and the expectation reads TickCount()
    // separately. Both readings must give the same number, so this clock has to outlive the call
    // below.
    const CManualClock clock;
    // firstFlag, level, grade and secondFlag share the byte C5: the flags add 0x01 and 0x80, level
    // 2 adds 2 << 1 = 0x04 and grade 4 adds 4 << 4 = 0x40.
    const AttackRecord attack{
        .attackId = 0x8102, .firstFlag = true, .level = 2, .grade = 4, .secondFlag = true, .chargeLevel = 6};
    // The target count is 2, but the id list keeps its ten places: two ids take 8 bytes and 32
    // zeros follow.
    ExpectSent(SendCharAttack(link, {kPoint, 0.5f, 7, attack, {2, {8, 9}}}), 14, 99,
               kPointBytes + "0000003F 07000000 0281 C5 06 00*12 02 08000000 09000000 00*32 00*10", TickCount());
}

TEST(PackedPosition, TruncatesWrapsTheDirectionAndCapsTheSpeed)
{
    // Coordinates are sent in tenths, cut and not rounded: 1234.59 gives 12345 and 0.25 gives 2.
    // The direction counts steps of two degrees: 3.15 radians is 180.48 degrees, hence 90. The
    // speed counts thousandths.
    EXPECT_EQ(PackCharPosition(1234.59f, 0.25f, 6000.0f, 3.15f, 0.125f), (PackedPosition{12345, 2, 60000, 90, 125}));
    // -1 gives -10, which wraps to 65536 - 10 = 65526, and a coordinate far out of range gives 0.
    // 9.44 radians is 540.9 degrees, one turn more than 180.9, so it gives 90 again. A speed of
    // 0.3 would be 300 and stops at 255.
    EXPECT_EQ(PackCharPosition(-1.0f, 1e30f, 0, 9.44f, 0.3f), (PackedPosition{65526, 0, 0, 90, 255}));
}

TEST_F(Requests, Items)
{
    ExpectSent(SendCharTakeItem(link, 1, {2, 3, 4}), 17, 21, "01000000 0200 0300 04");
    ExpectSent(SendCharSwapItem(link, 1, {2, 3, 4}, {5, 6, 7}), 18, 26, "01000000 0200 0300 04 0500 0600 07");
    ExpectSent(SendCharSplitItem(link, 1, {2, 3, 4}), 63, 21, "01000000 0200 0300 04");
    ExpectSent(SendCharUseItem(link, 1, 2, 3), 20, 23, "01000000 02000000 0300 00");
    ExpectSent(SendCharUseCashItem(link, 1, 2, 3), 150, 23, "01000000 02000000 0300 00");
    // The 64-bit id goes ahead of the character id, low half first: 0x300000002 is 02000000
    // 03000000.
    ExpectSent(SendCharPickUp(link, 1, 0x300000002, 4), 52, 26, "02000000 03000000 01000000 0400");
    ExpectSent(SendCharPullDown(link, 1, 2, 3), 53, 19, "01000000 0200 03");
    ExpectSent(SendCharQuickSlotMove(link, {1, 2, 3, 4, 5, 6}), 65, 21, "0100 0200 03 0400 05 06");
    // The last byte follows from the last argument: 01 when that is not zero, as here, and 02 when
    // it is, as in the next call.
    ExpectSent(SendCharItemGrant(link, 1, 0x300000002, 4, 0x1232), 114, 30,
               "02000000 03000000 01000000 0400 00 3212 01");
    ExpectSent(SendCharItemGrant(link, 1, 2, 4, 0), 114, 30, "02 00*7 01000000 0400 00 0000 02");
    ExpectSent(SendCharInstallGem(link, 1, 2, 3), 57, 20, "01000000 0200 0300");
    ExpectSent(SendCharUpgradeItem(link, 1), 60, 16, "01000000");
    ExpectSent(SendCharItemCompound(link, 1, 2, 3, 4), 161, 21, "01000000 0200 0300 04");
    ExpectSent(SendCharItemOptionGraft(link, 1, 2, 3), 184, 19, "01000000 02 0300");
    ExpectSent(SendCharEnhanceClose(link, 1), 185, 16, "01000000");
    ExpectSent(SendCharRuneSocketKind2(link, 1, 4, 5), 202, 21, "01000000 0400 0500 02");
    ExpectSent(SendCharRuneSocketKind3(link, 1, 4, 5), 202, 21, "01000000 0400 0500 03");
}

TEST_F(Requests, Trade)
{
    ExpectSent(SendCharRepairItem(link, 1, 2), 19, 22, "01000000 00*4 0200");
    ExpectSent(SendCharRepairAllItem(link, 1), 159, 20, "01000000 00*4");
    ExpectSent(SendCharTradeItem(link, {1, 2, TradeKind::BuyWithItem, 3, 5, 6, 7, 8}), 21, 32,
               "01000000 02000000 04 0300 0500 0600 07 0800 0000");
    // The word before the item bytes is their count, so 14 bytes give 0E00 and lengthen the
    // request from 32 to 46. The trade above has none and sends 0.
    ExpectSent(SendCharTradeItem(link, {.characterId = 1, .kind = TradeKind::Sell, .item = Hex("AB*14")}), 21, 46,
               "01000000 00*4 02 00*9 0E00 AB*14");
    ExpectSent(SendCharExchangeCmd(link, 1, 2, ExchangeCommand::Cancel), 33, 21, "01000000 02000000 06");
    ExpectSent(SendCharTransferGold(link, 1, GoldContainer::Purse, GoldContainer::Storage, 3), 71, 21,
               "01000000 03000000 92");
    // The four deposit forms share command 92 and a body of 15 bytes. Byte 6 holds the form, and
    // places that a form does not use stay zero. Texts are cut to four letters without a closing
    // zero.
    ExpectSent(SendCharDepositCmdKind1(link, "secret", 3), 92, 27, "00*6 01 'secr' 03 00*3");
    ExpectSent(SendCharDepositCmdKind2(link, 3), 92, 27, "00*6 02 03 00*7");
    ExpectSent(SendCharDepositCmdKind4(link), 92, 27, "00*6 04 00*8");
    ExpectSent(SendCharDepositCmdKind5(link, "", "abcde"), 92, 27, "00*6 05 00*4 'abcd'");
    ExpectSent(SendCharStallOpen(link, 1, "Fish"), 94, 48, "01000000 'Fish' 00*28");
    ExpectSent(SendCharStallOpen(link, 1, ""), 94, 48, "01000000 00*32");
    ExpectSent(SendCharStallRegisterItem(link, {1, 7, {3, 4, 5}, 6, StallItemCommand::CampRegister}), 95, 46,
               "01000000 07000000 0300 0400 05 06000000 02 00*16");
    ExpectSent(SendCharStallEnter(link, 1, 2), 96, 20, "01000000 02000000");
}

TEST_F(Requests, StatusSkillsAndQuests)
{
    ExpectSent(SendCharSkillErase(link, 1, 2, 3, 4), 24, 22, "01000000 0200 03 00 0400");
    ExpectSent(SendCharClassUpgrade(link, 1, 2), 25, 17, "01000000 02");
    ExpectSent(SendCharIncreasePoint(link, 1, RaisedAttribute::Wisdom), 27, 17, "01000000 05");
    ExpectSent(SendCharStartQuest(link, 1, 2, 3), 106, 22, "01000000 02000000 0300");
    // The quest id takes two bytes here and in SendCharCancelQuest, but four in
    // SendCharStartQuest.
    ExpectSent(
        SendCharOperateTrigger(
            link, {.characterId = 1, .questId = 2, .phase = 4, .triggerKind = 3, .triggerIndex = 5, .counter = 6}),
        107, 22, "01000000 0200 04 03 05 06");
    ExpectSent(SendCharStatusRetrain(link, kStats), 116, 24, "0100 0200 0300 0400 0500 0600");
    ExpectSent(SendCharCancelQuest(link, 1, 2), 121, 18, "01000000 0200");
    ExpectSent(SendCharStatusRetrainItem(link, kStats, 7), 148, 26, "0100 0200 0300 0400 0500 0600 0700");
}

TEST_F(Requests, ChatAndCommunity)
{
    const std::string recipients[] = {"Ann", "Bo"};
    // The sender's id goes out as zero and the count of names as 00. ReadCharChat finds the same
    // fields in the same places.
    ExpectSent(SendCharChat(link, 7, "hi", 18), 13, 23, "00*4 1200 07 00 'hi' 00");
    ExpectSent(SendCharChatEx(link, 6, recipients, "hi"), 13, 55, "00*6 06 02 'Ann' 00*13 'Bo' 00*14 'hi' 00");
    ExpectSent(SendCharWhisper(link, "Ann", "Bo", "hi"), 77, 47, "'Ann' 00*13 'Bo' 00*14 'hi' 00");
    ExpectSent(SendCharPartyCmd(link, 1, 2, 3, PartyCommand::TransferLead), 31, 26, "03000000 01000000 02000000 0500");
    ExpectSent(SendCharPartyFind(link, 1), 81, 16, "01000000");
    ExpectSent(SendCharFameInfo(link, 1), 85, 16, "01000000");
    ExpectSent(SendCharFriendAdd(link, "Bo", FriendListKind::Rejects), 100, 33, "'Bo' 00*14 00*4 01");
    ExpectSent(SendCharFriendDelete(link, 3, FriendListKind::FriendByName, "Bo"), 101, 33, "'Bo' 00*14 03000000 02");
    ExpectSent(SendCharAuthorizePanel(link, 3, 4, AuthorizeKind::WhileAlive), 111, 21, "03000000 04000000 02");
    ExpectSent(SendCharRankingInfo(link, 1, 2, 3), 115, 20, "01000000 02 03 0000");
}

TEST_F(Requests, ChatLimits)
{
    const std::vector<std::string> hundred(100, "A");
    // The longest text that fits: header 12 + 8 fixed bytes + 16361 + closing zero = 16382. In the
    // next call 100 names of 16 bytes take 1600 from the text and lead to the same total.
    EXPECT_TRUE(SendCharChat(link, 0, std::string(16361, 'x'), 0));
    EXPECT_TRUE(SendCharChatEx(link, 2, hundred, std::string(14761, 'x')));
    // 12 + 32 for two names + 16338 + 1 = 16383, the largest number that 14 bits hold and one more
    // than the chat calls allow.
    EXPECT_TRUE(SendCharWhisper(link, "A", "B", std::string(16338, 'x')));

    EXPECT_FALSE(SendCharChat(link, 0, std::string(16362, 'x'), 0));
    EXPECT_FALSE(SendCharChat(link, 0, "", 0));
    // Kind 2 is refused here but taken by SendCharChatEx, which in turn refuses kind 0, an empty
    // list of names and more than 100 names.
    EXPECT_FALSE(SendCharChat(link, 2, "hi", 0));
    EXPECT_FALSE(SendCharChatEx(link, 2, hundred, std::string(14762, 'x')));
    EXPECT_FALSE(SendCharChatEx(link, 0, hundred, "hi"));
    EXPECT_FALSE(SendCharChatEx(link, 2, {}, "hi"));
    EXPECT_FALSE(SendCharChatEx(link, 2, std::vector<std::string>(101, "A"), "hi"));
    EXPECT_FALSE(SendCharWhisper(link, "A", "B", std::string(16339, 'x')));
    EXPECT_FALSE(SendCharWhisper(link, "A", "", "hi"));
    // Just the three accepted calls reached the link; a refused one stops before it.
    EXPECT_EQ(link.count, 3);
}

TEST_F(Requests, Guilds)
{
    // A guild name has 11 bytes, ten letters and a closing zero, so the eleventh letter is
    // dropped.
    ExpectSent(SendCharCreateGuild(link, 1, "ElevenChars"), 136, 32, "01000000 00*5 'ElevenChar' 00");
    // The top bit of a guild id is cleared before sending: 0x80000001 goes out as 1. The mark,
    // list and known-guild requests below do the same.
    ExpectSent(SendCharGuildCmd(link, 0x80000001, 2, 3, GuildCommand::SetRank), 137, 53,
               "01000000 02000000 03000000 00*27 0600");
    // The mark takes 432 bytes, 216 pixels of two bytes, so two pixels leave 428 zeros. Its
    // presence is sent as FF, not 01.
    ExpectSent(SendCharGuildMark(link, 2, 0x80000003, {true, {0xF800, 0x001F}}), 138, 457,
               "02000000 03000000 FF 00F8 1F00 00*428 00*4");
    ExpectSent(SendCharGuildRight(link, 1, 2), 139, 21, "01000000 02 00*4");
    ExpectSent(SendCharGuildList(link, {1, 0x80000002, 3, 5, 4}), 140, 51,
               "01000000 02000000 03000000 05000000 04 00*22");
    ExpectSent(SendCharMyGuildInfo(link, 1, {3, 2}), 143, 66, "01000000 03 02 00*48");
    ExpectSent(SendCharGuildMemberList(link, 2, GuildMemberListKind::Affiliates, 3, 4), 144, 21,
               "02000000 01 03 04 0000");
    ExpectSent(SendCharGuildSafe(link, 1, 3, GuildSafeAction::PayOut), 146, 21, "01000000 03000000 02");
    ExpectSent(SendCharGuildHostility(link, 1, 3, PageDirection::Next), 213, 43, "01000000 03 02 00*25");
    ExpectSent(SendCharGuildMemberInfo(link, 1, 2), 214, 22, "01000000 02000000 0000");

    GuildHead known[] = {{0x80000001, 2, 3, 4, 5, 6, 7}, {8}};
    // The explicit length brings the bytes behind the inner zero along; a view made from the
    // literal alone would end at 'Oak'.
    known[0].name.Assign(std::string_view("Oak\0old", 7));
    known[0].masterName.Assign("Ann");
    ExpectSent(SendCharGuildListById(link, 1, 2, 3, {}), 141, 20, "01000000 02 03 00 00");
    // A known guild adds eight bytes, its id and four more, so two of them lengthen the request
    // from 20 to 36.
    ExpectSent(SendCharGuildListById(link, 1, 2, 3, known), 141, 36,
               "01000000 02 03 02 00 01000000 4D9433A6 08000000 A61CF543");
}

TEST_F(Requests, CastlesAndBattleGrounds)
{
    ExpectSent(SendCharCastleCmd(link, {1, 2, 3, 4, 5, CastleCommand::TakeTaxGold}), 170, 34,
               "01000000 02000000 03000000 04000000 05000000 00 09");
    ExpectSent(SendCharCampCmd(link, {1, 2, 3, 4, CampCommand::FireWeapon}), 171, 30,
               "01000000 02000000 00 03000000 04000000 17");
    ExpectSent(SendCharSiegeArmsCmd(link, 1, 2, SiegeArmsCommand::Board), 172, 26, "01000000 02000000 00*5 04");
    ExpectSent(SendCharCastleRight(link, 1, 2, kRights), 173, 30, "01000000 02000000 010203 010203 010203 01");
    ExpectSent(SendCharCampRight(link, 1, 2, kRights), 174, 30, "01000000 02000000 010203 010203 010203 01");
    ExpectSent(SendCharTakeMaterial(link, {1, 3, StockDirection::Out, 4, 5}), 203, 24, "01000000 03000000 02 04 0500");
    ExpectSent(SendCharTakeCastleJewel(link, {2, 3, StockDirection::In, 4, 5, 6, 7}), 207, 27,
               "02000000 03000000 01 0400 05 06 0700");
    // The flag kind goes ahead of the value although it is the last argument.
    ExpectSent(SendCharCastleNotice(link, 3, 0, WarFlagKind::Second), 209, 18, "03000000 01 00");
    ExpectSent(SendCharBGRoomList(link), 152, 14, "01 0A");
    ExpectSent(SendCharBGResult(link), 153, 14, "01 0A");
    ExpectSent(SendCharBGMoveZone(link, 2, 1), 154, 16, "0200 01 00");
    ExpectSent(SendCharBGExchange(link, 1, 3, 4), 155, 26, "01000000 03 02 00*4 04000000");
    ExpectSent(SendCharBGCommand(link, 1, 2), 156, 21, "01000000 00*4 02");
}

TEST_F(Requests, MissingValuesSendNothing)
{
    EXPECT_FALSE(SendCharLogin(link, 0, 1, 1));
    EXPECT_FALSE(SendCharLogin(link, 1, 0, 1));
    EXPECT_FALSE(SendCharMove(link, 0, {}, 0, 0));
    EXPECT_FALSE(SendCharAttack(link, {}));
    EXPECT_FALSE(SendCharCastObject(link, 1, 0, {}));
    EXPECT_FALSE(SendCharUseItem(link, 1, 0, 1));
    EXPECT_FALSE(SendCharTakeItem(link, 0, {}));
    EXPECT_FALSE(SendCharRepairItem(link, 0, 1));
    EXPECT_FALSE(SendCharTradeItem(link, {.characterId = 1, .item = Bytes(59)}));
    EXPECT_FALSE(SendCharAdminCmd(link, {.command = AdminCommand::Kick}));
    // FriendByName is accepted for deleting, as in ChatAndCommunity, but not for adding.
    EXPECT_FALSE(SendCharFriendAdd(link, "Bo", FriendListKind::FriendByName));
    // 256 heads are one more than the count's single byte can express.
    EXPECT_FALSE(SendCharGuildListById(link, 1, 0, 0, std::vector<GuildHead>(256)));
    EXPECT_FALSE(SendCharCastleCmd(link, {}));
    EXPECT_FALSE(SendCharRespawnWaitCancel(link, 0));

    // These three return true although a zero id sends nothing, so true does not prove that a
    // request went out. The count below covers them together with the refusals above.
    EXPECT_TRUE(SendCharRespawn(link, 0, RespawnKind::Ordinary, {}, 0));
    EXPECT_TRUE(SendCharRespawnInfo(link, 0));
    EXPECT_TRUE(SendCharRespawnAreaInfo(link, 0, 1));
    EXPECT_EQ(link.count, 0);
}

TEST_F(Requests, TheLinksRefusalIsTheResult)
{
    // The sink counts a request before it answers, so a count of 1 with a false result shows that
    // the request was handed over and the link's answer passed back.
    link.accepts = false;
    EXPECT_FALSE(SendCharLogout(link, 1));
    EXPECT_EQ(link.count, 1);
}
