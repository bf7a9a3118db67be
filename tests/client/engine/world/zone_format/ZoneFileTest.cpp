/*
 * Checks the zone file parser against a small file spelled out as hex text, one string per
 * section, which is joined behind a header, turned into bytes and parsed. The result is compared
 * with a zone built in code, so the text and that zone have to change together. Further tests swap
 * or cut sections to settle which files are refused and which of several records wins. Scrambling
 * and the separate grass table have tests of their own.
 */
#include "client/engine/world/format/ZoneFile.h"

#include "client/engine/world/format/GrassTable.h"
#include "common/base/Installation.h"
#include "tests/support/Hex.h"
#include "tools/sample/writers/ZoneWriter.h"

#include <gtest/gtest.h>

namespace
{
using test::Hex;

// In this text a star repeats a byte, quotes hold characters, and numbers are little-endian:
// 2A000000 is 42, the next house value.
const std::string kHeader = "EE*256 2A000000 01000000 02000000 03000000 ";
const std::string kNone = "00000000 ";
const std::string kOne = "01000000 ";
const std::string kOneAt3And11 = kOne + "03000000 0B000000 ";
const std::string kOneTwoThree = "0000803F 00000040 00004040 ";
// A matrix of 16 floats, 64 bytes: ones on the diagonal and the translation 1, 2, 3 in the last
// row.
const std::string kPlacement = "0000803F 00*16 0000803F 00*16 0000803F 00*4 " + kOneTwoThree + "0000803F ";
constexpr SectorCell kCell{3, 11};

/// With leftovers after the terminator.
std::string Name(const std::string& text, size_t size = 256)
{
    // The field fills exactly size bytes: "pool" in 50 is 4 characters, a zero and 45 leftovers.
    // The text must be shorter than size, or the subtraction wraps round.
    return "'" + text + "' 00 CC*" + std::to_string(size - text.size() - 1) + " ";
}

/// The heights, then sections 1 to 10, with one record each.
std::vector<std::string> Sections()
{
    // The heights take 4 + 4 + 252 + 4 + 16636 = 16900 bytes, which are 65 x 65 floats. The value
    // 3 is float 65, the first of the second row.
    return {
        kOneAt3And11 + "0000803F 00000040 00*252 00004040 00*16636 ",
        kOneAt3And11 + kOneTwoThree + "00008040 0000A040 07 44332211 ",
        kOneAt3And11 + Name("c0") + Name("d0") + Name("c1") + Name("d1") + Name("c2") + Name(""),
        kOneAt3And11 + kOneTwoThree + kOne + "00*16 09000000 ",
        kOneAt3And11 + kOne + kPlacement + "07000000 " + Name("out") + Name("mid") + Name("in") + "41*256 ",
        kOne + Name("a") + Name("b") + Name("c") + Name("d") + kOne + Name("e") + "05000000 " + kPlacement + "01 02 " +
            kOne + Name("f") + "06000000 " + kPlacement + "03000000 04000000 ",
        kOneAt3And11 + "03000000 05 01 02  06 40 00  09 01 02 ",
        kOneAt3And11 + kOne + "08000000 " + Name("rock") + kPlacement + "00 00 ",
        kOneAt3And11 + kOne + kOneTwoThree + "0000B442 00*8 " + Name("fire"),
        kOneAt3And11 + kOne + "05000000 " + kOneTwoThree + Name("pool", 50) +
            "0000803F 00*192 00000040 03000000 00*72 04000000 05000000 06000000 ",
        kOneAt3And11 + kOne + kOneTwoThree + "00007F43 00*8 0000C842 01000000 02000000 0000003F 03000000 " +
            Name("TL") + "00002041 ",
    };
}

Bytes FileOf(const std::vector<std::string>& sections)
{
    std::string text = kHeader;
    for (const std::string& section : sections)
        text += section;
    return Hex(text);
}

ZoneFile ExpectedZone()
{
    const CVector3 position{1, 2, 3};
    const CMatrix placement = MatrixTranslation(position);

    ZoneFile zone;
    zone.nextHouseValue = 42;
    zone.reserved = {1, 2, 3};
    SectorHeights& heights = zone.heights[kCell].heights;
    heights[SampleIndex(0, 0)] = 1;
    heights[SampleIndex(1, 0)] = 2;
    heights[SampleIndex(0, 1)] = 3;
    zone.water[kCell] = {.left = 1, .nearEdge = 2, .width = 3, .depth = 4, .height = 5, .flag = 7, .color = 0x11223344};
    zone.textureLayers[kCell].layers = {{{"c0", "d0"}, {"c1", "d1"}, {"c2", ""}}};
    zone.flowStrips[kCell] = {1, 2, 3, {{0, 0, 0, 0, 9}}};
    // The spare name has no terminator in the file, so all 256 characters are taken and none
    // beyond.
    zone.houses[kCell].houses = {{placement, 7, "out", "mid", "in", std::string(256, 'A')}};
    zone.compounds = {{{"a", "b", "c", "d"}, {{"e", 5, placement, {1, 2}}}, {{"f", 6, placement, {3, 4}}}}};
    // The file lists kinds 5, 6 and 9. The 9 stands on the same square as the 5 and takes its
    // place in the list.
    zone.trees[kCell].trees = {{.kind = 9, .i = 1, .j = 2}, {.kind = 6, .i = 64, .j = 0}};
    // Both flag bytes are 0 in the file and read as true.
    zone.objects[kCell].objects = {{8, "rock", placement, true, true}};
    zone.effectScripts[kCell].scripts = {{position, {90, 0, 0}, "fire"}};
    CMapEffectObjectDesc pool{MapEffectKind::WaterGrid, position, "pool", {1}, {3}, {5, 6}};
    pool.a.back() = 2;
    pool.b.back() = 4;
    zone.effectObjects[kCell].objects = {pool};
    zone.zoneEffects[kCell].entries = {{position, {255, 0, 0}, 100, {1, 2}, 0.5f, 3, "TL", 10}};
    return zone;
}

TEST(ZoneFile, ReadsEverySection)
{
    EXPECT_TRUE(ParseZoneFile(FileOf(Sections())) == ExpectedZone());
}

TEST(ZoneFile, TheSampleWriterAndScramblerAreItsInverse)
{
    ZoneFile zone = ExpectedZone();
    zone.houses[kCell].houses[0].spareName = "spare";
    Bytes file = sample::ScrambleZoneFile(sample::WriteZoneFile(zone));
    EXPECT_FALSE(ParseZoneFile(file));

    DescrambleZoneFile(file);
    EXPECT_TRUE(ParseZoneFile(file) == zone);
}

TEST(ZoneFile, DescramblingSubtractsTheCounterBeforeTheKey)
{
    // The first 256 bytes stay as they are. Then the counter goes 0, 1, 2 and starts over together
    // with the key: 0x00 - 1 wraps to 0xFF, 0x10 - 2 is 0x0E, and the fourth byte is treated like
    // the first.
    Bytes file = Hex("55*256 10 00 10 10");
    DescrambleZoneFile(file);

    const auto& key = kInstallation.zoneKey;
    Bytes expected = Hex("55*256");
    for (const int byte : {0x10 ^ key[0], 0xFF ^ key[1], 0x0E ^ key[2], 0x10 ^ key[0]})
        expected.push_back(static_cast<uint8_t>(byte));
    EXPECT_EQ(file, expected);
}

TEST(ZoneFile, ZoneEffectsAreOptional)
{
    // Nothing, a cut-off count, and counts of 0, 100 and 0xFFFFFFFF without records all read as no
    // zone effects.
    for (const char* ending : {"", "01 00 00", "00000000", "64000000", "FFFFFFFF"})
    {
        std::vector<std::string> sections = Sections();
        sections.back() = ending;
        const auto zone = ParseZoneFile(FileOf(sections));
        ASSERT_TRUE(zone) << ending;
        EXPECT_TRUE(zone->zoneEffects.empty());
        EXPECT_EQ(zone->effectObjects.size(), 1u);
    }
}

TEST(ZoneFile, ChoosesAmongTheRecordsOfASector)
{
    const auto water = [](const std::string& cell, const std::string& flag) {
        return cell + " 00*20 " + flag + " 00*4 ";
    };
    std::vector<std::string> sections(10, kNone);
    // Of two height records for one sector the first wins, but of two water records the last, with
    // flag 2. Water at 12 or -1 is outside the grid and is dropped without refusing the file.
    sections[0] = "02000000 00*8 0000803F 00*16896 00*8 00000040 00*16896 ";
    sections[1] = "04000000 " + water("00*8", "01") + water("00*8", "02") + water("0C000000 00000000", "03") +
                  water("00000000 FFFFFFFF", "04");

    const auto zone = ParseZoneFile(FileOf(sections));
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->heights.at({0, 0}).heights[0], 1);
    ASSERT_EQ(zone->water.size(), 1u);
    EXPECT_EQ(zone->water.at({0, 0}).flag, 2);
}

