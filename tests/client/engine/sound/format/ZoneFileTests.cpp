/*
 * Checks the parsers of the ambience and music files of a zone and the lookups that lead from a
 * world position to a sound. LocateOnMap turns a position into a cell and a pixel index,
 * FindRecordAt picks the record of that cell and reads its pixel, and the pixel's colour selects a
 * group or an entry. Small files written out as text serve for the exact checks and for damaged
 * variants; the last test runs over the sample install.
 */
#include "client/engine/sound/format/AmbienceFile.h"
#include "client/engine/sound/format/BgmFile.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

using namespace testing;
using test::Hex;

namespace
{
// Hex turns this text into bytes: digits as they stand, quoted text as characters, and a byte with
// *n repeated n times. A name fills 260 bytes with its zeros, 3 + 257 for 'map', and the pixel map
// takes 4 + 65532 = 128 * 128 * 4.
const std::string kAmbience = "01000000 02000000 03000000 'map' 00*257 11223380 00*65532 "
                              "01000000 AA000000 11223300 02000000 0000803F 00*8 000080BF 00*8 "
                              "01000000 EE*8 'day.ogg' 00*253 02000000 05000000 'a.wav' 06000000 'bb.ogg' 1E000000";

// The first and third records share cell (2, 3). In the third, both types come first, then both
// colours, then both names, so its first entry is type 4, colour 0x0B and 'ogg'.
const std::string kMusic = "03000000 "
                           "02000000 03000000 'old' 00*257 01000000 00*65536 01000000 0A000000 'a.ogg' 00*255 "
                           "03000000 02000000 'far' 00*257 00000000 00*65536 "
                           "02000000 03000000 'new' 00*257 02000000 0B000080 00*65532 "
                           "04000000 09000000 0B000000 0A000000 'ogg' 00*257 'c.ogg' 00*255";

/// The first pixel of cell (2, 3).
constexpr CVector3 kCorner{2 * 31507, 0, 4 * 31507 - 1};

Bytes Altered(std::string file, std::string_view from, std::string_view to)
{
    // Only the first match is replaced. A pattern that does not occur makes replace throw, so a
    // case cannot pass by testing the intact file.
    return Hex(file.replace(file.find(from), from.size(), to));
}
} // namespace

TEST(RegionMap, LocatesCellAndPixel)
{
    // Rows count down from the far z edge, so z = 0 lies in row 127. Positions count in whole
    // units: 246.9 is taken as 246, and 246 * 128 / 31507 is still 0, while 247 gives 1 and so row
    // 126.
    const auto expect = [](float x, float z, ZoneCell cell, size_t row, size_t column) {
        EXPECT_THAT(LocateOnMap({x, -5, z}), Optional(FieldsAre(cell, row * 128 + column))) << x << ", " << z;
    };
    expect(0, 0, {0, 0}, 127, 0);
    expect(246.9f, 247, {0, 0}, 126, 0);
    expect(31506.9f, 31506.9f, {0, 0}, 0, 127);
    expect(31507, 3 * 31507 + 15754, {1, 3}, 63, 0);

    // Small negative values must not be cut to 0 and land in the first cell, and 3e9 is more than
    // a 32-bit int holds.
    for (const float outside : {-0.5f, -300.0f, -31506.0f, -40000.0f, 3e9f, NAN})
    {
        EXPECT_FALSE(LocateOnMap({outside, 0, 100})) << outside;
        EXPECT_FALSE(LocateOnMap({100, 0, outside})) << outside;
    }
}

TEST(AmbienceFile, GivesTheSoundsOfARegion)
{
    const auto records = ParseAmbienceFile(Hex(kAmbience));
    ASSERT_TRUE(records);
    // With x and z swapped the position falls in cell (3, 2), which has no record.
    EXPECT_FALSE(FindRecordAt(*records, {kCorner.z, 0, kCorner.x}));
    const auto hit = FindRecordAt(*records, kCorner);
    ASSERT_TRUE(hit);
    // The volume is the top byte of the pixel, 0x80 here.
    EXPECT_FLOAT_EQ(LoopVolume(hit->pixel), 128 / 255.0f);

    const AmbienceGroup* group = hit->record->FindGroup(hit->pixel);
    ASSERT_TRUE(group);
    // The group answers to 0xAA as well as to the pixel's 0x332211, and the top byte plays no part
    // in the match.
    EXPECT_EQ(hit->record->FindGroup(0xFF0000AA), group);
    EXPECT_EQ(hit->record->FindGroup(0xAB), nullptr);
    // The hours run from 6 inclusive to 18 exclusive.
    EXPECT_THAT(group->SoundsAt(6), Pointee(FieldsAre("day.ogg", ElementsAre("a.wav", "bb.ogg"), 30)));
    EXPECT_EQ(group->SoundsAt(5.99f), nullptr);
    EXPECT_EQ(group->SoundsAt(18), nullptr);
    EXPECT_EQ(group->NearestPosition({0.1f, 0, 0}), (CVector3{1, 0, 0}));
    EXPECT_EQ(group->NearestPosition({0, 5, 0}), (CVector3{-1, 0, 0})) << "the later of two that are equally near";
}

