/*
 * Takes skins from files on disk to pixels on the test device. The fixture points the shared
 * request tables, cache and texture pool at a temporary folder and runs a loader. A test writes
 * its files, names them between BeginBuild and Finish, lets LoadAll finish the reading, and calls
 * UpdateSkin, which takes in the loaded parts and writes the skinned vertices. Results are read
 * back as part counts, bounds, buffer locks or colours in a drawn frame. Bones have to be moved
 * before the UpdateSkin that is to show them.
 */
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/mesh/MeshRequestTable.h"
#include "client/engine/character/mesh/SkinMesh.h"
#include "client/engine/character/RequestTable.h"
#include "client/engine/graphics/glow/GlowPass.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "client/engine/graphics/texture/TexturePool.h"
#include "common/platform/RenderOption.h"
#include "tests/client/engine/character/mesh/SkinParts.h"
#include "tests/support/graphics/DeviceMethods.h"
#include "tests/support/graphics/TestDevice.h"
#include "tools/sample/writers/DdsWriter.h"

#include <gmock/gmock.h>

namespace
{
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

/// A skin's surroundings: its data folder, the loader that reads its parts, and two bones.
class SkinMesh : public test::GraphicsTest
{
protected:
    SkinMesh()
    {
        CTexturePool::Init(Device(), m_folder.Path("Texture"));
        MeshRequestTable().SetFolder(m_folder.Path("Mesh") + "/");
        TextureRequestTable().SetFolder(m_folder.Path("Texture") + "/");
        TextureDataCache().SetFolder(m_folder.Path("Texture"));
        m_loader.Start();
    }

    ~SkinMesh() override
    {
        // The loader stops first so that it is not working on a request while the tables let go of
        // theirs. The tables outlive the fixture, and a request left in them could answer for a
        // file of the same name in the next test.
        m_loader.Stop();
        MeshRequestTable().Clear();
        TextureRequestTable().Clear();
        TextureDataCache().Clear();
        CTexturePool::ReleaseAll();
    }

    void WritePart(std::string_view name, const SkinPartFile& part)
    {
        m_folder.Write("Mesh/" + std::string(name), sample::WriteSkinPart(part));
    }

    /// Every file asked for so far, read and finished.
    void LoadAll() { m_loader.Stop(); }

    /// A skin of one square that fills the middle of the screen at 300 in front of the camera.
    std::unique_ptr<CY3DSkinMesh> MakeSkin(SkinMeshType type)
    {
        auto skin = std::make_unique<CY3DSkinMesh>(type);
        // The skin goes on reading m_bones after this call: tests move a bone later and see it at
        // the next UpdateSkin, so the array must outlive the skin. With no inverse bind matrices,
        // a bone's world matrix acts on the vertices as they were written.
        skin->SetBones(m_bones, {});
        skin->SetPosition({0, 0, 300});
        return skin;
    }

    Image Draw(CY3DSkinMesh& skin)
    {
        // With lighting off and stage 0 passing the texture alone, a pixel shows the texture's own
        // colour, which the tests compare. Culling is off so that the winding of a square does not
        // matter.
        return RenderFrame([&] {
            Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
            Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
            Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            skin.RenderSimple();
        });
    }

    test::CTempFolder m_folder;
    CBackgroundLoader m_loader;
    std::array<CY3DBone, 2> m_bones;
};

/// An 8 x 8 square of one colour, with its mip levels, at `x` in the shared texture.
RawTexture SolidTexture(int16_t slot, uint32_t color, int x = 0)
{
    RawTexture texture{.slot = slot, .format = D3DFMT_A8R8G8B8};
    // The sides run 8, 4, 2, 1 and the place halves with them: an x of 8 becomes 8, 4, 2, 1, so
    // neighbouring pictures stay side by side at every mip level.
    for (int side = 8, shift = 0; side >= 1; side /= 2, ++shift)
    {
        RawTextureLevel level{.x = x >> shift, .width = side, .height = side};
        // Bytes go in lowest first, as A8R8G8B8 lies in memory: 0xFFFF0000 becomes 00 00 FF FF.
        // The inner shift counts bits and hides the outer one, which counts levels.
        for (int texel = 0; texel < side * side; ++texel)
            for (int shift = 0; shift < 32; shift += 8)
                level.texels.push_back(static_cast<uint8_t>(color >> shift));
        texture.levels.push_back(std::move(level));
    }
    return texture;
}
} // namespace

