// The window of sectors, and the queries that go through it. TerrainRender.cpp has the passes.

#include "client/engine/world/terrain/Terrain.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/ViewRanges.h"

#include <algorithm>
#include <array>

namespace
{
constexpr float kTerrainCellSize = static_cast<float>(kSectorSize) / kCellsPerSide;

/// The widest window has full detail out to this distance.
constexpr int kWidestGridSize = 7;
constexpr float kWidestGridDetailRange = 10000;

// Plants and trees run at different rates: 30 ticks advance plant time by 1 and tree sway by 0.5.
constexpr float kPlantTimePerTick = 1 / 30.0f;
constexpr float kTreeSwayPerTick = 1 / 60.0f;
constexpr float kDuskHour = 20;
constexpr float kDawnHour = 4;

/// Unlike `SectorCellOf` it rounds down, so that the sectors tile negative coordinates too.
SectorCell ContainingCell(float x, float z)
{
    // Truncation goes towards zero, so the result is lowered by one where it lies above the exact
    // quotient: -0.25 truncates to 0 and becomes -1, while -2.0 stays -2. A point on a border thus
    // falls in the sector on its higher side.
    const auto index = [](float coordinate) {
        constexpr int32_t kFarOut = 1 << 20; // Leaves room for arithmetic on the result.
        const double exact = static_cast<double>(coordinate) / kSectorSize;
        const int32_t truncated = std::clamp(TruncateToInt(exact), -kFarOut, kFarOut);
        return truncated > exact ? truncated - 1 : truncated;
    };
    return {index(x), index(z)};
}

// Also true for equal cells and for diagonal ones, so a cell has itself and eight others around it
// as neighbours.
bool AreNeighbors(SectorCell a, SectorCell b)
{
    return std::abs(a.x - b.x) <= 1 && std::abs(a.z - b.z) <= 1;
}
} // namespace

void CTerrain::Init(int gridSize, const CMapStorage& storage)
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    m_gridSize = gridSize;
    // On a repeated call this drops the old pointers before the sectors behind them are destroyed
    // below.
    m_window.assign(static_cast<size_t>(gridSize * gridSize), nullptr);
    m_inView.reserve(m_window.size());
    m_sectors.clear();
    // There is one sector for each window slot, which `MoveWindow` relies on. A deque does not
    // move its elements as it grows at the end, so the window can hold plain pointers to them.
    while (m_sectors.size() < m_window.size())
        m_sectors.emplace_back(device, storage);

    ResetCells();
    m_nodes.Reset();
    m_water.Create(device);
    m_plants.Create(device, *this);
}

// The sector objects themselves stay for reuse. With the window all null, `FindSector` gives null
// and `RebuildMeshes` returns at once.
void CTerrain::Unload()
{
    for (CTerrainSector& sector : m_sectors)
        sector.Unload();
    std::ranges::fill(m_window, nullptr);
    m_plants.Clear();
}

void CTerrain::ResetCells()
{
    m_centerCell.reset();
    m_viewerCell.reset();
}

void CTerrain::SetSiegeFlags(int ownerState)
{
    // An inner castle that loads later shows the same flag.
    CHouseObject::SiegeOwnerState = ownerState;
    for (CTerrainSector& sector : m_sectors)
        sector.GetHouses().SetSiegeFlags(ownerState);
}

void CTerrain::UpdateGrid()
{
    const CVector3 viewer = CSceneLayer::GetViewerPosition();
    const SectorCell center = ContainingCell(viewer.x, viewer.z);
    // An empty `m_centerCell` equals no cell, so the first call after `Init` or `ResetCells`
    // always goes on.
    if (center == m_centerCell)
        return;

    // The window moves first, because the grass tables are given out by the cells that the sectors
    // have afterwards.
    MoveWindow(center);
    AssignGrassTables(center);
    m_centerCell = center;

    // The new sectors need their meshes, even if rounding puts the viewer in the same terrain cell as before.
    m_viewerCell.reset();
}

