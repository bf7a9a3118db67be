#pragma once

#include "client/engine/graphics/sky/SkyDome.h"
#include "client/engine/world/format/WeatherTable.h"
#include "client/engine/world/sky/Sky.h"
#include "common/base/SingleInstance.h"

/// Turns the hour, and the weather kind under the camera, into the colours and distances of every world pass, and
/// draws the sky.
class CWeather : public CSingleInstance<CWeather>
{
public:
    CWeather();

    /// Reads the table at `WeatherColorTablePath`. A missing or damaged file changes nothing.
    bool LoadColorTable();
    void SetColorTable(const WeatherTable& table) { m_table = table; }
    /// Loads the kinds that the ".table" file beside the colour table lists.
    void LoadKindList();
    /// Leaves no kinds unless the map and every kind's table can be read.
    void LoadKinds(std::span<const int> ids);
    void ClearKinds();
    /// -1 without kinds.
    int KindAt(const CVector3& position) const;
    /// The id of the current kind; 0 without kinds.
    int GetPrecipitationKind() const { return m_kinds.empty() ? 0 : m_kinds[m_currentKind].id; }
    /// The plant texture of the current kind; null when there is none.
    IDirect3DTexture8* GetKindTexture() const;

    /// While set, the hour is frozen and its look gives way to the sky event's by this factor, from 0 to 1.
    void SetOverride(std::optional<float> factor) { m_override = factor; }
    /// Without a device only the colours change.
    void UpdateByHour(float hour, IDirect3DDevice8* device);
    void UpdateClouds(float ticks) { m_dome.ScrollClouds(ticks); }

    void CreateSky();
    void ResetSky() { m_sky.ResetTextures(); }
    void RenderSky(IDirect3DDevice8* device) const { RenderDome(device, true); }
    void RenderReflectionSky(IDirect3DDevice8* device) const { RenderDome(device, false); }
    void RenderSkyObjects(IDirect3DDevice8* device);

    float GetFogEnd() const { return m_look.fogEnd; }
    D3DCOLOR GetAmbient() const { return m_look.ambient; }
    D3DCOLOR GetHouseAmbient() const { return m_look.houseAmbient; }
    const D3DLIGHT8& GetWorldLight() const { return m_worldLight; }
    const D3DLIGHT8& GetTerrainLight() const { return m_terrainLight; }
    D3DCOLOR GetTerrainAmbient() const { return m_look.tints[kTerrainTint]; }
    D3DCOLOR GetTerrainFactor() const { return m_terrainFactor; }
    D3DCOLOR GetPlantLight() const { return m_look.tints[kPlantLightTint]; }
    D3DCOLOR GetPlantAmbient() const { return m_look.tints[kPlantAmbientTint]; }
    D3DCOLOR GetCharacterLight() const { return m_look.tints[kCharacterLightTint]; }
    D3DCOLOR GetCharacterAmbient() const { return m_look.tints[kCharacterAmbientTint]; }

private:
    struct Kind
    {
        int id = 0;
        CTexture texture;
        WeatherTable table;
    };

    /// False, with nothing changed, when the file cannot be read.
    bool ReadTable(std::string_view path, WeatherTable& table);
    void ChooseKind();
    WeatherStep GetWorkingStep(size_t index) const;
    WeatherStep AdvanceLook(float hour);
    void ApplyLook(IDirect3DDevice8* device);
    void RenderDome(IDirect3DDevice8* device, bool withSunAndMoon) const;

    WeatherTable m_table = MakeBuiltInWeatherTable();
    std::vector<Kind> m_kinds;
    Bytes m_kindMap;
    size_t m_currentKind = 0;
    size_t m_previousKind = 0;
    int m_blendedUpdates = 0;

    float m_hour = 0;
    std::optional<float> m_override;
    WeatherStep m_look;
    D3DCOLOR m_terrainFactor = m_look.terrainFactor;
    D3DLIGHT8 m_worldLight{};
    D3DLIGHT8 m_terrainLight{};
    CSkyDome m_dome;
    CSky m_sky;
};
