/*
 * Feeds the gem reader hand-written and generated files, then samples the animation of the meshes
 * that come back. The generated meshes start as a Quad and pass through the writer and the reader
 * in Reread, so their keys, parents and names have to survive the file format before any motion is
 * checked. Moved goes one step further and follows a single point through the node hierarchy.
 */
#include "client/engine/effect/format/GemAnimation.h"
#include "common/base/math/Scalar.h"
#include "tests/support/Hex.h"
#include "tools/sample/writers/EffectWriter.h"
#include "tools/sample/writers/GemShapes.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::FieldsAre;

namespace
{
// Pads the text with zeros to 256 bytes. Longer text would make the unsigned subtraction wrap, so
// it must fit.
std::string Block(const std::string& text)
{
    return " '" + text + "' 00*" + std::to_string(256 - text.size()) + " ";
}

CGemMesh Quad(const char* name)
{
    return sample::GemQuad(name, {{{0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}}});
}

std::optional<GemFile> Reread(std::vector<CGemMesh> meshes)
{
    return ReadGemFile(sample::WriteGem({.textures = {{"a.dds"}}, .meshes = std::move(meshes)}));
}

/// Where the last node takes a point.
CVector3 Moved(const std::vector<CGemMesh>& meshes, const CVector3& point, float ticks, const GemView& view = {})
{
    // A refused file throws here and fails the test. The node asked about is the last one, so
    // parents go first in the list, and the list must not be empty.
    const GemFile gem = Reread(meshes).value();
    return Vec3TransformPoint(point,
                              CGemHierarchy(gem.meshes).ComputeMeshTransform(meshes.size() - 1, {}, ticks, view));
}

testing::Matcher<CVector3> IsNear(const CVector3& v)
{
    using testing::FloatNear;
    return FieldsAre(FloatNear(v.x, 0.001f), FloatNear(v.y, 0.001f), FloatNear(v.z, 0.001f));
}
} // namespace

TEST(GemFile, ReadsAHandWrittenFileAndNoPartOfIt)
{
    const std::string one = "0000803F ", two = "00000040 ", zero = "00000000 ";
    // The matrix is twelve floats, three axes and then the translation (2, 0, 0). Face indices are
    // floats too, so 2 is 00000040, whereas key times are integers. The runs of FF lie directly
    // before the positions and must be passed over for position 2 to come out as (1, 2, 1).
    const Bytes bytes = test::Hex(
        Block("GemDataFile\n") + Block("2\n300\n30 1 1") + Block("c:\\maps\\all.tga") + "02000000 EFBEADDE" +
        Block("a.tga") + "09000000 00*4" + Block("x\\b.tga") + "00*8" + Block("1 2 1 99 0 1 1 0 1 3 1") +
        Block("TR05") + Block("nobody") + one + "00*12 " + one + "00*12 " + one + two + "00*8 " + /* UVs */ "00*8 " +
        one + two +
        /* face */ one + zero + one + two + one + zero + one + /* vertices */ "FF*36 00*24 " + one + two + one +
        /* keys */ "07000000 01000000 " + two + "00*32  08000000 " + one + one + two + "09000000 " + one +
        /* morph */ Block("0 0 3") + "0A000000 FF*36 " + two + "00*32  01000000");

    const GemFile gem = ReadGemFile(bytes).value();
    EXPECT_THAT(gem, FieldsAre(2, 300, 30, ElementsAre(FieldsAre("all.tga", ElementsAre("a.tga", "b.tga"))),
                               testing::SizeIs(1), true));
    const CGemMesh& mesh = gem.meshes.at(0);
    // No mesh is called "nobody", so the node is left without a parent and the file is still
    // accepted.
    EXPECT_FALSE(mesh.parent);
    EXPECT_EQ(mesh.matrix, MatrixTranslation({2, 0, 0}));
    EXPECT_EQ(mesh.shape.uvs.at(1), (CVector2{1, 2}));
    EXPECT_THAT(mesh.faces, ElementsAre(FieldsAre(ElementsAre(2, 1, 0), ElementsAre(1, 0, 1), 1)));
    EXPECT_EQ(mesh.shape.positions.at(2), (CVector3{1, 2, 1}));
    EXPECT_THAT(mesh.positionKeys, ElementsAre(FieldsAre(7, 1, CVector3{2, 0, 0}, CVector3{}, CVector3{})));
    EXPECT_THAT(mesh.scaleKeys, ElementsAre(FieldsAre(8, CVector3{1, 1, 2})));
    EXPECT_THAT(mesh.alphaKeys, ElementsAre(FieldsAre(9, 1)));
    EXPECT_EQ(mesh.morphKeys.at(0).time, 10);
    EXPECT_EQ(mesh.morphKeys[0].shape.positions.at(0).x, 2);

    // Every shorter prefix must be refused, down to the empty one and up to the one that lacks
    // just the last byte.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(ReadGemFile(ByteView(bytes).first(size))) << size;
}