// Sectors that are still inside the new window only change their slot; the others are loaded anew
// into the slots left open. With a grid size of 7 and a center x of 10, the window covers x 7 to
// 13, and a step to 11 reloads only the seven sectors of column 7, as column 14.
void CTerrain::MoveWindow(SectorCell center)
{
    m_windowCorner = {center.x - m_gridSize / 2, center.z - m_gridSize / 2};
    std::ranges::fill(m_window, nullptr);

    std::vector<CTerrainSector*> leftBehind;
    for (CTerrainSector& sector : m_sectors)
    {
        // This reads `m_windowCorner`, so the corner must already be the new one.
        const std::optional<size_t> index = WindowIndexOf(sector.GetCell());
        if (sector.IsLoaded() && index)
            m_window[*index] = &sector;
        else
            leftBehind.push_back(&sector);
    }

    // Loaded sectors have distinct cells and there are as many sectors as slots, so the open slots
    // match the sectors left behind and the index stays within the window. The division and
    // remainder undo `WindowIndexOf`: with a grid size of 3, index 5 is column 1, row 2.
    auto next = leftBehind.begin();
    for (int index = 0; next != leftBehind.end(); ++index)
    {
        if (m_window[index])
            continue;
        m_window[index] = *next++;
        m_window[index]->LoadAt({m_windowCorner.x + index / m_gridSize, m_windowCorner.z + index % m_gridSize});
    }
}

void CTerrain::AssignGrassTables(SectorCell center)
{
    // All leases that are no longer needed are given up before any is taken, so the pool has those
    // tables back when the second loop asks.
    for (CTerrainSector& sector : m_sectors)
    {
        if (!AreNeighbors(sector.GetCell(), center))
            sector.ReleaseGrassTable();
    }
    for (CTerrainSector& sector : m_sectors)
    {
        // A shadow texture size of 0 only stops new tables from being taken; a neighbour that
        // already has one keeps it.
        if (AreNeighbors(sector.GetCell(), center) && CSceneLayer::ShadowTextureSize != 0)
            sector.LoadGrassTable(m_grassTables);
    }
}

bool CTerrain::CheckViewerCell()
{
    const CVector3 viewer = CSceneLayer::GetViewerPosition();
    // Truncation gives the cells on both sides of 0 the same index: -0.5 and 0.5 both become 0.
    // Crossing there is still noticed, since it also changes the sector and `UpdateGrid` then
    // clears `m_viewerCell`.
    const ViewerCell cell{TruncateToInt(viewer.x / kTerrainCellSize), TruncateToInt(viewer.z / kTerrainCellSize)};
    if (cell == m_viewerCell)
        return false;

    RebuildMeshes();
    m_viewerCell = cell;
    // The plants come after the meshes, so that ground heights asked of the terrain are those of
    // the new triangles. They follow the player, while the meshes follow the viewer.
    m_plants.Update(*this, CSceneLayer::GetPlayerPosition());
    return true;
}

// Redoes the tessellation of all sectors in separate passes, as a split can reach across a sector
// border. Each pass must be complete before the next begins.
void CTerrain::RebuildMeshes()
{
    // The first slot speaks for all: `MoveWindow` fills every slot and `Unload` clears every one.
    if (m_window.empty() || !m_window.front())
        return;

    // The patches hold pointers to nodes of this pool, so each must be reset along with it and
    // before anything is split.
    m_nodes.Reset();
    for (CTerrainSector& sector : m_sectors)
        sector.GetPatch().ResetPatch();

    // Looking only towards higher x and z is enough, since each link is made in both directions
    // and every shared border is met once.
    for (CTerrainSector& sector : m_sectors)
    {
        const auto [x, z] = sector.GetCell();
        if (CTerrainSector* next = FindSector({x + 1, z}))
            sector.GetPatch().LinkAlongX(next->GetPatch());
        if (CTerrainSector* next = FindSector({x, z + 1}))
            sector.GetPatch().LinkAlongZ(next->GetPatch());
    }

    // The negative bias makes everything within the detail range count as distance 1, and a
    // triangle 12000 away as 2000. Other grid sizes merely add 1 to the distance.
    const TessellationView view{CSceneLayer::GetViewerPosition(), GetViewRanges().TessellationThreshold,
                                m_gridSize == kWidestGridSize ? -kWidestGridDetailRange : 1};
    for (CTerrainSector& sector : m_sectors)
        sector.GetPatch().Tessellate(m_nodes, sector.GetPosition(), view);
    // Buffers wait until all patches are tessellated, because a later sector's splits can still
    // divide triangles of an earlier one.
    for (CTerrainSector& sector : m_sectors)
        sector.BuildBuffers();
}

