/*
 * Grows, fades in and draws the plants of one cell of ground. Generate moves a cell and refills
 * its vertex buffer through Plant, which packs the plants that take root at the front and keeps a
 * box for each. Tick then moves the sway phase and the fade colour, which the caller reads when it
 * sets up the device. Draw relies on that set-up; it holds the stored boxes against the view's
 * sight lines and skips the plants in the way. The indices come from MakeIndices and must exist
 * before a cell can grow anything.
 */
#include "client/engine/world/plants/PlantCell.h"

#include "client/engine/graphics/buffer/BufferLock.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/terrain/Terrain.h"
#include "common/base/math/Color.h"
#include "common/base/Random.h"

#include <algorithm>

namespace
{
constexpr uint16_t kPlantIndices[] = {0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7};
constexpr UINT kTrianglesPerPlant = std::size(kPlantIndices) / 3;

constexpr int kWholeUnitsPerCell = static_cast<int>(kCellSize);

constexpr uint32_t kFadeAcceleration = 0x100000;
// The counter runs in 256ths of an alpha step. 0xFF00 is the highest count at which the colour,
// which starts from 0x00FFFFFF, still fits into 32 bits.
constexpr uint32_t kFadeEnd = 0xFF00;

// The index pattern repeated for every plant slot, each time moved on by eight vertices: plant 1
// starts at k = 12 with vertex 8. The last plant ends at vertex 799, so 16 bits are enough.
constexpr auto kCellIndices = [] {
    std::array<uint16_t, CPlantCell::kMaxPlants * std::size(kPlantIndices)> indices{};
    for (size_t k = 0; k < indices.size(); ++k)
    {
        const size_t plant = k / std::size(kPlantIndices);
        indices[k] = static_cast<uint16_t>(plant * kVerticesPerPlant + kPlantIndices[k % std::size(kPlantIndices)]);
    }
    return indices;
}();

// Must agree with the vertex type that Generate picks for the same sway, since the buffer's size
// and the stream's stride both come from here.
UINT StrideOf(PlantSway sway)
{
    return sway == PlantSway::Shader ? sizeof(ShaderPlantVertex) : sizeof(BlendedPlantVertex);
}
} // namespace

bool PlantSight::IsCrossedBy(const MeshBox& plant) const
{
    // Only sideways: a view from above that looks down at the feet between the plants leaves those around them alone.
    constexpr int kLines = 4;
    constexpr float kAboveGround = 20;
    const CVector3 grown{margin, 0, margin};
    const CVector3 low = plant.minimum - grown;
    const CVector3 high = plant.maximum + grown;
    const int lines = eye.y < target.y ? kLines : 1;
    // With the target 100 above the ground the step is (100 - 20) / 3, about 26.7, so the four
    // lines end at 100, 73, 47 and 20 above it. A target lower than 20 gives a step of 0, and the
    // lines coincide.
    const float drop = std::max(target.y - ground - kAboveGround, 0.0f) / (kLines - 1);
    for (int line = 0; line < lines; ++line)
    {
        if (SegmentMeetsBox(eye, target - kAxisY * (drop * static_cast<float>(line)), low, high))
            return true;
    }
    return false;
}

CPlantCell::Place CPlantCell::Place::Of(const CVector3& position)
{
    constexpr int32_t kFarOut = 1 << 24; // Leaves room for arithmetic on the result.
    const auto index = [](float at) { return std::clamp(TruncateToInt(at * kCellsPerUnit), -kFarOut, +kFarOut); };
    return {index(position.x), index(position.z)};
}

ComPtr<IDirect3DIndexBuffer8> CPlantCell::MakeIndices(IDirect3DDevice8* device)
{
    ComPtr<IDirect3DIndexBuffer8> indices;
    device->CreateIndexBuffer(sizeof(kCellIndices), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, indices.Put());
    // After a failed fill the result is null, and Plant then leaves the cells bare.
    return FillBuffer(indices.Get(), kCellIndices) ? indices : nullptr;
}

CPlantCell::CPlantCell(IDirect3DDevice8* device, PlantSway sway, IDirect3DIndexBuffer8* indices)
    : m_sway(sway), m_indices(ComPtr<IDirect3DIndexBuffer8>::Share(indices))
{
    device->CreateVertexBuffer(kMaxPlants * kVerticesPerPlant * StrideOf(sway), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED,
                               m_vertices.Put());
}

CVector3 CPlantCell::GetOrigin() const
{
    // The height stays 0 because the plants' own positions carry the full height of the ground.
    return {m_place.x * kCellSize, 0, m_place.z * kCellSize};
}

void CPlantCell::Generate(const CTerrain& terrain, Place place, int count)
{
    m_place = place;
    // Reset before planting, so that a cell without a grass table or with a failed lock ends up
    // empty instead of showing its old plants at the new place.
    m_plantCount = 0;
    m_phase = RandomBelow(1000) * 0.001f;
    m_fade = {};

    count = std::min(count, kMaxPlants);
    if (m_sway == PlantSway::Shader)
        Plant<ShaderPlantVertex>(terrain, count);
    else
        Plant<BlendedPlantVertex>(terrain, count);
}

