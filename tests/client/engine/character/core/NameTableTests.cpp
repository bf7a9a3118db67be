/*
 * Checks the tables that turn names into ids and back, and the map that ties such ids to file
 * paths. An id holds its table's number in the low 14 bits and the entry's place, counted from 1,
 * above them. Loading a map interns its names in the table passed in, so paths are looked up with
 * ids from that same table.
 */
#include "client/engine/character/core/NameFileMap.h"
#include "client/engine/character/core/NameTable.h"
#include "common/base/TextTokenizer.h"

#include <gmock/gmock.h>

TEST(NameTable, TheNineTablesAreNumberedInTheirOrder)
{
    CY3DNameTables& names = Y3DNames();
    const CY3DNameTable* tables[] = {&names.skeletonParts,  &names.motionSheets, &names.motions,
                                     &names.fileNames,      &names.slots,        &names.outfitSets,
                                     &names.attachmentSets, &names.events,       &names.spare};
    for (int number = 1; const CY3DNameTable* table : tables)
        EXPECT_EQ(table->GetTableNumber(), number++);
}

TEST(NameTable, NamesDifferingInCaseShareTheFirstForm)
{
    CY3DNameTable table;
    const Y3DId hand = table.Intern("Hand");
    EXPECT_EQ(table.Intern("HAND"), hand);
    EXPECT_EQ(table.Find("hAnD"), hand);
    EXPECT_EQ(table.GetName(hand), "Hand");

    const Y3DId foot = table.Intern("FOOT");
    EXPECT_EQ(hand & 0x3FFF, table.GetTableNumber());
    EXPECT_EQ(hand >> 14, 1);
    EXPECT_EQ(foot >> 14, 2);
    EXPECT_EQ(table.GetCount(), 2);
}

TEST(NameTable, UnknownNamesAndIdsGiveNothing)
{
    CY3DNameTable table;
    CY3DNameTable other;
    const Y3DId known = other.Intern("HEAD");
    // The cast picks the const char* overload.
    EXPECT_EQ(table.Find(static_cast<const char*>(nullptr)), kNullId);
    EXPECT_EQ(table.Find("HEAD"), kNullId);
    EXPECT_EQ(table.GetName(kNullId), "");
    // The id belongs to another table, so its low bits do not match here.
    EXPECT_EQ(table.GetName(known), "");
    // Entry 1 plus 5 gives entry 6 in a table of one name.
    EXPECT_EQ(table.GetName(table.Intern("x") + (5 << 14)), "");
}

namespace
{
bool LoadMap(CY3DNameFileMap& map, std::string_view text, std::string_view folder, CY3DNameTable& names)
{
    CTextTokenizer tokens;
    return tokens.OpenBytes(ToBytes(text)) && map.Load(tokens, folder, names);
}
} // namespace

TEST(NameFileMap, JoinsTheFolderAndStopsAtARepeatedName)
{
    CY3DNameTable names;
    CY3DNameFileMap map;
    // STEP repeats step, so loading stops and fails there. The two entries before it stay, and
    // "last" is not read.
    EXPECT_FALSE(LoadMap(map, "step foot.wav\nswing \"a b.wav\"\nSTEP other.wav\nlast x.wav\n", "Sound", names));
    EXPECT_EQ(map.Get(names.Find("STEP")), "Sound/foot.wav");
    EXPECT_EQ(map.GetPath(names.Find("swing")), "Sound/a b.wav");
    EXPECT_EQ(map.Get(names.Find("last")), "");
    EXPECT_EQ(map.GetCount(), 2u);

    CY3DNameFileMap kept;
    EXPECT_TRUE(LoadMap(kept, "a 1.wav", "Sound\\", names));
    // A folder that already ends in a backslash gets no slash added.
    EXPECT_EQ(kept.Get(names.Find("a")), "Sound\\1.wav");
    // A name without a path is refused.
    EXPECT_FALSE(LoadMap(kept, "b", "Sound\\", names));
}

TEST(NameFileMap, AnEmptyFileFails)
{
    CY3DNameTable names;
    CY3DNameFileMap map;
    EXPECT_FALSE(map.Load("no such file", "Sound", names));
    EXPECT_FALSE(LoadMap(map, "", "Sound", names));
    EXPECT_EQ(map.GetCount(), 0u);
}