void CTerrain::UpdateSectorObjects()
{
    for (CTerrainSector& sector : m_sectors)
        sector.Update();
}

void CTerrain::Update(float ticks)
{
    m_plants.Tick(ticks * kPlantTimePerTick);
    for (CTerrainSector& sector : m_sectors)
    {
        sector.GetTrees().AdvanceSway(ticks * kTreeSwayPerTick);
        sector.GetEffects().UpdateMapEffectObjects();
    }

    // The night spans midnight, hence the "or": 21 and 3 are night, while exactly 20 and exactly 4
    // are still day.
    const bool isNight = CSceneLayer::HourOfDay > kDuskHour || CSceneLayer::HourOfDay < kDawnHour;
    CSceneLayer::NightLight = isNight && CSceneLayer::NightLightSwitch;
}

std::optional<size_t> CTerrain::WindowIndexOf(SectorCell cell) const
{
    // The subtraction is done in 64 bits, so that cells far from the window cannot overflow it.
    // Before `Init` the grid size is 0 and every cell is outside.
    const int64_t column = int64_t{cell.x} - m_windowCorner.x;
    const int64_t row = int64_t{cell.z} - m_windowCorner.z;
    if (column < 0 || column >= m_gridSize || row < 0 || row >= m_gridSize)
        return std::nullopt;
    return static_cast<size_t>(column * m_gridSize + row);
}

CTerrainSector* CTerrain::FindSector(SectorCell cell) const
{
    const std::optional<size_t> index = WindowIndexOf(cell);
    return index ? m_window[*index] : nullptr;
}

CTerrainSector* CTerrain::FindSectorAt(float x, float z) const
{
    // NaN is turned away here because it has no cell to convert to.
    return std::isnan(x) || std::isnan(z) ? nullptr : FindSector(ContainingCell(x, z));
}

float CTerrain::GetHeight(float x, float z) const
{
    const CTerrainSector* sector = FindSectorAt(x, z);
    return sector ? sector->GetHeight(x, z) : 0;
}

std::optional<float> CTerrain::GetWaterHeight(float x, float z) const
{
    const CTerrainSector* sector = FindSectorAt(x, z);
    const CMapWaterRecord* water = sector ? sector->GetWater() : nullptr;
    if (!water)
        return std::nullopt;
    // The water's edges are relative to the sector's corner. With the corner at x 1000, `left` 200
    // and `width` 300, the water covers x 1200 to 1500. Only the sector that holds the point is
    // asked, so water of a neighbour does not count.
    const float alongX = x - sector->GetPosition().x - water->left;
    const float alongZ = z - sector->GetPosition().z - water->nearEdge;
    if (alongX < 0 || alongX > water->width || alongZ < 0 || alongZ > water->depth)
        return std::nullopt;
    return water->height;
}

const GrassTable* CTerrain::GetGrassTable(float x, float z) const
{
    const CTerrainSector* sector = FindSectorAt(x, z);
    return sector ? sector->GetGrassTable() : nullptr;
}

void CTerrain::GetGroundTriangle(const CVector3& position, std::vector<CVector3>& points) const
{
    if (const CTerrainSector* sector = FindSectorAt(position))
        sector->GetGroundTriangle(position, points);
}