template <class Vertex>
void CPlantCell::Plant(const CTerrain& terrain, int count)
{
    const CVector3 origin = GetOrigin();
    // Looked up at the middle of the cell, clear of its edges, where a neighbour's table could
    // answer.
    const GrassTable* table = terrain.GetGrassTable(origin.x + kCellSize / 2, origin.z + kCellSize / 2);
    if (!table || !m_indices)
        return;

    const CVertexLock<Vertex> vertices(m_vertices.Get(), count * kVerticesPerPlant);
    // A spot that allows no plant is not tried again, so `count` is an upper bound.
    for (int attempt = 0; vertices && attempt < count; ++attempt)
    {
        CVector3 foot{static_cast<float>(RandomBelow(kWholeUnitsPerCell)), 0,
                      static_cast<float>(RandomBelow(kWholeUnitsPerCell))};
        const CVector3 spot = origin + foot;
        const uint8_t square = table->At(spot.x, spot.z);
        if (!GrassTable::HasPlants(square) || !terrain.FindSectorAt(spot))
            continue;

        foot.y = terrain.GetHeight(spot);
        // The first plant replaces the box of the cell's former place. It spans the whole cell
        // sideways from then on, so later feet stretch it in height alone.
        if (m_plantCount == 0)
            m_box = {origin + kAxisY * foot.y, origin + CVector3{kCellSize, foot.y, kCellSize}};
        m_box.Include(origin + foot);

        // Slots go by the plants that grew, not by the attempts. This keeps the buffer free of
        // gaps, which DrawPlants needs for its ranges.
        const auto slots =
            vertices.Elements().subspan(m_plantCount * kVerticesPerPlant).template first<kVerticesPerPlant>();
        BuildPlant({foot, spot.x, GrassTable::IsShaded(square)}, slots);
        MeshBox& plant = m_plantBoxes[static_cast<size_t>(m_plantCount)];
        // Taken at rest, since the raw positions of shader plants lie far above the ground.
        plant = {origin + RestingPosition(slots[0]), origin + RestingPosition(slots[0])};
        for (const Vertex& vertex : slots)
            plant.Include(origin + RestingPosition(vertex));
        if (m_plantCount == 0)
            m_plantsBox = plant;
        m_plantsBox.Include(plant);
        ++m_plantCount;
    }
}

void CPlantCell::Tick(float time)
{
    m_phase = std::fmod(m_phase + time, kTwoPi);
    if (m_fade.counter > kFadeEnd)
        return;

    // The step is added to the whole colour, so that its fraction of an alpha step gathers in the red byte.
    m_fade.counter += m_fade.step >> 16;
    // The first tick adds 0x500000 and gives 0x014FFFFF with the counter at 80. The step grows
    // each time, and on the 86th tick the counter reaches 65360, past 65280, so the colour settles
    // on opaque white before it could wrap.
    m_fade.color = m_fade.counter > kFadeEnd ? kOpaqueWhite : m_fade.color + m_fade.step;
    m_fade.step += kFadeAcceleration;
}

void CPlantCell::Draw(IDirect3DDevice8* device, const std::optional<PlantSight>& sight) const
{
    device->SetStreamSource(0, m_vertices.Get(), StrideOf(m_sway));
    device->SetIndices(m_indices.Get(), 0);
    // The common box holds all the single ones, so a sight that misses it misses every plant, and
    // one call draws the cell.
    if (!sight || !sight->IsCrossedBy(m_plantsBox))
        return DrawPlants(device, 0, m_plantCount);

    // The plants between those left out are drawn a run at a time.
    int first = 0;
    // With plant 2 of five left out, this draws plants 0 and 1, and the call after the loop draws
    // 3 and 4. Neighbours left out together give runs of length 0, which DrawPlants ignores.
    for (int plant = 0; plant < m_plantCount; ++plant)
    {
        if (!sight->IsCrossedBy(m_plantBoxes[static_cast<size_t>(plant)]))
            continue;
        DrawPlants(device, first, plant - first);
        first = plant + 1;
    }
    DrawPlants(device, first, m_plantCount - first);
}

void CPlantCell::DrawPlants(IDirect3DDevice8* device, int first, int count) const
{
    if (count <= 0)
        return;
    // For two plants from number 3 on: vertices 24 to 39, indices from 36, and 8 triangles.
    device->DrawIndexedPrimitive(
        D3DPT_TRIANGLELIST, static_cast<UINT>(first) * kVerticesPerPlant, static_cast<UINT>(count) * kVerticesPerPlant,
        static_cast<UINT>(first) * std::size(kPlantIndices), static_cast<UINT>(count) * kTrianglesPerPlant);
}