TEST(ZoneFile, RefusesDamage)
{
    const Bytes whole = FileOf(Sections());
    const size_t lastSection = whole.size() - Hex(Sections().back()).size();
    for (size_t size = 0; size < whole.size(); size += 37)
    {
        // A cut within the optional section's count still leaves a readable file, but after the
        // count of 1 its record has to be whole.
        const bool endsBeforeZoneEffects = size >= lastSection && size < lastSection + 4;
        EXPECT_EQ(ParseZoneFile(ByteView(whole).first(size)).has_value(), endsBeforeZoneEffects) << size;
    }

    // The other cases are counts that no data follows: -1, 0x7FFFFFFF and 0x80000000, the last
    // negative when signed.
    const std::pair<size_t, std::string> kCases[] = {
        {0, kOneAt3And11 + "0000C07F 00*16896 "}, // A height that is no number.
        {1, "FFFFFFFF "},
        {4, kOneAt3And11 + "FFFFFF7F "},
        {5, "FFFFFF7F "},
        {6, kOneAt3And11 + "00000080 "},
    };
    for (const auto& [section, text] : kCases)
    {
        std::vector<std::string> sections = Sections();
        sections[section] = text;
        EXPECT_FALSE(ParseZoneFile(FileOf(sections))) << section;
    }
}

TEST(GrassTable, FindsSquaresWithinTheirSectorAndTakesFilesOfAnyLength)
{
    GrassTable table;
    table.Assign(Bytes(70000, 0x90));
    EXPECT_EQ(table.At(kSectorSize - 1, kSectorSize - 1), 0x90);
    EXPECT_EQ(table.At(-1, 0), 0);

    table.Assign(Hex("00*256 00 00 81"));
    // Byte 258 is square 2 of row 1, at 256 squares a row. At 247 units into the sector square 2
    // has begun, at 246 it has not; whole sectors are taken off first.
    EXPECT_EQ(table.At(4 * kSectorSize + 247, kSectorSize + 124), 0x81);
    EXPECT_EQ(table.At(4 * kSectorSize + 246, kSectorSize + 124), 0);
    EXPECT_EQ(table.At(kSectorSize - 1, kSectorSize - 1), 0);
}
} // namespace
