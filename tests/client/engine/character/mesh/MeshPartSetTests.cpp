/*
 * Builds a CY3DMeshPartSet from small generated parts and reads back what it merged: buffers,
 * counts, indices, and the grade and glow of its parts. Part loads a file at once and hands over a
 * bare pointer while m_requests keeps the owner. Parts go in through AddPart and reach the buffers
 * at Rebuild, or at Update after MarkDirty.
 */
#include "client/engine/character/mesh/MeshPartSet.h"
#include "tests/client/engine/character/mesh/SkinParts.h"
#include "tests/support/graphics/TestDevice.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
class MeshPartSet : public test::GraphicsTest
{
protected:
    const CY3DMeshPartRequest* Part(int16_t slot, size_t vertices, size_t indices)
    {
        return m_requests
            .emplace_back(test::LoadPart(m_folder, "part_" + std::to_string(m_requests.size()) + ".msh",
                                         test::MakePart(slot, vertices, indices)))
            .get();
    }

    std::vector<uint16_t> ReadIndices(size_t level) const
    {
        const CIndexLock lock(m_set.GetIndexBuffer(level), m_set.GetIndexCount(level));
        return {lock.begin(), lock.end()};
    }

    test::CTempFolder m_folder;
    std::vector<std::unique_ptr<CY3DMeshPartRequest>> m_requests;
    CY3DMeshPartSet m_set{SkinMeshType::SharedTexture};
};
} // namespace

TEST_F(MeshPartSet, GrowsItsBuffersInStepsAndReusesThem)
{
    m_set.AddPart(3, Part(3, 600, 1000));
    m_set.AddPart(1, Part(1, 600, 1500));
    m_set.AddPart(2, Part(2, 1, 200));
    m_set.MarkDirty();
    m_set.Update();
    EXPECT_FALSE(m_set.IsDirty());
    EXPECT_EQ(m_set.GetIndexCount(0), 2700u);
    EXPECT_EQ(m_set.GetIndexCapacity(0), 4000u);
    EXPECT_EQ(m_set.GetVertexCount(), 1201u);
    EXPECT_EQ(m_set.GetVertexCapacity(), 1500u);

    IDirect3DVertexBuffer8* const vertices = m_set.GetVertexBuffer();
    // A second part for slot 2 replaces the first, so the count is 600 + 600 + 200 = 1400, not
    // 1401. That still fits the room for 1500, so the buffer must be the same object.
    m_set.AddPart(2, Part(2, 200, 3));
    m_set.Rebuild();
    EXPECT_EQ(m_set.GetVertexCount(), 1400u);
    EXPECT_EQ(m_set.GetVertexBuffer(), vertices);

    // An empty set keeps what it had for the next build.
    m_set.Clear();
    m_set.Rebuild();
    EXPECT_TRUE(m_set.GetParts().empty());
    EXPECT_EQ(m_set.GetVertexBuffer(), vertices);
}

TEST_F(MeshPartSet, MergesPartsInSlotOrderWithTheirVerticesOffset)
{
    const CY3DMeshPartRequest* second = Part(7, 3, 3);
    const CY3DMeshPartRequest* first = Part(2, 2, 4);
    EXPECT_TRUE(m_set.AddPart(7, second));
    EXPECT_TRUE(m_set.AddPart(2, first));
    EXPECT_FALSE(m_set.AddPart(2, first));
    m_set.Rebuild();
    EXPECT_THAT(m_set.GetParts(), ElementsAre(first, second));
    // Slot 2 comes first with 0, 1, 0, 1 over its 2 vertices; slot 7 brings 0, 1, 2, each raised
    // by those 2 to give 2, 3, 4.
    EXPECT_THAT(ReadIndices(0), ElementsAre(0, 1, 0, 1, 2, 3, 4));
}

TEST_F(MeshPartSet, WaitsForEveryPartToLoad)
{
    m_set.AddPart(1, Part(1, 3, 3));
    m_set.Rebuild();
    IDirect3DVertexBuffer8* const vertices = m_set.GetVertexBuffer();

    // This request is never read, so Update must leave the set dirty and go on showing the one
    // part and the buffer of the last build.
    const CY3DMeshPartRequest loading(m_folder.Path("never_1.msh"));
    m_set.AddPart(2, &loading);
    m_set.MarkDirty();
    m_set.Update();
    EXPECT_TRUE(m_set.IsDirty());
    EXPECT_EQ(m_set.GetParts().size(), 1u);
    EXPECT_EQ(m_set.GetVertexBuffer(), vertices);
}

TEST_F(MeshPartSet, LeavesOutPartsThatItsIndicesOrBonesCannotReach)
{
    m_set.SetBoneCount(2);
    const CY3DMeshPartRequest* large = Part(1, 40000, 3);
    const CY3DMeshPartRequest* beyond = Part(2, 30000, 3);
    const CY3DMeshPartRequest* fits = Part(3, 20000, 3);
    SkinPartFile foreign = test::MakePart(4, 3, 3);
    foreign.vertices[1].bones[1] = 2;
    const auto foreignPart = test::LoadPart(m_folder, "foreign_4.msh", foreign);
    for (const CY3DMeshPartRequest* part :
         {large, beyond, fits, static_cast<const CY3DMeshPartRequest*>(foreignPart.get())})
        m_set.AddPart(part->GetSlot(), part);

    m_set.SetPartGrade(3, 2);
    m_set.SetPartGlow(3, 5);
    m_set.Rebuild();
    // Indices have 16 bits: 40000 + 30000 vertices would pass 65536, while 40000 + 20000 stay
    // within it, so leaving one part out does not end the merge. Grade and glow are set by slot
    // but read by place in the merged list, where slot 3 stands at 1.
    EXPECT_THAT(m_set.GetParts(), ElementsAre(large, fits));
    EXPECT_EQ(m_set.GetVertexCount(), 60000u);
    EXPECT_EQ(m_set.GetGradeEffect(0).GetGrade(), 0);
    EXPECT_EQ(m_set.GetGradeEffect(1).GetGrade(), 2);
    EXPECT_EQ(m_set.GetGlowItem(0).GetLevel(), 0);
    EXPECT_EQ(m_set.GetGlowItem(1).GetLevel(), 5);
    EXPECT_EQ(ReadIndices(0).back(), 40000 + 2);
}
