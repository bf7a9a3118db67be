#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/engine/graphics/buffer/BufferLock.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/format/MeshNormals.h"
#include "client/engine/graphics/mesh/MeshCache.h"
#include "client/engine/graphics/mesh/NodeMesh.h"
#include "client/engine/graphics/mesh/V3SMesh.h"
#include "client/engine/graphics/resource/ResourceFactory.h"
#include "client/engine/graphics/resource/ResourceLoader.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/graphics/sky/SkyDome.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/V3SWriter.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace
{
/// Rolling ground of separate quads, so that nearly every position is shared by four vertices.
Bytes GroundWithVertices(int vertexCount)
{
    constexpr int kColumns = 50;
    const auto corner = [](int x, int z) { return CVector3{x * 100.0f, 40 * std::sin(x + 2.0f * z), z * 100.0f}; };
    sample::CMeshBuilder builder;
    builder.Part("ground", "");
    for (int quad = 0; quad < vertexCount / 4; ++quad)
    {
        const int x = quad % kColumns;
        const int z = quad / kColumns;
        builder.Quad(corner(x, z + 1), corner(x + 1, z + 1), corner(x + 1, z), corner(x, z));
    }
    return sample::WriteV3S(builder.Take(), V3SKind::Prelit);
}

/// What the world does for a tree or a placed object that it has not held before: load it through the cache, lit
/// with smoothed normals, and give it up again.
class CCachedLoad
{
public:
    explicit CCachedLoad(const std::string& folder) { m_cache.SetFolder(folder + "\\"); }

    bool Run()
    {
        const bool loaded = !m_cache.GetMesh("ground.v3s", MeshLighting::Smooth)->IsEmpty();
        m_cache.ReleaseMesh("ground.v3s");
        return loaded;
    }

private:
    CMeshCache m_cache;
};

/// What any loader of the mesh must do at the least: read the file's bytes into memory that it holds, and make one
/// vertex and one index buffer for each of its blocks and write its lit vertices and its indices into them once.
class CBareUpload
{
public:
    CBareUpload(IDirect3DDevice8* device, std::string path)
        : m_device(device), m_path(std::move(path)), m_mesh(ParseV3S(ReadWholeFile(m_path).value()).value())
    {
        ConvertToSmoothNormals(m_mesh);
    }

    bool Run()
    {
        bool made = ReadWholeFileInto(m_path, m_file);
        benchmark::DoNotOptimize(m_file.data());
        for (const MeshBlock& block : m_mesh.blocks)
        {
            const auto& vertices = std::get<std::vector<NormalMeshVertex>>(block.vertices);
            IDirect3DVertexBuffer8* vertexBuffer = nullptr;
            IDirect3DIndexBuffer8* indexBuffer = nullptr;
            m_device->CreateVertexBuffer(static_cast<UINT>(std::span(vertices).size_bytes()), D3DUSAGE_WRITEONLY,
                                         static_cast<DWORD>(NormalMeshVertex::kFormat), D3DPOOL_MANAGED, &vertexBuffer);
            m_device->CreateIndexBuffer(static_cast<UINT>(std::span(block.indices).size_bytes()), D3DUSAGE_WRITEONLY,
                                        D3DFMT_INDEX16, D3DPOOL_MANAGED, &indexBuffer);
            made &= vertexBuffer && indexBuffer && FillBuffer(vertexBuffer, vertices) &&
                    FillBuffer(indexBuffer, block.indices);
            if (vertexBuffer)
                vertexBuffer->Release();
            if (indexBuffer)
                indexBuffer->Release();
        }
        return made;
    }

private:
    IDirect3DDevice8* m_device;
    std::string m_path;
    Bytes m_file;
    V3SFile m_mesh;
};

/// The loader and its floor take turns, the one first in one round and the other in the next, and each round's load
/// is held against the floor beside it (see `TimeInTurn`): work that slows down beside other programs, as the
/// device's buffers do more than the parsing, weighs on both sides of the same round alike.
void LoadMesh(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const test::CTestDevice device;
    const test::CTempFolder folder;
    const std::string path = folder.Write("ground.v3s", GroundWithVertices(static_cast<int>(state.range(0))));
    CCachedLoad loader(folder.Path());
    CBareUpload bare(device.Device(), path);

    bool done = true;
    const auto timed = [&](auto& work) {
        const auto start = Clock::now();
        done &= work.Run();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const bench::InTurnFigures figures = bench::TimeInTurn(
        state, [&] { return timed(loader); }, [&] { return timed(bare); });
    if (!done)
        state.SkipWithError("the mesh did not load, or the bare buffers could not be made");
    std::printf("Mesh load: %zu rounds; in the middle, %.0f us a load against %.0f us bare, and %.2f times the bare "
                "upload beside it\n",
                figures.rounds, figures.workMicroseconds, figures.bareMicroseconds, figures.againstBare);
}

// Forty rounds to a repetition, so that the middle of its ratios is not left to a few.
BENCHMARK(LoadMesh)->Arg(32000)->Iterations(40)->UseManualTime();
// Parsing the vertices and smoothing their normals are the work beyond the floor. The middle rounds of single
// repetitions lay between 2.58 and 2.72 times it: a loader twice as slow would come to more than 5.
const bench::Target kLoad("Loading and smoothing a mesh of 32,000 vertices against reading its file and writing its "
                          "lit vertices and indices once into new buffers bare, the middle of 40 rounds in turn",
                          bench::Counter("LoadMesh/32000", "againstBare"), 3.2);

/// One or more of everything that the mesh and sky classes draw, from the sample install.
class CLoadedScene
{
public:
    CLoadedScene()
    {
        SetDataPaths(test::SampleInstall());
        m_factory.Init();
        m_registry.Init();
        m_registry.BeginSyncLoad(ResourceKind::Mesh);
        m_registry.BeginSyncLoad(ResourceKind::Texture);
        m_barrel = ResourceRef<CV3SMesh>(ResourceKind::Mesh, GetDataPaths().ObjectPath + "Barrel.V3S");
        m_beacon.Load(GetDataPaths().GemPath + "Beacon.SMR");

        m_cache.SetFolder(GetDataPaths().InstancePath);
        m_meshes.push_back(m_cache.GetMesh("Signpost.V3S"));
        m_cache.SetFolder(GetDataPaths().NatureObjectPath + "Zone15\\");
        for (int kind = 1; kind <= 5; ++kind)
            m_meshes.push_back(m_cache.GetMesh(Format("NormalTree%d.V3S", kind), MeshLighting::Smooth));

        SetTextureFolder(GetDataPaths().NatureObjectTexturePath);
        m_clouds.Load("Clouds.dds");
        m_sky.Build();
        CViewCamera::GetInstance().LookAt({0, 500, -2000}, {0, 500, 0});
    }

    void DrawFrame()
    {
        m_loader.FinishLoaded();
        m_registry.Update();
        m_sky.ScrollClouds(1);
        m_time = std::fmod(m_time + 0.7f, 60.0f);

        IDirect3DDevice8* device = m_device.Device();
        m_device.BeginFrame();
        m_sky.RenderSky(device);
        m_sky.RenderClouds(device, m_clouds.GetTexture());
        for (const CMeshObject* mesh : m_meshes)
            mesh->Render(device);
        m_barrel->Render(device);
        m_beacon.Render(device, {}, {1, 1, 1}, {}, m_time);
        m_device.PresentFrame();
    }

private:
    test::CTestDevice m_device;
    CResourceFactory m_factory;
    CResourceRegistry m_registry{m_factory};
    CResourceLoader m_loader;
    CMeshCache m_cache;
    std::vector<CMeshObject*> m_meshes;
    ResourceRef<CV3SMesh> m_barrel;
    CNodeMesh m_beacon;
    CSkyDome m_sky;
    CTexture m_clouds;
    float m_time = 0;
};

void DrawMeshFrame(benchmark::State& state)
{
    CLoadedScene scene;
    int64_t allocations = 0;
    const test::DeviceCounts use = test::DeviceUseOf([&] {
        for (auto _ : state)
            allocations += test::HeapUseOf([&] { scene.DrawFrame(); }).allocations;
    });
    if (use.drawCalls == 0)
        state.SkipWithError("nothing was drawn");
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["created"] = static_cast<double>(use.buffers + use.textures);
}

BENCHMARK(DrawMeshFrame);
const bench::Target kNoAllocation("Allocations in frames of loaded meshes and sky",
                                  bench::Counter("DrawMeshFrame", "allocations"), 0);
const bench::Target kNoCreation("Buffers and textures created in those frames",
                                bench::Counter("DrawMeshFrame", "created"), 0);
} // namespace
