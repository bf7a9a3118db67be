/*
 * Loads, queries and edits a zone through the map storage and compares the outcome with a zone
 * built in memory. The fixture points the data paths at a temporary folder, into which the tests
 * write zone files in plain or scrambled form; tests that need no file hand the zone over with
 * SetZone. Records are looked up by world position, one per sector.
 */
#include "client/engine/world/zone/MapStorage.h"

#include "client/engine/graphics/DataPaths.h"
#include "common/platform/RenderOption.h"
#include "tests/support/Environment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ObservedBoxes.h"
#include "tools/sample/writers/ZoneWriter.h"

#include <gtest/gtest.h>

namespace
{
class MapStorage : public testing::Test
{
protected:
    MapStorage()
    {
        SetDataPaths(m_folder.Path());
        m_zone.nextHouseValue = 70;
        m_zone.water[{0, 0}].height = 1;
        m_zone.water[{3, 11}].height = 2;
        m_zone.textureLayers[{0, 0}].layers = {{{"a.dds", "b.dds"}, {"c.dds", "d.dds"}, {"e.dds", "f.dds"}}};
    }
    // The render options are global, so a test that turns layers off must not leave them so for
    // the next.
    ~MapStorage() override { GetRenderOption() = {}; }

    test::CTempFolder m_folder;
    ZoneFile m_zone;
    CMapStorage m_storage;
};

TEST_F(MapStorage, LoadsBothFormsAndFindsRecordsByPosition)
{
    const Bytes plain = sample::WriteZoneFile(m_zone);
    ASSERT_TRUE(m_storage.LoadScrambled(m_folder.Write("Zone3.y3s", sample::ScrambleZoneFile(plain))));
    EXPECT_TRUE(m_storage.GetZone() == m_zone);
    ASSERT_TRUE(m_storage.Load(m_folder.Write("Zone15.y3s", plain)));
    EXPECT_TRUE(m_storage.GetZone() == m_zone);

    // A position slightly below zero still finds sector 0, and the last unit before 4 *
    // kSectorSize still belongs to sector 3.
    EXPECT_EQ(m_storage.GetWaterRecord(-100, 0)->height, 1);
    EXPECT_EQ(m_storage.GetWaterRecord(4 * kSectorSize - 1, 11 * kSectorSize)->height, 2);
    EXPECT_FALSE(m_storage.GetWaterRecord(4 * kSectorSize, 0));
    EXPECT_FALSE(m_storage.GetWaterRecord(2 * kSectorSize, 23 * kSectorSize));

    EXPECT_FALSE(m_storage.Load(m_folder.Path("Zone10.y3s")));
    EXPECT_TRUE(m_storage.GetWaterRecord(0, 0)) << "a missing file changes nothing";
    // Unlike a missing file, one that is a byte short costs the storage its old zone and leaves an
    // empty one.
    EXPECT_FALSE(m_storage.Load(m_folder.Write("Zone10.y3s", ByteView(plain).first(plain.size() - 1))));
    EXPECT_TRUE(m_storage.GetZone() == ZoneFile{});
}

TEST_F(MapStorage, KeepsOneLayerWhenLayersAreOff)
{
    GetRenderOption().terrainLayers = 0;
    m_storage.SetZone(m_zone);
    // Of the three layers only the first remains, and its second texture, b.dds, gives way to
    // detail.dds.
    const CMapTextureLayerRecord expected{{GroundLayer{"a.dds", "detail.dds"}}};
    EXPECT_TRUE(*m_storage.GetTextureLayerRecord(0, 0) == expected);
}

TEST_F(MapStorage, AsksForTheSoundsThatTheFileNameSelects)
{
    const std::pair<const char*, size_t> kMissingFiles[] = {{"Zone1.y3s", 2},   {"Zone150.y3s", 2},
                                                            {"Zone100.y3s", 0}, {"Zoo\\MyZone15.y3s", 0},
                                                            {"plain.y3s", 0},   {"Zone1", 0}};
    for (const auto& [name, boxCount] : kMissingFiles)
    {
        // A fresh observer for each name keeps the counts apart. Loading succeeds whether or not
        // boxes appear.
        const test::CObservedBoxes boxes;
        EXPECT_TRUE(m_storage.Load(m_folder.Write(name, sample::WriteZoneFile(m_zone))));
        EXPECT_EQ(boxes.Boxes().size(), boxCount) << name;
    }

    SetDataPaths(test::SampleInstall());
    EXPECT_TRUE(m_storage.Load(test::SampleInstall("Zone8.y3s")));
    EXPECT_TRUE(m_storage.LoadScrambled(test::SampleInstall("Zone9.y3s")));
    EXPECT_TRUE(m_storage.Load(test::SampleInstall("Zone15.y3s")));
    // The village's clearing, far enough before the character select's stage that the stage's shaping leaves it at
    // the village's level.
    EXPECT_EQ(m_storage.GetHeightBlock(138647, 144922)->heights[SampleIndex(30, 24)], 1000);
}

TEST_F(MapStorage, AddsAndRemovesHouses)
{
    m_storage.SetZone(m_zone);
    // Neither a place outside the map nor an empty first name adds a house, and neither uses up a
    // number: the first house added below still gets 70.
    m_storage.AddHouse({-2 * kSectorSize, 0, 0}, "outside");
    m_storage.AddHouse({100, 0, 100}, "", "medium", "inside");
    EXPECT_TRUE(m_storage.GetZone().houses.empty());

    m_storage.AddHouse({100, 5, 100}, "gate");
    m_storage.AddHouse({100, 5, 100}, "Gate", "medium");
    m_storage.AddHouse({101, 5, 100}, "gate");
    // The three houses hold 70, 71 and 72. The place may be off by 0.9 on an axis, but the name
    // must match in case, so 70 goes and "Gate" at the same spot stays.
    m_storage.RemoveHouse({100, 5.9f, 99.1f}, "gate");
    const std::vector<MapHouse> expected = {{MatrixTranslation({100, 5, 100}), 71, "Gate", "medium", "", ""},
                                            {MatrixTranslation({101, 5, 100}), 72, "gate", "", "", ""}};
    EXPECT_TRUE(m_storage.GetHouseRecord(0, 0)->houses == expected);

    // Once its last house is removed, the sector has no house record at all.
    m_storage.RemoveHouse({100, 5, 100}, "Gate");
    m_storage.RemoveHouse({101, 5, 100}, "gate");
    EXPECT_FALSE(m_storage.GetHouseRecord(0, 0));
}
} // namespace
