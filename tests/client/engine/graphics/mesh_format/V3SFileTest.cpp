/*
 * Parses two small V3S files written as hex, one whose object has its own vertices and one whose
 * objects share a block, and checks the values read from them. Damaged variants come from patching
 * a few bytes at known offsets or cutting the data short, and each must be refused by returning no
 * value.
 */
#include "client/engine/graphics/format/V3SFile.h"

#include "tests/support/Hex.h"

#include <gmock/gmock.h>

#include <cstring>

namespace
{
using testing::ElementsAre;

/// Two materials, the first without a texture, and one triangle that uses the second.
const Bytes kPrelit = test::Hex("01000000 02000000 00000000  00*256  'bark.tga' 00 CD*247"
                                " 'trunk' 00*251  01000000 03000000 01000000"
                                " 000080BF 00000000 00000000  332211FF 00000000  0000003F 0000803F  00000040 00004040"
                                " 000080BF 00000040 00000000  00*24"
                                " 000000C0 00000000 00004040  00*24"
                                " 0000 0200 0100");
// Where the first object starts: three header fields of four bytes, then two texture names of 256.
// Its own name takes 256 more, followed by the material at +256, the vertex count at +260 and the
// triangle count at +264.
constexpr size_t kPrelitObject = 12 + 2 * 256;

/// Two objects of one triangle each in a block of five vertices.
const Bytes kShared = test::Hex("02000000 01000000 01000000  'a.dds' 00*251"
                                " 0000803F 00000040 00004040  000080BF 000000C0 000040C0  05000000 02000000"
                                " 01000000 01000000  03000000 02000000  00000000 00000000"
                                " 00*208  0000803F 00*36 00000000 00000000 00000040"
                                " 0000 0100 0200  0300 0400 0300");
// Where the vertex and triangle totals start, after the header, one texture name and a box of six
// floats. Lists with one entry per object follow: triangle counts from +8, vertex counts from +16
// and materials from +24.
constexpr size_t kSharedTotals = 12 + 256 + 24;

// Works on its own copy, so the constants stay intact. The patch has to fit inside the data, as
// the copy does not check.
Bytes Patched(Bytes bytes, size_t offset, std::string_view hex)
{
    const Bytes patch = test::Hex(hex);
    std::memcpy(bytes.data() + offset, patch.data(), patch.size());
    return bytes;
}

TEST(V3SFile, ReadsPrelitObjects)
{
    const V3SFile file = ParseV3S(kPrelit).value();
    EXPECT_THAT(file.textures, ElementsAre("", "bark.tga"));
    ASSERT_EQ(file.objects.size(), 1u);
    EXPECT_EQ(file.objects[0].material, 1u);
    EXPECT_THAT(file.blocks.at(0).indices, ElementsAre(0, 2, 1));

    const PrelitMeshVertex vertex = std::get<std::vector<PrelitMeshVertex>>(file.blocks[0].vertices).at(0);
    // The bytes 33 22 11 FF are read as a little-endian number.
    EXPECT_EQ(vertex.diffuse, 0xFF112233);
    EXPECT_EQ(vertex.uv.u, 0.5f);
    EXPECT_EQ(vertex.lightmapUv.v, 3);
    EXPECT_EQ(file.box.minimum, (CVector3{-2, 0, 0}));
    // The box is worked out from the vertices. Their x values are all negative, so a box that was
    // started at the origin would give 0 here and not -1.
    EXPECT_EQ(file.box.maximum, (CVector3{-1, 2, 3}));
}

TEST(V3SFile, ReadsKindThreeAsVerticesWithNormals)
{
    const V3SFile file = ParseV3S(Patched(kPrelit, 8, "03")).value();
    const NormalMeshVertex vertex = std::get<std::vector<NormalMeshVertex>>(file.blocks.at(0).vertices).at(0);
    // The bytes are the same, but this layout puts them elsewhere: the 0.5 that was a texture
    // coordinate is now part of the normal.
    EXPECT_EQ(vertex.normal.z, 0.5f);
    EXPECT_EQ(vertex.uv.u, 2);
}

TEST(V3SFile, ReadsASharedBlockAndItsStoredBox)
{
    const V3SFile file = ParseV3S(kShared).value();
    // No vertex lies as far out as this, so the box has to be the stored one, which holds its
    // maximum first.
    EXPECT_EQ(file.box.maximum, (CVector3{1, 2, 3}));
    EXPECT_EQ(file.box.minimum, (CVector3{-1, -2, -3}));
    ASSERT_EQ(file.objects.size(), 2u);
    EXPECT_EQ(file.objects[1].firstVertex, 3u);
    EXPECT_EQ(file.objects[1].vertexCount, 2u);
    EXPECT_EQ(file.objects[1].firstTriangle, 1u);

    const TangentMeshVertex last = std::get<std::vector<TangentMeshVertex>>(file.blocks.at(0).vertices).at(4);
    EXPECT_EQ(last.position.x, 1);
    EXPECT_EQ(last.tangent.z, 2);
}

TEST(V3SFile, RefusesDamage)
{
    // The vertex count 0x40000003 times 36 bytes wraps to 108, exactly the size of the three real
    // vertices, and 0x55555556 triangles wrap to 2 indices. In the shared file 3 + 0xFFFFFFFF
    // wraps to 2, which is within the total of 5. Sums and products kept in 32 bits would let all
    // three through.
    const std::pair<const char*, Bytes> cases[] = {
        {"unknown kind", Patched(kPrelit, 8, "02")},
        {"negative object count", Patched(kPrelit, 0, "FFFFFFFF")},
        {"huge material count", Patched(kPrelit, 4, "FFFFFF7F")},
        {"unterminated texture name", Patched(kPrelit, 12, "41*256")},
        {"material past the list", Patched(kPrelit, kPrelitObject + 256, "02")},
        {"negative material", Patched(kPrelit, kPrelitObject + 256, "FFFFFFFF")},
        {"vertex bytes that wrap 32 bits", Patched(kPrelit, kPrelitObject + 260, "03000040")},
        {"index count that wraps 32 bits", Patched(kPrelit, kPrelitObject + 264, "56555555")},
        {"index past the vertices", Patched(kPrelit, kPrelit.size() - 2, "03")},
        {"shared triangles past the total", Patched(kShared, kSharedTotals + 12, "02")},
        {"shared vertices past the total", Patched(kShared, kSharedTotals + 20, "FFFFFFFF")},
        {"shared material past the list", Patched(kShared, kSharedTotals + 28, "01")},
    };
    for (const auto& [damage, bytes] : cases)
        EXPECT_FALSE(ParseV3S(bytes)) << damage;

    for (const ByteView whole : {ByteView(kPrelit), ByteView(kShared)})
    {
        for (size_t size = 0; size < whole.size(); ++size)
            EXPECT_FALSE(ParseV3S(whole.first(size))) << "cut at " << size;
    }
}
} // namespace
