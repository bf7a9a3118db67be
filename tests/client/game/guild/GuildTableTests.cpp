/*
 * Checks the client's guild table: look-ups, marks that arrive before their guild, relations,
 * changes to single fields, batched requests for missing guilds and notices of removal. Guild
 * builds the sample records, and CPageSink stands where requests would be sent and keeps them for
 * inspection. Every test builds its own table, so none depends on another.
 */
#include "client/game/guild/GuildTable.h"
#include "client/net/protocol/GuildListPackets.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

FullGuildRecord Guild(uint32_t id, std::string_view name, bool withMark = false)
{
    // Value-initialised, so level, nation and both relations start at zero unless a test sets
    // them.
    FullGuildRecord record{};
    record.head.id = id;
    record.head.name.Assign(name);
    record.head.masterName.Assign("Master");
    record.head.fame = 100;
    record.mark.present = withMark;
    // The pixel is written even without a mark, so only the present flag tells the two kinds of
    // record apart.
    record.mark.pixels[0] = 0xf800;
    return record;
}

/// Keeps every request: page byte and the identifiers it carries.
class CPageSink : public CRequestSink
{
public:
    struct Sent
    {
        uint8_t sortKind;
        uint8_t page;
        std::vector<uint32_t> ids;
    };

    // Takes the request apart at once and reports success, so the table under test goes on to its
    // next batch.
    bool SendRequest(const OutgoingRequest& request) override
    {
        EXPECT_EQ(request.command, Command::CharGuildListById);
        const auto& b = request.body;
        // Byte 4 is the sort kind, byte 5 the page and byte 6 the number of entries. Entries start
        // at byte 8 and take 8 bytes each.
        Sent sent{b[4], b[5], {}};
        for (size_t i = 0; i < b[6]; ++i)
        {
            const size_t at = 8 + i * 8;
            // The identifier is the first four bytes of its entry, lowest byte first; for entry 1
            // these are bytes 16 to 19. The cast keeps a high top byte from being shifted into the
            // sign of an int.
            sent.ids.push_back(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
        }
        requests.push_back(sent);
        return true;
    }

    std::vector<Sent> requests;
};

TEST(GuildTable, LookUpsRefuseZeroAndNegativeIdentifiersAndAbsentGuilds)
{
    CGuildTable table;
    table.AddOrUpdateGuild(Guild(7, "Oaks"));
    ASSERT_NE(table.FindGuild(7), nullptr);
    EXPECT_EQ(table.GetGuildName(7), "Oaks");
    EXPECT_EQ(table.GetGuildMark(7), nullptr) << "no mark yet";

    // -7 would find guild 7 if the sign were dropped, and 8 is a valid identifier that is simply
    // not kept.
    for (const int32_t id : {0, -1, -7, 8})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(table.GetGuildName(id), std::nullopt);
        EXPECT_EQ(table.GetGuildMark(id), nullptr);
        EXPECT_FALSE(table.IsHostileGuild(id));
    }
    EXPECT_EQ(table.FindGuild(-7), nullptr);
    EXPECT_EQ(table.FindGuild(static_cast<int32_t>(0x80000007u)), nullptr) << "the pending bit is the caller's";
    // Stripping turns 0x80000007 into 7, so the caller reaches the guild that the raw value above
    // missed.
    EXPECT_EQ(table.FindGuild(static_cast<int32_t>(StripGuildPending(static_cast<int32_t>(0x80000007u)))),
              table.FindGuild(7));
}

TEST(GuildTable, AGuildKnownOnlyByItsMarkHasNoNameUntilItsRecordArrivesAndKeepsItsSprite)
{
    CGuildTable table;
    // Value-initialised, so present starts out false.
    GuildMarkImage mark{};
    EXPECT_FALSE(table.SetGuildMark(3, mark)) << "a mark without its flag";
    EXPECT_FALSE(table.HasGuild(3));

    mark.present = true;
    EXPECT_FALSE(table.SetGuildMark(3, mark)) << "an absent guild is made, and the call still fails";
    ASSERT_TRUE(table.HasGuild(3));
    // An empty name means the guild is kept but its record has not come; an absent guild gives
    // nullopt instead.
    EXPECT_EQ(table.GetGuildName(3), "");
    // The pointer is kept to compare identity later: the update must leave the same sprite object
    // in place, not an equal one.
    const CSpriteRecord* sprite = table.GetGuildMark(3);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->x, kGuildMarkSpriteX);
    EXPECT_EQ(sprite->source.right - sprite->source.left, 18);
    EXPECT_EQ(sprite->source.bottom - sprite->source.top, 12);

    table.AddOrUpdateGuild(Guild(3, "Late", true));
    EXPECT_EQ(table.GetGuildName(3), "Late");
    EXPECT_EQ(table.GetGuildMark(3), sprite) << "an update keeps the sprite";
    EXPECT_EQ(table.FindGuild(3)->wire.head.masterName.View(), "Master");
    // The same call that failed while it had to make the guild succeeds now that the guild is
    // there.
    EXPECT_TRUE(table.SetGuildMark(3, mark));
}

