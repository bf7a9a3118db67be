#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/world/format/ZoneRecords.h"

#include <memory>

class CBumpWater;

/// Draws the water planes of all sectors: with an animated texture or, when reflections are on and the device can do
/// it, as ripples that mirror the scene's reflection cube.
class CWaterSurface
{
public:
    static constexpr int kFrameCount = 63;

    CWaterSurface();
    ~CWaterSurface();

    /// With reflections on, loads the ripples from the nature-object texture folder, once.
    void Create(IDirect3DDevice8* device);

    void Advance(float frames);
    int GetFrame() const { return static_cast<int>(m_time); }

    // These draw the water of the sector at `origin`, within the states of the water pass.
    void Render(IDirect3DDevice8* device, const CMapWaterRecord& water, const CVector3& origin) const;
    void RenderFlat(IDirect3DDevice8* device, const CMapWaterRecord& water, const CVector3& origin) const;

private:
    float m_time = 0; ///< In frames, below `kFrameCount`.
    std::unique_ptr<CBumpWater> m_bumpWater;
};