TEST(AmbienceFile, RejectsMalformedFiles)
{
    // The damages are counts that are negative, too high by one or huge, names that fill their
    // field without a closing zero, and a last number that is a byte short.
    const std::pair<const char*, const char*> damages[] = {
        {"01000000 02000000", "FFFFFFFF 02000000"},
        {"01000000 02000000", "02000000 02000000"},
        {"'map' 00*257", "41*260"},
        {"01000000 AA", "FFFFFF7F AA"},
        {"02000000 0000803F", "00000080 0000803F"},
        {"01000000 EE", "00000010 EE"},
        {"'day.ogg' 00*253", "41*260"},
        {"02000000 05", "FFFFFF3F 05"},
        {"05000000 'a.wav'", "04010000 41*260"},
        {"1E000000", "1E0000"},
    };
    for (const auto& [from, to] : damages)
        EXPECT_FALSE(ParseAmbienceFile(Altered(kAmbience, from, to))) << to;
}

TEST(BgmFile, MergesTheRecordsOfOneCell)
{
    const auto records = ParseBgmFile(Hex(kMusic));
    ASSERT_TRUE(records);
    // Three records become two. The merged one has the image of the later record and the entries
    // of both, 1 + 2.
    EXPECT_EQ(records->size(), 2u);
    const auto hit = FindRecordAt(*records, kCorner);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->record->map.imageName, "new");
    EXPECT_EQ(hit->record->entries.size(), 3u);

    ASSERT_THAT(hit->record->FindEntry(hit->pixel), Pointee(FieldsAre(MusicType{4}, 0x0B, "ogg")));
    // Both merged records have an entry for 0x0A, and the one from the earlier record is found.
    ASSERT_THAT(hit->record->FindEntry(0x0A), Pointee(FieldsAre(MusicType{1}, 0x0A, "a.ogg")));
    EXPECT_EQ(hit->record->FindEntry(0x0A)->EntryEffect(), "a.esf");
    // A name without a dot, such as 'ogg', has no extension to exchange and gives no effect file.
    EXPECT_EQ(hit->record->FindEntry(0x0B)->EntryEffect(), "");
}

TEST(BgmFile, RejectsMalformedFiles)
{
    const std::pair<const char*, const char*> damages[] = {
        {"03000000 02", "FFFFFFFF 02"},         {"03000000 02", "04000000 02"}, {"'far' 00*257", "41*260"},
        {"00*257 01000000", "00*257 FFFFFFFF"}, {"'a.ogg' 00*255", "41*260"},   {"'c.ogg' 00*255", "'c.ogg' 00*254"},
    };
    for (const auto& [from, to] : damages)
        EXPECT_FALSE(ParseBgmFile(Altered(kMusic, from, to))) << to;
}

TEST(MusicType, DecidesWhatIsCalmAndWhatStops)
{
    std::vector<int> calm, stopping, background;
    // The range starts one below the first type, and -1 must turn up in none of the three lists.
    for (int type = -1; type <= 14; ++type)
    {
        const MusicRule rule = RuleOf(MusicType{type});
        if (rule.isCalm)
            calm.push_back(type);
        if (rule.play == MusicPlay::Stop)
            stopping.push_back(type);
        if (rule.isBackground)
            background.push_back(type);
    }
    EXPECT_THAT(calm, ElementsAre(0, 1, 4, 5, 10));
    EXPECT_THAT(stopping, ElementsAre(4, 10, 11, 12, 13, 14));
    EXPECT_THAT(background, ElementsAre(9, 12));
}

TEST(SampleZoneSound, NamesOnlyFilesThatExist)
{
    const auto path = [](const std::string& name) { return test::SampleInstall("SOUND\\" + name); };
    for (const int zone : {1, 2, 4, 5, 6, 7, 8, 9, 12})
    {
        const std::string name = "Zone" + std::to_string(zone);
        // A file that is absent or does not parse makes value() throw, which fails the test.
        const auto ambience = ParseAmbienceFile(ReadWholeFile(path("Amb\\" + name + ".amb")).value()).value();
        const auto music = ParseBgmFile(ReadWholeFile(path("Bgm\\" + name + ".bgm")).value()).value();

        std::vector<std::string> files;
        for (const AmbienceGroup& group : ambience.at(0).groups)
        {
            for (const AmbienceSounds& sounds : group.sounds)
            {
                files.push_back(path("Amb\\" + sounds.loopFile));
                for (const std::string& oneShot : sounds.oneShots)
                    files.push_back(path("Amb\\" + oneShot));
            }
        }
        for (const BgmEntry& entry : music.at(0).entries)
            files.push_back(path("Bgm\\" + entry.file));
        // Each also holds for an empty list, hence the check that there are names at all.
        EXPECT_THAT(files, AllOf(Not(IsEmpty()), Each(Truly(FileExists))));
    }
}
