/*
 * Paints the ground details, grass tufts and water frames and writes them as textures. The random
 * painters start from fixed seeds, so the same arguments give the same picture. Both ground
 * details pass through Scatter, which makes the marks tile, and then through WithMidGreyMean,
 * which settles their brightness. Water colours and water bumps sample the same WaveHeight, so
 * frame n of one fits frame n of the other. The recipe writes what belongs to no zone, while
 * WriteNatureTextures paints each picture once and writes it to every zone it is given.
 */
#include "tools/sample/recipes/world/NatureTextures.h"

#include "client/engine/graphics/format/BmpFile.h"
#include "common/base/Format.h"
#include "common/base/math/Color.h"
#include "common/base/math/Scalar.h"
#include "common/base/Random.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"

namespace sample
{
namespace
{
constexpr int kDetailSize = 256;
constexpr int kWaterSize = 64;
constexpr int kWaterFrames = 63;

uint32_t Grey(float level)
{
    return MixColors(0xFF000000, kOpaqueWhite, level);
}

/// Calls `draw` at random places, and again across the edges near them, so that the picture tiles.
template <class Draw>
void Scatter(int count, Draw draw)
{
    // The farthest that `draw` may paint from its place. Places run from -16 to 240, so marks near
    // a low edge get a copy 256 further on: x = -6 is drawn at -6 and at 250, but x = 100 only
    // once, as 356 lies beyond 272.
    constexpr float kReach = 16;
    CRandom15 places(count);
    for (int k = 0; k < count; ++k)
    {
        const CVector2 place{places.Between(-kReach, kDetailSize - kReach),
                             places.Between(-kReach, kDetailSize - kReach)};
        for (const CVector2 shift : {CVector2{0, 0}, CVector2{1, 0}, CVector2{0, 1}, CVector2{1, 1}})
        {
            const CVector2 at = place + shift * kDetailSize;
            // `places` does not advance between the copies, so each gets a generator in the same
            // state and the two halves of a mark cut by an edge match.
            if (std::max(at.x, at.y) < kDetailSize + kReach)
                draw(at, CRandom15(places.State() * 31));
        }
    }
}

// Multiplies each pixel by 0.5 over the mean. With a mean green of 102, a pixel of 102 becomes
// level 0.5 and one of 153 becomes 0.75. Only green is read and the result is grey, so this suits
// grey pictures; one without any green would divide by zero.
Image WithMidGreyMean(Image image)
{
    double sum = 0;
    for (const uint32_t pixel : image.pixels)
        sum += GreenOf(pixel);
    for (uint32_t& pixel : image.pixels)
        pixel = Grey(static_cast<float>(GreenOf(pixel) * 0.5 * image.pixels.size() / sum));
    return image;
}

Image PaintGrassDetail()
{
    CCanvas canvas(kDetailSize, kDetailSize, Noise(kDetailSize, 16, 11, Grey(0.36f), Grey(0.54f)));
    Scatter(9000, [&](CVector2 at, CRandom15 random) {
        const CVector2 blade{random.Between(-4, 4), random.Between(-4, 4)};
        // The blade is partly transparent, so the noise and earlier blades show through it.
        canvas.Line(at, at + blade, 1, WithAlpha(Grey(random.Between(0.3f, 0.72f)), 0xC0));
    });
    return WithMidGreyMean(canvas.GetImage());
}

Image PaintPebbles(int count, float largest)
{
    CCanvas canvas(kDetailSize, kDetailSize, Noise(kDetailSize, 32, 12, Grey(0.45f), Grey(0.55f)));
    Scatter(count, [&](CVector2 at, CRandom15 random) {
        // The product of two draws favours small stones: with `largest` at 5 the radius can near
        // 5.6 but averages about 1.85. Even with its shadow, such a stone stays well within
        // Scatter's reach.
        const float radius = 0.6f + largest * random.Unit() * random.Unit();
        canvas.Disc(at + CVector2{0.7f, 0.7f}, radius, 0x38000000u)
            .Disc(at, radius, Grey(random.Between(0.44f, 0.64f)));
    });
    return WithMidGreyMean(canvas.GetImage());
}

/// Four tufts, one to a quarter; the last two are in flower.
Image PaintPlants(uint32_t rootColor, uint32_t tipColor, bool hasFlowers)
{
    constexpr int kQuarter = 128;
    constexpr uint32_t kPetals[] = {0, 0, 0xFFFFF8E8, 0xFFF8D848};

    // The empty ground is transparent but already green, so filtering at a blade's edge does not
    // pull in a foreign colour.
    CCanvas canvas(2 * kQuarter, 2 * kQuarter, WithAlpha(MixColors(rootColor, tipColor, 0.6f), 0));
    // The flowers draw nothing from this generator, so every call grows the same tufts whatever
    // its colours.
    CRandom15 random(3);
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        const Rect frame = Rect::At(quarter % 2 * kQuarter, quarter / 2 * kQuarter, kQuarter, kQuarter);
        for (int blade = 0; blade < 34; ++blade)
        {
            const float side = random.Between(-1, 1);
            const CVector2 root{frame.Center().x + 30 * side, frame.bottom - 3.0f};
            // Outer blades lean outward and are shorter, at most 42 high at the side against 58 in
            // the middle. A tip lies at most 30 + 16 + 12 = 58 from the centre line, which leaves
            // room for a flower within the quarter's half width of 64.
            const CVector2 tip =
                root + CVector2{16 * side + random.Between(-12, 12), -random.Between(20, 58 - 16 * side * side)};
            // At 60% of the height but only 30% of the sideways lean, so the blade rises first and
            // then bends over.
            const CVector2 knee{Lerp(root.x, tip.x, 0.3f), Lerp(root.y, tip.y, 0.6f)};
            const CVector2 half{1.5f, 0};
            const Paint green = VerticalGradient(tip.y, Shade(tipColor, random.Between(0.8f, 1.1f)), root.y, rootColor);

            // Blades taper to the root as well, or they would bleed into the top of the next quarter's mip levels.
            canvas.Polygon({root, knee - half, tip, knee + half}, green);
            // Blades 8, 17 and 26 bear a flower, three to a tuft.
            if (hasFlowers && kPetals[quarter] != 0 && blade % 9 == 8)
                canvas.Disc(tip, 2.6f, kPetals[quarter]).Disc(tip, 1, 0xFFE0A020u);
        }
    }
    return canvas.GetImage();
}

/// From -1 to 1. It tiles, and comes round once in `kWaterFrames`.
float WaveHeight(CVector2 pixel, int frame)
{
    struct Wave
    {
        CVector2 crests;
        int turns;
    };
    constexpr Wave kWaves[] = {{{5, 2}, 1},    {{-3, 7}, 1},  {{8, 5}, -2},   {{-10, 3}, 2},
                               {{4, -11}, 2},  {{13, 7}, -3}, {{1, 14}, 3},   {{-15, 8}, -3},
                               {{11, -12}, 3}, {{18, 3}, 4},  {{-7, 19}, -4}, {{16, 15}, 4}};

    float sum = 0;
    for (const Wave& wave : kWaves)
    {
        // Whole-numbered crests make a step of 64 pixels a whole number of turns, and
        // whole-numbered turns do the same for 63 frames. A fraction in either would show as a
        // seam or a jump.
        const float turn =
            Vec2Dot(pixel, wave.crests) / kWaterSize + static_cast<float>(wave.turns * frame) / kWaterFrames;
        // The product of the crests serves as a phase, so that the waves do not all start together
        // at the corner.
        sum += std::sin(kTwoPi * turn + wave.crests.x * wave.crests.y);
    }
    return sum / std::size(kWaves);
}

Image PaintWater(int frame)
{
    const auto paint = [frame](CVector2 pixel) {
        // Squaring keeps the bright crests narrow: level water, at 0.5, takes only a quarter of
        // the light colour.
        const float crest = (WaveHeight(pixel, frame) + 1) / 2;
        return MixColors(0xFF3C7CA8, 0xFFB4DCF0, crest * crest);
    };
    return CCanvas(kWaterSize, kWaterSize, paint).GetImage();
}

/// The slopes along u and v, in red and green.
Image PaintWaterBumps(int frame)
{
    const auto paint = [frame](CVector2 pixel) {
        const auto slope = [&](CVector2 step) {
            // Level water gives 0.5. At the last column or row the step reads pixel 64, which
            // equals pixel 0, so the bumps tile as well.
            return 0.5f + WaveHeight(pixel + step, frame) - WaveHeight(pixel, frame);
        };
        return ToArgb({slope({1, 0}), slope({0, 1}), 1, 1});
    };
    return CCanvas(kWaterSize, kWaterSize, paint).GetImage();
}

const Recipe kSharedWater([](CInstall& install) {
    for (int frame = 0; frame < kWaterFrames; ++frame)
    {
        WriteTexture(install, Format("NatureObject/water%04d_bump.dds", frame), PaintWaterBumps(frame),
                     PixelFormat::R8G8B8, MipLevels::One);
    }
    WriteTexture(install, "Effect/water00.dds", PaintWater(0), PixelFormat::Dxt1);
    WriteTexture(install, "Effect/sp.dds", PaintWater(1), PixelFormat::Dxt1);

    // What a water grid mirrors.
    constexpr uint32_t kZenith = 0xFF4C88C8;
    constexpr uint32_t kDepths = 0xFF28586C;
    const auto face = [](const Paint& paint) { return WriteBmp(CCanvas(64, 64, paint).GetImage()); };
    for (const char* side : {"xpos", "xneg", "zpos", "zneg"})
        install.Write(Format("lobby%s.bmp", side), face(VerticalGradient(0, kZenith, 32, 0xFFC8E0F0)));
    install.Write("lobbyypos.bmp", face(kZenith));
    install.Write("lobbyyneg.bmp", face(kDepths));
});
} // namespace