TEST(ParseSlotNumber, ReadsTheNumberBetweenTheLastUnderscoreAndTheLastFullStop)
{
    // Leading zeros are decimal, so 012 is 12. In a_b_7.c.msh the text between the marks is 7.c,
    // and reading ends at the 7. A name with no underscore, with no full stop, or with its last
    // full stop before the underscore gives 0.
    const std::pair<const char*, int> cases[] = {
        {"body_012.msh", 12}, {"a_b_7.c.msh", 7}, {"body.msh", 0}, {"body_3", 0}, {"x.y_3", 0}, {"arm_250.msh", 250},
    };
    for (const auto& [name, slot] : cases)
        EXPECT_EQ(ParseSlotNumber(name), slot) << name;
}

TEST_F(SkinMesh, TakesASharedTexturePartOnceItsFileHasLoaded)
{
    WritePart("body_01.msh", test::MakeSquare(1, {-1, -1}, {1, 1}));
    WritePart("head_03.msh", test::MakeSquare(3, {-1, 1}, {1, 2}));
    WritePart("arm_02.msh", test::MakeSquare(250, {-1, -1}, {1, 1}));
    const auto skin = MakeSkin(SkinMeshType::SharedTexture);

    // AddMesh answers false here for a waiting file and a missing one alike, so its answer does
    // not tell failure from delay. A second BeginBuild before Finish is refused, and so is a
    // second Finish.
    ASSERT_TRUE(skin->BeginBuild());
    EXPECT_FALSE(skin->BeginBuild());
    EXPECT_FALSE(skin->AddMesh("body_01.msh"));
    EXPECT_FALSE(skin->AddMesh("missing_05.msh"));
    EXPECT_FALSE(skin->AddMesh("head_03.msh"));
    EXPECT_FALSE(skin->AddMesh("arm_02.msh"));
    EXPECT_TRUE(skin->Finish());
    EXPECT_FALSE(skin->Finish());
    EXPECT_TRUE(skin->GetPartSet().GetParts().empty());

    LoadAll();
    skin->UpdateSkin();
    // Body and head are the two. The missing file never loads, and the arm is left out: its data
    // carry slot 250 although its name says 2.
    EXPECT_EQ(skin->GetPartSet().GetParts().size(), 2u);
    EXPECT_FALSE(skin->AddMesh("body_01.msh"));
    EXPECT_FALSE(skin->AddMesh("arm_02.msh"));
}

