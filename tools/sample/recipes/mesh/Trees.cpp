/*
 * Builds a detailed and a coarse mesh for each tree kind and writes both into a zone's folder.
 * WriteZoneTrees walks the kinds; WriteTree turns a kind into a species, a height and a seeded
 * Tree, and hands that to BuildNear or BuildFar. The Add functions share the Tree's builder and
 * random sequence, so the order of their calls decides both the shape and which part new geometry
 * joins. The crown's part is begun last because Roughen is given the builder's current part.
 */
#include "tools/sample/recipes/mesh/Trees.h"

#include "common/base/Format.h"
#include "common/base/math/Scalar.h"
#include "common/base/Random.h"
#include "tools/sample/writers/V3SWriter.h"

namespace sample
{
namespace
{
constexpr float kBarkTileSize = 160;
constexpr float kLeafTileSize = 300;
constexpr float kRootDepth = 80; ///< Keeps the trunk in the ground on a slope.
constexpr int kFirTiers = 5;

/// Lengths other than the height are shares of it.
struct Species
{
    const char* bark;
    const char* leaves;
    float height;
    float trunkRadius;
    float crownStart;
    float crownRadius;
    int boughs; ///< None for a conifer.
};

// Indexed by kind % kTreeSpeciesCount, so the rows must stay in the order of TreeSpecies.
constexpr Species kSpecies[kTreeSpeciesCount] = {
    {"TreeBark.dds", "TreeLeaves.dds", 1000, 0.045f, 0.30f, 0.42f, 7},
    {"TreeBark.dds", "TreeNeedles.dds", 1350, 0.025f, 0.16f, 0.25f, 0},
    {"TreeBirchBark.dds", "TreeLightLeaves.dds", 1050, 0.020f, 0.38f, 0.25f, 6},
    {"TreeBark.dds", "TreeLeaves.dds", 1450, 0.020f, 0.16f, 0.13f, 5},
    {"TreeBark.dds", "TreeAutumnLeaves.dds", 850, 0.035f, 0.32f, 0.38f, 6},
};

struct Tree
{
    const Species& species;
    float height;
    CRandom15 random;
    CMeshBuilder builder;