void CTerrain::GetHouseTriangles(const CVector3& position, const CVector3& direction,
                                 std::vector<CVector3>& points) const
{
    if (CTerrainSector* sector = FindSectorAt(position))
        sector->GetHouses().GetHouseTriangles(position, direction, points);
}

void CTerrain::GetHouseTrianglesAlongSegment(const CVector3& start, const CVector3& end,
                                             std::vector<CVector3>& points) const
{
    // The test takes every cell in the box around the segment, even those the line itself misses:
    // from (0, 0) to (1, 1) it also asks (1, 0) and (0, 1). Walking the window bounds the work
    // however long the segment is.
    const SectorCell low = SectorCellOf(Vec3Min(start, end));
    const SectorCell high = SectorCellOf(Vec3Max(start, end));
    for (CTerrainSector* sector : m_window)
    {
        if (!sector)
            continue;
        const SectorCell cell = sector->GetCell();
        if (cell.x >= low.x && cell.x <= high.x && cell.z >= low.z && cell.z <= high.z)
            sector->GetHouses().GetHouseTrianglesAlongSegment(start, end, points);
    }
}

void CTerrain::GetHouseTrianglesAlongSegments(const CVector3& start, std::span<const CVector3> ends, float radius,
                                              SegmentFanTriangles& found) const
{
    struct Cells
    {
        SectorCell low;
        SectorCell high;
    };
    std::array<Cells, SegmentFanTriangles::kMaxSegments> crossed;
    // Ends beyond the capacity are ignored, and only the first `count` entries of `crossed` are
    // filled.
    const size_t count = std::min(ends.size(), crossed.size());
    for (size_t i = 0; i < count; ++i)
        crossed[i] = {SectorCellOf(Vec3Min(start, ends[i])), SectorCellOf(Vec3Max(start, ends[i]))};

    for (CTerrainSector* sector : m_window)
    {
        if (!sector)
            continue;
        const SectorCell cell = sector->GetCell();
        // Bit i stands for `ends[i]`. If segments 0 and 2 reach this sector, the mask is 5, and
        // one call serves both.
        uint32_t asked = 0;
        for (size_t i = 0; i < count; ++i)
        {
            const Cells& cells = crossed[i];
            if (cell.x >= cells.low.x && cell.x <= cells.high.x && cell.z >= cells.low.z && cell.z <= cells.high.z)
                asked |= 1u << i;
        }
        if (asked != 0)
            sector->GetHouses().GetHouseTrianglesAlongSegments(start, ends, asked, radius, found);
    }
}

void CTerrain::GetHouseTrianglesAroundSegment(const CVector3& start, const CVector3& end, float radius,
                                              std::vector<CVector3>& points) const
{
    // A house in a sector that the segment never enters can still be within the radius, so the box
    // grows before it is turned into cells.
    const CVector3 grown{radius, radius, radius};
    const SectorCell low = SectorCellOf(Vec3Min(start, end) - grown);
    const SectorCell high = SectorCellOf(Vec3Max(start, end) + grown);
    for (CTerrainSector* sector : m_window)
    {
        if (!sector)
            continue;
        const SectorCell cell = sector->GetCell();
        if (cell.x >= low.x && cell.x <= high.x && cell.z >= low.z && cell.z <= high.z)
            sector->GetHouses().GetHouseTrianglesAroundSegment(start, end, radius, points);
    }
}

bool CTerrain::IsSegmentBlocked(const CVector3& from, const CVector3& to, const CVector3* exceptHolderOf) const
{
    const SectorCell low = SectorCellOf(Vec3Min(from, to));
    const SectorCell high = SectorCellOf(Vec3Max(from, to));
    // Stops at the first sector that reports a block; the cheap cell test spares the houses of
    // sectors outside the segment's box.
    return std::ranges::any_of(m_window, [&](CTerrainSector* sector) {
        if (!sector)
            return false;
        const SectorCell cell = sector->GetCell();
        return cell.x >= low.x && cell.x <= high.x && cell.z >= low.z && cell.z <= high.z &&
               sector->GetHouses().IsSegmentBlocked(from, to, exceptHolderOf);
    });
}