TEST_F(SkinMesh, FollowsItsBonesAndKeepsTheBoundsOfTheSkinning)
{
    SkinPartFile part = test::MakeSquare(1, {-1, -1}, {1, 1}, 1);
    part.vertices[3].weight = 0;
    WritePart("body_01.msh", part);
    SkinPartFile foreign = test::MakeSquare(2, {-50, -50}, {50, 50});
    foreign.vertices[0].bones[0] = 2;
    WritePart("cape_02.msh", foreign);
    m_folder.Write("Mesh/cut_04.msh", "cut");

    const auto skin = MakeSkin(SkinMeshType::PartTextures);
    const CMatrix inverseBind[2] = {MatrixTranslation({0, -1, 0}), MatrixIdentity()};
    skin->SetBones(m_bones, inverseBind);
    skin->SetScale(2);
    skin->BeginBuild();
    // Unlike AddMesh, this call accepts a part before its file is read; the bad ones drop out
    // later without holding back the good one.
    EXPECT_TRUE(skin->AddMeshWithTextures("body_01.msh", "", "", 0, 0));
    EXPECT_TRUE(skin->AddMeshWithTextures("cape_02.msh", "", "", 0, 0));
    EXPECT_TRUE(skin->AddMeshWithTextures("gone_03.msh", "", "", 0, 0));
    EXPECT_TRUE(skin->AddMeshWithTextures("cut_04.msh", "", "", 0, 0));
    skin->Finish();
    LoadAll();

    m_bones[0].worldMatrix = MatrixTranslation({0, 10, 0});
    m_bones[1].worldMatrix = MatrixTranslation({5, 0, 0});
    skin->UpdateSkin();
    // The cape uses a bone that this skeleton lacks; the loader gave up the missing part and the cut one.
    ASSERT_EQ(skin->GetPartSet().GetParts().size(), 1u);
    // On bone 0 the inverse bind takes 1 from y before the bone adds 10, so the top corners reach
    // (1 + 9) x 2 = 20. The largest x is the fourth corner's, (1 + 5) x 2 = 12. The lowest corner
    // is at y 2, but the bounds take in the origin, hence 0. The skin's own position at z 300 does
    // not enter.
    CVector3 minimum, maximum;
    skin->GetBounds(minimum, maximum);
    // Three corners on bone 0, at (x, y + 9) x 2; the fourth on bone 1 at (6, 1) x 2.
    EXPECT_EQ(minimum, CVector3(-2, 0, 0));
    EXPECT_EQ(maximum, CVector3(12, 20, 0));

    // The bind pose passes over both the bones and the inverse bind matrices. The scale alone is
    // left, so corners at 1 lie at 2.
    skin->SetBindPose(true);
    skin->UpdateSkin();
    skin->GetBounds(minimum, maximum);
    EXPECT_EQ(minimum, CVector3(-2, -2, 0));
    EXPECT_EQ(maximum, CVector3(2, 2, 0));
}

TEST_F(SkinMesh, DrawsBothKindsOfTexturingAtEveryLevelOfDetail)
{
    WritePart("body_01.msh", test::MakeSquare(1, {-200, -200}, {200, 200}));
    m_folder.Write("Texture/blue.dds", sample::WriteDds(Image(8, 8, kBlue), PixelFormat::A8R8G8B8));
    m_folder.Write("Texture/red_01.tex", sample::WriteRawTexture(SolidTexture(1, kRed)));

    const auto shared = MakeSkin(SkinMeshType::SharedTexture);
    const auto own = MakeSkin(SkinMeshType::PartTextures);
    shared->BeginBuild();
    shared->AddMesh("body_01.msh");
    EXPECT_TRUE(shared->AddTextureData("red_01.tex"));
    shared->Finish();
    own->BeginBuild();
    own->AddMeshWithTextures("body_01.msh", "blue.dds", "", 0, 0);
    own->Finish();
    LoadAll();

    for (int level = 0; level < 4; ++level)
    {
        for (const auto& [skin, color] : {std::pair(shared.get(), kRed), std::pair(own.get(), kBlue)})
        {
            skin->SetLevel(level);
            skin->UpdateSkin();
            const Image frame = Draw(*skin);
            if (level == 0)
                test::SavePng(color == kRed ? "skin-shared-texture" : "skin-part-texture", frame);
            EXPECT_TRUE(test::IsColor(frame.At(160, 120), color)) << level;
            // A square of 200 each way reaches 200 x 0.69 = 138 pixels from the middle at x 160,
            // that is from 22 to 298, so the pixel at 2 must keep the background.
            EXPECT_TRUE(test::IsColor(frame.At(2, 2), 0)) << level;
        }
    }
}

