#include "common/base/math/Color.h"
#include "common/base/math/Scalar.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"

namespace sample
{
namespace
{
constexpr uint32_t kClear = 0x00FFFFFF;

Paint WhiteWithAlpha(int size, float (*alphaAt)(CVector2 uv))
{
    return [=](CVector2 place) { return MixColors(kClear, kOpaqueWhite, alphaAt(place / static_cast<float>(size))); };
}

float Puff(CVector2 uv)
{
    const float edge = 1 - 2 * (uv - CVector2{0.5f, 0.5f}).Length();
    return edge * (0.4f + 1.4f * TilingNoise(uv, 4, 11));
}

/// The crest is at u = 0, toward the shore.
float Foam(CVector2 uv)
{
    return std::min(uv.x * 12, 1.0f) * (1 - uv.x) * (0.3f + 1.4f * TilingNoise(uv, 6, 12));
}

/// Rays that thin out upward and wrap around a tube.
float Rays(CVector2 uv)
{
    return uv.y * uv.y * (0.2f + 1.5f * TilingNoise({uv.x, 0}, 12, 13, 2));
}

/// A ring that widens and thins over the sixteen cells.
Image PaintRippleAtlas()
{
    constexpr int kCell = 64;
    CCanvas canvas(4 * kCell, 4 * kCell, kClear);
    for (int cell = 0; cell < 16; ++cell)
    {
        const float age = static_cast<float>(cell) / 15;
        canvas.Ring(Rect::At(cell % 4 * kCell, cell / 4 * kCell, kCell, kCell).Center(), Lerp(8.0f, 29.0f, age),
                    Lerp(8.0f, 2.0f, age), kOpaqueWhite);
    }
    return canvas.GetImage();
}

/// The body is at the left edge and the head at the top.
Image PaintWing(uint32_t color, uint32_t tip)
{
    CCanvas canvas(32, 32, WithAlpha(color, 0));
    canvas.Polygon({{0, 4}, {18, 0}, {32, 10}, {16, 18}, {0, 28}}, LinearGradient({14, 0}, color, {28, 0}, tip));
    return canvas.GetImage();
}

/// Sparks are added to the frame whatever their alpha, so this one fades to black.
Image PaintSpark(uint32_t color)
{
    constexpr int kSize = 32;
    return CCanvas(kSize, kSize,
                   [=](CVector2 place) {
                       const float fromMiddle = (place / (kSize / 2) - CVector2{1, 1}).Length();
                       return MixColors(color, kOpaqueBlack, std::min(fromMiddle * fromMiddle, 1.0f));
                   })
        .GetImage();
}

/// A firework bursts into the pixels that are not pure white.
Image PaintFireworkHeart()
{
    return CCanvas(32, 32, kOpaqueWhite)
        .Disc({10, 11}, 7, kOpaqueBlack)
        .Disc({22, 11}, 7, kOpaqueBlack)
        .Polygon({{4, 15}, {28, 15}, {16, 29}}, kOpaqueBlack)
        .GetImage();
}

/// Bright along the middle of a ribbon.
float Beam(CVector2 uv)
{
    const float core = 1 - std::abs(2 * uv.x - 1);
    return core * core * (0.8f + 0.6f * TilingNoise(uv, 4, 14));
}

const Recipe kEffectTextures([](CInstall& install) {
    const auto write = [&](std::string_view path, const Image& image) {
        WriteTexture(install, path, image, PixelFormat::Dxt5);
    };
    write("NatureObject\\vfog.dds", CCanvas(64, 64, WhiteWithAlpha(64, Puff)).GetImage());
    write("Effect\\Puff.dds", CCanvas(64, 64, WhiteWithAlpha(64, Puff)).GetImage());
    write("Effect\\pado.dds", CCanvas(128, 128, WhiteWithAlpha(128, Foam)).GetImage());
    write("Effect\\Rays.dds", CCanvas(128, 128, WhiteWithAlpha(128, Rays)).GetImage());
    write("Effect\\lightningbeam2.dds", CCanvas(64, 64, WhiteWithAlpha(64, Beam)).GetImage());
    write("Effect\\CParticle.dds", PaintSpark(kOpaqueWhite));
    // The particle systems' second picture: the install has it, although no system draws with it.
    write("Effect\\CParticle2.dds", PaintSpark(0xFFFFE0A0));
    WriteTexture(install, "Effect\\FireworkHeart.dds", PaintFireworkHeart(), PixelFormat::A8R8G8B8);
    write("Effect\\RippleAtlas.dds", PaintRippleAtlas());
    write("Effect\\GullWing.dds", PaintWing(0xFFF4F4F4, 0xFF404850));
    write("Effect\\ButterflyWing.dds", PaintWing(0xFFFFB020, 0xFF802810));
    write("Effect\\FlyWing.dds", PaintWing(0xFF202020, 0xFF8090A0));
    write("Effect\\Banner.dds",
          CCanvas(32, 64, 0xFFA02820).Frame({0, 0, 32, 64}, 0xFFE0B040, 3).Disc({16, 24}, 8, 0xFFE0B040).GetImage());
    write("Effect\\BannerSheen.dds", CCanvas(32, 64, kClear).Ring({16, 24}, 11, 2, 0xFFFFF0C0).GetImage());
});
} // namespace
} // namespace sample
