/*
 * Builds small SMR files out of red and green squares, loads them into a CNodeMesh and reads
 * single pixels of the rendered frame to see where each square went. Nodes refer to parts and
 * bones by name and to their parent by its index in the node list. The time passed to Draw picks
 * the point in the key frames, so one loaded mesh can be drawn at several moments.
 */
#include "client/engine/graphics/mesh/NodeMesh.h"

#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/base/math/Scalar.h"
#include "tests/client/engine/graphics/mesh/MeshFixture.h"
#include "tools/sample/writers/SmrWriter.h"

namespace test
{
namespace
{
// These two are indices into the texture list that Load writes.
constexpr int32_t kRedTexture = 0;
constexpr int32_t kGreenTexture = 1;

class NodeMesh : public MeshFixture
{
protected:
    static SmrPart Square(std::string name, int32_t texture, float x, float z = 1000)
    {
        sample::CMeshBuilder builder;
        return sample::ToSmrPart(AddSquare(builder.Part(std::move(name), ""), x, z).Take().at(0), texture);
    }

    void Load(std::vector<SmrPart> parts, std::vector<SmrNode> nodes)
    {
        // The list says .tga while the folder holds .dds files, so the squares get their colours
        // only if the loader looks for the .dds.
        const SmrFile file{.textures = {"red.tga", "green.tga"}, .parts = std::move(parts), .nodes = std::move(nodes)};
        m_mesh.Load(m_folder.Write("a.smr", sample::WriteSmr(file)));
    }

    Image Draw(float time, const CVector3& translation = {}, const CVector3& scale = {1, 1, 1},
               const CQuaternion& rotation = {})
    {
        return RenderFrame([&] { m_mesh.Render(Device(), translation, scale, rotation, time); });
    }

    CNodeMesh m_mesh;
};

TEST_F(NodeMesh, SkinsAndMorphsBetweenItsKeys)
{
    SmrPart morphing = Square("root", kGreenTexture, 200);
    // The square slides from x = 200 at time 0 to x = 700 at time 10.
    morphing.morphKeys = {{0, morphing.vertices}, {10, Square("", 0, 700).vertices}};
    SmrSkin skin;
    // Vertices 0 and 1 are the top corners. Hanging just these on the bone stretches the square as
    // the bone rises, while the bottom edge stays.
    for (const int32_t topCorner : {0, 1})
        skin.rigid.push_back({kRedTexture, topCorner, {{"bone"}}});
    const SmrKeyframes rise{.position = {{0, {}}, {10, {0, 400, 0}}}};
    Load({Square("skin", kRedTexture, -300), morphing}, {{.name = "root"},
                                                         {.name = "skin", .parent = 0, .skin = skin},
                                                         {.name = "bone", .parent = 0, .keyframes = rise}});
    EXPECT_EQ(m_mesh.GetPartCount(), 2u);

    const Image start = Draw(0);
    EXPECT_TRUE(IsColor(At(start, -300, 280), kBlack));
    EXPECT_TRUE(IsColor(At(start, 200), kGreen));

    // The object's translation moves the morphing part, and not the skinned one.
    const Image halfWay = Draw(5, {0, -300, 0});
    // At time 5 the bone has risen 200, so the red square reaches from -100 to 300, and the probes
    // lie just inside and just outside.
    EXPECT_TRUE(IsColor(At(halfWay, -300, -80), kRed));
    EXPECT_TRUE(IsColor(At(halfWay, -300, 280), kRed));
    EXPECT_TRUE(IsColor(At(halfWay, -300, 320), kBlack));
    // Half way the green square is centred on 450, so its left edge is at 350, between these two
    // probes.
    EXPECT_TRUE(IsColor(At(halfWay, 330, -300), kBlack));
    EXPECT_TRUE(IsColor(At(halfWay, 370, -300), kGreen));
}

TEST_F(NodeMesh, IsRotatedThenScaledAndFadesWithItsNode)
{
    Load({Square("root", kGreenTexture, 200)},
         {{.name = "root", .keyframes = SmrKeyframes{.visibility = {{0, 1}, {10, 0}}}}});
    m_mesh.SetBlend(D3DBLEND_ONE, D3DBLEND_ZERO);
    // Turning first brings the square to y = 100 to 300, and scaling then stretches it to 200 to
    // 600, which covers 500. The other order would end at 300.
    EXPECT_TRUE(IsColor(At(Draw(5, {}, {1, 2, 1}, QuaternionFromAxisAngle(kAxisZ, kHalfPi)), 0, 500), 0x007F00));
    m_mesh.SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    // Visibility 0.5 dims the colour and the alpha alike, so blending leaves a quarter: 0x3F.
    EXPECT_TRUE(IsColor(At(Draw(5), 200), 0x003F00));
}

TEST_F(NodeMesh, CapitalLettersOfPartNamesChooseTheStates)
{
    struct Case
    {
        const char* nearName;
        const char* farName;
        bool nearFacesAway;
        uint32_t seen;
    };
    // Capital Z on the near square lets the far one, listed after it, cover it. Capital K brings
    // the far square to the front, and capital W shows a square from behind. The small letters
    // change nothing.
    constexpr Case kCases[] = {
        {"near_zw", "far_k", false, kRed}, {"near_Z", "far", false, kGreen}, {"near", "far_K", false, kGreen},
        {"near_w", "far", true, kGreen},   {"near_W", "far", true, kRed},
    };
    for (const Case& test : kCases)
    {
        SmrPart nearPart = Square(test.nearName, kRedTexture, 0, 900);
        // Reversing the indices flips the winding, which turns the square's back to the camera.
        if (test.nearFacesAway)
            std::ranges::reverse(nearPart.indices);
        Load({nearPart, Square(test.farName, kGreenTexture, 0)}, {});
        EXPECT_TRUE(IsColor(At(Draw(0), 0), test.seen)) << test.nearName << ", " << test.farName;
    }
}

TEST_F(NodeMesh, APartWithACapitalCTurnsToTheCamera)
{
    // From the side both squares are edge-on, so one is visible only if it is turned.
    CViewCamera::GetInstance().LookAt({1000, 0, 0}, {});
    Load({Square("C", kRedTexture, 300, 0), Square("c", kGreenTexture, 0, 0)},
         {{.name = "C"}, {.name = "c", .parent = 0}});
    const Image frame = Draw(0);
    EXPECT_TRUE(IsColor(At(frame, 300), kRed));
    // The green square hangs below the turned node and still stays edge-on, so the turn does not
    // pass to children.
    EXPECT_EQ(CountPixels(frame, kGreen), 0u);
}

TEST_F(NodeMesh, AMissingOrDamagedFileLeavesItEmpty)
{
    for (const std::string& path :
         {m_folder.Path("missing.smr"), m_folder.Write("cut.smr", Hex("00*4 01000000 00*48"))})
    {
        // A good mesh is loaded first, so a failed load has to clear the old parts as well.
        Load({Square("", kRedTexture, 0)}, {});
        m_mesh.Load(path);
        EXPECT_EQ(m_mesh.GetPartCount(), 0u);
        EXPECT_EQ(CountOtherPixels(Draw(0), kBlack), 0u);
    }
}
} // namespace
} // namespace test
