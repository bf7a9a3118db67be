#pragma once

#include "client/engine/world/plants/PlantCell.h"

#include <array>
#include <memory>

class CPlantShader;

/// The tufts on the ground around the viewer: a square window of cells, each as large as a terrain cell. Cells that
/// fall out of the window are moved to its other side and planted anew. It does nothing with the plant option off.
class CPlantGrid
{
public:
    CPlantGrid();
    ~CPlantGrid();

    /// Makes the cells around the world's origin. Their number and the way they sway follow the render options.
    void Create(IDirect3DDevice8* device, const CTerrain& terrain);

    /// Moves the window with the viewer.
    void Update(const CTerrain& terrain, const CVector3& viewer);
    void Tick(float time);
    void Render(IDirect3DDevice8* device) const;

    /// Removes all plants. A cell stays bare until it is moved.
    void Clear();

    const std::vector<CPlantCell>& GetCells() const { return m_cells; }

private:
    bool IsVisible(const CPlantCell& cell) const;
    void RenderWithShader(IDirect3DDevice8* device, D3DCOLOR light) const;
    void RenderWithBlending(IDirect3DDevice8* device, D3DCOLOR light) const;

    int m_size = 0;
    std::vector<CPlantCell> m_cells;
    CPlantCell::Place m_viewerCell;
    std::array<float, kWindPhaseCount> m_windPhases{};
    std::unique_ptr<CPlantShader> m_shader; ///< Null when plants sway by vertex blending.

    // Working space of `Update`.
    std::vector<bool> m_isTaken;
    std::vector<CPlantCell*> m_spareCells;
};
