/*
 * Paints the small textures of trees, props and the beacon from noise, gradients and scattered
 * strokes, and writes them compressed. The bark, leaf and needle painters differ only in ground,
 * stroke and count, and leave the placing to Scatter. Barrel, Signpost and Beacon refer to some of
 * these files by name, so a renamed texture must be changed there too.
 */
#include "common/base/Random.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"

namespace sample
{
namespace
{
constexpr int kSize = 128;

/// Scatters strokes, each drawn again across the edges so that the picture tiles.
template <class Stroke>
Image Scatter(const Paint& ground, int count, Stroke stroke)
{
    CCanvas canvas(kSize, kSize, ground);
    // The count is also the seed, so a texture comes out the same on each run, and all the leaf
    // textures, with 700 strokes each, share one pattern and differ only in colour.
    CRandom15 random(count);
    for (int i = 0; i < count; ++i)
    {
        const CVector2 place{random.Between(0, kSize), random.Between(0, kSize)};
        // A stroke near an edge must reappear at the opposite one, so each is drawn four times,
        // shifted towards the far side: one at (10, 100) is repeated at (138, 100), (10, -28) and
        // (138, -28). Shade and lean are drawn once, before the loop, because the copies must
        // match.
        const CVector2 acrossEdges{place.x < kSize / 2 ? 1.0f * kSize : -kSize,
                                   place.y < kSize / 2 ? 1.0f * kSize : -kSize};
        const float shade = random.Unit();
        const float lean = random.Between(-1, 1);
        for (const CVector2 shift : {CVector2{}, {acrossEdges.x, 0}, {0, acrossEdges.y}, acrossEdges})
            stroke(canvas, place + shift, shade, lean);
    }
    return canvas.GetImage();
}

Image Leaves(uint32_t dark, uint32_t light)
{
    return Scatter(Noise(kSize, 4, 1, Shade(dark, 0.6f), dark), 700,
                   [=](CCanvas& canvas, CVector2 at, float shade, float lean) {
                       canvas.Line(at, at + CVector2{4 * lean, 3}, 4, MixColors(dark, light, shade));
                   });
}

Image Needles()
{
    return Scatter(0xFF16321Fu, 900, [](CCanvas& canvas, CVector2 at, float shade, float lean) {
        canvas.Line(at, at + CVector2{5 * lean, 12}, 1.5f, MixColors(0xFF1C4028, 0xFF4A8050, shade));
    });
}

Image Bark()
{
    return Scatter(Noise(kSize, 8, 2, 0xFF55402C, 0xFF755A3E), 160,
                   [](CCanvas& canvas, CVector2 at, float shade, float lean) {
                       canvas.Line(at, at + CVector2{3 * lean, 34}, 2, MixColors(0xFF33251A, 0xFF806648, shade));
                   });
}

Image BirchBark()
{
    return Scatter(Noise(kSize, 4, 3, 0xFFCFCABC, 0xFFF0EDE2), 36,
                   [](CCanvas& canvas, CVector2 at, float shade, float lean) {
                       canvas.Line(at, at + CVector2{10 + 20 * shade, lean}, 2 + 3 * shade, 0xFF3A3632u);
                   });
}

Image Planks()
{
    CCanvas canvas(kSize, kSize, Noise(kSize, 8, 4, 0xFF8A6238, 0xFFB58A55));
    // Four boards of 32 pixels, each with a dark seam on its left; the seam at x 0 also parts the
    // last board from the first when the picture repeats.
    for (int x = 0; x < kSize; x += kSize / 4)
        canvas.Fill(Rect::At(x, 0, 2, kSize), 0xFF4A331Du);
    return canvas.GetImage();
}

const Recipe kTextures([](CInstall& install) {
    const std::pair<const char*, Image> textures[] = {
        {"Object/TreeBark.dds", Bark()},
        {"Object/TreeBirchBark.dds", BirchBark()},
        {"Object/TreeLeaves.dds", Leaves(0xFF2F5A22, 0xFF689A3C)},
        {"Object/TreeLightLeaves.dds", Leaves(0xFF55802A, 0xFFA4C455)},
        {"Object/TreeAutumnLeaves.dds", Leaves(0xFF96401A, 0xFFE09A34)},
        {"Object/TreeNeedles.dds", Needles()},
        {"Object/PropPlanks.dds", Planks()},
        {"Object/PropIron.dds", CCanvas(32, 32, Noise(32, 4, 5, 0xFF383A40, 0xFF60646C)).GetImage()},
        {"Effect/BeaconCloth.dds", CCanvas(32, 32, VerticalGradient(0, 0xFFC03028, 32, 0xFF701818)).GetImage()},
        {"Effect/BeaconFlame.dds", CCanvas(32, 32, VerticalGradient(0, 0xFFFFE060, 32, 0xFFF05810)).GetImage()},
    };
    for (const auto& [path, image] : textures)
        WriteTexture(install, path, image, PixelFormat::Dxt1);
});
} // namespace
} // namespace sample
