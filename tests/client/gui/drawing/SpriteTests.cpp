#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISprite.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ObservedBoxes.h"

namespace
{
class Sprites : public test::GraphicsTest
{
protected:
    Sprites() : GraphicsTest({.width = 320, .height = 620}) {}
    ~Sprites() override { GetImageList().ReleaseImages(); }
};

/// No two neighbours are alike, and both depths hold it exactly.
uint32_t Pattern(int x, int y)
{
    return 0xFF000000 | (x % 2 ? 0xFF0000 : 0) | (y % 2 ? 0xFF00 : 0) | ((x / 3 + y / 5) % 2 ? 0xFF : 0);
}
} // namespace

TEST_F(Sprites, ALargeImageDrawsWithoutSeamsAtBothDepths)
{
    for (const int depth : {16, 32})
    {
        CGUIImage image({300, 600, depth, std::vector<uint32_t>(300 * 600)});
        for (int i = 0; i < 300 * 600; ++i)
            image.FillRect(i % 300, i / 300, 1, 1, Pattern(i % 300, i / 300));
        CGUISprite sprite;
        sprite.Create(image);

        const Image frame = RenderFrame([&] {
            SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}});
            sprite.Draw(10, 10);
        });
        for (int y = -10; y < 610; ++y)
        {
            for (int x = -10; x < 310; ++x)
            {
                const uint32_t expected = x >= 0 && x < 300 && y >= 0 && y < 600 ? Pattern(x, y) : 0;
                ASSERT_EQ(frame.At(x + 10, y + 10) & 0xF0F0F0, expected & 0xF0F0F0) << depth << ": " << x << ", " << y;
            }
        }
    }
}

TEST_F(Sprites, ImageOperationsAreClipped)
{
    CGUIImage source = CGUIImage::CreateImage(4, 4);
    source.FillRect(-10, 2, 100, 100, 0xFF112233);
    CGUIImage target = CGUIImage::CreateImage(3, 3);
    target.Blit({2, 1, 257, 257}, -1, 1, source);
    EXPECT_THAT(std::vector(target.GetPixels().begin(), target.GetPixels().end()),
                testing::ElementsAre(0, 0, 0, 0, 0, 0, 0xFF112233, 0, 0));
}

TEST_F(Sprites, TheSheetsLoadOrTheFirstMissingOneIsNamed)
{
    SetDataPaths(test::SampleInstall());
    EXPECT_TRUE(GetImageList().LoadInterfaceImages());
    EXPECT_EQ(GetImageList().GetCount(), 82);

    const test::CObservedBoxes boxes;
    SetDataPaths(test::CTempFolder().Path());
    EXPECT_FALSE(GetImageList().LoadInterfaceImages());
    EXPECT_THAT(boxes.Texts(), testing::ElementsAre(testing::EndsWith("MainGui.vxi")));
}
