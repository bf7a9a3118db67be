/*
 * Checks the readers of chat, party, friend, ranking and guild replies against packets with a
 * known byte pattern. Most cases go through CheckReply, which compares fields with their offsets
 * and expects shortened packets to be refused. Chat texts, party updates and rankings are also
 * read directly, because their content depends on the packet's length or on flags inside it. Error
 * 1 marks a refused packet.
 */
#include "client/net/protocol/ChatPackets.h"
#include "client/net/protocol/CommunityPackets.h"
#include "client/net/protocol/FriendPackets.h"
#include "client/net/protocol/GuildListPackets.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/net/protocol/PartyMemberPackets.h"
#include "client/net/protocol/PartyPackets.h"
#include "tests/client/net/protocol/ReplyCheck.h"

using namespace test;

TEST(Replies, ChatTextEndsWithThePacket)
{
    // The last byte is taken as the closing zero whatever it holds, so 'hi!' gives 'hi'. Kind 6
    // has names, and their count of 1 moves the text on by 16 bytes.
    const auto line = ReadCharChat(PacketWith("01000000 1200 06 01 'Ann' 00*13 'hi!'"));
    EXPECT_EQ(line->senderId, 1u);
    EXPECT_EQ(line->language, 18);
    EXPECT_EQ(line->kind, 6);
    EXPECT_EQ(line->text, "hi");
    // Kind 0 has no names, so the count 09 is ignored and the text starts at offset 20.
    EXPECT_EQ(ReadCharChat(PacketWith("00*7 09 'no names' 00"))->text, "no names");
    CheckReply(ReadCharChat, 20, "20:0", FIELDS(r.text), {{19, "00"}});

    CheckReply(ReadCharWhisper, 44, "12:16 28:16 44:0", FIELDS(r.sender, r.recipient, r.text));
    // 224 - 44 - 1 = 179 letters is the longest whisper kept. One letter more is no error: the
    // reply succeeds with an empty text.
    EXPECT_EQ(ReadCharWhisper(PatternPacket(224))->text.size(), 179u);
    const auto tooLong = ReadCharWhisper(PatternPacket(225));
    EXPECT_TRUE(tooLong.Succeeded());
    EXPECT_EQ(tooLong->text, "");

    CheckReply(ReadCharChatBan, 24, "20:1", FIELDS(r.banned), {{20, "00000000"}});
}

TEST(Replies, Party)
{
    CheckReply(ReadCharPartyCmd, 81, "48:16 68:4 72:4 80:1", FIELDS(r.subjectName, r.subjectId, r.value, r.command));
    // Members lie in columns of ten places, not in records: names start at 21 and ids at 21 + 10 *
    // 16 = 181, so member 1 has its name at 37 and its id at 185. The packet has 461 bytes even
    // for two members.
    const auto party = CheckReply(ReadCharPartyInfo, 461, "12:4 16:4 37:16 185:4 225:4 263:2 282:1 295:4 332:1 353:12",
                                  FIELDS(r.partyId, r.leaderId, r.members.at(1).name, r.members[1].id,
                                         r.members[1].place, r.members[1].classId, r.members[1].level,
                                         r.members[1].value, r.members[1].marked, r.members[1].position),
                                  {{20, "02"}, {332, "00"}});
    EXPECT_EQ(party.members.size(), 2u);
    CheckReply(ReadCharPartyMemberState, 21, "12:4 16:4 20:1", FIELDS(r.partyId, r.characterId, r.change));
    // Both lists use records of 18 bytes. Two seekers from offset 18 put the first party at 18 +
    // 36 = 54.
    CheckReply(ReadCharPartyFind, 72, "36:16 52:1 53:1 54:16 70:1 71:1",
               FIELDS(r.seekers.at(1).name, r.seekers[1].level, r.seekers[1].classId, r.parties.at(0).name,
                      r.parties[0].level, r.parties[0].memberCount),
               {{16, "0201"}});
    CheckReply(ReadCharPartyMemberInfo, 53, "16:2 22:4 26:4 30:4 34:2 36:1 37:16",
               FIELDS(r.kind, r.memberId, r.value, r.place, r.classId, r.level, r.name));
    CheckReply(
        ReadCharGuildInfoMessage, 87, "18:1 19:2 21:2 23:4 27:4 31:4 39:16 55:16 71:16",
        FIELDS(r.kind, r.hitPoints, r.mana, r.memberId, r.partyId, r.otherId, r.memberName, r.secondName, r.thirdName));

    // 0B announces 11 members, one more than the columns have places for.
    EXPECT_EQ(ReadCharPartyInfo(PatternPacket(461, {{20, "0B"}})).error, 1);
    // 31 of each are sent and 30 of each are kept. The reader must still step over the dropped
    // seeker, since the parties start at 18 + 31 * 18 = 576.
    const auto crowded = CheckReply(ReadCharPartyFind, 1134, "576:16", FIELDS(r.parties.at(0).name), {{16, "1F 1F"}});
    EXPECT_EQ(crowded.seekers.size(), 30u);
    EXPECT_EQ(crowded.parties.size(), 30u);
    // This reply must have exactly 53 bytes; a longer one is refused too.
    EXPECT_EQ(ReadCharPartyMemberInfo(PatternPacket(54)).error, 1);
}

