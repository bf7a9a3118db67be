/*
 * Feeds the mesh and texture readers byte strings written in hex and checks the decoded fields.
 * Each good file goes through ReadOnlyWhole, which also demands that its truncations be refused;
 * broken counts, indices and sizes are then tried one by one.
 */
#include "client/engine/character/format/AttachmentMeshFile.h"
#include "client/engine/character/format/RawTexture.h"
#include "client/engine/character/format/SkinPartFile.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

using test::Hex;
using testing::ElementsAre;

namespace
{
/// Reads a file, having checked that no truncation of it can be read.
template <class File>
File ReadOnlyWhole(std::optional<File> (*read)(ByteView), const Bytes& bytes)
{
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(read(ByteView(bytes).first(size))) << size;
    return read(bytes).value();
}
} // namespace

TEST(SkinPartFile, ReadsVerticesAndAnIndexListPerDetailLevel)
{
    // The slot and vertex count come first, then four index counts: 3, 0, 1, 0. Two vertices of 56
    // bytes follow, the first all zero so that a wrong stride would show in the second, and then
    // the 16-bit indices.
    const SkinPartFile part =
        ReadOnlyWhole(ReadSkinPartFile, Hex("0C00 02000000 03000000 00000000 01000000 00000000 00*56 "
                                            "00*8 00000040 0000003F 0405 FFFF 0000803F 00*8 00*4 0000803F 00*4 00*4 "
                                            "0000803E 02 FFFFFF 0100 0000 0100 0100"));
    EXPECT_EQ(part.slot, 12);
    const SkinVertex& vertex = part.vertices.at(1);
    EXPECT_EQ(vertex.position, 2 * kAxisZ);
    EXPECT_EQ(vertex.weight, 0.5f);
    EXPECT_THAT(vertex.bones, ElementsAre(4, 5));
    EXPECT_EQ(vertex.normal, kAxisX);
    EXPECT_EQ(vertex.tangent, kAxisY);
    EXPECT_EQ(vertex.uv.y, 0.25f);
    EXPECT_EQ(vertex.lastDetailLevel, 2);
    EXPECT_THAT(part.indices, ElementsAre(ElementsAre(1, 0, 1), ElementsAre(), ElementsAre(1), ElementsAre()));

    // The vertex count is far larger than the data that follows.
    EXPECT_FALSE(ReadSkinPartFile(Hex("0000 FFFFFFFF 00*16 00*56")));
    // Index 1 is out of range with a single vertex.
    EXPECT_FALSE(ReadSkinPartFile(Hex("0000 01000000 01000000 00*12 00*56 0100")));
}

TEST(AttachmentMeshFile, ReadsVerticesIndicesAndTheTrail)
{
    // The header counts 2 vertices of 44 bytes and 3 indices; two more 16-bit vertex numbers for
    // the trail end the file.
    const AttachmentMeshFile mesh = ReadOnlyWhole(
        ReadAttachmentMeshFile, Hex("0200 0300 00*44 00*24 0000003F 00*12 0000803F 0000 0100 0000 0000 0100"));
    EXPECT_EQ(mesh.vertices.at(1).uv.x, 0.5f);
    EXPECT_EQ(mesh.vertices.at(1).tangent, kAxisZ);
    EXPECT_THAT(mesh.indices, ElementsAre(0, 1, 0));
    EXPECT_EQ(mesh.trailTip, 1);

    // With one vertex, neither an index nor a trail end may be 1.
    EXPECT_FALSE(ReadAttachmentMeshFile(Hex("0100 0100 00*44 0100 0000 0000")));
    EXPECT_FALSE(ReadAttachmentMeshFile(Hex("0100 0000 00*44 0000 0100")));
}

TEST(RawTexture, HalvesItsRectangleWithEachLevel)
{
    // The data takes 3 bytes a pixel here: 4 * 2 * 3 = 24 bytes, then 2 * 1 * 3 = 6 for the halved
    // level.
    const RawTexture texture = ReadOnlyWhole(ReadRawTexture, Hex("0300 14000000 0200 4000 2000 0400 0200 AA*24 BB*6"));
    EXPECT_EQ(texture.slot, 3);
    EXPECT_THAT(texture.levels, ElementsAre(testing::FieldsAre(64, 32, 4, 2, Hex("AA*24")),
                                            testing::FieldsAre(32, 16, 2, 1, Hex("BB*6"))));

    for (const char* file : {
             "0000 42000000 0100 0000 0000 0100 0100 00*16", // An unknown format.
             "0000 15000000 0100 0000 0000 FFFF FFFF 00*16", // Two negative sizes.
             "0000 15000000 0100 FFFF 0000 0100 0100 00*16", // A negative place.
             "0000 15000000 FF7F 0000 0000 0100 0100 00*16", // Too many levels.
         })
        EXPECT_FALSE(ReadRawTexture(Hex(file))) << file;
}
