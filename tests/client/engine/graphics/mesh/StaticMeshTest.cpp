/*
 * Loads small generated meshes and checks them mainly by the pixels they draw. The fixture writes
 * a file of coloured squares into a temporary folder, then gets it back either by name from the
 * cache, as a CMeshObject, or by path through a resource reference and the loader, as a CV3SMesh.
 * A rendered frame is then sampled at a few points. The two classes accept different file kinds,
 * so several tests put the same squares through both.
 */
#include "client/engine/graphics/device/Error.h"
#include "client/engine/graphics/mesh/MeshCache.h"
#include "client/engine/graphics/mesh/MeshFile.h"
#include "client/engine/graphics/mesh/V3SMeshObject.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "client/engine/graphics/resource/ResourceFactory.h"
#include "client/engine/graphics/resource/ResourceLoader.h"
#include "tests/client/engine/graphics/mesh/MeshFixture.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/windows/ObservedBoxes.h"
#include "tools/sample/writers/V3SWriter.h"

#include <gmock/gmock.h>

#include <cmath>

namespace test
{
namespace
{
class StaticMesh : public MeshFixture
{
protected:
    StaticMesh()
    {
        m_cache.SetFolder(Folder());
        m_factory.Init();
        m_registry.Init();
        m_loader.Start();
        Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
    }

    // Ends in a backslash because file names and subfolders are appended to it directly.
    std::string Folder() const { return m_folder.Path() + "\\"; }

    /// Red, untextured and green squares, from left to right.
    std::string WriteSquares(std::string_view name, V3SKind kind)
    {
        sample::CMeshBuilder builder;
        AddSquare(builder.Part("left", "red.tga"), -300);
        AddSquare(builder.Part("middle", ""), 0);
        // A part without geometry must add nothing: the file has four parts, but three squares are
        // drawn and counted.
        builder.Part("hollow", "");
        AddSquare(builder.Part("right", "green.tga"), 300);
        return m_folder.Write(name, sample::WriteV3S(builder.Take(), kind));
    }

    /// With its textures, which are asked for only when it has loaded.
    ResourceRef<CV3SMesh> LoadResource(const std::string& path)
    {
        // Creating the reference asks for the mesh. The first Stop sees the mesh loaded, which
        // asks for its textures, and the second sees those loaded. Nothing starts the loader
        // again, so a later call in the same test relies on Stop to work through what is still
        // queued.
        ResourceRef<CV3SMesh> mesh(ResourceKind::Mesh, path);
        m_loader.Stop();
        m_loader.Stop();
        return mesh;
    }

    template <class Mesh>
    Image Draw(const Mesh& mesh)
    {
        return RenderFrame([&] { mesh.Render(Device()); });
    }

    static void ExpectSquares(const Image& frame)
    {
        // Each square reaches 100 to either side of its centre. The middle one ends at 100 and the
        // right one begins at 200, so 150 lies in the gap and shows the background.
        EXPECT_TRUE(IsColor(At(frame, -300), kRed));
        EXPECT_TRUE(IsColor(At(frame, 0), kWhite));
        EXPECT_TRUE(IsColor(At(frame, 300), kGreen));
        EXPECT_TRUE(IsColor(At(frame, 150), kBlack));
    }

