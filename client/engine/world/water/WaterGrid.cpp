/*
 * Simulates ripples on a grid of heights and draws them as a surface that reflects a cube map.
 * `Disturb` raises a point and lets `Step` carry the waves on, using two height fields that swap
 * roles. `Render` refills the vertices only when `m_verticesCurrent` is false, then draws them
 * with indices built once in the constructor. The constructor does not check its shape, so
 * `IsValid` has to hold beforehand.
 */
#include "client/engine/world/water/WaterGrid.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/format/BmpFile.h"
#include "client/engine/graphics/texture/Surface.h"
#include "common/base/File.h"

#include <algorithm>

namespace
{
// `Step` moves only inner points, and three to a side is the least that has one.
constexpr int kMinPointsPerSide = 3;
// Keeps the highest index at 65535, the most a 16-bit index can hold.
constexpr int64_t kMaxPoints = 65536;
// Each step keeps 31/32 of the motion, so that ripples die away.
constexpr double kDamping = 1.0 / 32;

constexpr UINT kCubeSide = 128;

/// In the order of `D3DCUBEMAP_FACES`. The pictures were taken with the z axis the other way round.
constexpr std::string_view kFaceFiles[] = {"lobbyxpos.bmp", "lobbyxneg.bmp", "lobbyypos.bmp",
                                           "lobbyyneg.bmp", "lobbyzneg.bmp", "lobbyzpos.bmp"};

// Set through the state scope, which puts the former values back. Without culling, the surface
// shows from below as well.
constexpr RenderState kRenderStates[] = {
    {D3DRS_ZWRITEENABLE, FALSE},
    {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_CULLMODE, D3DCULL_NONE},
};

// The coordinates are generated from position and normal, which is why `GridVertex` has none; a
// cube map needs all three components.
constexpr StageState kReflectionCoordinates[] = {
    {0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR},
    {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3},
};

struct GridVertex
{
    static constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_NORMAL;

    CVector3 position;
    CVector3 normal;
};

void FillFace(IDirect3DCubeTexture8* cube, D3DCUBEMAP_FACES face, const Image& picture)
{
    Image image = ResizeImage(picture, kCubeSide, kCubeSide);
    // The picture is halved even after a level that could not be reached, so its size stays in
    // step with the level.
    for (UINT level = 0; level < cube->GetLevelCount(); ++level, image = HalveImage(image))
    {
        ComPtr<IDirect3DSurface8> surface;
        if (SUCCEEDED(cube->GetCubeMapSurface(face, level, surface.Put())))
            WriteSurface(surface.Get(), image);
    }
}

ComPtr<IDirect3DCubeTexture8> LoadCubeMap(IDirect3DDevice8* device)
{
    ComPtr<IDirect3DCubeTexture8> cube;
    // Zero levels asks for the full chain, from 128 down to 1, which makes eight.
    if (FAILED(device->CreateCubeTexture(kCubeSide, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, cube.Put())))
        return nullptr;

    for (size_t face = 0; face < std::size(kFaceFiles); ++face)
    {
        const auto file = ReadWholeFile(JoinPath(GetDataPaths().RootPath, kFaceFiles[face]));
        // A picture that is missing or unreadable leaves its face unfilled, and the other faces
        // still load.
        if (const auto picture = file ? ReadBmp(*file) : std::nullopt)
            FillFace(cube.Get(), static_cast<D3DCUBEMAP_FACES>(face), *picture);
    }
    return cube;
}
} // namespace

CWaterGrid::Shape CWaterGrid::Shape::Of(const CMapEffectObjectDesc& desc)
{
    return {.pointsX = desc.b[0],
            .pointsZ = desc.b[1],
            .baseHeight = desc.a[0],
            .amplitude = desc.a[1],
            .originX = desc.position.x,
            .originZ = desc.position.z,
            .spacing = desc.a[2]};
}

bool CWaterGrid::Shape::IsValid() const
{
    // The sides are tested first, as two negative counts would have a positive product. The
    // product is taken in 64 bits because 70000 by 70000 would overflow 32. A grid of 256 by 256
    // just passes.
    return pointsX >= kMinPointsPerSide && pointsZ >= kMinPointsPerSide && int64_t{pointsX} * pointsZ <= kMaxPoints;
}

CVector3 CWaterGrid::GetMiddle() const
{
    // A row of n points spans n - 1 spacings: 5 points from 100, spaced by 10, have their middle
    // at 120.
    return {m_shape.originX + static_cast<float>(m_shape.pointsX - 1) * m_shape.spacing / 2, m_shape.baseHeight,
            m_shape.originZ + static_cast<float>(m_shape.pointsZ - 1) * m_shape.spacing / 2};
}

// The index of the point just after the last row is the number of points. The buffer's size comes
// from `m_heights`, which therefore has to be initialised before it.
CWaterGrid::CWaterGrid(IDirect3DDevice8* device, const Shape& shape)
    : m_shape(shape), m_heights(IndexOf(0, shape.pointsZ)), m_previousHeights(m_heights),
      m_vertices(
          CBufferPool::GetInstance().GetVertexBuffer(m_heights.size() * sizeof(GridVertex), BufferUsage::Dynamic)),
      m_cubeMap(LoadCubeMap(device))
{
    CreateIndices();
}