TEST(GuildTable, RelationsCountAsHostileForOneTwoThreeAndFiveOnEitherSide)
{
    CGuildTable table;
    for (uint32_t id = 1; id <= 7; ++id)
        table.AddOrUpdateGuild(Guild(id, "G"));
    // Each entry is an identifier and the relation values of the two sides. Guild 2 is hostile
    // through its second value alone, guild 4 is not because 4 does not count, and guild 7 has no
    // entry. The entry for 99 must not create a guild.
    const std::vector<GuildRelationEntry> entries = {{1, {1, 0}}, {2, {0, 2}}, {3, {3, 0}}, {4, {4, 0}},
                                                     {5, {0, 5}}, {6, {0, 0}}, {99, {1, 1}}};
    table.SetRelations(entries);
    EXPECT_FALSE(table.HasGuild(99));
    const std::vector<bool> hostile = {true, true, true, false, true, false, false};
    for (uint32_t id = 1; id <= 7; ++id)
        EXPECT_EQ(table.IsHostileGuild(static_cast<int32_t>(id)), hostile[id - 1]) << id;

    table.ClearRelations();
    EXPECT_FALSE(table.IsHostileGuild(1));
}

TEST(GuildTable, RelationResultsWriteTheActingSideAndSubKindFiveClearsTheOther)
{
    struct Case
    {
        uint8_t subKind;
        bool ownActed;
        uint8_t ours, theirs;
    };
    // Both sides start at 9, so a 9 in the result marks a side left alone. Sub-kind 1 by the own
    // guild gives 5 and 9; sub-kind 2 by the other gives 9 and 3. Sub-kind 5 works the other way
    // round: the acting side keeps its 9 and the opposite one becomes 0.
    const Case cases[] = {{0, true, 1, 9}, {1, true, 5, 9}, {2, false, 9, 3}, {3, false, 9, 2},
                          {4, true, 1, 9}, {5, true, 9, 0}, {5, false, 0, 9}};
    for (const Case& c : cases)
    {
        // Without the cast the sub-kind would be printed as a character and not as a number.
        SCOPED_TRACE(testing::Message() << int(c.subKind) << " " << c.ownActed);
        CGuildTable table;
        FullGuildRecord other = Guild(4, "Other");
        other.relations = {9, 9};
        table.AddOrUpdateGuild(other);
        EXPECT_TRUE(table.ApplyRelationResult(4, c.subKind, c.ownActed));
        EXPECT_EQ(table.FindGuild(4)->wire.relations.ours, c.ours);
        EXPECT_EQ(table.FindGuild(4)->wire.relations.theirs, c.theirs);
    }
    CGuildTable table;
    EXPECT_FALSE(table.ApplyRelationResult(4, 0, true)) << "absent guild";
}

TEST(GuildTable, SingleChangesTouchOnlyKeptGuilds)
{
    CGuildTable table;
    table.AddOrUpdateGuild(Guild(5, "Ash", true));
    EXPECT_TRUE(table.SetGuildLevel(5, 3));
    EXPECT_TRUE(table.SetGuildNation(5, 2));
    EXPECT_FALSE(table.SetGuildLevel(6, 3));
    EXPECT_FALSE(table.SetGuildNation(6, 2));
    EXPECT_EQ(table.FindGuild(5)->wire.head.level, 3);
    EXPECT_EQ(table.FindGuild(5)->wire.head.nation, 2);

    // A copy, so the new fame reaches the table only through ApplyHead.
    GuildHead head = table.FindGuild(5)->wire.head;
    head.fame = 4321;
    EXPECT_TRUE(table.ApplyHead(head));
    head.id = 6;
    EXPECT_FALSE(table.ApplyHead(head)) << "a page's short record does not create a guild";
    EXPECT_FALSE(table.HasGuild(6));
    EXPECT_EQ(table.FindGuild(5)->wire.head.fame, 4321u);
    // The head carries no mark, so applying one must leave the mark already kept.
    EXPECT_NE(table.GetGuildMark(5), nullptr);

    EXPECT_FALSE(table.RemoveGuild(6));
    EXPECT_TRUE(table.RemoveGuild(5));
    EXPECT_FALSE(table.HasGuild(5));
    table.AddOrUpdateGuild(Guild(8, "Elm"));
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0u);
}