    CMeshCache m_cache;
    CResourceFactory m_factory;
    // Built from m_factory, which must therefore stay declared before it.
    CResourceRegistry m_registry{m_factory};
    CResourceLoader m_loader;
};

// Prelit files load through both classes, Shared ones through the cache alone and Normal ones
// through the resource alone.
TEST_F(StaticMesh, EachKindDrawsThroughTheClassThatTakesIt)
{
    const std::string prelit = WriteSquares("prelit.v3s", V3SKind::Prelit);
    const std::string shared = WriteSquares("shared.v3s", V3SKind::Shared);
    const std::string normal = WriteSquares("normal.v3s", V3SKind::Normal);

    ExpectSquares(Draw(*m_cache.GetMesh("prelit.v3s")));
    // The counters describe the frame just drawn: three squares of two triangles and four vertices
    // each.
    EXPECT_EQ(BaseGraphicsLayer::GetDrawCounters().triangles, 6u);
    EXPECT_EQ(BaseGraphicsLayer::GetDrawCounters().vertices, 12u);
    ExpectSquares(Draw(*m_cache.GetMesh("shared.v3s")));
    // A kind that the cache does not take still yields a mesh object, but an empty one, whereas
    // the resource below reports that it is not loaded.
    EXPECT_TRUE(m_cache.GetMesh("normal.v3s")->IsEmpty());

    ExpectSquares(Draw(*LoadResource(prelit).Get()));
    ExpectSquares(Draw(*LoadResource(normal).Get()));
    EXPECT_FALSE(LoadResource(shared).GetLoaded());
}

TEST_F(StaticMesh, CollisionHullsLoadButDoNotDraw)
{
    // Prelit squares draw through both classes under other names, so it is the file's name that
    // keeps these frames black. Their boxes are still filled in.
    const auto resource = LoadResource(WriteSquares("wall_collision.v3s", V3SKind::Prelit));
    const CMeshObject& cached = *m_cache.GetMesh("wall_collision.v3s");
    ASSERT_TRUE(resource.GetLoaded());
    EXPECT_EQ(resource->GetBox().maximum, (CVector3{400, 100, 1000}));
    EXPECT_EQ(cached.GetBox().minimum, (CVector3{-400, -100, 1000}));
    EXPECT_EQ(CountOtherPixels(Draw(*resource.Get()), kBlack), 0u);
    EXPECT_EQ(CountOtherPixels(Draw(cached), kBlack), 0u);
}

TEST_F(StaticMesh, CachedMeshesGetADiffuseAlphaOf170)
{
    WriteSquares("a.v3s", V3SKind::Prelit);
    // The source is multiplied by its own alpha and the background dropped, so the white square
    // shows the alpha itself: 255 * 170 / 255 = 170, which is 0xAA in each channel.
    SetBlend(Device(), D3DBLEND_SRCALPHA, D3DBLEND_ZERO);
    EXPECT_TRUE(IsColor(At(Draw(*m_cache.GetMesh("a.v3s")), 0), 0xAAAAAA));
}

TEST_F(StaticMesh, EveryWayToNormalsLightsTheFaces)
{
    const std::string path = WriteSquares("a.v3s", V3SKind::Prelit);
    // The squares face the viewer, along -z, and the light falls at 60 degrees to that direction.
    // The cosine is 0.5, so full green comes out as 0x80.
    SetLight({0, -0.866f, 0.5f});
    const auto expectHalfLit = [&](const auto& mesh) { EXPECT_TRUE(IsColor(At(Draw(mesh), 300), 0x008000)); };

    CMeshObject& smoothed = *m_cache.GetMesh("a.v3s");
    smoothed.ComputeNormals();
    // Asking a second time must leave the normals as they are.
    smoothed.ComputeNormals();
    expectHalfLit(smoothed);

    CMeshObject requested(path);
    CBackgroundLoader background;
    background.Start();
    // The queue is given the address of a local, so the mesh has to outlive the loader's work on
    // it. Stop comes before the drawing so that the request has been dealt with by then.
    GlobalRequestQueue().Push(&requested);
    background.Stop();
    expectHalfLit(requested);

    // Normals are asked for through a reference whose mesh may not have loaded yet. The reference
    // stays alive while LoadResource asks for the same path, so the request has to survive until
    // the mesh is ready.
    const ResourceRef<CV3SMesh> askedEarly(ResourceKind::Mesh, path);
    askedEarly->ComputeNormals();
    expectHalfLit(*LoadResource(path).Get());
    // Nothing asks for normals here: this file name alone brings them.
    expectHalfLit(*LoadResource(WriteSquares("tournament_arena_stage1.v3s", V3SKind::Prelit)).Get());
}

// The vertex buffers of a mesh that is lit from the start are made and written once, with the normals already in them:
// one vertex and one index buffer for each of the three squares' blocks.
TEST_F(StaticMesh, ACachedMeshAskedForLightingMakesEachVertexBufferOnce)
{
    constexpr int64_t kBuffers = 6;
    WriteSquares("a.v3s", V3SKind::Prelit);
    SetLight({0, -0.866f, 0.5f});
    const CMeshObject* mesh = nullptr;
    const DeviceCounts made = DeviceUseOf([&] { mesh = m_cache.GetMesh("a.v3s", MeshLighting::Smooth); });
    EXPECT_EQ(made.buffers, kBuffers);
    EXPECT_EQ(mesh->GetVertexFormat(), MeshVertexFormat::Normal);
    EXPECT_TRUE(IsColor(At(Draw(*mesh), 300), 0x008000));

    WriteSquares("b.v3s", V3SKind::Prelit);
    EXPECT_EQ(DeviceUseOf([&] { mesh = m_cache.GetMesh("b.v3s", MeshLighting::Sway); }).buffers, kBuffers);
    EXPECT_EQ(mesh->GetVertexFormat(), MeshVertexFormat::Sway);
    // One held already prelit is converted when lighting is asked for.
    WriteSquares("c.v3s", V3SKind::Prelit);
    EXPECT_EQ(m_cache.GetMesh("c.v3s")->GetVertexFormat(), MeshVertexFormat::Prelit);
    EXPECT_EQ(m_cache.GetMesh("c.v3s", MeshLighting::Smooth)->GetVertexFormat(), MeshVertexFormat::Normal);
}

TEST_F(StaticMesh, SwayMovesTheTopAndLeavesTheFoot)
{
    WriteSquares("a.v3s", V3SKind::Prelit);
    CMeshObject& mesh = *m_cache.GetMesh("a.v3s");
    // The second conversion must change nothing, or the weights checked below would be wrong.
    mesh.ConvertToSway();
    mesh.ConvertToSway();

    Device()->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS);
    // The weight selects matrix 0 and the rest of it matrix 1, so a vertex of weight 1 moves 150
    // to the right and one of weight 0 stays. At height 90 of -100 to 100 the right square has
    // moved by 142.5 and covers 342.5 to 542.5; at -90 it has moved by 7.5 and covers 207.5 to
    // 407.5.
    SetTransform(Device(), D3DTS_WORLDMATRIX(0), MatrixTranslation({150, 0, 0}));
    SetTransform(Device(), D3DTS_WORLDMATRIX(1), MatrixIdentity());
    const Image frame = Draw(mesh);
    EXPECT_TRUE(IsColor(At(frame, 500, 90), kGreen));
    EXPECT_TRUE(IsColor(At(frame, 500, -90), kBlack));
    EXPECT_TRUE(IsColor(At(frame, 250, -90), kGreen));
}

TEST_F(StaticMesh, TheCacheSharesByNameAloneUntilTheLastRelease)
{
    WriteSquares("a.v3s", V3SKind::Prelit);
    WriteSquares("other/a.v3s", V3SKind::Shared);
    const CMeshObject* first = m_cache.GetMesh("a.v3s");
    m_cache.SetFolder(Folder() + "other\\");
    EXPECT_EQ(m_cache.GetMesh("a.v3s"), first);

    // Two calls to GetMesh have taken two uses, and this gives one back. The unknown name is
    // ignored. The next GetMesh makes it two again, so both releases after it are needed before
    // the name is read afresh, now from the other folder, whose Shared file has tangents.
    m_cache.ReleaseMesh("a.v3s");
    m_cache.ReleaseMesh("unknown.v3s");
    EXPECT_EQ(m_cache.GetMesh("a.v3s")->GetVertexFormat(), MeshVertexFormat::Prelit);
    m_cache.ReleaseMesh("a.v3s");
    m_cache.ReleaseMesh("a.v3s");
    EXPECT_EQ(m_cache.GetMesh("a.v3s")->GetVertexFormat(), MeshVertexFormat::Tangent);
}

TEST_F(StaticMesh, OnlyAMeshAskedForItsUprightProfileHoldsOne)
{
    WriteSquares("placed.v3s", V3SKind::Prelit);
    WriteSquares("tree.v3s", V3SKind::Prelit);
    const CMeshObject* placed = m_cache.GetMesh("placed.v3s", MeshLighting::Smooth);
    EXPECT_FALSE(placed->GetUprightProfile().ReachAt(0));
    // The reach is measured from the upright axis. The outermost corners are 400 across and 1000
    // deep, about 1077 away, and the squares stand upright, so it is the same at each of their
    // heights.
    EXPECT_NEAR(m_cache.GetMesh("tree.v3s", MeshLighting::Sway, MeshProfile::Upright)
                    ->GetUprightProfile()
                    .ReachAt(0)
                    .value_or(0),
                std::hypot(400.0f, 1000.0f), 0.5f);

    // One held without it, from a folder set since, gets it from the file that it was read from.
    m_cache.SetFolder(Folder() + "other\\");
    EXPECT_EQ(m_cache.GetMesh("placed.v3s", MeshLighting::Smooth, MeshProfile::Upright), placed);
    EXPECT_NEAR(placed->GetUprightProfile().ReachAt(0).value_or(0), std::hypot(400.0f, 1000.0f), 0.5f);
}

TEST_F(StaticMesh, BadFilesGiveEmptyMeshesAndOnlyAMissingOneABox)
{
    // Has to exist before the meshes are asked for, to catch the message box that the missing file
    // raises.
    const CObservedBoxes boxes;
    m_folder.Write("empty.v3s", "");
    m_folder.Write("no objects.v3s", Hex("00*12"));
    // Announces one object and one material, but after the 256 bytes of the material's name just
    // 44 are left, too few for an object's header.
    const std::string damaged = m_folder.Write("damaged.v3s", Hex("01000000 01000000 00000000 00*300"));
    for (const char* name : {"missing.v3s", "empty.v3s", "no objects.v3s", "damaged.v3s"})
    {
        CMeshObject& mesh = *m_cache.GetMesh(name);
        // Converting and drawing an empty mesh must do nothing, while asking for its box throws.
        mesh.ConvertToSway();
        EXPECT_EQ(CountOtherPixels(Draw(mesh), kBlack), 0u) << name;
        EXPECT_THROW(mesh.CalcBox(), CSceneLayerError) << name;
    }
    EXPECT_FALSE(LoadResource(damaged).GetLoaded());
    EXPECT_THAT(boxes.Texts(), testing::ElementsAre(Folder() + "missing.v3s"));
}

TEST_F(StaticMesh, APlacedObjectHoldsOneUseAndTakesItsBox)
{
    WriteSquares("a.v3s", V3SKind::Normal);
    // Holds one use throughout, so that the counts below show what the object adds.
    const auto mesh = LoadResource(Folder() + "a.v3s");
    {
        CV3SMeshObject object;
        object.SetMeshName("a.v3s");
        object.AcquireMesh(Folder());
        // Acquiring again must not take a second use: the count is one for the reference above and
        // one for the object, whose use ends with its scope.
        object.AcquireMesh(Folder());
        EXPECT_EQ(mesh->GetUseCount(), 2);
        EXPECT_TRUE(object.GetLoadedMesh()->AreTexturesLoaded());
        object.UpdateBox();
        EXPECT_FLOAT_EQ(object.GetRadius(), (CVector3{400, 100, 1000}).Length());
    }
    EXPECT_EQ(mesh->GetUseCount(), 1);
}

TEST(MeshFile, AReadPastTheEndCopiesNothingAndKeepsItsPlace)
{
    const CTempFolder folder;
    CMeshFile file;
    file.Open(folder.Write("a.v3s", "abc"));
    Bytes two(2);
    EXPECT_TRUE(file.Read(two));
    // One byte is left and two are asked for, so the buffer keeps "ab" and the "c" stays unread.
    EXPECT_FALSE(file.Read(two));
    EXPECT_EQ(AsText(two), "ab");
    EXPECT_EQ(AsText(file.Remaining()), "c");
}
} // namespace
} // namespace test
