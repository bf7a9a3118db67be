/*
 * Moves a weapon frame by frame and checks the two trails it carries: the ribbon behind a swing
 * and the string of a bow. Each Step gives the weapon a new matrix and then updates both trails,
 * which take their points from it. Start and stop calls take effect through the next update, so
 * the tests put them between steps. The last test draws both trails and saves the pictures.
 */
#include "client/engine/character/attachment/WeaponAttachment.h"
#include "client/engine/character/RequestTable.h"
#include "client/engine/graphics/texture/TexturePool.h"
#include "common/base/math/Projection.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/CharacterMeshWriter.h"

#include <gmock/gmock.h>

namespace
{
/// A weapon whose trail runs from (0, 0, 0) to (0, 0, 100) in its own frame.
class Trail : public test::GraphicsTest
{
protected:
    Trail()
    {
        CTexturePool::Init(Device(), m_folder.Path());
        AttachmentMeshCache().SetFolder(m_folder.Path());
        TextureRequestTable().SetFolder(m_folder.Path() + "/");
        AttachmentMeshFile blade;
        for (const float z : {0.0f, 100.0f})
            blade.vertices.push_back({{0, 0, z}, kAxisY, {}, kAxisX});
        // A triangle with a repeated corner has no area; this mesh is needed for its two marked
        // vertices, not for its looks.
        blade.indices = {0, 1, 1};
        blade.trailTip = 1;
        m_folder.Write("blade.ams", sample::WriteAttachmentMesh(blade));
        m_weapon.LoadMesh("blade.ams", "", "");
    }

    ~Trail() override
    {
        AttachmentMeshCache().Clear();
        TextureRequestTable().Clear();
        CTexturePool::ReleaseAll();
    }

    /// Turns the weapon about y by `angle` and lets the trails take its place, as the node walk would.
    void Step(float angle = 0)
    {
        // The matrix must be set before the updates, or the trails would record the place of the
        // frame before.
        m_weapon.worldMatrix = MatrixRotationY(angle);
        m_weapon.GetRibbon().Update();
        m_weapon.GetString().Update();
    }

    static uint32_t Alpha(const ColoredTexturedVertex& vertex) { return vertex.color >> 24; }

    test::CTempFolder m_folder;
    // Declared before the weapon, which is given its address, so the hand is destroyed after it.
    CY3DTransformNode m_hand;
    CY3DWeaponAttachment m_weapon{&m_hand};
};

void ExpectNear(const CVector3& actual, const CVector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}
} // namespace

TEST_F(Trail, ARibbonStoppedAtOnceEndsOnTheNextFrame)
{
    m_weapon.SetTrailType(1);
    m_weapon.StartTrail();
    Step();
    m_weapon.StopTrail();
    // Stopping does not end the ribbon by itself; it stays active until the next update.
    EXPECT_TRUE(m_weapon.GetRibbon().IsActive());
    Step();
    EXPECT_FALSE(m_weapon.GetRibbon().IsActive());
}

TEST_F(Trail, ARibbonCurvesThroughItsLastSevenPlacesAndFadesTowardsBothEnds)
{
    m_weapon.SetTrailType(1);
    m_weapon.StartTrail();
    // Nine frames turn the weapon from 0 to 0.8. Seven places are kept, so the oldest one left is
    // the third frame, at 0.2.
    for (int frame = 0; frame < 9; ++frame)
        Step(0.1f * frame);

    CY3DRibbonTrail& ribbon = m_weapon.GetRibbon();
    EXPECT_EQ(ribbon.GetSampleCount(), 7);
    const std::span<const ColoredTexturedVertex> vertices = ribbon.GetVertices();
    // Six gaps of five steps between seven places give 31 points, each with a base and a tip
    // vertex. The 30 strips between them take two triangles each, hence 60.
    ASSERT_EQ(vertices.size(), 2u * 31);
    EXPECT_EQ(ribbon.GetIndices().size(), 3u * 60);
    // Newest first: the tip of the last frame, on the side u = 1.
    ExpectNear(vertices[1].position, Vec3TransformPoint({0, 0, 100}, MatrixRotationY(0.8f)));
    // Point 30 is the oldest, and its tip is the odd one of its two vertices.
    ExpectNear(vertices[5 * 6 * 2 + 1].position, Vec3TransformPoint({0, 0, 100}, MatrixRotationY(0.2f)));
    EXPECT_EQ(vertices[0].u, 0);
    EXPECT_EQ(vertices[1].u, 1);
    // The inserted points lie on the arc that the tip swept, not on the chords between the stored ones.
    EXPECT_GT(Vec3Length(vertices[2 * 12 + 1].position), 99.99f);
    // Points 10 and 15 are stored places 0.1 apart. The middle of their chord lies at 100 x
    // cos(0.05), about 99.88, so this shows that the bound of 99.99 above tells arc from chord.
    EXPECT_LT(Vec3Length((vertices[2 * 10 + 1].position + vertices[2 * 15 + 1].position) * 0.5f), 99.9f);

    EXPECT_EQ(Alpha(vertices[0]), 20u);
    EXPECT_EQ(Alpha(vertices[2 * 15]), 184u);
    EXPECT_EQ(Alpha(vertices[2 * 30]), 2u * 4);
    // The divisor is the number of points, so v stops one step short of 1 at the oldest end.
    EXPECT_FLOAT_EQ(vertices[2 * 30].v, 30.0f / 31);
}

