// Textures of general use, between them in every format that the engine's loaders take.

#include "common/base/math/Color.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"
#include "tools/sample/writers/CloudPainter.h"

namespace sample
{
namespace
{
constexpr uint32_t kGold = 0xFFD8B45C;
constexpr uint32_t kInk = 0xFF4A3018;

// The inner shape lies about 3 pixels inside the outer one (8 to 11, 56 to 53), and what stays
// uncovered is the gold rim.
Image PaintCrest()
{
    // The clear ground keeps gold in its colour channels, so that filtering at the crest's edge
    // blends towards gold and not towards black.
    CCanvas canvas(64, 64, WithAlpha(kGold, 0));
    canvas.Polygon({{8, 4}, {56, 4}, {56, 38}, {32, 62}, {8, 38}}, kGold)
        .Polygon({{11, 7}, {53, 7}, {53, 37}, {32, 58}, {11, 37}}, VerticalGradient(7, 0xFF8C1C14, 58, 0xFF300808))
        .Polygon({{33, 11}, {42, 32}, {22, 32}, {25, 19}, {29, 23}}, 0xFFFF8A1E)
        .Disc({32, 34}, 10, RadialGradient({32, 37}, 11, 0xFFFFF0A0, 0xFFFF8A1E));
    return canvas.GetImage();
}

Image PaintScroll()
{
    CCanvas canvas(128, 64, Noise(64, 4, 1, 0xFFCDB584, 0xFFEADBB0));
    canvas.Frame(canvas.Bounds().Inset(3), kInk, 2, 6)
        .CenteredText({0, 12, 128, 32}, "Ember Vow", kInk, 2)
        .CenteredText({0, 34, 128, 50}, "Keep the flame lit.", kInk);
    return canvas.GetImage();
}

Image PaintCompassRose()
{
    CCanvas canvas(64, 64, WithAlpha(kGold, 0));
    // The ring comes first, so that the star lies over it. The star's tips stand 25 pixels from
    // the centre at (32, 35), beyond the ring's radius of 19, and the low centre leaves room for
    // the letter above.
    canvas.Ring({32, 35}, 19, 2, kGold)
        .Polygon({{32, 10}, {36, 31}, {57, 35}, {36, 39}, {32, 60}, {28, 39}, {7, 35}, {28, 31}}, 0xFFF0E8D0)
        .Text(30, 1, "N", kGold);
    return canvas.GetImage();
}

Image PaintOrb()
{
    CCanvas canvas(32, 32, 0x00102060);
    // The highlight's centre is off the disc's own, up and to the left, which makes the disc look
    // round.
    canvas.Disc({16, 16}, 14, RadialGradient({12, 11}, 19, 0xFFB0E0FF, 0xC0102060)).Ring({16, 16}, 15, 2, kGold);
    return canvas.GetImage();
}

/// Rows of blocks, every other row shifted by half a block, so that the picture tiles.
Image PaintCourses(int blockWidth, int blockHeight, float radius, uint32_t dark, uint32_t light)
{
    constexpr int kSize = 128;
    // Each block is inset by 1, so this darker ground shows between neighbours as joints 2 pixels
    // wide.
    CCanvas canvas(kSize, kSize, Shade(dark, 0.5f));
    // The picture tiles only if the block's size divides 128 and the number of rows is even.
    // Blocks 32 high give 4 rows, blocks 16 high give 8.
    for (int row = 0; row < kSize / blockHeight; ++row)
    {
        // For blocks 64 wide, even rows start at 0 and 64, odd rows at -32, 32 and 96. The first
        // and last of an odd row are two halves of one block, cut by the picture's edges.
        for (int x = -(row % 2) * blockWidth / 2; x < kSize; x += blockWidth)
        {
            // Wrapping x gives both halves of a cut block one seed: in row 1, x = -32 and x = 96
            // both yield 128 + 96 = 224. Adding kSize first keeps the remainder from going
            // negative.
            const auto seed = static_cast<uint32_t>(row * kSize + (x + kSize) % kSize);
            const Rect block = Rect::At(x, row * blockHeight, blockWidth, blockHeight).Inset(1);
            canvas.RoundedRect(block, radius, Noise(kSize, 6, seed, dark, light))
                .RoundedRect(block, radius, VerticalGradient(block.top, 0x00000000, block.bottom, 0x40000000));
        }
    }
    return canvas.GetImage();
}

Image PaintTrellis()
{
    const Paint wood = Noise(64, 8, 2, 0xFF6A4828, 0xFF9C7444);
    CCanvas canvas(64, 64, 0x00805C34);
    // A slat that leaves at one side comes in again at the other: the one from x = 32 ends at 96,
    // and the one from -32 carries it on. The outermost slats only fill the corners.
    for (const float x : {-64, -32, 0, 32, 64})
        canvas.Line({x, 0}, {x + 64, 64}, 5, wood).Line({x + 64, 0}, {x, 64}, 5, wood);
    return canvas.GetImage();
}

Image PaintSoftGlow()
{
    // The glow reaches alpha 0 at 31 pixels from the centre, just short of the nearest edges, so
    // that no square outline shows.
    CCanvas canvas(64, 64, RadialGradient({32, 32}, 31, 0xFFFFF4D0, 0x00FF8020));
    return canvas.GetImage();
}

Image PaintRuneCircle()
{
    constexpr uint32_t kLight = 0xFF90D0FF;
    CCanvas canvas(128, 128, WithAlpha(kLight, 0));
    canvas.Ring({64, 64}, 62, 3, kLight).Ring({64, 64}, 53, 2, kLight);
    // The corners of a pentagon in the order of a star drawn in one stroke, with the first
    // repeated to close it. They lie about 52 pixels from the centre, so the tips touch the inner
    // ring of radius 53.
    const CVector2 star[] = {{64, 12}, {95, 106}, {15, 48}, {113, 48}, {33, 106}, {64, 12}};
    for (size_t i = 1; i < std::size(star); ++i)
        canvas.Line(star[i - 1], star[i], 2, kLight);
    return canvas.GetImage();
}

// The formats suit the pictures' alpha: A1R5G5B5 has one bit, enough for the compass rose's hard
// outline, while the glow's smooth fade goes to Dxt5. R8G8B8 and R5G6B5 hold no alpha, so their
// pictures must be opaque.
const Recipe kTextures([](CInstall& install) {
    WriteTexture(install, "Interface\\EmberCrest.dds", PaintCrest(), PixelFormat::A8R8G8B8);
    WriteTexture(install, "Interface\\VowScroll.dds", PaintScroll(), PixelFormat::R8G8B8);
    WriteTexture(install, "Interface\\CompassRose.dds", PaintCompassRose(), PixelFormat::A1R5G5B5);
    WriteTexture(install, "Interface\\BlueOrb.dds", PaintOrb(), PixelFormat::A4R4G4B4);
    WriteTexture(install, "Object\\StoneBlocks.dds", PaintCourses(64, 32, 3, 0xFF76726A, 0xFFB0AA9C),
                 PixelFormat::Dxt1);
    WriteTexture(install, "Object\\ClayTiles.dds", PaintCourses(16, 16, 5, 0xFF8C3C24, 0xFFC4683C),
                 PixelFormat::R5G6B5);
    WriteTexture(install, "Object\\Trellis.dds", PaintTrellis(), PixelFormat::Dxt3);
    WriteTexture(install, "Effect\\SoftGlow.dds", PaintSoftGlow(), PixelFormat::Dxt5);
    WriteTexture(install, "Effect\\RuneCircle.dds", PaintRuneCircle(), PixelFormat::Dxt3);
    WriteTexture(install, "NatureObject\\Clouds.dds", PaintClouds(), PixelFormat::Dxt5);
});
} // namespace
} // namespace sample