/// Counts the locks of every vertex buffer while it lives, and those of them that keep nothing of what it held.
class CVertexLocks
{
public:
    explicit CVertexLocks(IDirect3DVertexBuffer8* buffer) : m_buffer(buffer)
    {
        // The counters are static because Count, standing in for a device method, has no
        // CVertexLocks to reach. So only one object may live at a time: a second would save Count
        // itself as s_lock, and Count would then call itself without end.
        s_count = s_discarding = 0;
        s_lock = test::ExchangeMethod(buffer, &IDirect3DVertexBuffer8::Lock, Count);
    }
    // Must run while the buffer still lives, so an object of this class is declared after the skin
    // that owns the buffer.
    ~CVertexLocks() { test::ExchangeMethod(m_buffer, &IDirect3DVertexBuffer8::Lock, s_lock); }
    CVertexLocks(const CVertexLocks&) = delete;
    CVertexLocks& operator=(const CVertexLocks&) = delete;

    int Take() { return std::exchange(s_count, 0); }
    int TakeDiscarding() { return std::exchange(s_discarding, 0); }

private:
    static HRESULT STDMETHODCALLTYPE Count(IDirect3DVertexBuffer8* buffer, UINT offset, UINT size, BYTE** data,
                                           DWORD flags)
    {
        ++s_count;
        s_discarding += (flags & D3DLOCK_DISCARD) != 0 ? 1 : 0;
        return s_lock(buffer, offset, size, data, flags);
    }

    static inline int s_count = 0;
    static inline int s_discarding = 0;
    static inline test::MethodFunction<IDirect3DVertexBuffer8, UINT, UINT, BYTE**, DWORD> s_lock = nullptr;
    IDirect3DVertexBuffer8* m_buffer;
};

TEST_F(SkinMesh, RewritesItsWholeBufferWithoutWaitingOnlyWhenItsBonesMove)
{
    // A square on the left for every level of detail, and one on the right for the finest alone.
    SkinPartFile part = test::MakeSquare(1, {-150, -50}, {-50, 50});
    const SkinPartFile fine = test::MakeSquare(1, {50, -50}, {150, 50});
    for (SkinVertex vertex : fine.vertices)
    {
        vertex.lastDetailLevel = 0;
        part.vertices.push_back(vertex);
    }
    // The copies are vertices 4 to 7, behind the left square's 0 to 3, and the six new indices are
    // that square's 0, 1, 2, 2, 1, 3 raised by 4. They go into the list of level 0 alone.
    part.indices[0].insert(part.indices[0].end(), {4, 5, 6, 6, 5, 7});
    WritePart("body_01.msh", part);
    m_folder.Write("Texture/blue.dds", sample::WriteDds(Image(8, 8, kBlue), PixelFormat::A8R8G8B8));
    const auto skin = MakeSkin(SkinMeshType::PartTextures);
    skin->BeginBuild();
    skin->AddMeshWithTextures("body_01.msh", "blue.dds", "", 0, 0);
    skin->Finish();
    LoadAll();
    skin->UpdateSkin();
    ASSERT_TRUE(skin->GetPartSet().GetVertexBuffer());
    CVertexLocks locks(skin->GetPartSet().GetVertexBuffer());

    // At 300 in front of the camera, a unit is 0.69 pixels: the squares' middles are at x 91 and 229.
    const auto seen = [&](const Image& frame, uint32_t x, uint32_t y) { return test::IsColor(frame.At(x, y), kBlue); };
    skin->UpdateSkin();
    EXPECT_EQ(locks.Take(), 0) << "the bones have not moved";
    const Image still = Draw(*skin);
    EXPECT_TRUE(seen(still, 91, 120) && seen(still, 229, 120));

    // Raised by 100 at a level that leaves out the right square: that square is written all the same, so that the
    // lock may hand over a fresh buffer, and the bounds hold it as they hold all that the buffer holds.
    m_bones[0].worldMatrix = m_bones[1].worldMatrix = MatrixTranslation({0, 100, 0});
    skin->SetLevel(1);
    skin->UpdateSkin();
    EXPECT_EQ(locks.Take(), 1);
    EXPECT_EQ(locks.TakeDiscarding(), 1);
    CVector3 minimum;
    CVector3 maximum;
    skin->GetBounds(minimum, maximum);
    EXPECT_EQ(minimum.x, -150);
    EXPECT_EQ(maximum.x, 150) << "the square that this level leaves out";
    EXPECT_EQ(minimum.y, 0) << "the bounds start from the origin";
    EXPECT_EQ(maximum.y, 150);
    const Image coarse = Draw(*skin);
    EXPECT_TRUE(seen(coarse, 91, 51));
    EXPECT_FALSE(seen(coarse, 229, 51) || seen(coarse, 229, 120)) << "the coarse level draws the left square alone";
    // No UpdateSkin comes between, so the level only picks the index list, and the right square
    // appears from vertices written while level 1 was set.
    skin->SetLevel(0);
    const Image raised = Draw(*skin);
    test::SavePng("skin-written-whole-at-a-coarse-level", raised);
    EXPECT_TRUE(seen(raised, 91, 51) && seen(raised, 229, 51));
    EXPECT_FALSE(seen(raised, 91, 120) || seen(raised, 229, 120));

    skin->UpdateSkin();
    EXPECT_EQ(locks.Take(), 0) << "the finer level draws what the buffer holds already";
    EXPECT_TRUE(seen(Draw(*skin), 229, 51));
}

