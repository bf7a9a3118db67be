/*
 * Writes small attachment meshes and textures into a temporary folder, loads them through the
 * shared caches and checks the object that holds them. The tests follow a mesh from loading
 * (buffer sizes, sharing, failed files) through placement by node, owner and scale to the drawn
 * pixels, including the pulse of a grade. Caches, texture pool and grade effect are shared state,
 * so the fixture and the last test put them back.
 */
#include "client/engine/character/attachment/WeaponAttachment.h"
#include "client/engine/character/RequestTable.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "client/engine/graphics/texture/TexturePool.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/CharacterMeshWriter.h"
#include "tools/sample/writers/DdsWriter.h"

#include <gmock/gmock.h>

namespace
{
/// A line of vertices along +z, one apart, marking the first and the last as the blade's base and tip.
AttachmentMeshFile Blade(size_t vertexCount, size_t indexCount)
{
    AttachmentMeshFile mesh;
    for (size_t vertex = 0; vertex < vertexCount; ++vertex)
        mesh.vertices.push_back({{0, 0, static_cast<float>(vertex)}, kAxisY, {0, 0}, kAxisX});
    // Indices wrap around the vertices, so a mesh may ask for more indices than it has vertices:
    // 300 over 150 vertices run through them twice.
    for (size_t index = 0; index < indexCount; ++index)
        mesh.indices.push_back(static_cast<uint16_t>(index % vertexCount));
    mesh.trailTip = static_cast<uint16_t>(vertexCount - 1);
    return mesh;
}

// Points the pool and both caches at this test's own folder. The folder is a member and goes after
// the destructor body, so the caches are emptied while it still exists, and no later test meets a
// mesh of the same name from here.
class Attachment : public test::GraphicsTest
{
protected:
    Attachment()
    {
        CTexturePool::Init(Device(), m_folder.Path());
        AttachmentMeshCache().SetFolder(m_folder.Path());
        TextureRequestTable().SetFolder(m_folder.Path() + "/");
    }

    ~Attachment() override
    {
        AttachmentMeshCache().Clear();
        TextureRequestTable().Clear();
        CTexturePool::ReleaseAll();
    }

    void WriteMesh(std::string_view name, const AttachmentMeshFile& mesh)
    {
        m_folder.Write(name, sample::WriteAttachmentMesh(mesh));
    }

    /// The box of the pixels that a white mesh covers.
    Image DrawWhite(CY3DAttachmentObject& object)
    {
        return RenderFrame([&] {
            Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
            Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
            // The constant factor replaces texture and light, so a covered pixel is pure white and
            // can be told from the background by its color alone.
            Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
            Device()->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
            object.RenderPass(Device(), -1);
        });
    }

    test::CTempFolder m_folder;
};
} // namespace

TEST_F(Attachment, TakesBuffersInRoundedSizesAndKeepsThemForSmallerMeshes)
{
    WriteMesh("large.ams", Blade(150, 300));
    // More vertices than the first mesh but still within the 200 taken for it, and far fewer
    // indices, so neither buffer needs to change.
    WriteMesh("small.ams", Blade(180, 30));
    CY3DAttachmentObject object;
    ASSERT_TRUE(object.LoadMesh("large.ams", "", ""));
    EXPECT_EQ(object.GetVertexCapacity(), 200u);
    EXPECT_EQ(object.GetIndexCapacity(), 400u);
    ASSERT_TRUE(object.LoadMesh("small.ams", "", ""));
    EXPECT_EQ(object.GetVertexCapacity(), 200u);
    EXPECT_EQ(object.GetIndexCapacity(), 400u);
    EXPECT_EQ(object.GetMesh()->GetVertexCount(), 180u);
}

TEST_F(Attachment, SharesAMeshWhileAnotherObjectHoldsIt)
{
    WriteMesh("sword.ams", Blade(3, 3));
    // Held by pointer so that it can let go of the mesh in the middle of the test.
    auto first = std::make_unique<CY3DAttachmentObject>();
    CY3DAttachmentObject second;
    ASSERT_TRUE(first->LoadMesh("sword.ams", "", ""));
    ASSERT_TRUE(second.LoadMesh("sword.ams", "", ""));
    EXPECT_EQ(first->GetMesh(), second.GetMesh());

    // While the other holds it, the cached copy is reused; alone with it, an object reads the file again.
    WriteMesh("sword.ams", Blade(5, 3));
    ASSERT_TRUE(second.LoadMesh("sword.ams", "", ""));
    EXPECT_EQ(second.GetMesh()->GetVertexCount(), 3u);
    first.reset();
    ASSERT_TRUE(second.LoadMesh("sword.ams", "", ""));
    EXPECT_EQ(second.GetMesh()->GetVertexCount(), 5u);
}

TEST_F(Attachment, AFailedLoadLeavesNothingToMoveOrDraw)
{
    WriteMesh("sword.ams", Blade(3, 3));
    CY3DAttachmentObject object;
    // A good mesh comes first, so the failed loads must also clear what the object already held.
    ASSERT_TRUE(object.LoadMesh("sword.ams", "", ""));
    m_folder.Write("broken.ams", Bytes{3, 0, 3, 0, 1});
    EXPECT_FALSE(object.LoadMesh("broken.ams", "", ""));
    EXPECT_FALSE(object.LoadMesh("missing.ams", "", ""));
    EXPECT_FALSE(object.HasMesh());
    CVector3 base, tip;
    EXPECT_FALSE(GetWeaponTrailPoints(object, base, tip));

    // Updating and drawing an object without a mesh must do nothing, which leaves the frame at its
    // black background.
    object.UpdateMesh();
    const Image frame = RenderFrame([&] {
        object.RenderSimple();
        object.RenderPass(Device(), -1);
        object.RenderGlow(Device());
    });
    EXPECT_EQ(test::CountOtherPixels(frame, 0), 0u);
}

