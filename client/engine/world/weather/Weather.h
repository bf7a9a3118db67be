#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/SingleInstance.h"

/// The colours and distances of the hour.
// TODO(H): take these from the colour table; until then they are those of a clear day.
class CWeather : public CSingleInstance<CWeather>
{
public:
    float GetFogEnd() const { return 100000; }
    D3DCOLOR GetAmbient() const { return 0xFF464646; }
    D3DCOLOR GetHouseAmbient() const { return 0xFFAAAAAA; }
    const D3DLIGHT8& GetWorldLight() const { return m_light; }

    const D3DLIGHT8& GetTerrainLight() const { return m_light; }
    D3DCOLOR GetTerrainAmbient() const { return 0xFFF0F0F0; } ///< Column W7.
    D3DCOLOR GetTerrainFactor() const { return 0xFF808080; }

    D3DCOLOR GetPlantLight() const { return 0xFFD0D0D0; }   ///< Column W2.
    D3DCOLOR GetPlantAmbient() const { return 0xFFD0D0D0; } ///< Column W9.

    /// The plant texture of the current weather kind; null when there is none.
    IDirect3DTexture8* GetKindTexture() const { return nullptr; }

private:
    D3DLIGHT8 m_light{
        D3DLIGHT_DIRECTIONAL, {0.45f, 0.44f, 0.4f, 1}, {}, {}, {}, {0.5f, -0.75f, 0.43f}, 0, 0, 0, 0, 0, 0, 0};
};
