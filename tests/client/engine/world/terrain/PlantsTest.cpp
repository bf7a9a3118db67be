/*
 * Grows plants around a viewer over flat ground and checks where they stand, how they fade in and
 * how they sway. CMeadow writes a grass table for the middle sector, loads an empty zone and moves
 * the viewer so that the plant grid reads it. Time passes only through Tick, which makes the fade
 * and the sway repeatable.
 */
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/world/plants/PlantGrid.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/terrain/TestTerrain.h"

namespace
{
// Cell 288 is the 32nd of sector 4 at 64 cells a sector, so the plants around it all lie in the
// sown sector.
constexpr CVector3 kEye{288.5f * kCellSize, 680, 288.5f * kCellSize};

/// Flat ground whose middle sector has one value all over its grass table.
class CMeadow : public test::CTestTerrain
{
public:
    explicit CMeadow(uint8_t square, int sway = 0)
        : CTestTerrain({.plantSway = sway, .plantGridSize = 5, .terrainGridSize = 3})
    {
        GetDataPaths().MapDataPath = m_folder.Path();
        Sow(square);
    }

    void Sow(uint8_t square)
    {
        m_folder.Write("GrassTable4_4", Bytes(65536, square));
        SetZone({});
        // Leaving and coming back makes the grid plant all its cells again, from the table just
        // written.
        MoveTo(kEye + kAxisX * 5000);
        MoveTo(kEye);
    }

    const std::vector<CPlantCell>& Cells() { return Terrain().GetPlants().GetCells(); }

    void Tick(int count)
    {
        for (int tick = 0; tick < count; ++tick)
            Terrain().Update(1);
    }

    Image CapturePlants()
    {
        return RenderFrame([this] {
            Terrain().Render(Device());
            // The ground is drawn first for its depth. Clearing only the color then leaves the
            // plants that it does not hide, on black.
            Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
            Terrain().GetPlants().Render(Device());
        });
    }

private:
    test::CTempFolder m_folder;
};

TEST(Plants, GrowOnlyWhereTheGrassTableSays)
{
    CMeadow meadow(0);
    // The upper four bits must be 8: both ends of 0x80 to 0x8F grow plants, and the values just
    // outside grow none.
    for (const auto& [square, count] : {std::pair<uint8_t, int>{0x80, 30}, {0x8F, 30}, {0x90, 0}, {0x7F, 0}})
    {
        meadow.Sow(square);
        for (const CPlantCell& cell : meadow.Cells())
            ASSERT_EQ(cell.GetPlantCount(), count) << int{square};
    }
}

TEST(Plants, AStepReplantsOneLineWhichFadesIn)
{
    CMeadow meadow(0x80);
    meadow.Tick(85);
    EXPECT_NE(meadow.Cells()[0].GetFadeColor(), 0xFFFFFFFF);
    meadow.Tick(1);

    meadow.MoveTo(kEye + kAxisX * kCellSize);
    meadow.Tick(1);
    for (const CPlantCell& cell : meadow.Cells())
    {
        EXPECT_GE(cell.GetPlace().x, 287);
        EXPECT_EQ(cell.GetFadeColor(), cell.GetPlace().x == 291 ? 0x014FFFFFu : 0xFFFFFFFFu);
        EXPECT_EQ(cell.GetBox().minimum.y, CTerrainSector::kDefaultHeight);
    }
}

TEST(Plants, StandOnTheGroundAndSwayEitherWay)
{
    for (const int sway : {0, 1})
    {
        CMeadow meadow(0x80, sway);
        EXPECT_EQ(test::CountOtherPixels(meadow.CapturePlants(), 0) > 0, sway != 0) << "only blended plants fade in";

        // The fade is over after this, so a later change in the picture comes from swaying.
        meadow.Tick(90);
        const Image before = meadow.CapturePlants();
        test::SavePng(sway ? "plants_shader" : "plants_blended", before);
        EXPECT_GT(test::CountOtherPixels(before, 0), 1000u);
        EXPECT_EQ(test::CountOtherPixels(test::Crop(before, 0, 0, 320, 120), 0), 0u) << "none rises above the eye";

        meadow.Tick(30);
        EXPECT_GT(test::CountChangedPixels(before, meadow.CapturePlants()), 100u);

        // The cells, each with its own vertices, draw from one buffer of indices, which a grid made again makes once.
        CPlantGrid grid;
        const test::DeviceCounts made = test::DeviceUseOf([&] { grid.Create(meadow.Device(), meadow.Terrain()); });
        EXPECT_EQ(made.buffers, 25 + 1) << sway;
    }
}
} // namespace
