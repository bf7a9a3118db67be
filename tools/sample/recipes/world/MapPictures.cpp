#include "tools/sample/recipes/world/MapPictures.h"

#include "common/base/Format.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/world/Land.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sample
{
namespace
{
constexpr int kTileSide = 128;
constexpr int kMapSide = 512;
constexpr int kQuarterSide = 256;
/// Where the mini map has no tile.
constexpr uint32_t kUnknownGround = 0xFF1C2430u;

/// Where a position in map units (world units / 100) lies on a zone's picture: u = x * xScale + xOffset and
/// v = z * zScale + zOffset. These are the map windows' figures for each zone, so that their marks stand on the ground
/// they mean; a zone without figures of its own spreads the whole zone over the picture.
struct MapAxes
{
    float xScale;
    float xOffset;
    float zScale;
    float zOffset;

    float XAt(float u) const { return (u - xOffset) / xScale; }
    float ZAt(float v) const { return (v - zOffset) / zScale; }
};

/// The picture's side over a run of map units that starts at `low`, with larger z further up.
constexpr MapAxes Spread(float low, float scale)
{
    return {scale, -low * scale, -scale, kMapSide + low * scale};
}

MapAxes AxesOf(int zoneNumber)
{
    switch (zoneNumber)
    {
    case 1:
        return {0.14776334f, -48, -0.14776334f, 466};
    case 2:
        return {0.14962010f, -52, -0.14892380f, 564};
    case 3:
    case 16:
    case 17:
    case 18:
        return {0.45878136f, -395, -0.46084610f, 917};
    case 4:
        return {0.20787658f, -68, -0.21485522f, 595};
    case 5:
        return {0.16410257f, -53, -0.16494845f, 567};
    case 8:
    case 12:
        return Spread(315, 512 * 0.00028860028f);
    case 9:
        return Spread(630, 512 * 0.00031746030f);
    case 10:
        return {1.0923f, 138 - 1092.3f, -1.09f, 372 + 1090};
    case 13:
        return {0.655f, 182 - 655, -0.65f, 328 + 650};
    default:
        return Spread(0, kMapSide / (kZoneSectorsPerSide * kSectorSize / 100.0f));
    }
}

/// The map's own colours: water, the woods' crowns, the paths and the roofs, and the mist over the land that the zone
/// does not hold.
constexpr uint32_t kShallowWater = 0xFF4A86B4u;
constexpr uint32_t kDeepWater = 0xFF23507Eu;
constexpr uint32_t kCanopy = 0xFF2B4A1Cu;
constexpr uint32_t kPathLine = 0xFFC4A570u;
constexpr uint32_t kPathEdge = 0xA04A3A22u;
constexpr uint32_t kRoof = 0xFFB0452Eu;
constexpr uint32_t kWall = 0xFF2A1E16u;
constexpr uint32_t kMist = 0xFFAEB6A8u;
constexpr float kMistShare = 0.45f;
constexpr float kHouseSide = 3;
constexpr const char* kVillageName = "Emberfall";

/// The landscape from above at one place: the ground, the woods over it and the lake's water.
uint32_t LandColourAt(CVector2 place)
{
    const Ground ground = GroundAt(place);
    uint32_t colour = MixColors(ground.color, kCanopy, 0.7f * ground.wooded);
    const float depth = kLakeSurface - LandHeight(place);
    if (depth > 0)
        colour = MixColors(kShallowWater, kDeepWater, std::min(depth / 300, 1.0f));
    return colour;
}

/// The whole picture, with larger z further up, as the player reads a map: the landscape everywhere on it, clear where
/// the zone holds the land and misted beyond, with the paths, the village's houses and its name over it.
Image PaintZoneMap(int zoneNumber, const SectorColours& held)
{
    const MapAxes axes = AxesOf(zoneNumber);
    Image ground(kMapSide, kMapSide);
    for (uint32_t v = 0; v < kMapSide; ++v)
    {
        for (uint32_t u = 0; u < kMapSide; ++u)
        {
            const CVector2 place{axes.XAt(u + 0.5f) * 100, axes.ZAt(v + 0.5f) * 100};
            const SectorCell cell{static_cast<int32_t>(std::floor(place.x / kSectorSize)),
                                  static_cast<int32_t>(std::floor(place.y / kSectorSize))};
            const uint32_t colour = LandColourAt(place);
            ground.At(u, v) = cell.IsInZone() && held(cell) ? colour : MixColors(colour, kMist, kMistShare);
        }
    }
    CCanvas map(kMapSide, kMapSide);
    map.Draw(0, 0, ground);

    const auto pixel = [&](CVector2 place) {
        return CVector2{place.x / 100 * axes.xScale + axes.xOffset, place.y / 100 * axes.zScale + axes.zOffset};
    };
    // The paths are narrower than a pixel of the map; they are drawn as its lines.
    for (const float width : {2.6f, 1.4f})
    {
        for (const std::vector<CVector2>& course : PathCourses())
            for (size_t k = 1; k < course.size(); ++k)
                map.Line(pixel(kVillageCenter + course[k - 1]), pixel(kVillageCenter + course[k]), width,
                         width > 2 ? kPathEdge : kPathLine);
    }
    const CVector2 village = pixel(kVillageCenter);
    map.Disc(village, 2.5f, kPathLine);
    // The houses stand close together: every wall first, so that no wall covers a neighbour's roof.
    const auto house = [&](CVector2 plot) {
        const CVector2 at = pixel(kVillageCenter + plot);
        return Rect::At(static_cast<int>(std::lround(at.x - kHouseSide / 2)),
                        static_cast<int>(std::lround(at.y - kHouseSide / 2)), static_cast<int>(kHouseSide),
                        static_cast<int>(kHouseSide));
    };
    for (const CVector2 plot : kHousePlots)
        map.Fill(house(plot).Inset(-1), kWall);
    for (const CVector2 plot : kHousePlots)
        map.Fill(house(plot), kRoof);
    // The name stands below the village, clear of the lake to its north-east.
    const Rect name = Rect::At(static_cast<int>(village.x) - 40, static_cast<int>(village.y) + 7, 80, 12);
    map.CenteredText({name.left + 1, name.top + 1, name.right + 1, name.bottom + 1}, kVillageName, 0xC0000000u)
        .CenteredText(name, kVillageName, 0xFFFFF4D8u);
    return map.GetImage();
}

/// The zone map's picture: the large map's with the sector borders, faintly, so that a reader can tell places apart.
Image WithSectorGrid(int zoneNumber, const Image& large)
{
    const MapAxes axes = AxesOf(zoneNumber);
    CCanvas map(kMapSide, kMapSide);
    map.Draw(0, 0, large);
    for (int sector = 1; sector < kZoneSectorsPerSide; ++sector)
    {
        const float border = sector * kSectorSize / 100.0f;
        const float u = border * axes.xScale + axes.xOffset;
        const float v = border * axes.zScale + axes.zOffset;
        map.Line({u, 0}, {u, kMapSide}, 1, 0x40FFFFFFu).Line({0, v}, {kMapSide, v}, 1, 0x40FFFFFFu);
    }
    return map.GetImage();
}

Image Quarter(const Image& map, int quarter)
{
    Image part(kQuarterSide, kQuarterSide);
    const uint32_t left = quarter % 2 == 0 ? 0 : kQuarterSide;
    const uint32_t top = quarter < 2 ? 0 : kQuarterSide;
    for (uint32_t y = 0; y < kQuarterSide; ++y)
        for (uint32_t x = 0; x < kQuarterSide; ++x)
            part.At(x, y) = map.At(left + x, top + y);
    return part;
}

Image PaintTile(const Image& colours, SectorCell cell)
{
    CCanvas tile(kTileSide, kTileSide);
    tile.Draw(0, 0, ResizeImage(colours, kTileSide, kTileSide));
    // A thin edge on the low-x and low-z sides shows where one tile meets the next.
    tile.Fill(Rect::At(0, 0, kTileSide, 1), 0x60000000u).Fill(Rect::At(0, 0, 1, kTileSide), 0x60000000u);
    // The tile's first row is its low-z edge, which the map shows at the bottom: the label is painted upside down.
    CCanvas label(40, 12, 0x00FFFFFFu);
    label.Text(0, 2, Format("%d,%d", cell.x, cell.z), 0xC0FFFFFFu);
    Image flipped(40, 12);
    for (uint32_t y = 0; y < 12; ++y)
        for (uint32_t x = 0; x < 40; ++x)
            flipped.At(x, y) = label.GetImage().At(x, 11 - y);
    tile.Draw(4, kTileSide - 16, flipped);
    return tile.GetImage();
}

/// The marker sheet of the mini map: every marker in its own rectangle.
Image PaintMarkers()
{
    struct Shape
    {
        Rect box;
        uint32_t colour;
        bool disc;
    };
    // Markers 4 (arrow), 5-8, 12, 23, 28-30, the large map's arrow, quest targets and party marker.
    const Shape shapes[] = {
        {{132, 156, 139, 163}, 0xFF40C040u, true},  {{121, 156, 128, 163}, 0xFFF0F0F0u, true},
        {{143, 156, 150, 163}, 0xFFE04040u, true},  {{154, 156, 161, 163}, 0xFF40A0FFu, true},
        {{165, 156, 172, 163}, 0xFFFFA000u, true},  {{174, 157, 179, 162}, 0xFFFF2020u, true},
        {{218, 90, 230, 102}, 0xFFFFFF40u, true},   {{97, 165, 109, 177}, 0xFFFFE000u, true},
        {{109, 165, 121, 177}, 0xFF60E0FFu, true},  {{152, 35, 176, 59}, 0xFFFFD040u, true},
        {{177, 35, 201, 59}, 0xFF60FF60u, true},    {{177, 10, 201, 34}, 0xFFFF6060u, true},
        {{152, 60, 176, 84}, 0xFF60A0FFu, true},    {{178, 62, 205, 85}, 0xFF40A0FFu, true},
        {{158, 120, 170, 132}, 0xFFC08040u, false}, {{170, 120, 182, 132}, 0xFF8080FFu, false},
    };
    CCanvas sheet(256, 256, 0x00FFFFFFu);
    for (const Shape& shape : shapes)
    {
        const Rect& box = shape.box;
        if (shape.disc)
            sheet.Disc(box.Center(), std::min(box.Width(), box.Height()) / 2.0f - 0.5f, shape.colour)
                .Ring(box.Center(), std::min(box.Width(), box.Height()) / 2.0f - 0.5f, 1, 0xFF000000u);
        else
            sheet.RoundedRect(box.Inset(1), 2, shape.colour);
    }
    const auto arrow = [&](const Rect& box, float notch, uint32_t colour) {
        const CVector2 c = box.Center();
        const float w = box.Width() / 2.0f;
        const float h = box.Height() / 2.0f;
        sheet.Polygon({{c.x, c.y - h}, {c.x + w, c.y + h}, {c.x, c.y + h * notch}, {c.x - w, c.y + h}}, colour);
    };
    arrow({188, 136, 199, 152}, 0.4f, 0xFFFFFFFFu);
    // The large map draws its arrow at half strength over a bright map: a bold yellow dart in a dark rim.
    arrow({126, 17, 152, 73}, 0.55f, 0xFF101010u);
    arrow({130, 25, 148, 69}, 0.5f, 0xFFFFD820u);

    // The charge gauge: its frame, open where the fill shows through, with a box for the step count; below it one
    // fill bar per charge stage.
    const Rect gauge{40, 183, 256, 216};
    sheet.RoundedRect(gauge, 3, 0xE0202830u).Frame(gauge, 0xFFC8A050u, 1, 3);
    sheet.Set({gauge.left + 3, gauge.top + 2, gauge.left + 209, gauge.top + 10}, 0x00101418u);
    sheet.Frame({gauge.left + 170, gauge.top + 12, gauge.left + 183, gauge.top + 27}, 0xFFC8A050u);
    constexpr uint32_t kStageColours[] = {0xFF40A0FFu, 0xFF40E080u, 0xFFE0E040u, 0xFFFF9020u, 0xFFFF4040u};
    for (int stage = 0; stage < 5; ++stage)
        sheet.Fill({40, 216 + 8 * stage, 246, 224 + 8 * stage}, kStageColours[stage]);
    return sheet.GetImage();
}

/// The mini map's mask: opaque inside the round map, clear outside. Each window size addresses it at its own scale,
/// with the map's centre near (0.33, 0.42) of the texture and its edge 0.33 from there.
Image PaintMask()
{
    CCanvas mask(256, 256, 0x00FFFFFFu);
    mask.Disc({0.33f * 256, 0.42f * 256}, 0.325f * 256, 0xFFFFFFFFu);
    return mask.GetImage();
}

const Recipe kMapInterface([](CInstall& install) {
    WriteTexture(install, "Interface\\mmap01.dds", PaintMarkers(), PixelFormat::A8R8G8B8, MipLevels::One);
    WriteTexture(install, "Interface\\mmap02.dds", PaintMask(), PixelFormat::A8R8G8B8, MipLevels::One);
    CCanvas unknown(kTileSide, kTileSide, kUnknownGround);
    unknown.CenteredText(unknown.Bounds(), "?", 0x80FFFFFFu);
    WriteTexture(install, "Interface\\hig1.dds", unknown.GetImage(), PixelFormat::A8R8G8B8, MipLevels::One);
});
} // namespace

void WriteMapPictures(CInstall& install, int zoneNumber, const SectorColours& colours)
{
    const std::string zone = Format("Zone%d", zoneNumber);
    bool detailWritten = false;
    for (SectorCell cell{0, 0}; cell.x < kZoneSectorsPerSide; ++cell.x)
    {
        for (cell.z = 0; cell.z < kZoneSectorsPerSide; ++cell.z)
        {
            const Image* ground = colours(cell);
            if (!ground)
                continue;
            const Image tile = PaintTile(*ground, cell);
            // One sector has its detailed picture, which the mini map prefers to the plain one.
            const bool detail = !detailWritten;
            detailWritten = true;
            const std::string name = Format(detail ? "%d_%d_detail.dds" : "%d_%d.dds", cell.x, cell.z);
            WriteTexture(install, Format("WideTexture/%s/%s", zone, name), tile, PixelFormat::R8G8B8);
        }
    }
    const Image large = PaintZoneMap(zoneNumber, colours);
    const Image terrain = WithSectorGrid(zoneNumber, large);
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        WriteTexture(install, Format("Interface/%s/LargeMap%02d.dds", zone, quarter + 1), Quarter(large, quarter),
                     PixelFormat::R8G8B8, MipLevels::One);
        WriteTexture(install, Format("Interface/%s/tmap%02d.dds", zone, quarter + 1), Quarter(terrain, quarter),
                     PixelFormat::R8G8B8, MipLevels::One);
    }
}
} // namespace sample
