// The houses that siege objects stand on: a squat stone tower for each mesh that the character manager places.

#include "tools/sample/Recipe.h"
#include "tools/sample/writers/MeshBuilder.h"
#include "tools/sample/writers/OctreeWriter.h"
#include "tools/sample/writers/V3SWriter.h"

namespace sample
{
namespace
{
constexpr const char* kStone = "HouseStone.dds";
// Depth handed to the octree writer for every house, whatever its size.
constexpr int kOctreeLevels = 3;

struct SiegeHouse
{
    // Stem of both output files, so two rows must not share it: the later house would be written
    // to the same two paths.
    const char* name;
    float halfWidth;
    float height;
};

constexpr SiegeHouse kSiegeHouses[] = {
    {"wt_sg_a000", 150, 600},
    {"medwt_sg_a000", 150, 600},
    {"OuterCastle_FrontDoor", 300, 500},
    {"wt_cb_a000", 120, 300},
    {"king_power_7000", 100, 400},
    {"life_eui_GG_6000", 100, 400},
    {"excavator_7000", 140, 250},
    {"wts_sg_a000", 150, 700},
    {"wtsO_sg_a000", 150, 700},
    {"OuterCastle_FrontDoor_Open", 300, 500},
};

void WriteSiegeHouse(CInstall& install, const SiegeHouse& house)
{
    const float w = house.halfWidth;
    CMeshBuilder builder;
    builder.Part("walls", kStone).TileSize(150).Box({-w, 0, -w}, {w, house.height, w});
    // The cap overhangs the walls by 20 on each side and adds 60 on top. For wt_sg_a000 the walls
    // are 300 wide and 600 high, and the cap is 340 wide and ends at 660.
    builder.Box({-w - 20, house.height, -w - 20}, {w + 20, house.height + 60, w + 20});
    const Mesh mesh = builder.Take();

    std::vector<OctreeCorners> solid;
    // The octree gets the same triangles as the drawn mesh, so the two cannot drift apart. Indices
    // are taken in threes, and the test on first + 2 keeps an empty part or an incomplete last
    // group from reading past the end.
    for (const MeshPart& part : mesh)
        for (size_t first = 0; first + 2 < part.indices.size(); first += 3)
            solid.push_back({part.vertices[part.indices[first]].position,
                             part.vertices[part.indices[first + 1]].position,
                             part.vertices[part.indices[first + 2]].position});
    const std::string name = house.name;
    install.Write("Objects/House/" + name + ".v3s", WriteV3S(mesh, V3SKind::Prelit));
    install.Write("Octree/" + name + ".OCT", WriteOctreeFile(solid, kOctreeLevels));
}

const Recipe kSiegeObjects([](CInstall& install) {
    for (const SiegeHouse& house : kSiegeHouses)
        WriteSiegeHouse(install, house);
});
} // namespace
} // namespace sample
