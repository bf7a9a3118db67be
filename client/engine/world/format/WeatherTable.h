#pragma once

#include "common/base/Bytes.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

/// The look of one hour, in the order of the file.
struct WeatherStep
{
    uint32_t spareSky = 0xFF3850AF;
    uint32_t sky = 0xFFAFE0FA;
    uint32_t fog = 0xFFBED2DC;
    uint32_t sun = 0xFFC8C8C8;
    uint32_t ambient = 0xFF464646;
    std::array<uint32_t, 3> clouds{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    uint32_t houseAmbient = 0xFFAAAAAA;
    float fogStart = 1;
    float fogEnd = 100000;
    float skyFogEnd = 400000;
    float angle = 1.9943334f;
    uint32_t terrainFactor = 0xFF696969;
    /// Columns W1 to W9; see `WeatherTint`.
    std::array<uint32_t, 9> tints{0xFF696969, 0xFF696969, 0xFF696969, 0xFF696969, 0xFF969696,
                                  0xFF969696, 0xFF969696, 0xFF969696, 0xFF696969};

    bool operator==(const WeatherStep&) const = default;
};

enum WeatherTint
{
    kPlantLightTint = 1,
    kCharacterAmbientTint = 4,
    kCharacterLightTint = 5,
    kTerrainTint = 6,
    kPlantAmbientTint = 8,
};

/// After the 24 hours comes the look of the sky event, from which the last hour also starts.
constexpr size_t kSkyEventStep = 24;
using WeatherTable = std::array<WeatherStep, kSkyEventStep + 1>;

struct NightLightSettings
{
    float red, green, blue, range, shadowDistance;
};

struct WeatherFile
{
    WeatherTable table;
    std::optional<NightLightSettings> nightLight;
    /// The old layout's one factor for every step, which the terrain takes as soon as the file is read.
    std::optional<uint32_t> sharedTerrainFactor;
};

/// Reads either layout. Nothing if the steps are cut short or a distance is not finite.
std::optional<WeatherFile> ParseWeatherFile(ByteView data);
/// The ids of a ".table" file; none if it is damaged.
std::vector<int> ParseWeatherKindList(std::string_view text);
/// What stands in for a missing table.
WeatherTable MakeBuiltInWeatherTable();

/// `fraction` runs from 0 to 1. The angle is that of `to`.
WeatherStep BlendWeather(const WeatherStep& from, const WeatherStep& to, float fraction);

constexpr size_t kKindMapSide = 512;
/// Where the kind of a world position is in a kind map; positions beyond it take its border.
size_t KindMapIndex(const CVector3& position);
