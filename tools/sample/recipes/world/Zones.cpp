// The sample zones. All of them show the same landscape, and differ in how much of it they hold.

#include "common/base/Format.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/mesh/Trees.h"
#include "tools/sample/recipes/world/Arena.h"
#include "tools/sample/recipes/world/MapPictures.h"
#include "tools/sample/recipes/world/NatureTextures.h"
#include "tools/sample/recipes/world/SectorSurvey.h"
#include "tools/sample/recipes/world/Village.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/ZoneWriter.h"

#include <algorithm>
#include <future>
#include <map>

namespace sample
{
namespace
{
// Surveys the landscape once and cuts the sample zones from that one result. SurveyLand runs one
// task per column of sectors and joins their maps. WriteZone then takes from the shared map the
// sectors within a zone's reach, adds water and the village, and writes the zone's textures,
// plants, map pictures, zone file and info file. A zone with an arena gets altered copies of
// heights, trees and ground, so the surveys stay unchanged for the next zone. A second recipe
// needs no survey, as it works from the zone names alone.
constexpr SectorCell kVillageSector = SectorCellOf(kVillageCenter.x, kVillageCenter.y);

// One zone to write. The reach counts in square rings, so a reach of 1 keeps the village's sector
// and the eight around it, or fewer where the land ends.
struct SampleZone
{
    int number;
    int reach; ///< In sectors from the village's.
    int hourOfDay;
    // Applies to the .y3s file; the info file, textures, plants and pictures are written the same
    // way for every zone.
    bool isScrambled = false;
    bool hasArena = false;