TEST_F(SkinMesh, WritesTheShaderLayoutWhenTheCharacterShadersAreOn)
{
    const RenderOption saved = GetRenderOption();
    GetRenderOption().characterShaders = 1;
    SkinPartFile part = test::MakeSquare(1, {-200, -200}, {200, 200});
    for (SkinVertex& vertex : part.vertices)
        vertex.tangent = kAxisX;
    WritePart("body_01.msh", part);
    m_folder.Write("Texture/red_01.tex", sample::WriteRawTexture(SolidTexture(1, kRed)));
    const auto skin = MakeSkin(SkinMeshType::SharedTexture);
    // Bone 0 turns a quarter about z, which takes the tangent from x to y.
    m_bones[0].worldMatrix = MatrixRotationZ(1.5707964f);
    skin->BeginBuild();
    skin->AddMesh("body_01.msh");
    skin->AddTextureData("red_01.tex");
    skin->Finish();
    LoadAll();
    skin->UpdateSkin();
    // The option has to stay on through the build and UpdateSkin. It goes back before the first
    // ASSERT, which could leave the test early and pass the setting on to later tests.
    GetRenderOption() = saved;

    ASSERT_TRUE(skin->GetPartSet().HasShaderLayout());
    const Image frame = RenderFrame([&] {
        Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
        Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        Device()->SetTexture(0, skin->GetPartSet().GetColorTexture());
        skin->RenderPass(Device());
    });
    EXPECT_TRUE(test::IsColor(frame.At(160, 120), kRed));

    const CVertexLock<ShaderSkinVertex> vertices(skin->GetPartSet().GetVertexBuffer(), 4);
    ASSERT_TRUE(vertices);
    EXPECT_NEAR(vertices[0].tangent.y, 1, 1e-5);
    EXPECT_NEAR(vertices[0].tangent.x, 0, 1e-5);
}

TEST_F(SkinMesh, AnswersForTheTextureDataOfItsParts)
{
    m_folder.Write("Texture/red_01.tex", sample::WriteRawTexture(SolidTexture(1, kRed)));
    m_folder.Write("Texture/blue_02.tex", sample::WriteRawTexture(SolidTexture(2, kBlue)));
    m_folder.Write("Texture/far_250.tex", sample::WriteRawTexture(SolidTexture(250, kBlue)));
    const auto skin = MakeSkin(SkinMeshType::SharedTexture);
    skin->BeginBuild();
    // One build spans the whole table, so the order of the rows matters: an answer depends on what
    // earlier rows have stored. With two names both must be good, so red_01.tex with a missing
    // second file gives false though the first is stored already.
    const struct
    {
        const char* first;
        const char* second;
        bool answer;
    } cases[] = {
        {"missing.tex", "", false},
        {"far_250.tex", "", false},
        {"red_01.tex", "", true},
        // Data stored already is only not copied again.
        {"red_01.tex", "", true},
        {"red_01.tex", "missing.tex", false},
        {"red_01.tex", "far_250.tex", false},
        {"red_01.tex", "blue_02.tex", true},
        // The same second data again is refused.
        {"red_01.tex", "blue_02.tex", false},
    };
    for (const auto& [first, second, answer] : cases)
        EXPECT_EQ(skin->AddTextureData(first, second), answer) << first << " " << second;
    skin->Finish();
    EXPECT_NE(skin->GetPartSet().GetColorTexture(), nullptr);
    EXPECT_NE(skin->GetPartSet().GetSecondTexture(), nullptr);

    // A build without data gives the textures back.
    skin->BeginBuild();
    skin->Finish();
    EXPECT_EQ(skin->GetPartSet().GetColorTexture(), nullptr);
    EXPECT_EQ(skin->GetPartSet().GetSecondTexture(), nullptr);
}

