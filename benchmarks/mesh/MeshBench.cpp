#include "benchmarks/crowd/DeviceClock.h"
#include "benchmarks/support/ImportPatch.h"
#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/engine/graphics/buffer/BufferLock.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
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
#include "common/platform/Win32.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/V3SWriter.h"

#include <cmath>
#include <cstdio>
#include <numeric>
#include <span>
#include <sys/stat.h>
#include <tuple>
#include <vector>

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

/// The least that a smoothing of the same vertices can do, into memory that it holds: copy their positions and places
/// and give each triangle's corners its face's normal, by the loader's own step (`WriteFaceNormals`, which is that copy
/// and one cross product a triangle and nothing more, and so bare on both sides), then group the vertices by position
/// by sorting them, and give each the average of the normals in its group within 60 degrees of its own.
void SmoothBare(std::span<const PrelitMeshVertex> source, std::span<const uint16_t> indices,
                std::vector<NormalMeshVertex>& vertices, std::vector<uint32_t>& order)
{
    vertices.resize(source.size());
    WriteFaceNormals<NormalMeshVertex>(source, indices, vertices);
    order.resize(vertices.size());
    std::iota(order.begin(), order.end(), 0u);
    const auto key = [&](uint32_t i) {
        const CVector3& p = vertices[i].position;
        return std::tuple(p.x, p.y, p.z);
    };
    std::ranges::sort(order, {}, key);
    for (size_t begin = 0; begin < order.size();)
    {
        size_t end = begin + 1;
        while (end < order.size() && vertices[order[end]].position == vertices[order[begin]].position)
            ++end;
        for (size_t i = begin; i < end; ++i)
        {
            const CVector3 own = vertices[order[i]].normal;
            CVector3 sum{};
            for (size_t k = begin; k < end; ++k)
                sum += Vec3Dot(own, vertices[order[k]].normal) >= 0.5f ? vertices[order[k]].normal : CVector3{};
            vertices[order[i]].normal = sum.GetNormalized();
        }
        begin = end;
    }
}

/// What any loader of the mesh must do at the least: read the file's bytes into memory that it holds, take its
/// vertices out of them (a copy, from the file parsed beforehand), smooth them bare (`SmoothBare`), and make one vertex
/// and one index buffer for each of its blocks and write the lit vertices and the indices into them once.
class CBareUpload
{
public:
    CBareUpload(IDirect3DDevice8* device, std::string path)
        : m_device(device), m_path(std::move(path)), m_mesh(ParseV3S(ReadWholeFile(m_path).value()).value())
    {
    }