    float CrownRadius() const { return species.crownRadius * height; }
    float CrownStart() const { return species.crownStart * height; }
    CVector3 CrownCenter() const { return kAxisY * (CrownStart() + height) / 2; }
    CVector3 CrownRadii() const { return {CrownRadius(), (height - CrownStart()) / 2, CrownRadius()}; }
};

/// Pushes the vertices in and out by their position alone, so that seams stay closed.
void Roughen(MeshPart& part, float amount)
{
    for (MeshVertex& vertex : part.vertices)
    {
        // The amount is both the farthest a vertex moves along an axis and the scale of the waves,
        // so it must not be zero; a near oak of height 1000 gets 420 * 0.04 = 16.8.
        const CVector3 at = vertex.position / amount;
        vertex.position +=
            CVector3{std::sin(at.y + 2 * at.z), std::sin(at.z + 2 * at.x), std::sin(at.x + 2 * at.y)} * amount;
    }
}

void AddTrunk(Tree& tree, float top, int sides)
{
    const float radius = tree.species.trunkRadius * tree.height;
    tree.builder.Part("trunk", tree.species.bark).TileSize(kBarkTileSize);
    tree.builder.Cylinder(-kAxisY * kRootDepth, kAxisY * top, radius * 1.15f, radius * 0.6f, sides);
}

/// Far trees are drawn without a depth buffer, so tiers go in from the bottom up.
void AddTiers(Tree& tree, int tiers, int sides)
{
    // Each cone is two steps tall and starts one step above the last, so neighbours overlap and
    // the top one ends at the tree's height: a fir of 1350 has its crown start at 216, a step of
    // 189, and its fifth cone from 972 to 1350.
    const float step = (tree.height - tree.CrownStart()) / (tiers + 1);
    tree.builder.Part("crown", tree.species.leaves).TileSize(kLeafTileSize);
    for (int tier = 0; tier < tiers; ++tier)
    {
        const float radius = tree.CrownRadius() * (tiers + 1 - tier) / (tiers + 1);
        tree.builder.Transform(MatrixRotationY(tree.random.Between(0, kPi)));
        tree.builder.Cone(kAxisY * (tree.CrownStart() + tier * step), radius, 2 * step, sides);
    }
}

void AddBoughs(Tree& tree)
{
    const CVector3 radii = tree.CrownRadii();
    std::vector<CVector3> tips;
    for (int i = 0; i < tree.species.boughs; ++i)
    {
        // Each bough keeps to the first half of its own slice of the circle, so neighbours stay
        // apart.
        const float angle = kTwoPi * (i + tree.random.Unit() / 2) / tree.species.boughs;
        const float rise = i % 2 == 0 ? tree.random.Between(-0.5f, -0.25f) : tree.random.Between(-0.05f, 0.3f);
        tips.push_back(tree.CrownCenter() + Vec3Scale({0.58f * std::cos(angle), rise, 0.58f * std::sin(angle)}, radii));
    }

    const float thickness = tree.species.trunkRadius * tree.height / 2;
    // The boughs go in before the crown part begins, so they take the trunk's bark.
    for (const CVector3& tip : tips)
        tree.builder.Cylinder(kAxisY * tree.CrownStart() * tree.random.Between(0.7f, 1), tip, thickness, thickness / 3,
                              4);

    tree.builder.Part("crown", tree.species.leaves).TileSize(kLeafTileSize);
    // Raised by 0.32 and sized 0.68 of the vertical radius, the middle clump ends at the tree's
    // height.
    tree.builder.Sphere(tree.CrownCenter() + kAxisY * radii.y * 0.32f, radii * 0.68f, 6, 9);
    for (const CVector3& tip : tips)
        tree.builder.Sphere(tip, radii * tree.random.Between(0.42f, 0.52f), 5, 7);
}

void BuildNear(Tree& tree)
{
    AddTrunk(tree, tree.CrownCenter().y, 7);
    if (tree.species.boughs > 0)
        AddBoughs(tree);
    else
        AddTiers(tree, kFirTiers, 10);
    Roughen(tree.builder.CurrentPart(), tree.CrownRadius() * 0.04f);
}

void BuildFar(Tree& tree)
{
    AddTrunk(tree, tree.CrownStart() * 1.3f, 4);
    if (tree.species.boughs > 0)
        tree.builder.Part("crown", tree.species.leaves)
            .TileSize(kLeafTileSize)
            .Sphere(tree.CrownCenter(), tree.CrownRadii(), 5, 7);
    else
        AddTiers(tree, 3, 6);
    Roughen(tree.builder.CurrentPart(), tree.CrownRadius() * 0.06f);
}

Bytes WriteTree(int kind, void (*build)(Tree&))
{
    constexpr float kSizes[kTreeKindCount / kTreeSpeciesCount] = {1, 0.85f, 1.15f, 0.7f, 1.3f, 0.93f};
    const Species& species = kSpecies[kind % kTreeSpeciesCount];
    // Kind 7 is species 2 at size 1, a birch of 1050 * 0.85 = 892.5. The seed comes from the kind
    // alone, so a kind does not change shape from zone to zone.
    Tree tree{species, species.height * kSizes[kind / kTreeSpeciesCount], CRandom15(kind * 7919 + 1), {}};
    build(tree);
    return WriteV3S(tree.builder.Take(), V3SKind::Prelit);
}
} // namespace

void WriteZoneTrees(CInstall& install, std::string_view zoneFolder)
{
    for (int kind = 0; kind < kTreeKindCount; ++kind)
    {
        install.Write(Format("Objects/NatureObject/%s/NormalTree%d.V3S", zoneFolder, kind + 1),
                      WriteTree(kind, BuildNear));
        install.Write(Format("Objects/NatureObject/%s/tree%02d_lod_fr.V3S", zoneFolder, kind + 1),
                      WriteTree(kind, BuildFar));
    }
}
} // namespace sample
