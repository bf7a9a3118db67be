/*
 * Builds a barrel and a signpost from cylinders and boxes and writes each as a mesh file, one of
 * the normal kind and one of the shared kind.
 */
#include "tools/sample/Recipe.h"
#include "tools/sample/writers/V3SWriter.h"

namespace sample
{
namespace
{
constexpr const char* kPlanks = "PropPlanks.dds";
constexpr const char* kIron = "PropIron.dds";

Mesh Barrel()
{
    constexpr int kSides = 12;
    CMeshBuilder builder;
    builder.Part("staves", kPlanks).TileSize(70);
    builder.Cylinder({0, 0, 0}, {0, 35, 0}, 32, 40, kSides);
    builder.Cylinder({0, 35, 0}, {0, 65, 0}, 40, 40, kSides);
    builder.Cylinder({0, 65, 0}, {0, 100, 0}, 40, 32, kSides);
    builder.Part("hoops", kIron);
    // The hoops are one unit wider than the widest staves, so they stay visible, and have as many
    // sides, so their flats line up.
    for (const float height : {28.0f, 66.0f})
        builder.Cylinder({0, height, 0}, {0, height + 6, 0}, 41, 41, kSides);
    return builder.Take();
}

Mesh Signpost()
{
    CMeshBuilder builder;
    // The post starts 20 below the origin, which keeps its end buried on uneven ground.
    builder.Part("post", "TreeBark.dds").TileSize(80).Cylinder({0, -20, 0}, {0, 220, 0}, 8, 7);
    builder.Part("boards", kPlanks).Box({-15, 180, -11}, {85, 205, -7}).Box({-85, 145, -11}, {15, 170, -7});
    return builder.Take();
}

const Recipe kProps([](CInstall& install) {
    install.Write("Objects/Object/Barrel.V3S", WriteV3S(Barrel(), V3SKind::Normal));
    install.Write("Objects/Instance/Signpost.V3S", WriteV3S(Signpost(), V3SKind::Shared));
});
} // namespace
} // namespace sample