TEST(GuildTable, MissingGuildsGoOutInAscendingBatchesOfTen)
{
    struct Case
    {
        uint32_t missing;
        std::vector<size_t> batches;
    };
    // 9 and 10 lie on either side of a full batch, where an empty second request could slip in,
    // and 21 needs a third page for a single guild.
    for (const Case& c : {Case{9, {9}}, Case{10, {10}}, Case{15, {10, 5}}, Case{21, {10, 10, 1}}})
    {
        SCOPED_TRACE(c.missing);
        CGuildTable table;
        table.AddOrUpdateGuild(Guild(1000, "Known"));
        // Guild 1000 is wanted but already kept, so it must not appear in a request.
        std::set<uint32_t> ids = {1000};
        for (uint32_t i = 0; i < c.missing; ++i)
            ids.insert(900 - i);
        CPageSink sink;
        EXPECT_TRUE(table.RequestMissingGuilds(sink, 0x55, ids));
        ASSERT_EQ(sink.requests.size(), c.batches.size());
        // The lowest missing identifier. With 15 missing it is 886: page 0 carries 886 to 895 and
        // page 1 carries 896 to 900. The value runs on across pages, so a gap or a repeat between
        // them fails too.
        uint32_t expected = 900 - c.missing + 1;
        for (size_t page = 0; page < c.batches.size(); ++page)
        {
            EXPECT_EQ(sink.requests[page].sortKind, kGuildSortById);
            EXPECT_EQ(sink.requests[page].page, page);
            ASSERT_EQ(sink.requests[page].ids.size(), c.batches[page]);
            for (const uint32_t id : sink.requests[page].ids)
                EXPECT_EQ(id, expected++);
        }
    }
    CGuildTable table;
    table.AddOrUpdateGuild(Guild(1, "Only"));
    CPageSink sink;
    // With no identifiers, or only kept ones, nothing is sent and the call returns false.
    EXPECT_FALSE(table.RequestMissingGuilds(sink, 0x55, {}));
    EXPECT_FALSE(table.RequestMissingGuilds(sink, 0x55, {1}));
    EXPECT_TRUE(sink.requests.empty());
}

TEST(GuildTable, EveryRecordIsAnnouncedBeforeItGoesAndIsNotFoundAfterwards)
{
    CGuildTable table;
    std::vector<uint32_t> gone;
    // The listener looks the guild up in the table while it is being told, so a record may be
    // taken out only after the call returns.
    table.SetRemovalListener([&](const CGuildRecord& record) {
        gone.push_back(record.wire.head.id);
        EXPECT_NE(table.FindGuild(static_cast<int32_t>(record.wire.head.id)), nullptr) << "still there when told";
    });
    for (const uint32_t id : {3u, 1u, 2u})
        table.AddOrUpdateGuild(Guild(id, "Oaks"));
    EXPECT_TRUE(table.RemoveGuild(1));
    // A second removal finds nothing and must not announce again; guild 1 appears once in the list
    // below.
    EXPECT_FALSE(table.RemoveGuild(1));
    EXPECT_EQ(table.FindGuild(1), nullptr);
    EXPECT_EQ(table.GetGuildName(1), std::nullopt);
    table.Clear();
    // The guilds went in as 3, 1, 2. Guild 1 is removed by itself, then Clear announces 2 and 3 in
    // ascending order.
    EXPECT_EQ(gone, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(table.FindGuild(2), nullptr);
    EXPECT_EQ(table.GetCount(), 0u);
}

TEST(GuildTable, ANameThatFillsItsFieldLosesTheLastByte)
{
    CGuildTable table;
    // The name has eleven characters and ten come back.
    table.AddOrUpdateGuild(Guild(4, "ElevenChars"));
    EXPECT_EQ(table.GetGuildName(4), "ElevenChar");
}

TEST(GuildTable, LevelsBeyondFourHaveNoMaximum)
{
    // 0 and 4 are the ends of the range that has a maximum, and 5 is the first level past it,
    // answered with nullopt and not with a number.
    EXPECT_EQ(GetGuildMaxMembers(0), 10);
    EXPECT_EQ(GetGuildMaxMembers(4), 50);
    EXPECT_EQ(GetGuildMaxMembers(5), std::nullopt);
}

} // namespace