TEST(Replies, PartyUpdatesCarryOnlyFlaggedFields)
{
    // The first update's flags, 0x0101, bring x and the class, 5 bytes, so the second update
    // starts at 23. Its flags, 0x1FFF, bring all 13 fields, up to the fourth status effect at 63.
    const Bytes packet = PatternPacket(67, {{16, "0101"}, {27, "FF1F"}});
    const auto reply = ReadCharPartyMemberUpdate(packet);
    ASSERT_EQ(reply->updates.size(), 2u);
    const PartyMemberUpdate& few = reply->updates[0];
    ExpectLayout(packet, "12:4 18:4 22:1", BytesOfEach(few.memberId, few.x.value(), few.classId.value()));
    EXPECT_FALSE(few.y || few.level || few.statusEffects[0]);
    const PartyMemberUpdate& all = reply->updates[1];
    ExpectLayout(packet, "37:4 41:2 43:2 45:2 47:2 49:1 63:4",
                 BytesOfEach(*all.z, *all.maxHitPoints, *all.maxMana, *all.hitPoints, *all.mana, *all.level,
                             *all.statusEffects[3]));

    // The flags announce x, but only three of its four bytes are there.
    EXPECT_EQ(ReadCharPartyMemberUpdate(PatternPacket(21, {{16, "0100"}})).error, 1);
    // 100 zero bytes have room for 16 updates of an id and empty flags; the reader stops at ten.
    EXPECT_EQ(ReadCharPartyMemberUpdate(PacketWith("00*100"))->updates.size(), 10u);
    // A lone id and flag word with nothing behind them gives no update.
    EXPECT_EQ(ReadCharPartyMemberUpdate(PacketWith("00*6"))->updates.size(), 0u);
}

TEST(Replies, FriendsAndFame)
{
    CheckReply(ReadCharFriendAdd, 32, "12:16 28:4", FIELDS(r.name, r.characterId));
    CheckReply(
        ReadCharFriendAck, 44, "12:4 16:16 32:4 36:2 38:1 39:4 43:1",
        FIELDS(r.entry.id, r.entry.name, r.entry.value, r.entry.classId, r.entry.level, r.entry.presence, r.change));
    // The size at 34 counts bytes, not entries: 0x46 = 70 is two friends of 35. The list kind at
    // 49 decides the entry size; rejects take 31, hence 0x3E = 62 in the next packet.
    const auto friends =
        CheckReply(ReadCharFriendDB, 120, "85:4 89:4 93:16",
                   FIELDS(r.entries.at(1).id, r.entries[1].flags, r.entries[1].name), {{34, "46000000"}, {49, "05"}});
    const auto rejects = CheckReply(ReadCharFriendDB, 112, "81:4 85:16", FIELDS(r.entries.at(1).id, r.entries[1].name),
                                    {{34, "3E000000"}, {49, "06"}});
    EXPECT_EQ(friends.list, FriendListKind::Friends);
    EXPECT_EQ(rejects.list, FriendListKind::Rejects);
    EXPECT_EQ(ReadCharFriendDB(PatternPacket(50, {{34, "00000000"}, {49, "07"}})).error, 1);

    CheckReply(ReadCharFameInfo, 64, "16:1 21:4 25:4 29:2 31:1 32:16 48:16",
               FIELDS(r.nation, r.fame, r.mileage, r.ranks, r.eventKind, r.firstName, r.secondName));
    // CheckReply does not fit here, because it expects shortened packets to be refused and this
    // reader keeps the entries that are whole.
    const Bytes ranking = PatternPacket(64, {{18, "0200"}});
    const auto page = ReadCharRankingInfo(ranking);
    EXPECT_EQ(page.error, 0);
    ExpectLayout(ranking, "16:1 17:1 42:16 58:4 62:1 63:1",
                 FIELDS(r.classFilter, r.page, r.entries.at(1).name, r.entries[1].score, r.entries[1].level,
                        r.entries[1].classId)(page.body));
    // A count beyond the packet takes the whole entries that are there.
    EXPECT_EQ(ReadCharRankingInfo(PatternPacket(64, {{18, "0300"}})).body.entries.size(), 2u);
    // 63 - 20 = 43 bytes hold one entry of 22 and part of a second, which is dropped.
    EXPECT_EQ(ReadCharRankingInfo(PatternPacket(63, {{18, "0200"}})).body.entries.size(), 1u);
    EXPECT_EQ(ReadCharRankingInfo(PatternPacket(19)).error, 1);
    CheckReply(ReadCharAuthorizePanel, 33, "12:4 16:16 32:1", FIELDS(r.offererId, r.offererName, r.kind));
}