    std::string Name() const { return Format("Zone%d", number); }
};

constexpr SampleZone kZones[] = {
    // The stand-in's account plays in zone 1.
    {.number = 1, .reach = 3, .hourOfDay = 13},
    {.number = 8, .reach = kZoneSectorsPerSide, .hourOfDay = 13},
    {.number = 9, .reach = 3, .hourOfDay = 13, .isScrambled = true},
    // A battle zone, where the battle-ground rooms lead; its arena lies two sectors out.
    {.number = 10, .reach = 2, .hourOfDay = 13, .hasArena = true},
    {.number = 15, .reach = 3, .hourOfDay = 18},
    // A siege zone, where the siege kits are used.
    {.number = 16, .reach = 1, .hourOfDay = 13},
    // Where a warp may lead before its respawn returns the character to the zone it left.
    {.number = 100, .reach = 1, .hourOfDay = 13},
};

// How finely a sector is surveyed. The survey is shared, so these values depend on the sector and
// not on the zone.
struct SectorDetail
{
    uint32_t textureSide;
    float treeDensity;
    bool hasPlants;
};

/// By the distance from the village's sector; the last is for all the rest.
constexpr SectorDetail kDetails[] = {{512, 0.3f, true}, {256, 0.13f, true}, {64, 0.04f, true}, {32, 0.03f, false}};

// Takes the larger of the two offsets, so equal distances form a square around the village: a cell
// 2 across and 3 down is 3 away, not 5.
int DistanceFromVillage(SectorCell cell)
{
    return std::max(std::abs(cell.x - kVillageSector.x), std::abs(cell.z - kVillageSector.z));
}

const SectorDetail& DetailOf(SectorCell cell)
{
    // Distances past the table stay on its last entry: distance 5 becomes index 3, which gives 32
    // texels a side and no plants.
    return kDetails[std::min<size_t>(DistanceFromVillage(cell), std::size(kDetails) - 1)];
}

using Surveys = std::map<SectorCell, CSectorSurvey>;

Surveys SurveyColumn(int x)
{
    Surveys surveys;
    // The first cell is the map's key and the second the survey's own argument; try_emplace builds
    // the survey in place within the map.
    for (SectorCell cell{x, 0}; cell.IsInZone(); ++cell.z)
        surveys.try_emplace(cell, cell, DetailOf(cell).textureSide, DetailOf(cell).treeDensity);
    return surveys;
}

Surveys SurveyLand()
{
    std::vector<std::future<Surveys>> columns;
    // The async policy starts each column on its own thread at once; the default policy could put
    // the work off until get() is called.
    for (int x = 0; x < kZoneSectorsPerSide; ++x)
        columns.push_back(std::async(std::launch::async, SurveyColumn, x));

    Surveys surveys;
    // Merging moves map nodes over without copying a survey. Each column has its own x, so no two
    // keys clash and nothing is left behind. An exception thrown in a column comes out of get()
    // here.
    for (std::future<Surveys>& column : columns)
        surveys.merge(column.get());
    return surveys;
}

// The water is a rectangle around the lake, 15 percent larger than its radii, with its corner
// counted from the origin of the village's sector. It therefore has to be stored under that
// sector.
CMapWaterRecord MakeLake()
{
    const CVector2 half = kLakeRadii * 1.15f;
    const CVector2 corner = kLakeCenter - half - CVector2{kVillageSector.Origin().x, kVillageSector.Origin().z};
    return {corner.x, corner.y, 2 * half.x, 2 * half.y, kLakeSurface, 0, 0xB8E8F4FF};
}

// Writes a sector's ground pictures and returns the record that names them. The record holds bare
// file names, such as Ground7_9.dds for cell (7, 9), while the files go to the zone's own folder.
CMapTextureLayerRecord WriteGroundLayers(CInstall& install, const SampleZone& zone, SectorCell cell,
                                         const CSectorSurvey& survey, const Image& colors)
{
    const auto write = [&](const char* what, const Image& image, PixelFormat format) {
        const std::string name = Format("%s%d_%d.dds", what, cell.x, cell.z);
        WriteTexture(install, Format("WideTexture/%s/%s", zone.Name(), name), image, format);
        return name;
    };

    CMapTextureLayerRecord record;
    record.layers[0] = {write("Ground", colors, PixelFormat::R8G8B8), kGrassDetail};
    // The path and shore layers carry alpha, unlike the ground layer below them, and are written
    // for the village's sector alone.
    if (cell == kVillageSector)
    {
        record.layers[1] = {write("Paths", survey.PaintLayer(&Ground::trodden), PixelFormat::A8R8G8B8), kEarthDetail};
        record.layers[2] = {write("Shore", survey.PaintLayer(&Ground::stony), PixelFormat::A8R8G8B8), kStoneDetail};
    }
    return record;
}

ZoneInfo InfoOf(const SampleZone& zone)
{
    constexpr float kZoneSize = kZoneSectorsPerSide * kSectorSize;
    ZoneInfo info;
    info.hourOfDay = zone.hourOfDay;
    // The collision bounds span the full zone in x and z, however few sectors the reach keeps.
    info.collisionMax = {kZoneSize, 0, kZoneSize};
    return info;
}

void WriteZone(CInstall& install, const SampleZone& zone, const Surveys& surveys)
{
    ZoneFile file;
    // Owns the repainted arena pictures that the pointers in colors refer to. A std::map keeps its
    // elements in place as it grows, so earlier pointers stay valid; a vector of images could move
    // them.
    std::map<SectorCell, Image> arenaGround;
    std::map<SectorCell, const Image*> colors;
    for (const auto& [cell, survey] : surveys)
    {
        if (DistanceFromVillage(cell) > zone.reach)
            continue;

        file.heights[cell] = zone.hasArena ? WithArenaFloor(survey.GetHeights(), cell) : survey.GetHeights();
        file.trees[cell] = zone.hasArena ? WithoutArenaTrees(survey.GetTrees(), cell) : survey.GetTrees();
        const Image* ground = &survey.GetColors();
        // The repainted picture replaces the surveyed one for both the ground layer and the map
        // pictures, so the two agree.
        if (zone.hasArena)
            ground = &arenaGround.emplace(cell, WithArenaGround(*ground, cell)).first->second;
        colors[cell] = ground;
        file.textureLayers[cell] = WriteGroundLayers(install, zone, cell, survey, *ground);
        if (DetailOf(cell).hasPlants)
            install.Write(GrassTablePath("MapData\\" + zone.Name(), cell), ToBytes(survey.MakeGrassTable().squares));
    }
    file.water[kVillageSector] = MakeLake();
    // The game only reads past these two.
    file.flowStrips[kVillageSector] = {kLakeCenter.x, kLakeCenter.y, 0, {{}}};
    file.compounds = {{{"Lakeside"}, {{}}, {{}}}};
    AddVillage(file);
    // Sectors beyond the reach have no entry and yield null. The lookup uses find, since
    // operator[] would add an empty entry for each sector asked for.
    WriteMapPictures(install, zone.number, [&](SectorCell cell) -> const Image* {
        const auto found = colors.find(cell);
        return found != colors.end() ? found->second : nullptr;
    });

    const Bytes plain = WriteZoneFile(file);
    install.Write(zone.Name() + ".y3s", zone.isScrambled ? ScrambleZoneFile(plain) : plain);
    install.Write(zone.Name() + ".info", WriteZoneInfo(InfoOf(zone)));
}

// Surveys before the loop, so that the costly step runs once for all zones. The surveys outlive
// each WriteZone call, which keeps pointers to their pictures.
const Recipe kZoneFiles([](CInstall& install) {
    const Surveys surveys = SurveyLand();
    for (const SampleZone& zone : kZones)
        WriteZone(install, zone, surveys);
});

const Recipe kZoneNature([](CInstall& install) {
    std::vector<std::string> names;
    for (const SampleZone& zone : kZones)
    {
        names.push_back(zone.Name());
        WriteZoneTrees(install, zone.Name());
    }
    // Called once after the loop, because it takes the names of all the zones together.
    WriteNatureTextures(install, names);
});
} // namespace
} // namespace sample
