// Placing the cells. PlantGridRender.cpp draws them.

#include "client/engine/world/plants/PlantGrid.h"

#include "client/engine/world/plants/PlantShader.h"
#include "common/base/math/Scalar.h"
#include "common/platform/RenderOption.h"

namespace
{
// Spots tried per cell when the grid is made; cells that move later try kPlantCount.
constexpr int kFirstPlantCount = 10;
constexpr int kPlantCount = 30;
// Twenty phases at this spacing spread evenly over one full turn.
constexpr float kWindPhaseSpacing = 0.314159f;
} // namespace

CPlantGrid::CPlantGrid() = default;
CPlantGrid::~CPlantGrid() = default;

void CPlantGrid::Create(IDirect3DDevice8* device, const CTerrain& terrain)
{
    const RenderOption& options = GetRenderOption();
    // Size 0 makes no cells, and the other methods then find nothing to do.
    m_size = options.plants ? options.plantGridSize : 0;
    // A null shader, whether by option or by refusal, makes the cells below use the blending
    // vertices.
    m_shader = options.plants && options.plantSway ? CPlantShader::Create(device) : nullptr;
    // Matches the window made below around cell 0, 0, so Update has nothing to move until the
    // viewer leaves that cell.
    m_viewerCell = {};
    for (size_t i = 0; i < m_windPhases.size(); ++i)
        m_windPhases[i] = i * kWindPhaseSpacing;

    m_cells.clear();
    // Each lock of a buffer waits for the device, and every cell has the same indices.
    const ComPtr<IDirect3DIndexBuffer8> indices = m_size > 0 ? CPlantCell::MakeIndices(device) : nullptr;
    for (int z = 0; z < m_size; ++z)
    {
        for (int x = 0; x < m_size; ++x)
        {
            m_cells.emplace_back(device, m_shader ? PlantSway::Shader : PlantSway::Blending, indices.Get());
            m_cells.back().Generate(terrain, {x - m_size / 2, z - m_size / 2}, kFirstPlantCount);
        }
    }
    m_isTaken.resize(m_cells.size());
    m_spareCells.reserve(m_cells.size());
}

void CPlantGrid::Update(const CTerrain& terrain, const CVector3& viewer)
{
    const auto viewerCell = CPlantCell::Place::Of(viewer);
    if (viewerCell == m_viewerCell)
        return;
    m_viewerCell = viewerCell;

    const CPlantCell::Place corner{viewerCell.x - m_size / 2, viewerCell.z - m_size / 2};
    m_isTaken.assign(m_cells.size(), false);
    m_spareCells.clear();
    for (CPlantCell& cell : m_cells)
    {
        const int column = cell.GetPlace().x - corner.x;
        const int row = cell.GetPlace().z - corner.z;
        // Cells still inside the window keep their plants. With a size of 8 and the viewer in
        // column 10, the window covers columns 6 to 13.
        if (column >= 0 && column < m_size && row >= 0 && row < m_size)
            m_isTaken[column * m_size + row] = true;
        else
            m_spareCells.push_back(&cell);
    }

    // No bound on the slot is needed: the cells have distinct places and number size times size,
    // so there are as many free slots as spare cells. Generate sets the place even where nothing
    // grows, which keeps this true.
    auto spare = m_spareCells.begin();
    for (int slot = 0; spare != m_spareCells.end(); ++slot)
    {
        if (!m_isTaken[slot])
            (*spare++)->Generate(terrain, {corner.x + slot / m_size, corner.z + slot % m_size}, kPlantCount);
    }
}

void CPlantGrid::Tick(float time)
{
    for (float& phase : m_windPhases)
        phase = std::fmod(phase + time, kTwoPi);
    for (CPlantCell& cell : m_cells)
        cell.Tick(time);
}

void CPlantGrid::Clear()
{
    // The cells keep their places, so Update still counts them as taken.
    for (CPlantCell& cell : m_cells)
        cell.Clear();
}
