/*
 * Computes one look per update, with its colours, fog distances and sun, from the hourly steps of
 * a table, and hands it to the device and the sky. UpdateByHour is the way in: AdvanceLook blends
 * the steps, then the dome, the clear colour and, given a device, the render states and lights
 * take the result. RenderDome and the getters read that stored look afterwards. When weather kinds
 * are loaded, their own tables replace m_table, and a change of kind under the camera fades from
 * one table to the other.
 */
#include "client/engine/world/weather/Weather.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/world/SceneLayer.h"
#include "common/base/File.h"
#include "common/base/math/Color.h"
#include "common/platform/RenderOption.h"

#include <algorithm>

namespace
{
constexpr int kKindBlendUpdates = 250;
constexpr size_t kLastHour = 23;

// For a table at "sky/color.dat" the ending ".raw" gives "sky/color.raw", and "_3.dat" gives
// "sky/color_3.dat".
std::string BesideColorTable(const std::string& ending)
{
    return std::string(WithoutExtension(GetDataPaths().WeatherColorTablePath)) + ending;
}

/// Also sets the night light that a file may carry.
std::optional<WeatherFile> ReadTableFile(std::string_view path)
{
    const auto bytes = ReadWholeFile(path);
    auto file = bytes ? ParseWeatherFile(*bytes) : std::nullopt;
    if (!file)
        return std::nullopt;
    // The scene light is shared, so after several files the values of the last one that carries a
    // night light remain. The alpha of the diffuse colour is kept.
    if (const auto& night = file->nightLight)
    {
        D3DLIGHT8& light = CSceneLayer::SceneLight;
        light.Diffuse = {night->red, night->green, night->blue, light.Diffuse.a};
        light.Range = night->range;
        CSceneLayer::ShadowDistance = night->shadowDistance;
    }
    return file;
}

// The normalized direction is stored as the position too, and the diffuse alpha is 0.
D3DLIGHT8 MakeSunLight(D3DCOLOR color)
{
    const ColorValue diffuse = ToColorValue(color);
    const CVector3 direction = CVector3{-1, -1, -1}.GetNormalized();
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {diffuse.r, diffuse.g, diffuse.b, 0};
    light.Position = light.Direction = {direction.x, direction.y, direction.z};
    light.Range = 1000;
    return light;
}

// Clamps to the steps 0 to 23: 5.7 gives 5, 30 gives 23, and a negative hour gives 0. So does NaN,
// because it fails the comparison.
size_t StepOfHour(float hour)
{
    return hour > 0 ? static_cast<size_t>(std::min<float>(hour, kLastHour)) : 0;
}
} // namespace

CWeather::CWeather() : m_worldLight(MakeSunLight(kOpaqueWhite))
{
    m_worldLight.Position = {1, 0, 0};
    m_worldLight.Direction = {1, 1, 1};
    m_terrainLight = m_worldLight;
    // The result can be ignored: m_table already holds the built-in table, and a failed read
    // leaves it there.
    LoadColorTable();
}

bool CWeather::ReadTable(std::string_view path, WeatherTable& table)
{
    const std::optional<WeatherFile> file = ReadTableFile(path);
    if (!file)
        return false;
    table = file->table;
    // The factor belongs to the whole weather and not to one table, so reading the table of a kind
    // can change it as well. A file without one keeps the current value.
    m_terrainFactor = file->sharedTerrainFactor.value_or(m_terrainFactor);
    return true;
}

bool CWeather::LoadColorTable()
{
    return ReadTable(GetDataPaths().WeatherColorTablePath, m_table);
}

void CWeather::LoadKindList()
{
    // A missing list is parsed as empty text.
    const Bytes list = ReadWholeFile(BesideColorTable(".table")).value_or(Bytes{});
    LoadKinds(ParseWeatherKindList(std::string(list.begin(), list.end())));
}

void CWeather::LoadKinds(std::span<const int> ids)
{
    ClearKinds();
    auto map = ReadWholeFile(BesideColorTable(".raw"));
    // KindAt indexes the map without a size test of its own, so a file smaller than the full
    // square is refused here.
    if (!map || map->size() < kKindMapSide * kKindMapSide)
        return;
    m_kindMap = std::move(*map);

    const std::string& textureFolder = GetDataPaths().NatureObjectTexturePath;
    for (const int id : ids)
    {
        Kind& kind = m_kinds.emplace_back();
        kind.id = id;
        const std::string suffix = "_" + std::to_string(id);
        // One unreadable table drops the kinds loaded so far and the map with them. That keeps the
        // rule the other methods rely on: if m_kinds is not empty, the map is there and each kind
        // has its table.
        if (!ReadTable(BesideColorTable(suffix + ".dat"), kind.table))
            return ClearKinds();
        // The texture is optional, unlike the table. A kind without the file stays in the list.
        if (const std::string name = "grass" + suffix + ".dds"; FileExists(JoinPath(textureFolder, name)))
        {
            SetTextureFolder(textureFolder);
            kind.texture.Load(name);
        }
    }
}

void CWeather::ClearKinds()
{
    m_kinds.clear();
    m_kindMap = Bytes{};
    // The indices must not outlive the list they point into.
    m_currentKind = m_previousKind = 0;
}

int CWeather::KindAt(const CVector3& position) const
{
    return m_kinds.empty() ? -1 : m_kindMap[KindMapIndex(position)];
}

IDirect3DTexture8* CWeather::GetKindTexture() const
{
    return m_kinds.empty() ? nullptr : m_kinds[m_currentKind].texture.GetTexture();
}

