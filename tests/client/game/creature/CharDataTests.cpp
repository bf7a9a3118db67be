/*
 * Checks how the manager owns character records: it hands out plain pointers, finds records by
 * identifier, keeps released ones for reuse and edits them in place. Serial numbers tell a record
 * taken into use anew from one that was there already, as they go up with each new listing.
 */
#include "client/game/creature/CharDataManager.h"

#include <gmock/gmock.h>

namespace
{
std::unique_ptr<CharData> Record(uint32_t id, const char* name = "")
{
    auto record = std::make_unique<CharData>();
    record->id = id;
    record->name = name;
    return record;
}
} // namespace

TEST(CharDataRecords, AListedIdentifierKeepsItsRecordAndItsData)
{
    CCharDataManager records;
    CharData* first = records.Add(Record(5, "first"));
    EXPECT_EQ(first->serial, 1);
    // The second record is dropped, not merged: the caller gets the listed one back, and no serial
    // number is spent.
    CharData* again = records.Add(Record(5, "second"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->name, "first");
    EXPECT_EQ(records.GetRecordCount(), 1u);
}

TEST(CharDataRecords, KeepsReleasedRecordsUpToThirtyAndReusesTheFirst)
{
    CCharDataManager records;
    for (uint32_t id = 1; id <= 30; ++id)
        records.Add(Record(id));
    // With thirty records or fewer, release only hides the record from the search by identifier;
    // the count stays at 30.
    records.Release(3);
    EXPECT_EQ(records.GetCharData(3), nullptr);
    EXPECT_EQ(records.GetRecordCount(), 30u);
    ASSERT_NE(records.GetCharDataByName(""), nullptr); // inactive records are found by name too

    // The released record takes the new identity and the next serial, 31, so the list does not
    // grow.
    CharData* reused = records.Add(Record(77, "new"));
    EXPECT_EQ(reused->serial, 31);
    EXPECT_EQ(records.GetRecordCount(), 30u);
    EXPECT_EQ(records.GetCharData(77), reused);
    EXPECT_EQ(records.GetCharData(3), nullptr);

    // Beyond thirty a released record is destroyed.
    records.Add(Record(100));
    ASSERT_EQ(records.GetRecordCount(), 31u);
    records.Release(100);
    EXPECT_EQ(records.GetRecordCount(), 30u);
    // Identifier 100 took serial 32 and was destroyed, so listing it again makes a new record with
    // 33.
    EXPECT_EQ(records.Add(Record(100))->serial, 33);
}

TEST(CharDataRecords, ResetsARecordForAnotherRace)
{
    CCharDataManager records;
    CharData* record = records.Add(Record(9, "old"));
    record->standing = {.fame = 4, .guildId = 8, .partyId = 2, .secondGuildId = 6, .standingValue = 1};
    record->vitals.hitPoints = 40;
    record->targetId = 12;
    // The same pointer comes back, so holders of the record see the reset. The second guild
    // survives it, while the first guild, the hit points and the target are cleared.
    ASSERT_EQ(records.ResetCharData(9, 1), record);
    EXPECT_EQ(record->name, "");
    EXPECT_EQ(record->identity.nation, 2);
    EXPECT_EQ(record->identity.classId, 17);
    EXPECT_EQ(record->identity.sex, 1);
    EXPECT_EQ(record->standing.guildId, 0u);
    EXPECT_EQ(record->standing.secondGuildId, 6u);
    EXPECT_EQ(record->vitals.hitPoints, 0u);
    EXPECT_EQ(record->targetId, -1);
    EXPECT_EQ(records.ResetCharData(10, 0), nullptr);
}

TEST(CharDataRecords, RenumbersAParty)
{
    CCharDataManager records;
    records.Add(Record(1))->standing.partyId = 4;
    records.Add(Record(2))->standing.partyId = 5;
    // Records are matched by party, not by character: only the one in party 4 moves to 9.
    records.ReplacePartyId(4, 9);
    EXPECT_EQ(records.GetCharData(1)->standing.partyId, 9u);
    EXPECT_EQ(records.GetCharData(2)->standing.partyId, 5u);
}