void WriteNatureTextures(CInstall& install, std::span<const std::string> zoneNames)
{
    const auto write = [&](std::string_view folder, std::string_view name, const Image& image, PixelFormat format) {
        for (const std::string& zone : zoneNames)
            WriteTexture(install, Format("%s/%s/%s", folder, zone, name), image, format);
    };

    const Image grassDetail = PaintGrassDetail();
    write("Terrain", kGrassDetail, grassDetail, PixelFormat::R8G8B8);
    write("WideTexture", kGrassDetail, grassDetail, PixelFormat::R8G8B8);
    write("WideTexture", kEarthDetail, PaintPebbles(1500, 2), PixelFormat::R8G8B8);
    write("WideTexture", kStoneDetail, PaintPebbles(1100, 5), PixelFormat::R8G8B8);

    const Image plants = PaintPlants(0xFF5C8C34, 0xFFC0DC70, true);
    write("NatureObject", "grass.dds", plants, PixelFormat::A8R8G8B8);
    // The suffixes 67 and 101 are the numbers that Weather.cpp uses for snow and rain.
    write("NatureObject", "grass_67.dds", PaintPlants(0xFF80986C, 0xFFF4F8FC, false), PixelFormat::Dxt5);
    write("NatureObject", "grass_101.dds", PaintPlants(0xFF487830, 0xFF90B860, false), PixelFormat::Dxt5);
    write("NatureObject", "LODGrass.dds", HalveImage(plants), PixelFormat::Dxt5);
    write("NatureObject", "GrassRange.dds",
          CCanvas(32, 32, RadialGradient({16, 16}, 16, kOpaqueWhite, 0x00FFFFFF)).GetImage(), PixelFormat::Dxt5);

    for (int frame = 0; frame < kWaterFrames; ++frame)
        write("NatureObject", Format("water%04d.dds", frame), PaintWater(frame), PixelFormat::R8G8B8);
}
} // namespace sample