TEST_F(Attachment, PlacesTheTrailPointsAndTheScaledMeshByItsNode)
{
    // Eleven vertices one apart put the tip at z 10. The turn takes it to x 10 and the move lifts
    // it to (10, 20, 0), while the base at the origin is only lifted.
    WriteMesh("sword.ams", Blade(11, 3));
    CY3DAttachmentObject object;
    ASSERT_TRUE(object.LoadMesh("sword.ams", "", ""));
    // A quarter turn that takes +z to +x, then 20 up.
    object.worldMatrix = MatrixFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 20, 0});
    CVector3 base, tip;
    ASSERT_TRUE(GetWeaponTrailPoints(object, base, tip));
    EXPECT_EQ(base, CVector3(0, 20, 0));
    EXPECT_EQ(tip, CVector3(10, 20, 0));

    // A square of 20 across, 30 to the side of the model, which stands 300 ahead.
    AttachmentMeshFile square;
    for (const CVector2 corner : {CVector2{-10, -10}, CVector2{-10, 10}, CVector2{10, -10}, CVector2{10, 10}})
        square.vertices.push_back({{corner.x, corner.y, 0}, {0, 0, -1}, {}, kAxisX});
    square.indices = {0, 1, 2, 2, 1, 3};
    WriteMesh("square.ams", square);
    ASSERT_TRUE(object.LoadMesh("square.ams", "", ""));
    object.worldMatrix = MatrixTranslation({30, 0, 0});
    object.ownerPosition = {0, 0, 300};

    // Scans the middle row for white and returns the first and last white column, counted from
    // column 160 at the center. `left` starts at the frame width so that the first hit replaces
    // it.
    const auto extent = [&](float scale) {
        object.SetScale(scale);
        object.UpdateMesh();
        const Image frame = DrawWhite(object);
        uint32_t left = frame.width, right = 0;
        for (uint32_t x = 0; x < frame.width; ++x)
        {
            if (test::IsColor(frame.At(x, frame.height / 2), 0xFFFFFF))
            {
                left = std::min(left, x);
                right = x;
            }
        }
        return std::pair(static_cast<int>(left) - 160, static_cast<int>(right) - 160);
    };
    // The square spans x 20 to 40. Scaling about the owner doubles both edges, to 40 and 80;
    // scaling about the square's own center would give 10 and 50, so the left edge tells the two
    // apart.
    const auto [left, right] = extent(1);
    const auto [scaledLeft, scaledRight] = extent(2);
    EXPECT_NEAR(scaledLeft, 2 * left, 2);
    EXPECT_NEAR(scaledRight, 2 * right, 2);
    EXPECT_GT(left, 0);
}

TEST_F(Attachment, ItsGradeBrightensItInPulses)
{
    m_folder.Write("dark.dds", sample::WriteDds(Image(8, 8, 0xFF202020), PixelFormat::A8R8G8B8));
    m_folder.Write("grade.dds", sample::WriteDds(Image(8, 8, 0xFFFFFFFF), PixelFormat::A8R8G8B8));
    AttachmentMeshFile square;
    for (const CVector2 corner : {CVector2{-60, -60}, CVector2{-60, 60}, CVector2{60, -60}, CVector2{60, 60}})
        square.vertices.push_back({{corner.x, corner.y, 0}, {0, 0, -1}, {}, kAxisX});
    square.indices = {0, 1, 2, 2, 1, 3};
    WriteMesh("square.ams", square);

    CBackgroundLoader loader;
    loader.Start();
    // The grade texture is set for the whole class, not for this object, which is why the test
    // ends by setting it back to null.
    CY3DGradeEffect::LoadTexture(TextureRequestTable().GetTexture("grade.dds"));
    CY3DAttachmentObject object;
    ASSERT_TRUE(object.LoadMesh("square.ams", "dark.dds", ""));
    loader.Stop();
    object.ownerPosition = {0, 0, 300};
    object.UpdateMesh();
    object.SetGrade(4);

    // Draws one frame and returns the blue byte of its center pixel. The textures are grey, so one
    // channel is enough.
    const auto middle = [&] {
        const Image frame = RenderFrame([&] {
            Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
            Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
            Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            Device()->SetTexture(0, object.GetTexture());
            object.RenderSimple();
            // Stage 1 goes back to its Direct3D defaults after the draw, so nothing that the grade
            // set there carries over into later drawing.
            Device()->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
            Device()->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
            Device()->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
        });
        return frame.At(160, 120) & 0xFF;
    };
    const uint32_t dark = middle();
    // Sixty ticks are half of the 120 frame period, where the pulse peaks; the sixty after that
    // bring it back to zero and the pixel to its plain 0x20.
    for (int frame = 0; frame < 60; ++frame)
        CY3DGradeEffect::TickAll();
    const uint32_t bright = middle();
    for (int frame = 0; frame < 60; ++frame)
        CY3DGradeEffect::TickAll();
    EXPECT_NEAR(dark, 0x20, 2);
    // White times half the grey 91 is added at the height of the pulse.
    EXPECT_NEAR(bright, 0x20 + 45, 3);
    EXPECT_NEAR(middle(), 0x20, 2);
    CY3DGradeEffect::LoadTexture(nullptr);
}