TEST_F(SkinMesh, CopiesEachPartsPictureIntoItsRectangleOfTheSharedTexture)
{
    WritePart("body_01.msh", test::MakeSquare(1, {-200, -200}, {200, 200}));
    m_folder.Write("Texture/red_01.tex", sample::WriteRawTexture(SolidTexture(1, kRed)));
    m_folder.Write("Texture/blue_02.tex", sample::WriteRawTexture(SolidTexture(2, kBlue, 8)));
    const auto skin = MakeSkin(SkinMeshType::SharedTexture);
    skin->BeginBuild();
    skin->AddMesh("body_01.msh");
    skin->AddTextureData("red_01.tex");
    skin->AddTextureData("blue_02.tex");
    skin->Finish();
    LoadAll();
    skin->UpdateSkin();

    // One texture of 16 x 8 across the square: red on its left half, blue on its right.
    const Image frame = Draw(*skin);
    test::SavePng("skin-shared-rectangles", frame);
    // Pixel 100 is 60 left of the middle, or 60 / 0.69 = 87 units, so u is (200 - 87) / 400 =
    // 0.28, in the red half; pixel 220 gives 0.72, in the blue. Slot 2 has no mesh in this skin,
    // yet its picture is copied.
    EXPECT_TRUE(test::IsColor(frame.At(100, 120), kRed));
    EXPECT_TRUE(test::IsColor(frame.At(220, 120), kBlue));
}

TEST_F(SkinMesh, GlowsPartByPartInBothLayouts)
{
    WritePart("body_01.msh", test::MakeSquare(1, {-200, -200}, {0, 200}));
    WritePart("cape_02.msh", test::MakeSquare(2, {0, -200}, {200, 200}));
    const RenderOption saved = GetRenderOption();
    ASSERT_TRUE(InitGlow(Device(), false));
    for (const int shaders : {0, 1})
    {
        GetRenderOption().characterShaders = shaders;
        const auto skin = MakeSkin(SkinMeshType::PartTextures);
        skin->BeginBuild();
        // The last number is the glow level: 7 for the left square and 0 for the right. The vertex
        // layout follows the option as it was set before this skin was built.
        skin->AddMeshWithTextures("body_01.msh", "", "", 0, 7);
        skin->AddMeshWithTextures("cape_02.msh", "", "", 0, 0);
        skin->Finish();
        LoadAll();
        skin->UpdateSkin();
        ASSERT_EQ(skin->GetPartSet().HasShaderLayout(), shaders != 0);

        const Image frame = RenderFrame([&] {
            BeginGlowPass();
            Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
            skin->RenderGlow(Device());
            EndGlowPass();
            CompositeGlow();
        });
        if (shaders)
            test::SavePng("skin-glow", frame);
        // Only the left part glows.
        EXPECT_FALSE(test::IsColor(frame.At(60, 120), 0)) << shaders;
        EXPECT_TRUE(test::IsColor(frame.At(260, 120), 0)) << shaders;
    }
    ReleaseGlow();
    GetRenderOption() = saved;
}