TEST(GemFile, RefusesBadIndicesAndParentCycles)
{
    // Each damage goes one step out of range: the quad has corners and uvs 0 to 3 and the file has
    // texture 0 only. The last two make the mesh its own parent and give it a morph key without
    // the quad's four positions.
    const std::function<void(CGemMesh&)> damages[] = {
        [](CGemMesh& mesh) { mesh.faces[1].corners[2] = 4; },
        [](CGemMesh& mesh) { mesh.faces[0].uvs[0] = 4; },
        [](CGemMesh& mesh) { mesh.texture = 1; },
        [](CGemMesh& mesh) { mesh.parent = 0; },
        [](CGemMesh& mesh) {
            mesh.morphKeys = {{0, {{}, {{}}}}};
        },
    };
    // The undamaged quad has to read, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(Reread({Quad("a")}));
    for (const auto& damage : damages)
    {
        CGemMesh mesh = Quad("a");
        damage(mesh);
        EXPECT_FALSE(Reread({mesh})) << &damage - damages;
    }
}

TEST(GemFile, TheFrameCountStartsAtTheFirstZeroOfTheName)
{
    using Frames = GemOptions::Frames;
    // In "T012fire" the digits from the first zero on are 012, so 12. In "T10" they are just 0,
    // which drops the 1. "E03" and "t03" lack a known prefix and get no count at all.
    const std::tuple<const char*, Frames, int> cases[] = {
        {"T012fire", Frames::Sequence, 12}, {"TR05", Frames::Random, 5}, {"EX01", Frames::RandomStart, 1},
        {"T10", Frames::Sequence, 0},       {"E03", Frames::None, 0},    {"t03", Frames::None, 0}};
    for (const auto& [name, frames, count] : cases)
        EXPECT_EQ(std::pair(GemOptions::FromName(name).frames, GemOptions::FromName(name).frameCount),
                  std::pair(frames, count))
            << name;
}

TEST(GemAnimation, KeysMoveANodeAndItsChildren)
{
    const CQuaternion quarter = QuaternionFromAxisAngle(kAxisY, kHalfPi);
    CGemMesh parent = Quad("parent");
    // Each rotation key turns on from the one before. At 5, half of the first quarter turn is
    // done, 45 degrees; past the last key both quarters add up to 180 degrees and Z becomes -Z.
    parent.rotationKeys = {{0, {}}, {10, quarter}, {20, quarter}};
    EXPECT_THAT(Moved({parent}, kAxisZ, 5), IsNear({0.7071f, 0, 0.7071f}));
    EXPECT_THAT(Moved({parent}, kAxisZ, 99), IsNear(-kAxisZ));

    CGemMesh child = Quad("child");
    child.parent = 0;
    child.matrix = MatrixTranslation({0, 0, 5});
    // The point lies (0, 1, 0) from the child's origin. The scale acts by its size without its
    // sign, giving (0, 2, 5), and the parent's quarter turn at 10 then moves the 5 from Z to X.
    child.scaleKeys = {{0, {1, -2, 1}}};
    EXPECT_THAT(Moved({parent, child}, {0, 1, 5}, 10), IsNear({5, 2, 0}));

    CGemMesh curved = Quad("curved");
    // Halfway on a Hermite curve the two positions weigh one half each, so x is 2, and the tangent
    // leaving the first key weighs one eighth, so its 8 gives y = 1.
    curved.positionKeys = {{0, 0, {}, {}, {0, 8, 0}}, {10, 1, {4, 0, 0}}};
    EXPECT_THAT(Moved({curved}, {}, 5), IsNear({2, 1, 0}));
}

TEST(GemAnimation, BillboardsTurnToTheCameraAndOnlyMoveWithTheObject)
{
    const GemView view{MatrixRotationX(0.5f) * MatrixRotationY(kHalfPi), QuaternionFromAxisAngle(kAxisZ, kHalfPi)};
    CGemMesh node = Quad("B");
    node.matrix = MatrixTranslation({3, 0, 0});
    // The object's quarter turn moves the node from (3, 0, 0) to (0, 3, 0) but leaves the offset
    // (0, 0, 1) alone. That offset takes the camera's turn instead: all of it for "B", and only
    // the part about the Y axis for "Y", which ends at (1, 3, 0).
    EXPECT_THAT(Moved({node}, {3, 0, 1}, 0, view), IsNear({std::cos(0.5f), 3 - std::sin(0.5f), 0}));
    node.name = "Y";
    EXPECT_THAT(Moved({node}, {3, 0, 1}, 0, view), IsNear({1, 3, 0}));
}

TEST(GemAnimation, MorphsAlongACurveUnlessTheNameSaysLinear)
{
    // Halfway between 0 and 16 the linear value is 8. The curve also weighs the neighbouring keys,
    // with -1/16, 9/16, 9/16 and -1/16 as in a Catmull-Rom spline, and 16 * 9/16 is 9.
    for (const auto& [name, expected] : {std::pair{"curve", 9.0f}, {"H", 8.0f}})
    {
        CGemMesh mesh = Quad(name);
        for (const int32_t time : {0, 10, 20})
            mesh.morphKeys.push_back({time, {mesh.shape.uvs, std::vector(4, CVector3{time == 10 ? 16.0f : 0, 0, 0})}});
        const CGemMesh read = Reread({mesh})->meshes[0];
        GemShape shape = read.shape;
        EXPECT_EQ(InterpolateMorph(read, 5, shape), MorphResult::Changed);
        EXPECT_FLOAT_EQ(shape.positions[3].x, expected);
        EXPECT_EQ(InterpolateMorph(read, 21, shape), MorphResult::OutsideKeys);
    }
}