/// The last cell along each axis is left out.
void CWaterGrid::CreateIndices()
{
    std::vector<uint16_t> indices;
    // A grid of 5 by 4 points gets 3 by 2 cells, so 12 triangles.
    for (int z = 1; z < m_shape.pointsZ - 1; ++z)
    {
        for (int x = 1; x < m_shape.pointsX - 1; ++x)
        {
            for (const size_t index : {IndexOf(x - 1, z), IndexOf(x - 1, z - 1), IndexOf(x, z), IndexOf(x, z),
                                       IndexOf(x - 1, z - 1), IndexOf(x, z - 1)})
                indices.push_back(static_cast<uint16_t>(index));
        }
    }
    m_indices = CBufferPool::GetInstance().GetFilledIndexBuffer(indices);
    m_triangleCount = CountPrimitives(D3DPT_TRIANGLELIST, indices.size());
}

bool CWaterGrid::LoadTextures(std::string_view firstName, std::string_view secondName)
{
    SetTextureFolder(GetDataPaths().EffectTexturePath);
    m_textures[0].Load(firstName);
    m_textures[1].Load(secondName);
    // Tells only whether a second name was given, not whether either texture loaded.
    return !secondName.empty();
}

void CWaterGrid::Disturb(const CVector3& position)
{
    // Truncation goes towards zero, so a point less than one spacing before the origin still
    // counts as column 0. With origin 100 and spacing 10, 95 gives 0 but 89 gives -1, which is off
    // the grid.
    const int x = TruncateToInt((position.x - m_shape.originX) / m_shape.spacing);
    const int z = TruncateToInt((position.z - m_shape.originZ) / m_shape.spacing);
    // A position of all zeros stands for no disturbance. Like a position off the grid, it flattens
    // the water at once instead of letting it calm down.
    if (position != CVector3{} && x >= 0 && x < m_shape.pointsX && z >= 0 && z < m_shape.pointsZ)
    {
        m_heights[IndexOf(x, z)] = m_shape.amplitude;
        m_verticesCurrent = false;
        return Step();
    }

    // Has to look at the heights before they are cleared. Water that was already flat keeps its
    // vertices, so repeated calls cost no refill.
    m_verticesCurrent = m_verticesCurrent && std::ranges::all_of(m_heights, [](double height) { return height == 0; });
    std::ranges::fill(m_heights, 0.0);
    // Heights left in this field would start new waves at the next step.
    std::ranges::fill(m_previousHeights, 0.0);
}

void CWaterGrid::Step()
{
    // The border points are never written, so every inner point has four neighbours to read.
    for (int z = 1; z < m_shape.pointsZ - 1; ++z)
    {
        for (int x = 1; x < m_shape.pointsX - 1; ++x)
        {
            const double around = GetHeight(x - 1, z) + GetHeight(x + 1, z) + GetHeight(x, z - 1) + GetHeight(x, z + 1);
            double& next = m_previousHeights[IndexOf(x, z)];
            // `next` still holds the height of the step before, which is subtracted here. A lone
            // peak of 32 on calm water drops to 0 and lifts its four neighbours to 15.5; a step
            // later the peak is at (62 / 2 - 32) * 31 / 32, about -0.97.
            next = (around / 2 - next) * (1 - kDamping);
        }
    }
    m_heights.swap(m_previousHeights);
}

CVector3 CWaterGrid::NormalAt(int x, int z) const
{
    // The first row and column have no neighbour behind them to take a slope from.
    if (x == 0 || z == 0)
        return kAxisY;

    const CVector3 backAlongZ{0, static_cast<float>(GetHeight(x, z - 1) - GetHeight(x, z)), -1};
    const CVector3 backAlongX{-1, static_cast<float>(GetHeight(x - 1, z) - GetHeight(x, z)), 0};
    // The product is (rise towards -x, 1, rise towards -z), so it points up and is never zero;
    // swapping the factors would turn it down. Neighbours count as one unit apart, whatever the
    // spacing.
    return Vec3Cross(backAlongZ, backAlongX).GetNormalized();
}

void CWaterGrid::FillVertices()
{
    if (m_verticesCurrent)
        return;
    // Discarding drops the old contents, so every vertex has to be written again.
    const CVertexLock<GridVertex> vertices(m_vertices.get(), m_heights.size(), D3DLOCK_DISCARD);
    // A failed lock leaves the flag false, and the next `Render` tries again.
    m_verticesCurrent = static_cast<bool>(vertices);
    for (int z = 0; vertices && z < m_shape.pointsZ; ++z)
    {
        for (int x = 0; x < m_shape.pointsX; ++x)
        {
            const CVector3 position{m_shape.originX + x * m_shape.spacing,
                                    m_shape.baseHeight + static_cast<float>(GetHeight(x, z)),
                                    m_shape.originZ + z * m_shape.spacing};
            vertices[IndexOf(x, z)] = {position, NormalAt(x, z)};
        }
    }
}

void CWaterGrid::Render(IDirect3DDevice8* device)
{
    if (!m_vertices || !m_indices)
        return;
    FillVertices();

    CStateScope states(device);
    // The vertices are already in world space.
    states.SetTransform(D3DTS_WORLD, MatrixIdentity());
    states.SetTransform(D3DTS_TEXTURE0, MatrixIdentity());
    states.SetRenderStates(kRenderStates);
    states.SetStageStates(kReflectionCoordinates);

    SetBlend(device, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    // The white, opaque factor leaves the cube's own alpha unchanged in the alpha stage below.
    SetRenderStates(device, {{D3DRS_LIGHTING, TRUE}, {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF}});
    SetStageStates(device, {{0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR}, {0, D3DTSS_MINFILTER, D3DTEXF_LINEAR}});
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_TEXTURE);

    device->SetTexture(0, m_cubeMap.Get());
    SetVertexSource<GridVertex>(device, m_vertices.get());
    device->SetIndices(m_indices.get(), 0);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(m_heights.size()), 0, m_triangleCount);
    device->SetTexture(0, nullptr);
}