TEST(Replies, Guild)
{
    CheckReply(ReadCharCreateGuild, 32, "12:4 16:4 20:1 21:11", FIELDS(r.founderId, r.guildId, r.nation, r.name));
    CheckReply(ReadCharGuildCmd, 53, "12:4 16:4 20:4 24:11 35:16 51:2",
               FIELDS(r.guildId, r.subjectId, r.value, r.guildName, r.subjectName, r.command));
    CheckReply(ReadCharGuildMark, 457, "12:4 16:4 20:1 21:432 453:4",
               FIELDS(r.characterId, r.guildId, r.mark.present, r.mark.pixels, r.safeGold), {{20, "00"}});
    CheckReply(ReadCharGuildRight, 21, "12:4 16:1 17:4", FIELDS(r.guildId, r.level, r.safeGold));
    CheckReply(ReadCharGuildLevel, 17, "12:4 16:1", FIELDS(r.guildId, r.nation));
    CheckReply(ReadCharMyGuildInfo, 66, "16:50", FIELDS(r.rights));
    CheckReply(ReadCharGuildInfoUpdate, 67, "12:4 16:50 66:1", FIELDS(r.safeGold, r.rights, r.ownRank));
    CheckReply(ReadCharGuildSafe, 45, "12:4 20:4 24:4 28:1 29:16",
               FIELDS(r.actorId, r.safeGold, r.actorGold, r.action, r.actorName));
}

TEST(Replies, GuildLists)
{
    // Two heads of 41 bytes from offset 20 come before one full guild at 102. That guild is a
    // head, one byte, 432 bytes of pixels and two of relations: 41 + 1 + 432 + 2 = 476, which ends
    // at 578.
    CheckReply(
        ReadCharGuildListById, 578, "16:1 17:1 61:4 65:1 66:1 67:2 69:4 73:1 74:1 75:11 86:16 102:4 144:432 576:2",
        FIELDS(r.sortKind, r.page, r.heads.at(1).id, r.heads[1].pagePosition, r.heads[1].nation, r.heads[1].ranking,
               r.heads[1].fame, r.heads[1].level, r.heads[1].memberCount, r.heads[1].name.View(),
               r.heads[1].masterName.View(), r.guilds.at(0).head.id, r.guilds[0].mark.pixels, r.guilds[0].relations),
        {{18, "0201"}});
    // totalCount at 19 does not say how many records follow; byte 20 does. A record takes 38
    // bytes, so the second starts at 21 + 38 = 59.
    CheckReply(ReadCharGuildMemberList, 97, "16:1 17:1 18:1 19:1 59:4 63:16 79:1 80:8 91:1 93:1 94:1 95:1 96:1",
               FIELDS(r.list, r.sortKind, r.page, r.totalCount, r.members.at(1).id, r.members[1].name,
                      r.members[1].state, r.members[1].figures, r.members[1].zone, r.members[1].rank,
                      r.members[1].level, r.members[1].classId, r.members[1].warFlag),
               {{20, "02"}});
    CheckReply(ReadCharGuildList, 51, "12:4 16:4 20:4 24:4 28:1 29:11 40:11",
               FIELDS(r.characterId, r.firstGuildId, r.secondGuildId, r.value, r.kind, r.firstName, r.secondName));
    CheckReply(
        ReadCharGuildHostility, 67, "16:1 19:2 21:11 32:11 55:11 66:1",
        FIELDS(r.page, r.totalCount, r.firstName, r.secondName, r.entries.at(1).guildName, r.entries[1].relation),
        {{18, "02"}});
    // The count takes two bytes, and entries of 6 bytes start at 22.
    CheckReply(ReadCharGuildMemberInfo, 34, "28:4 32:1 33:1",
               FIELDS(r.entries.at(1).guildId, r.entries[1].relations.ours, r.entries[1].relations.theirs),
               {{20, "0200"}});
}