void CWeather::ChooseKind()
{
    // The map may hold a number that no kind has, so the nearest id wins: with the ids 0 and 10, a
    // 7 on the map chooses 10. On a tie the earlier kind is taken. The 64-bit type keeps the
    // difference from overflowing for extreme ids.
    const int64_t wanted = KindAt(CViewCamera::GetInstance().GetPosition());
    const auto closest =
        std::ranges::min_element(m_kinds, {}, [&](const Kind& kind) { return std::abs(kind.id - wanted); });
    if (const auto index = static_cast<size_t>(closest - m_kinds.begin()); index != m_currentKind)
    {
        // The kind that was current becomes the start of a new fade, which counts from 0 again.
        m_previousKind = std::exchange(m_currentKind, index);
        m_blendedUpdates = 0;
    }
}

// With kinds, this mixes the same step of two tables: after 125 of the 250 updates both count
// half. Until the first change both indices are 0, and the table is mixed with itself.
WeatherStep CWeather::GetWorkingStep(size_t index) const
{
    if (m_kinds.empty())
        return m_table[index];
    return BlendWeather(m_kinds[m_previousKind].table[index], m_kinds[m_currentKind].table[index],
                        static_cast<float>(m_blendedUpdates) / kKindBlendUpdates);
}

WeatherStep CWeather::AdvanceLook(float hour)
{
    // Returning here leaves the hour, the current kind and the fade untouched, so they go on from
    // the same point once the override is cleared. The base is the plain step of the frozen hour,
    // not mixed with the next one.
    if (m_override)
        return BlendWeather(GetWorkingStep(StepOfHour(m_hour)), GetWorkingStep(kSkyEventStep), *m_override);

    if (!m_kinds.empty())
        ChooseKind();
    m_hour = hour;
    const size_t step = StepOfHour(hour);
    const bool isLast = step == kLastHour;
    // The fraction of the hour is the weight: 5.25 mixes step 5 with a quarter of step 6. In the
    // last hour the second step wraps round to 0.
    const WeatherStep look = BlendWeather(GetWorkingStep(isLast ? kSkyEventStep : step),
                                          GetWorkingStep(isLast ? 0 : step + 1), hour - static_cast<float>(step));
    // Counted after the mix, so the first update after a change still shows the old kind in full.
    // The cap holds the factor at 1 when the fade is over.
    m_blendedUpdates = std::min(m_blendedUpdates + 1, kKindBlendUpdates);
    return look;
}

void CWeather::UpdateByHour(float hour, IDirect3DDevice8* device)
{
    m_look = AdvanceLook(hour);
    m_dome.SetColors(m_look.sky, m_look.sky, {m_look.clouds[0], m_look.clouds[1], m_look.clouds[2]});
    BaseGraphicsLayer::SetClearColor(GetRenderOption().farGrass ? 0 : m_look.fog);
    if (!device)
        return;

    constexpr float kRadiansPerHour = 0.041666668f * 6.28318f;
    // One turn takes 24 hours. Before normalizing, y is -1 at midnight, about 0 at 6 and 1 at
    // noon.
    m_sky.SetSunDirection(CVector3{0.5f, -std::cos(hour * kRadiansPerHour), 0.5f}.GetNormalized());
    ApplyLook(device);
}

void CWeather::ApplyLook(IDirect3DDevice8* device)
{
    SetRenderStates(device, {{D3DRS_AMBIENT, m_look.ambient},
                             {D3DRS_FOGENABLE, TRUE},
                             {D3DRS_FOGCOLOR, m_look.fog},
                             {D3DRS_FOGTABLEMODE, D3DFOG_LINEAR},
                             {D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR},
                             {D3DRS_FOGSTART, FloatState(m_look.fogStart)},
                             {D3DRS_FOGEND, FloatState(m_look.fogEnd)}});
    m_worldLight = MakeSunLight(m_look.sun);
    device->SetLight(0, &m_worldLight);
    // During a sky event the fog, ambient and world light follow the event, while the terrain
    // keeps the light and factor of the last normal update.
    if (m_override)
        return;
    m_terrainLight = MakeSunLight(GetTerrainAmbient());
    m_terrainFactor = m_look.terrainFactor;
}

void CWeather::CreateSky()
{
    m_dome.Build();
    m_sky.Create();
}

// Draws back to front: the sky, then the sun and moon, then the clouds over them. The dome has its
// own fog end. Afterwards the fog end of the world, the lighting and light 0 are set again,
// because later passes draw with them.
void CWeather::RenderDome(IDirect3DDevice8* device, bool withSunAndMoon) const
{
    device->LightEnable(0, FALSE);
    SetRenderStates(device, {{D3DRS_LIGHTING, FALSE},
                             {D3DRS_FOGSTART, FloatState(m_look.fogStart)},
                             {D3DRS_FOGEND, FloatState(m_look.skyFogEnd)}});
    SetStageStates(device, {{0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP}, {0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP}});
    SetTransform(device, D3DTS_WORLD, MatrixIdentity());
    m_dome.RenderSky(device);
    if (withSunAndMoon)
        m_sky.RenderSunMoon(device);
    m_dome.RenderClouds(device, CSceneLayer::CloudTexture.GetMadeTexture());
    SetRenderStates(device, {{D3DRS_FOGEND, FloatState(m_look.fogEnd)}, {D3DRS_LIGHTING, TRUE}});
    device->LightEnable(0, TRUE);
}

void CWeather::RenderSkyObjects(IDirect3DDevice8* device)
{
    SetTransform(device, D3DTS_WORLD, MatrixIdentity());
    m_sky.RenderFlares(device);
}