    bool Run()
    {
        bool made = ReadWholeFileInto(m_path, m_file);
        benchmark::DoNotOptimize(m_file.data());
        for (const MeshBlock& block : m_mesh.blocks)
        {
            const auto& prelit = std::get<std::vector<PrelitMeshVertex>>(block.vertices);
            m_prelit.assign(prelit.begin(), prelit.end());
            SmoothBare(m_prelit, block.indices, m_vertices, m_order);
            IDirect3DVertexBuffer8* vertexBuffer = nullptr;
            IDirect3DIndexBuffer8* indexBuffer = nullptr;
            m_device->CreateVertexBuffer(static_cast<UINT>(std::span(m_vertices).size_bytes()), D3DUSAGE_WRITEONLY,
                                         static_cast<DWORD>(NormalMeshVertex::kFormat), D3DPOOL_MANAGED, &vertexBuffer);
            m_device->CreateIndexBuffer(static_cast<UINT>(std::span(block.indices).size_bytes()), D3DUSAGE_WRITEONLY,
                                        D3DFMT_INDEX16, D3DPOOL_MANAGED, &indexBuffer);
            made &= vertexBuffer && indexBuffer && FillBuffer(vertexBuffer, m_vertices) &&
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
    std::vector<PrelitMeshVertex> m_prelit;
    std::vector<NormalMeshVertex> m_vertices;
    std::vector<uint32_t> m_order;
};

/// The seconds that the timed thread spends in the C library's calls that find a file's size and open, read and close
/// it, on the scale of `bench::ClockSeconds`: each is a round trip to the system, which slows far more with the
/// machine's load than the work around it.
class CFileClock
{
public:
    CFileClock()
        : m_patch({{"_stat64", reinterpret_cast<void*>(&Stat)},
                   {"_wfopen", reinterpret_cast<void*>(&Open)},
                   {"fread", reinterpret_cast<void*>(&Read)},
                   {"fclose", reinterpret_cast<void*>(&Close)}},
                  FindOriginals())
    {
    }

    double Seconds() const { return s_seconds; }
    /// Whether the program's own calls were found to be timed.
    bool Patched() const { return m_patch.Replaced() > 0; }

private:
    using StatType = int(__cdecl*)(const char*, struct _stat64*);
    using OpenType = FILE*(__cdecl*)(const wchar_t*, const wchar_t*);
    using ReadType = size_t(__cdecl*)(void*, size_t, size_t, FILE*);
    using CloseType = int(__cdecl*)(FILE*);

    template <class Call>
    static auto Timed(Call call)
    {
        if (GetCurrentThreadId() != s_thread)
            return call();
        const double start = bench::ClockSeconds();
        const auto result = call();
        s_seconds += bench::ClockSeconds() - start;
        return result;
    }

    static int __cdecl Stat(const char* path, struct _stat64* status)
    {
        return Timed([&] { return s_stat(path, status); });
    }
    static FILE* __cdecl Open(const wchar_t* path, const wchar_t* mode)
    {
        return Timed([&] { return s_open(path, mode); });
    }
    static size_t __cdecl Read(void* data, size_t size, size_t count, FILE* file)
    {
        return Timed([&] { return s_read(data, size, count, file); });
    }
    static int __cdecl Close(FILE* file)
    {
        return Timed([&] { return s_close(file); });
    }

    /// Taken before the patch, which must not make the timed functions call themselves.
    static HMODULE FindOriginals()
    {
        const HMODULE library = GetModuleHandleA("msvcrt.dll");
        s_stat = reinterpret_cast<StatType>(reinterpret_cast<void*>(GetProcAddress(library, "_stat64")));
        s_open = reinterpret_cast<OpenType>(reinterpret_cast<void*>(GetProcAddress(library, "_wfopen")));
        s_read = reinterpret_cast<ReadType>(reinterpret_cast<void*>(GetProcAddress(library, "fread")));
        s_close = reinterpret_cast<CloseType>(reinterpret_cast<void*>(GetProcAddress(library, "fclose")));
        s_thread = GetCurrentThreadId();
        s_seconds = 0;
        return library;
    }

    static inline StatType s_stat = nullptr;
    static inline OpenType s_open = nullptr;
    static inline ReadType s_read = nullptr;
    static inline CloseType s_close = nullptr;
    static inline DWORD s_thread = 0;
    static inline double s_seconds = 0;

    bench::CImportPatch m_patch;
};

/// The loader and its floor take turns, the one first in one round and the other in the next, and each round's load
/// is held against the floor beside it (see `TimeInTurn`). Both read the file and make buffers on the device, and
/// what the system takes to read the file and the device to make, lock and release the buffers swings with the
/// machine's load far more than the rest, by their round trips to the system and the driver's own thread, as do the
/// fresh pages of each new vertex buffer as they are first written: so the time inside the device's calls
/// (DeviceClock.h) and the file calls (`CFileClock`) is left out of both sides, and the vertex buffer locks give room
/// that stays in memory to write into (the buffers keep nothing, which neither side reads back). What is compared is
/// the work that each does on its own thread around the calls.
void LoadMesh(benchmark::State& state)
{
    const test::CTestDevice device;
    bench::TimeDeviceCalls(BaseGraphicsLayer::GetDriverDevice());
    bench::LockIntoRoom(true);
    const CFileClock files;
    const test::CTempFolder folder;
    const std::string path = folder.Write("ground.v3s", GroundWithVertices(static_cast<int>(state.range(0))));
    CCachedLoad loader(folder.Path());
    CBareUpload bare(device.Device(), path);

    bool done = true;
    bool calledDevice = true;
    bool readFile = true;
    std::vector<double> fileTimes;
    std::vector<double> loadDeviceTimes;
    std::vector<double> bareDeviceTimes;
    const auto timed = [&](auto& work, std::vector<double>& deviceTimes) {
        const bench::DeviceTime before = bench::DeviceTimeSoFar();
        const double filesBefore = files.Seconds();
        const double start = bench::ClockSeconds();
        done &= work.Run();
        const double seconds = bench::ClockSeconds() - start;
        const bench::DeviceTime after = bench::DeviceTimeSoFar();
        const double fileSeconds = files.Seconds() - filesBefore;
        calledDevice &= after.calls > before.calls;
        readFile &= fileSeconds > 0;
        deviceTimes.push_back(after.seconds - before.seconds);
        fileTimes.push_back(fileSeconds);
        return seconds - (after.seconds - before.seconds) - fileSeconds;
    };
    const bench::InTurnFigures figures = bench::TimeInTurn(
        state, [&] { return timed(loader, loadDeviceTimes); }, [&] { return timed(bare, bareDeviceTimes); });
    bench::LockIntoRoom(false);
    if (!done)
        state.SkipWithError("the mesh did not load, or the bare buffers could not be made");
    // Calls that the clock did not see would leave their time in the figures.
    if (!calledDevice)
        state.SkipWithError("a load made no timed device call");
    if (!files.Patched() || !readFile)
        state.SkipWithError("a load read its file without the timed file calls");
    std::printf("Mesh load: %zu rounds; in the middle, %.0f us a load against %.0f us bare, the device's calls left "
                "out, and %.2f times the bare load beside it; the device's calls took %.0f us in a load and %.0f bare, "
                "the file's %.0f us in a run\n",
                figures.rounds, figures.workMicroseconds, figures.bareMicroseconds, figures.againstBare,
                bench::Median(loadDeviceTimes) * 1e6, bench::Median(bareDeviceTimes) * 1e6,
                bench::Median(fileTimes) * 1e6);
}

// One repetition of 480 rounds, whose middle ratio is the figure: at a load of about 100 either side ran up to ten
// times slower for whole stretches of 40 rounds, so that the best of twelve repetitions of 40 was the one where the
// other side had been slowed.
BENCHMARK(LoadMesh)->Arg(32000)->Iterations(480)->Repetitions(1)->UseManualTime();
// Both sides parse or copy the vertices, give them face normals and smooth them where they share a position, and
// upload them: the loader finds the shared positions by hashing them, the bare load by sorting them. At loads of 82
// to 86 the load came to 0.30 to 0.33 of the bare load, while its own time went from 1.0 to 2.3 ms, and a loader made
// twice as slow to 0.60 and 0.75.
const bench::Target kLoad("Loading and smoothing a mesh of 32,000 vertices against reading its file, copying its "
                          "vertices, giving them face normals by the loader's own step, a copy and a cross product a "
                          "triangle, smoothing them bare with the shared positions found by sorting, and writing them "
                          "and the indices once into new buffers, the time inside the file's and the device's calls "
                          "left out of both and their vertices written into memory that stays in place, the middle of "
                          "480 rounds in turn",
                          bench::Counter("LoadMesh/32000", "againstBare"), 0.5);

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
