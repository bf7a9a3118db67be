/*
 * Checks the SMR parser against bytes laid out by hand, so that reading is tested without relying
 * on the writer. The first two tests look up single values in the parts and the node tree. The
 * last one spoils the data, either by changing the parsed file and writing it out again or by
 * cutting the bytes short, and expects the parser to return no value.
 */
#include "client/engine/graphics/format/SmrFile.h"

#include "tests/support/Hex.h"
#include "tools/sample/writers/SmrWriter.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
using testing::ElementsAre;

const Bytes kHandWritten = test::Hex(
    "0000803F 04000000 00000000 05000000 64000000 00*32"
    " 09000000 07000000" // A section of an unknown kind.
    " 01000000 01000000 'fire.dds' 00*248"
    // One part of one vertex, with a morph key and a morph target.
    " 02000000 01000000  00000000 00000000 01000000 03000000 01000000 01000000 'aWc' 00*253"
    " 0000 0000 0000  0000803F 00*24 0000003F"
    " 01000000  0A000000 00000040 00*28"
    " 01000000  'smile' 00*251 00000000 01000000  00000000 00004040 00000000  00000000"
    // The root, with keyframes; its scale track has a key but is not flagged present.
    " 03000000 02000000  00000000 01000000 00*12 01000000 00000000 00000000 'root' 00*252"
    " 00000040 00*56  00*48 00004040 00*12"
    " 01000000 01000000 00000000 01000000  01000000 EE*4 01000000 EE*4 01000000 EE*4 01000000 EE*4  01000000 01000000"
    " 0000803F 00*8 01000000  00*12 0000803F 02000000  00*12 03000000  0000003F 04000000  05000000 00*56 00000040"
    // Its child, in world space, with a skin.
    " 01000000 00000000 00*12 00000000 01000000 01000000 'aWc' 00*253 00*124"
    " 01000000 01000000  07000000 08000000 'root' 00*252 EE*8"
    " 09000000 0A000000 02000000  'root' 00*252 EE*4 0000803E EE*4  'aWc' 00*253 EE*4 0000403F EE*4");

TEST(SmrFile, ReadsParts)
{
    const SmrFile file = ParseSmr(kHandWritten).value();
    EXPECT_EQ(file.startTime, 5);
    EXPECT_EQ(file.endTime, 100);
    EXPECT_THAT(file.textures, ElementsAre("fire.dds"));

    const SmrPart& part = file.parts.at(0);
    EXPECT_TRUE(part.IsTwoSided());
    EXPECT_FALSE(part.FacesCamera());
    EXPECT_EQ(part.vertices.at(0).uv.v, 0.5f);
    EXPECT_EQ(part.morphKeys.at(0).time, 10);
    EXPECT_EQ(part.morphKeys[0].value.at(0).position.x, 2);
    EXPECT_THAT(part.morphTargets.value().at(0).deltas, ElementsAre(CVector3{0, 3, 0}));
}

TEST(SmrFile, ReadsTheNodeTree)
{
    const SmrFile file = ParseSmr(kHandWritten).value();
    // Stops the test here if a node is missing, since both are indexed below.
    ASSERT_EQ(file.nodes.size(), 2u);
    EXPECT_EQ(file.nodes[0].rest.translation.x, 2);
    EXPECT_EQ(file.nodes[0].bind.GetTranslation().x, 3);

    const SmrKeyframes& keys = file.nodes[0].keyframes.value();
    EXPECT_EQ(keys.position.at(0).time, 1);
    EXPECT_EQ(keys.rotation.at(0).time, 2);
    EXPECT_TRUE(keys.scale.empty());
    EXPECT_EQ(keys.visibility.at(0).value, 0.5f);
    EXPECT_EQ(keys.transform.at(0).time, 5);
    EXPECT_EQ(keys.transform[0].value.uniformScale, 2);

    const SmrNode& child = file.nodes[1];
    EXPECT_EQ(child.parent, 0u);
    EXPECT_TRUE(child.worldSpace);
    EXPECT_EQ(child.skin.value().rigid.at(0).vertex, 8);
    EXPECT_EQ(child.skin->weighted.at(0).part, 9);
    EXPECT_EQ(child.skin->weighted[0].bones.at(1).bone, "aWc");
    EXPECT_EQ(child.skin->weighted[0].bones[1].weight, 0.75f);
}

TEST(SmrFile, RefusesDamage)
{
    // Adds a chain in which each node is the child of the one before it. The size is read before
    // the node is added: with two nodes present, the new one gets index 2 and parent 1. The file
    // already has a root and its child, so the number of nodes equals the depth.
    const auto deepen = [](int depth) {
        return [depth](SmrFile& file) {
            while (std::ssize(file.nodes) < depth)
                file.nodes.push_back({.parent = file.nodes.size() - 1});
        };
    };
    // Each call parses the bytes afresh, so one change never carries over into the next.
    const auto survives = [](const std::function<void(SmrFile&)>& change) {
        SmrFile file = ParseSmr(kHandWritten).value();
        change(file);
        return ParseSmr(sample::WriteSmr(file)).has_value();
    };
    // The greatest permitted depth must still load and one more must not, which pins the limit
    // from both sides.
    EXPECT_TRUE(survives(deepen(kMaxSmrTreeDepth)));
    EXPECT_FALSE(survives(deepen(kMaxSmrTreeDepth + 1)));
    // The file has one texture, so 0 is the last valid index and 1 is just past it. The part
    // likewise has one vertex, which makes 1 a bad value for an index and for a morph target's
    // vertex; -1 checks the lower end.
    EXPECT_FALSE(survives([](SmrFile& file) { file.parts[0].texture = 1; }));
    EXPECT_FALSE(survives([](SmrFile& file) { file.parts[0].indices[2] = 1; }));
    EXPECT_FALSE(survives([](SmrFile& file) { file.parts[0].morphTargets->at(0).vertices[0] = 1; }));
    EXPECT_FALSE(survives([](SmrFile& file) { file.parts[0].morphTargets->at(0).vertices[0] = -1; }));

    // Starts with no bytes at all and stops one short of the whole, so the file may not end early
    // at any point.
    for (size_t size = 0; size < kHandWritten.size(); ++size)
        EXPECT_FALSE(ParseSmr(ByteView(kHandWritten).first(size))) << "cut at " << size;
}
} // namespace
