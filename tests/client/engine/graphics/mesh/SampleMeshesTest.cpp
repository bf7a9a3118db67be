/*
 * Loads meshes from the sample install, draws them on a coloured background and counts the pixels
 * that differ from it. The trees come straight from the mesh cache, the barrel goes through the
 * resource system, and the beacon is a node mesh drawn at two times. Pictures are saved along the
 * way, while the checks ask for a minimum of coverage and not for exact colours.
 */
#include "client/engine/graphics/mesh/MeshCache.h"
#include "client/engine/graphics/mesh/NodeMesh.h"
#include "client/engine/graphics/mesh/V3SMesh.h"
#include "client/engine/graphics/resource/ResourceFactory.h"
#include "client/engine/graphics/resource/ResourceLoader.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/base/Format.h"
#include "tests/client/engine/graphics/mesh/MeshFixture.h"
#include "tests/support/Environment.h"

namespace test
{
namespace
{
constexpr D3DCOLOR kBackground = 0xFF6E96C8;

/// A texture that the sample install lacks shows a box, and so fails these tests.
class SampleMeshes : public MeshFixture
{
protected:
    SampleMeshes() : MeshFixture({.width = 800, .height = 600})
    {
        // Replaces the temporary texture folder that the base constructor has set. The base class
        // saved the earlier paths and restores them at the end.
        SetDataPaths(SampleInstall());
        BaseGraphicsLayer::SetClearColor(kBackground);
        SetLight({0.5f, -0.6f, 0.6f}, 0xFF606060);
    }

    // The clear colour belongs to the class and not to the device, so it would otherwise carry
    // over into later tests.
    ~SampleMeshes() override { BaseGraphicsLayer::SetClearColor(0); }

    template <class Mesh>
    void DrawAt(const Mesh& mesh, const CVector3& position)
    {
        // The mesh's Render takes no position, so the world matrix has to be set before each call.
        SetTransform(Device(), D3DTS_WORLD, MatrixTranslation(position));
        mesh.Render(Device());
    }

    CMeshCache m_cache;
};

TEST_F(SampleMeshes, AllSixtyTreesDraw)
{
    m_cache.SetFolder(GetDataPaths().NatureObjectPath + "Zone15\\");
    CViewCamera::GetInstance().LookAt({0, 0, -7000}, {});
    // File numbers start at 1 and the second pattern pads to two digits: kind 0 is NormalTree1.V3S
    // and tree01_lod_fr.V3S.
    for (const auto& [picture, pattern] :
         {std::pair("trees-near", "NormalTree%d.V3S"), {"trees-far", "tree%02d_lod_fr.V3S"}})
    {
        BeginFrame();
        for (int kind = 0; kind < 30; ++kind)
        {
            CMeshObject& tree = *m_cache.GetMesh(Format(pattern, kind + 1));
            tree.ComputeNormals();
            EXPECT_GT(tree.GetBox().maximum.y, 500) << kind;
            // Ten trees to a row, by integer division: kind 23 stands at x = 3 * 1000 - 4500 =
            // -1500 and y = 1500 - 2 * 2400 = -3300.
            DrawAt(tree, {kind % 10 * 1000 - 4500.0f, 1500.0f - kind / 10 * 2400, 0});
        }
        const Image frame = EndFrame();
        SavePng(picture, frame);
        EXPECT_GT(CountOtherPixels(frame, kBackground), 50000u);
    }
}

TEST_F(SampleMeshes, PropsAndTheNodeMeshDraw)
{
    CResourceFactory factory;
    factory.Init();
    CResourceRegistry registry(factory);
    registry.Init();
    const CResourceLoader loader;
    // Both kinds are switched to synchronous loading before the barrel is requested, because the
    // mesh and its textures are checked right after.
    registry.BeginSyncLoad(ResourceKind::Mesh);
    registry.BeginSyncLoad(ResourceKind::Texture);
    const ResourceRef<CV3SMesh> barrel(ResourceKind::Mesh, GetDataPaths().ObjectPath + "Barrel.V3S");
    ASSERT_TRUE(barrel.GetLoaded() && barrel->AreTexturesLoaded());

    m_cache.SetFolder(GetDataPaths().InstancePath);
    CNodeMesh beacon;
    beacon.Load(GetDataPaths().GemPath + "Beacon.SMR");
    EXPECT_EQ(beacon.GetPartCount(), 5u);

    CViewCamera::GetInstance().LookAt({0, 300, -600}, {0, 150, 0});
    const auto drawAt = [&](float time) {
        return RenderFrame([&] {
            // Set anew in each frame, so both start from the same states and differ by the
            // beacon's time alone.
            Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
            SetColorOp(Device(), 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
            DrawAt(*barrel.Get(), {-250, 0, 0});
            DrawAt(*m_cache.GetMesh("Signpost.V3S"), {300, 0, 0});
            beacon.Render(Device(), {}, {1, 1, 1}, {}, time);
        });
    };
    const Image frame = drawAt(20);
    SavePng("props", frame);
    EXPECT_GT(CountOtherPixels(frame, kBackground), 20000u);
    // Only the beacon takes the time, so a difference shows that it is animated.
    EXPECT_FALSE(frame == drawAt(0));
}
} // namespace
} // namespace test
