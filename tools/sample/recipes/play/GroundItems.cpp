#include "tools/sample/Recipe.h"
#include "tools/sample/writers/V3SWriter.h"

namespace sample
{
namespace
{
/// A pile of coins: a few flat stacks of different heights.
Mesh GoldPile()
{
    CMeshBuilder builder;
    builder.Part("coins", "PropIron.dds").TileSize(20);
    struct Stack
    {
        float x, z, height;
    };
    for (const Stack& stack : {Stack{0, 0, 9}, Stack{9, 4, 6}, Stack{-7, 6, 4}, Stack{3, -9, 5}})
        builder.Cylinder({stack.x, 0, stack.z}, {stack.x, stack.height, stack.z}, 6, 6, 10);
    return builder.Take();
}

/// A rolled scroll lying on the ground, for items that have no model of their own.
Mesh Scroll()
{
    CMeshBuilder builder;
    builder.Part("paper", "PropPlanks.dds").TileSize(30).Cylinder({-18, 4, 0}, {18, 4, 0}, 4, 4, 8);
    return builder.Take();
}

/// The mark over an NPC that a running quest sends the player to: a hook of rods over a dot, standing upright.
Mesh QuestionMark()
{
    CMeshBuilder builder;
    builder.Part("mark", "PropIron.dds").TileSize(20).Color(0xFFFFD040);
    const CVector3 hook[] = {{-10, 40, 0}, {-6, 48, 0}, {4, 50, 0}, {11, 43, 0}, {9, 34, 0}, {0, 28, 0}, {0, 18, 0}};
    for (size_t i = 0; i + 1 < std::size(hook); ++i)
        builder.Cylinder(hook[i], hook[i + 1], 3, 3, 6);
    builder.Sphere({0, 8, 0}, {4, 4, 4});
    return builder.Take();
}

const Recipe kGroundItems([](CInstall& install) {
    install.Write("Objects/Instance/0000.V3S", WriteV3S(GoldPile(), V3SKind::Shared));
    install.Write("Objects/Instance/Scroll.V3S", WriteV3S(Scroll(), V3SKind::Shared));
    install.Write("Objects/Instance/question mark _1.V3S", WriteV3S(QuestionMark(), V3SKind::Shared));
});
} // namespace
} // namespace sample