TEST_F(Trail, AReleasedStringSwingsAboutTheMiddleAndComesToRest)
{
    m_weapon.SetTrailType(CY3DWeaponAttachment::kStringType);
    // A set flag keeps an object from being drawn, so the string type shows the string and hides
    // the ribbon.
    EXPECT_FALSE(m_weapon.GetString().GetFlag());
    EXPECT_TRUE(m_weapon.GetRibbon().GetFlag());

    m_hand.worldPosition = {0, 0, 30};
    m_weapon.StartTrail();
    Step();
    EXPECT_EQ(m_weapon.GetString().GetPullPoint(), CVector3(0, 0, 30));
    // The hand pulls 20 back from the middle of the string.
    m_weapon.StopTrail();
    // Each value is the part of the pull that is left. 0.7 puts the point at 50 - 14 = 36; -0.1
    // puts it at 52, past the middle; 0 leaves it at rest at 50.
    for (const float swing : {1.0f, 0.7f, 0.3f, -0.1f, 0.07f, -0.04f, 0.03f, -0.03f, 0.0f, 0.0f})
    {
        Step();
        ExpectNear(m_weapon.GetString().GetPullPoint(), {0, 0, 50 - 20 * swing});
    }
    const std::span<const ColoredTexturedVertex> vertices = m_weapon.GetString().GetVertices();
    EXPECT_EQ(vertices[0].position, CVector3(0, 0, 0));
    EXPECT_EQ(vertices[3].position, CVector3(0, 0, 100));
    ExpectNear(vertices[4 * 6 + 3].position, {0, 0, 99.9f});
    EXPECT_EQ(vertices[5].color, 0xFF0F0F0Fu);
}

TEST_F(Trail, ShowsTheSwingAndTheString)
{
    m_folder.Write("blade_trail_1.dds", Bytes{});
    const auto draw = [&](const char* name) {
        const Image frame = RenderFrame([&] {
            // The camera looks almost straight along y, so z serves as the up direction.
            const CMatrix view = MatrixLookAt({0, 250, -20}, {0, 0, 40}, kAxisZ);
            Device()->SetTransform(D3DTS_VIEW, reinterpret_cast<const D3DMATRIX*>(&view));
            Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
            Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
            Device()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            // Color and alpha come from the vertices alone, so the picture does not depend on a
            // trail texture.
            Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
            Device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            Device()->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
            // Draws each trail as a registered object: a flagged one is skipped, and the others
            // bring their own blend factors, which must be set before the draw.
            for (CRegisteredRenderObject* object : {static_cast<CRegisteredRenderObject*>(&m_weapon.GetRibbon()),
                                                    static_cast<CRegisteredRenderObject*>(&m_weapon.GetString())})
            {
                if (object->GetFlag())
                    continue;
                Device()->SetRenderState(D3DRS_SRCBLEND, object->m_sourceBlend);
                Device()->SetRenderState(D3DRS_DESTBLEND, object->m_destinationBlend);
                object->RenderAdditive();
            }
        });
        test::SavePng(name, frame);
        return frame;
    };

    m_weapon.SetTrailType(1);
    m_weapon.StartTrail();
    // Seven frames from -0.75 to 0.75 fill the ribbon's seven places with a swing centered on the
    // view.
    for (int frame = 0; frame < 7; ++frame)
        Step(0.25f * frame - 0.75f);
    const Image swing = draw("weapon-ribbon");
    EXPECT_GT(test::CountOtherPixels(swing, 0), 2000u);

    // The string is nearly black, so it is shown on grey, drawn back by the hand.
    m_weapon.SetTrailType(CY3DWeaponAttachment::kStringType);
    m_weapon.StartTrail();
    m_hand.worldPosition = {-40, 0, 40};
    Step();
    BaseGraphicsLayer::SetClearColor(0xFF808080);
    const Image string = draw("weapon-string");
    // The clear color is shared by later frames, so it goes back to black once the grey picture is
    // drawn.
    BaseGraphicsLayer::SetClearColor(0xFF000000);
    EXPECT_GT(test::CountOtherPixels(string, 0x808080, 20), 80u);
}
