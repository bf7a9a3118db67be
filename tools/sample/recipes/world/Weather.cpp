/*
 * Builds the weather colour tables, the maps that say which weather rules where, and the sky
 * textures, and writes the same set for each listed zone. MakeLook derives a whole step from four
 * colours, MakeDay spreads such a look over a day, and WriteTable turns the day into bytes. The
 * sky pictures, apart from the clouds, are all variations of one round glow.
 */
#include "client/engine/world/format/WeatherTable.h"
#include "common/base/ByteWriter.h"
#include "common/base/Format.h"
#include "common/base/math/Color.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"
#include "tools/sample/writers/CloudPainter.h"

namespace sample
{
namespace
{
constexpr const char* kZoneNames[] = {"Zone1", "Zone8", "Zone9", "Zone10", "Zone15", "Zone16", "Zone100"};
// These numbers appear in three more places that must agree: the suffixes of the table files, the
// list in the `.table` file and the names of the grass textures.
constexpr uint8_t kSnow = 67;
constexpr uint8_t kRain = 101;

WeatherStep MakeLook(uint32_t sky, uint32_t fog, uint32_t light, uint32_t cloud)
{
    const auto dimmed = [light](float share) { return LerpColor(kOpaqueBlack, light, share); };
    WeatherStep step{sky, sky, fog, dimmed(0.7f), dimmed(0.45f), {cloud, cloud, cloud}, dimmed(0.7f), 6000};
    // The ground details in NatureTextures.cpp average mid-grey to go with this factor.
    step.terrainFactor = 0xFF808080;
    // Sets a common value first; the terrain and character tints below replace theirs, so the fill
    // cannot move after them.
    step.tints.fill(dimmed(0.85f));
    step.tints[kTerrainTint] = light;
    // Characters are drawn with doubled modulation: their light and ambient add up to a little over half the scene's
    // light, so that a lit skin keeps its own colour.
    step.tints[kCharacterAmbientTint] = dimmed(0.3f);
    step.tints[kCharacterLightTint] = dimmed(0.3f);
    return step;
}

// Only the bright part of the day differs between weathers; night and twilight are shared. Steps 8
// to 16 are `noon`, as the end of the fill is exclusive, and the steps around them mirror each
// other about 12: 5 with 19, 6 with 18, 7 with 17.
WeatherTable MakeDay(const WeatherStep& noon)
{
    const WeatherStep night = MakeLook(0xFF060C24, 0xFF0C162C, 0xFF404C78, 0xFF182038);
    const WeatherStep twilight = MakeLook(0xFF484888, 0xFFE09868, 0xFFC89078, 0xFFF0A070);
    WeatherTable table;
    table.fill(night);
    std::fill(&table[8], &table[17], noon);
    table[5] = table[19] = BlendWeather(night, twilight, 0.4f);
    table[6] = table[18] = twilight;
    table[7] = table[17] = BlendWeather(twilight, noon, 0.6f);
    return table;
}

Bytes WriteTable(const WeatherTable& table)
{
    CByteWriter out;
    out.Text("NEW");
    for (const WeatherStep& step : table)
    {
        out.U32(step.spareSky).U32(step.sky).U32(step.fog).U32(step.sun).U32(step.ambient).Values(step.clouds);
        out.U32(step.houseAmbient).F32(step.fogStart).F32(step.fogEnd).F32(step.skyFogEnd).F32(step.angle);
        out.U32(step.terrainFactor);
    }
    // The tints follow in a second pass, after the records of all steps, so the two loops cannot
    // be merged without changing the layout.
    for (const WeatherStep& step : table)
        out.Values(step.tints);
    return out.Take();
}

/// Clear around the village, with snow to its north and rain to its east.
Bytes MakeKindMap()
{
    constexpr size_t kBorder = 230;
    Bytes map(kKindMapSide * kKindMapSide);
    for (size_t i = 0; i < map.size(); ++i)
        map[i] = i / kKindMapSide > kBorder ? kSnow : i % kKindMapSide > kBorder ? kRain : 0;
    return map;
}

const Recipe kWeatherTables([](CInstall& install) {
    const Bytes clear = WriteTable(MakeDay(MakeLook(0xFF4C90E0, 0xFFB4D0E8, 0xFFF0F0F0, kOpaqueWhite)));
    const Bytes snowy = WriteTable(MakeDay(MakeLook(0xFFA8B8CC, 0xFFDCE4EC, 0xFFE0E8F8, kOpaqueWhite)));
    const Bytes rainy = WriteTable(MakeDay(MakeLook(0xFF586470, 0xFF808C94, 0xFFA0A8B0, 0xFF70787C)));
    install.Write("WeatherColorTable.dat", clear);
    for (const char* zone : kZoneNames)
    {
        const std::string stem = Format("WeatherColorTable_%s", zone);
        install.Write(stem + ".dat", clear);
        install.Write(stem + "_0.dat", clear);
        install.Write(stem + "_67.dat", snowy);
        install.Write(stem + "_101.dat", rainy);
        install.Write(stem + ".table", std::string_view("3\r\n0 67 101\r\n"));
        install.Write(stem + ".raw", MakeKindMap());
    }
});

Image PaintGlow(uint32_t center, uint32_t rim)
{
    // The radius stops just short of the picture's edge, so the glow is not cut off by it.
    return CCanvas(64, 64, RadialGradient({32, 32}, 31, center, rim)).GetImage();
}

/// A glow with a solid core; the higher `hardness`, the sharper its edge.
Image PaintDisc(uint32_t color, uint32_t hardness)
{
    Image image = PaintGlow(color, WithAlpha(color, 0));
    for (int texel = 0; texel < 64 * 64; ++texel)
    {
        // Only the alpha of the glow is kept, multiplied and capped at 255. With hardness 2, alpha
        // 64 becomes 128 and everything from 128 up turns solid; with 12, alpha 22 is already
        // solid, which leaves a nearly crisp edge.
        uint32_t& value = image.At(texel % 64, texel / 64);
        value = WithAlpha(color, std::min(AlphaOf(value) * hardness, 255u));
    }
    return image;
}

const Recipe kSkyTextures([](CInstall& install) {
    const auto write = [&](std::string_view name, const Image& image) {
        for (const char* zone : kZoneNames)
            WriteTexture(install, Format("NatureObject/%s/%s", zone, name), image, PixelFormat::A8R8G8B8);
    };
    write("Clouds.dds", PaintClouds());
    write("sun.dds", PaintDisc(kOpaqueWhite, 2));
    write("sunflare.dds", PaintGlow(0x80FFFFFF, 0x00FFFFFF));
    write("moon.dds", PaintDisc(0xFFE8ECDC, 12));
    // Both colours are opaque, so this glow fades to black, while the sun's fades through its
    // alpha.
    write("moonflare.dds", PaintGlow(0xFF606880, kOpaqueBlack));
    for (uint32_t ghost = 0; ghost < 7; ++ghost)
        write(Format("Flare%u.dds", ghost), PaintDisc(kOpaqueWhite, 1 + ghost % 3));
    WriteTexture(install, "Effect/snow.dds", PaintDisc(kOpaqueWhite, 2), PixelFormat::Dxt5);
    WriteTexture(install, "Effect/RainPar.dds", PaintGlow(0xC0C0D4F0, 0x00C0D4F0), PixelFormat::Dxt5);
});
} // namespace
} // namespace sample
